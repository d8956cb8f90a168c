// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

namespace kvelora {

/// Splits a text into its lines (paragraphs) at CR LF, a lone CR or a lone LF.
/// The line breaks are not part of the lines. A final empty line is no line, so
/// "abc" and "abc\r\n" both give {"abc"} and the empty text gives no lines.
/// The views point into `text`.
[[nodiscard]] std::vector<std::string_view> LinesOf(std::string_view text);

} // namespace kvelora
