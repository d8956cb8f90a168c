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
        size += line.size() + 9;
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
    out += "<P>";
    // Copy runs between the three special bytes whole; most lines have none of them.
    while (!line.empty()) {
        const std::size_t special = line.find_first_of("&<>");
        out += line.substr(0, special);
        if (special == std::string_view::npos)
            break;
        out += line[special] == '&' ? "&amp;" : line[special] == '<' ? "&lt;" : "&gt;";
        line.remove_prefix(special + 1);
    }
    out += "</P>";
    out += kCrLf;
}

} // namespace kvelora
