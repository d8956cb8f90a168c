// SPDX-License-Identifier: MIT
#include "Lines.h"

namespace kvelora {

LineBreak FindLineBreak(std::string_view text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        // One comparison for the bytes above CR, which are nearly all of a text.
        if (static_cast<unsigned char>(c) > '\r' || (c != '\r' && c != '\n'))
            continue;
        const bool crLf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        return { i, crLf ? std::size_t { 2 } : std::size_t { 1 } };
    }
    return { text.size(), 0 };
}

std::vector<std::string_view> LinesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (LineBreak b = FindLineBreak(text); b.Found(); b = FindLineBreak(text, start)) {
        lines.push_back(text.substr(start, b.at - start));
        start = b.End();
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace kvelora
