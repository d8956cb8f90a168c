// SPDX-License-Identifier: MIT
#include "Formats.h"

namespace kvelora {
namespace {

constexpr std::string_view kCrLf = "\r\n";
} // namespace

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
    std::size_t size = HtmlHead.size() + HtmlTail.size();
    for (const auto line : lines)
        size += line.size() + HtmlParagraphOpen.size() + HtmlParagraphClose.size();
    std::string file;
    file.reserve(size + size / 16); // room for a few entities without growing
    file += HtmlHead;
    for (const auto line : lines)
        AppendHtmlParagraph(line, file);
    file += HtmlTail;
    return file;
}

void AppendHtmlParagraph(std::string_view line, std::string& out)
{
    out += HtmlParagraphOpen;
    AppendHtmlEscaped(line, out);
    out += HtmlParagraphClose;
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

} // namespace kvelora
