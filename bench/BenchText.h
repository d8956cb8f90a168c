// SPDX-License-Identifier: MIT
// How the benchmarks read their texts as a user would have typed them.
#pragma once

#include "Bytes.h"
#include "CodePages.h"
#include "Utf8.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kvelora::bench {

// A UTF-8 text file as the Windows-1251 text the benchmarks measure; nothing when it cannot be
// read.
inline std::optional<std::string> RussianText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream utf8;
    utf8 << in.rdbuf();
    if (!in)
        return std::nullopt;
    return EncodeText(CodePageId::Windows1251, DecodeUtf8(utf8.str())).bytes;
}

// The paragraphs of a Windows-1251 text: a line that goes on with a small letter after one that
// ends no sentence (a quotation wrapped) is joined to it; any other line (a title, the author under
// a quotation, a paragraph of a line) stands alone.
inline std::vector<std::string> Paragraphs(std::string_view text)
{
    std::vector<std::string> paragraphs;
    bool open = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const bool alone = !line.empty() && (line.front() == ' ' || line.front() == '\t');
        const auto first = line.empty() ? 0 : static_cast<unsigned char>(line.front());
        const bool goesOn = cp1251::IsRussianLetter(first) && cp1251::SmallOf(first) == first;
        if (open && goesOn)
            paragraphs.back().append(" ").append(line);
        else
            paragraphs.emplace_back(line);
        const std::size_t last = line.find_last_not_of(" \t");
        open = !alone && last != std::string_view::npos
            && std::string_view(".!?\x85").find(line[last]) == std::string_view::npos;
    }
    return paragraphs;
}

} // namespace kvelora::bench
