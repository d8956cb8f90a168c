// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kvelora {

/// Every form the Hunspell dictionary `aff` with the word lists `dics` spells, a form a line:
/// each word and each of its suffixed forms, in Windows-1251 (forms that code page cannot
/// hold are left out). Nothing when the affix file asks for what this does not read (prefixes,
/// compounds, flags of more than a character, affixes that take affixes), or a file cannot be read.
[[nodiscard]] std::optional<std::string> ExpandForms(
    const std::filesystem::path& aff, const std::vector<std::filesystem::path>& dics);

} // namespace kvelora
