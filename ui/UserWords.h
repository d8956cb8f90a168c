// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace kvelora {

/// The words the user added to the dictionary, kept for good in a plain UTF-8 list, one word
/// a line, in the user's folder: the window's side of UserWordList, which reads and writes
/// the list for the window and the command-line tool alike.
class UserWords {
public:
    /// The list's file; it need not exist.
    [[nodiscard]] static QString FilePath();
    /// The words of the list, in Windows-1251 (ParseUserWords); none when there is no list,
    /// or when it is no regular file or too large (said on standard error).
    [[nodiscard]] static std::vector<std::string> Load();
    /// Adds a Windows-1251 word to the list; the Czech text of what went wrong, the list then
    /// being as it was.
    [[nodiscard]] static std::optional<QString> Add(const std::string& word1251);
};

} // namespace kvelora
