// SPDX-License-Identifier: MIT
// Any byte string through the converter, the way back, the line list, both file writers and
// the text streams of the converter for scripts, each checked against a plain restatement of
// what it must give.
#include "CodePages.h"
#include "Convert.h"
#include "Decode.h"
#include "Formats.h"
#include "Import.h"
#include "Lines.h"
#include "Reverse.h"
#include "TextStreams.h"
#include "WayBack.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace kvelora;

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_core: %s\n", what);
        std::abort();
    }
}

void CheckConversion(std::string_view latin, std::size_t cut)
{
    const std::string fast = LatinToCyrillic(latin);
    Check(fast.size() <= latin.size(), "the Cyrillic text is longer than the Latin text");

    std::string slow;
    for (std::size_t i = 1; i <= latin.size(); ++i) {
        const ResultCode code = CyrillicCodeAt(latin, i);
        Check(code <= 255, "a result code above 255");
        if (code == 0)
            slow += kUnconvertibleMark;
        else if (code != 1)
            slow += static_cast<char>(code);
    }
    Check(fast == slow, "LatinToCyrillic differs from CyrillicCodeAt position by position");

    ChunkConverter converter;
    std::string chunked;
    converter.Feed(latin.substr(0, cut), chunked);
    converter.Feed(latin.substr(cut), chunked);
    converter.Finish(chunked);
    Check(chunked == fast, "two pieces convert differently from the whole");
}

void CheckWayBack(std::u16string_view text, const EncodedText& latin)
{
    const std::string broken = wayback::Broken(text, latin);
    Check(broken.empty(), broken.c_str());
}

void CheckReverse(std::string_view cyrillic, std::size_t cut)
{
    const EncodedText latin = CyrillicBytesToLatin(cyrillic);
    CheckWayBack(DecodeBytes(CodePageId::Windows1251, cyrillic), latin);

    ReverseChunkConverter converter;
    std::string chunked;
    converter.FeedWindows1251(cyrillic.substr(0, cut), chunked);
    converter.FeedWindows1251(cyrillic.substr(cut), chunked);
    Check(converter.Finish(chunked) == latin.unmappable && chunked == latin.bytes,
        "two pieces go back differently from the whole");

    // The same bytes read as UTF-16, for characters outside Windows-1251, the user's Latin
    // among them, and the halves of surrogate pairs.
    std::u16string text(cyrillic.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(cyrillic[2 * i])
            | static_cast<unsigned char>(cyrillic[2 * i + 1]) << 8);
    CheckWayBack(text, CyrillicToLatin(text));
}

void CheckLines(std::string_view text, const std::vector<std::string_view>& lines)
{
    for (const std::string_view line : lines) {
        Check(line.find_first_of("\r\n") == std::string_view::npos, "a line holds a line break");
        Check(line.empty()
                || (line.data() >= text.data()
                    && line.data() + line.size() <= text.data() + text.size()),
            "a line does not point into the text");
    }

    // Every break written as CR LF, and a last line that lacks one given one: that is the
    // text file of the lines.
    std::string normalised;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            normalised += "\r\n";
        } else {
            normalised += text[i];
        }
    }
    if (!normalised.empty() && !normalised.ends_with("\r\n"))
        normalised += "\r\n";
    Check(LatinFileFromLines(lines) == normalised, "the lines do not rebuild the text");
}

void CheckHtml(const std::vector<std::string_view>& lines)
{
    const std::string html = HtmlFromLines(lines);
    Check(html.starts_with(kHtmlHead), "the document does not start with the head");
    Check(html.ends_with(kHtmlTail), "the document does not end with the tail");

    std::string_view body(html);
    body.remove_prefix(kHtmlHead.size());
    body.remove_suffix(kHtmlTail.size());
    for (const std::string_view line : lines) {
        Check(body.starts_with("<P>"), "a paragraph does not open with <P>");
        body.remove_prefix(3);
        // No markup inside a paragraph, so the first "<" is the one that closes it.
        const std::size_t end = body.find('<');
        Check(end != std::string_view::npos && body.substr(end).starts_with("</P>\r\n"),
            "a paragraph does not close with </P>");
        const std::string_view content = body.substr(0, end);
        Check(content.find('>') == std::string_view::npos, "a raw > inside a paragraph");
        if (line.empty()) {
            Check(content == kHtmlEmptyParagraph, "an empty line is no &nbsp; paragraph");
            body.remove_prefix(end + 6);
            continue;
        }

        std::string unescaped;
        for (std::size_t i = 0; i < content.size(); ++i) {
            if (content[i] != '&') {
                unescaped += content[i];
                continue;
            }
            const std::string_view rest = content.substr(i);
            if (rest.starts_with("&amp;")) {
                unescaped += '&';
                i += 4;
            } else if (rest.starts_with("&lt;")) {
                unescaped += '<';
                i += 3;
            } else {
                Check(rest.starts_with("&gt;"), "a raw & inside a paragraph");
                unescaped += '>';
                i += 3;
            }
        }
        Check(unescaped == line, "a paragraph does not hold its line");
        body.remove_prefix(end + 6);
    }
    Check(body.empty(), "more paragraphs than lines");
}

// Any bytes decode the same in two pieces as in one, and an opened file never loses a
// character it could write.
void CheckDecoding(std::string_view input, std::size_t cut)
{
    const TextKind kind = DecideTextKind(input);
    const DecodedText whole = DecodeText(kind, input);
    TextDecoder decoder(kind);
    std::u16string pieces;
    decoder.Feed(input.substr(0, cut), pieces);
    decoder.Feed(input.substr(cut), pieces);
    decoder.Finish(pieces);
    Check(pieces == whole.text && decoder.Malformed() == whole.malformed,
        "the decoding depends on where the text is cut");
    Check(whole.malformed <= input.size(), "more broken sequences than bytes");

    const LatinImport imported = ImportLatinFile(std::string(input));
    if (kind == TextKind::Own)
        Check(imported.latin == TextBeforeNul(input), "the program's own file is not its bytes");
    Check(imported.malformed <= imported.unwritable, "a broken sequence that is no \"?\"");
}

// The streams of the converter for scripts give the same wherever the pieces are cut, and
// the line reader's parts are the text; a cut that CutsNothing allows changes no byte.
void CheckStreams(std::string_view input, std::size_t cut)
{
    const std::string_view a = input.substr(0, cut), b = input.substr(cut);

    Utf8ToLatin whole, pieces;
    std::string wholeLatin, piecesLatin;
    whole.Feed(input, wholeLatin);
    whole.Finish(wholeLatin);
    pieces.Feed(a, piecesLatin);
    pieces.Feed(b, piecesLatin);
    pieces.Finish(piecesLatin);
    Check(wholeLatin == piecesLatin && whole.Replaced() == pieces.Replaced(),
        "UTF-8 to Latin depends on where the text is cut");

    const TextKind kind = DecideTextKind(input);
    LatinReader one(false), two(false);
    std::string fromOne(one.Feed(true, kind, input));
    fromOne += one.Finish();
    std::string fromTwo(two.Feed(true, kind, a));
    fromTwo += two.Feed(false, kind, b);
    fromTwo += two.Finish();
    Check(fromOne == fromTwo && one.Undecodable() == two.Undecodable(),
        "the reader of inputs depends on where the text is cut");

    LatinLines lines(16, 64);
    std::string joined;
    const LatinLines::Take take = [&](const LatinLines::Part& part) {
        Check(part.text.find_first_of("\r\n") == std::string_view::npos, "a part holds a break");
        joined.append(part.text).append(part.lineBreak);
    };
    lines.Feed(a, take);
    lines.Feed(b, take);
    lines.Finish(take);
    Check(joined == input, "the parts of the lines are not the text");

    // A few spaces, spread over the text: each costs two conversions of it.
    const std::string converted = LatinToCyrillic(input);
    const std::size_t step = input.size() / 8 + 1;
    for (std::size_t from = 0; from < input.size(); from += step) {
        const std::size_t space = input.find(' ', from);
        if (space == std::string_view::npos || space + 1 >= input.size())
            break;
        if (CutsNothing(input, space))
            Check(LatinToCyrillic(input.substr(0, space + 1))
                        + LatinToCyrillic(input.substr(space + 1))
                    == converted,
                "a cut that CutsNothing allows changes the conversion");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The cut comes from the data so that the fuzzer can steer it onto a digraph.
    const std::size_t cut = size == 0 ? 0 : (data[0] * 257u + data[size - 1]) % (size + 1);
    CheckConversion(input, cut);
    CheckReverse(input, cut);
    CheckDecoding(input, cut);
    CheckStreams(input, cut);

    const std::vector<std::string_view> lines = LinesOf(input);
    CheckLines(input, lines);
    CheckHtml(lines);
    return 0;
}
