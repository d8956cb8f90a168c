// SPDX-License-Identifier: MIT
// Any byte string through the converter, the way back, the line list and both file writers,
// each checked against a plain restatement of what it must give.
#include "CodePages.h"
#include "Convert.h"
#include "Formats.h"
#include "Lines.h"
#include "Reverse.h"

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
            slow += UnconvertibleMark;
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

// What one character of the Cyrillic text is to the way back, restated from the rules
// rather than asked of them. The default is a character that cannot be written.
struct Expected {
    enum Kind { Russian, Own, Latin, Unwritable } kind = Unwritable;
    unsigned char cyrillic = 0; // Russian, Own: what must come back
    unsigned char latin = 0; // Own, Latin: the Windows-1250 byte written
};

Expected ExpectedOf(char16_t c)
{
    // The codes whose Latin byte is a letter or sign of the scheme: Љ Ќ Ћ љ ќ ћ §.
    constexpr std::array<int, 7> own { 138, 141, 142, 154, 157, 158, 167 };
    const int b = ByteOfChar(CodePageId::Windows1251, c);
    const auto byte = static_cast<unsigned char>(b);
    if (b >= 192 || b == 168 || b == 184)
        return { Expected::Russian, byte, 0 };
    if (c <= 1)
        return {};
    // Where both pages have the character by one code, it comes back as itself, except the
    // ASCII letters and "*", which the forward rules always change.
    const int latin = ByteOfChar(CodePageId::Windows1250, c);
    const bool asciiLetter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (b >= 0 && (latin < 0 || latin == b) && !asciiLetter && c != u'*'
        && std::find(own.begin(), own.end(), b) == own.end())
        return { Expected::Own, byte, byte };
    if (latin >= 0)
        return { Expected::Latin, 0, static_cast<unsigned char>(latin) };
    return {};
}

std::vector<Expected> ExpectedOf(std::u16string_view text)
{
    std::vector<Expected> chars;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size()
            && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        chars.push_back(pair ? Expected {} : ExpectedOf(text[i]));
        i += pair ? 1 : 0;
    }
    // A Ц before the text's own "h" or "H" is Х whatever stands between them.
    for (std::size_t i = 0; i + 1 < chars.size(); ++i)
        if (chars[i].kind == Expected::Russian && chars[i].cyrillic == 0xD6
            && chars[i + 1].kind == Expected::Latin && (chars[i + 1].latin | 0x20) == 'h')
            chars[i] = {};
    return chars;
}

char Capital(char latin)
{
    switch (static_cast<unsigned char>(latin)) {
    case 0xE8: return '\xC8'; // č
    case 0x9A: return '\x8A'; // š
    case 0x9E: return '\x8E'; // ž
    case 0xE9: return '\xC9'; // é
    case 0xEC: return '\xCC'; // ě
    default: return latin >= 'a' && latin <= 'z' ? static_cast<char>(latin - 32) : latin;
    }
}

// How a character may be written, separators aside: a capital digraph has its second letter
// in either case.
std::vector<std::string> WritingsOf(const Expected& e)
{
    // а-я, then ё
    constexpr std::array<std::string_view, 33> small { "a", "b", "v", "g", "d", "e", "\x9E", "z",
        "i", "j", "k", "l", "m", "n", "o", "p", "r", "s", "t", "u", "f", "ch", "c", "\xE8", "\x9A",
        "\x9A\xE8", "\xA7", "y", "*", "\xE9", "ju", "ja", "\xEC" };
    switch (e.kind) {
    case Expected::Unwritable: return { "?" };
    case Expected::Own:
    case Expected::Latin: return { std::string(1, static_cast<char>(e.latin)) };
    case Expected::Russian: break;
    }
    const bool yo = e.cyrillic == 168 || e.cyrillic == 184;
    const std::string letter(yo ? small[32] : small[(e.cyrillic - 192) % 32]);
    if (e.cyrillic >= 224 || e.cyrillic == 184)
        return { letter };
    const std::string first(1, Capital(letter[0]));
    if (letter.size() == 1)
        return { first };
    return { first + letter[1], first + Capital(letter[1]) };
}

// The promise of the way back: the count; a Latin made of the characters' writings in order
// with nothing but silent separators between them; and a way forward that gives back every
// character but the user's Latin letters, which give at most one character each.
void CheckWayBack(std::u16string_view text, const EncodedText& latin)
{
    const std::vector<Expected> chars = ExpectedOf(text);
    const auto unwritable = static_cast<std::size_t>(std::count_if(chars.begin(), chars.end(),
        [](const Expected& e) { return e.kind == Expected::Unwritable; }));
    Check(latin.unmappable == unwritable, "a wrong count of characters that cannot be written");

    constexpr std::array<std::string_view, 5> separators { "", "h", "H", "hH", "Hh" };
    const std::string_view bytes = latin.bytes;
    std::vector<bool> at(bytes.size() + 1); // where the next writing may start
    at[0] = true;
    for (const Expected& e : chars) {
        std::vector<bool> next(at.size());
        const std::vector<std::string> writings = WritingsOf(e);
        for (std::size_t p = 0; p < at.size(); ++p)
            for (const std::string_view separator : separators)
                for (const std::string& writing : writings) {
                    const std::size_t end = p + separator.size();
                    if (at[p] && bytes.substr(p).starts_with(separator)
                        && bytes.substr(end).starts_with(writing))
                        next[end + writing.size()] = true;
                }
        at = std::move(next);
    }
    bool spelt = false;
    for (std::size_t p = 0; p < at.size(); ++p)
        spelt = spelt
            || (at[p]
                && std::find(separators.begin(), separators.end(), bytes.substr(p))
                    != separators.end());
    Check(spelt, "the Latin is not the characters' writings");

    const std::string back = LatinToCyrillic(latin.bytes);
    std::vector<bool> in(back.size() + 1); // how much of the Cyrillic the characters gave
    in[0] = true;
    for (const Expected& e : chars) {
        std::vector<bool> next(in.size());
        const char wanted = e.kind == Expected::Unwritable ? '?' : static_cast<char>(e.cyrillic);
        for (std::size_t p = 0; p < in.size(); ++p) {
            if (!in[p])
                continue;
            if (e.kind == Expected::Latin)
                next[p] = true;
            if (p < back.size() && (e.kind == Expected::Latin || back[p] == wanted))
                next[p + 1] = true;
        }
        in = std::move(next);
    }
    Check(in.back(), "the Latin does not convert back to the text");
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
    Check(html.starts_with(HtmlHead), "the document does not start with the head");
    Check(html.ends_with(HtmlTail), "the document does not end with the tail");

    std::string_view body(html);
    body.remove_prefix(HtmlHead.size());
    body.remove_suffix(HtmlTail.size());
    for (const std::string_view line : lines) {
        Check(body.starts_with("<P>"), "a paragraph does not open with <P>");
        body.remove_prefix(3);
        // No markup inside a paragraph, so the first "<" is the one that closes it.
        const std::size_t end = body.find('<');
        Check(end != std::string_view::npos && body.substr(end).starts_with("</P>\r\n"),
            "a paragraph does not close with </P>");
        const std::string_view content = body.substr(0, end);
        Check(content.find('>') == std::string_view::npos, "a raw > inside a paragraph");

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The cut comes from the data so that the fuzzer can steer it onto a digraph.
    const std::size_t cut = size == 0 ? 0 : (data[0] * 257u + data[size - 1]) % (size + 1);
    CheckConversion(input, cut);
    CheckReverse(input, cut);

    const std::vector<std::string_view> lines = LinesOf(input);
    CheckLines(input, lines);
    CheckHtml(lines);
    return 0;
}
