// SPDX-License-Identifier: MIT
#include "Formats.h"

#include "Lines.h"

#include <algorithm>

namespace kvelora {
namespace {

constexpr std::string_view kCrLf = "\r\n";
} // namespace

std::int64_t LatinFileSize(std::string_view text)
{
    std::int64_t characters = 0, lines = 0;
    for (const std::string_view line : LinesOf(text)) {
        characters += static_cast<std::int64_t>(line.size());
        ++lines;
    }
    return LatinFileSize(characters, lines);
}

std::string LatinFileFromLines(std::span<const std::string_view> lines)
{
    std::size_t size = 0;
    for (const auto line : lines)
        size += line.size() + kCrLf.size();
    std::string file;
    file.reserve(size);
    for (const auto line : lines) {
        file += line;
        file += kCrLf;
    }
    return file;
}

std::string HtmlFromLines(std::span<const std::string_view> lines)
{
    std::size_t size = kHtmlHead.size() + kHtmlTail.size();
    for (const auto line : lines)
        size += std::max(line.size(), kHtmlEmptyParagraph.size()) + kHtmlParagraphOpen.size()
            + kHtmlParagraphClose.size();
    std::string file;
    file.reserve(size + size / 16); // room for a few entities without growing
    file += kHtmlHead;
    for (const auto line : lines)
        AppendHtmlParagraph(line, file);
    file += kHtmlTail;
    return file;
}

void AppendHtmlParagraph(std::string_view line, std::string& out)
{
    out += kHtmlParagraphOpen;
    if (line.empty())
        out += kHtmlEmptyParagraph;
    AppendHtmlEscaped(line, out);
    out += kHtmlParagraphClose;
}

void AppendHtmlEscaped(std::string_view text, std::string& out)
{
    // Copy runs between the three special bytes whole; most lines have none of them.
    while (!text.empty()) {
        const std::size_t special = text.find_first_of("&<>");
        out += text.substr(0, special);
        if (special == std::string_view::npos)
            break;
        out += text[special] == '&' ? "&amp;" : text[special] == '<' ? "&lt;" : "&gt;";
        text.remove_prefix(special + 1);
    }
}

void HtmlDocumentWriter::Begin(std::string& out)
{
    if (!begun_)
        out += kHtmlHead;
    begun_ = true;
}

void HtmlDocumentWriter::Feed(std::string_view piece, std::string& out)
{
    Begin(out);
    if (piece.empty())
        return;
    std::size_t start = ContinuedBreak(before_, piece);
    before_ = piece.back();
    for (LineBreak b = FindLineBreak(piece, start); b.Found(); b = FindLineBreak(piece, start)) {
        const std::string_view rest = piece.substr(start, b.at - start);
        if (rest.empty() && !open_) { // a line with no byte before its break
            out += kHtmlParagraphOpen;
            out += kHtmlEmptyParagraph;
        } else {
            Continue(rest, out);
        }
        out += kHtmlParagraphClose;
        open_ = false;
        start = b.End();
    }
    if (start < piece.size()) // a final empty line is no line: nothing opens without a byte
        Continue(piece.substr(start), out);
}

void HtmlDocumentWriter::Finish(std::string& out)
{
    Begin(out);
    if (open_)
        out += kHtmlParagraphClose;
    out += kHtmlTail;
    *this = {};
}

void HtmlDocumentWriter::Continue(std::string_view part, std::string& out)
{
    if (!open_)
        out += kHtmlParagraphOpen;
    open_ = true;
    AppendHtmlEscaped(part, out);
}

} // namespace kvelora
