// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvelora {

/// The name of the user's word list in the user's folder (UserFolder).
inline constexpr std::string_view kUserWordsFileName = "slovnik.txt";
/// A list larger than this is no list of words the user added one by one: it is not read.
inline constexpr std::uint64_t kMostUserWordsBytes = 16 * 1024 * 1024;

/// The user's word list: UserFolder()/slovnik.txt; empty when there is no user's folder.
[[nodiscard]] std::string UserWordsFile();

/// The words of a user's word list: UTF-8, a word a line. A byte-order mark and any Unicode
/// white space around a word are no part of it (so a list edited on Windows, with CR LF and
/// a mark at the start, reads the same). Lines with no character, and those a Cyrillic word
/// cannot be made of (a character Windows-1251 lacks, broken UTF-8), are left out. In
/// Windows-1251, in the order of the list.
[[nodiscard]] std::vector<std::string> ParseUserWords(std::string_view utf8);

/// What reading the list found.
struct UserWordList {
    enum class Status {
        Read, ///< the words are there
        Missing, ///< there is no list (yet): nothing to tell
        NotRegular, ///< a folder, a FIFO, a device: not read, so that nothing waits for it
        TooLarge, ///< larger than kMostUserWordsBytes: not read
        Unreadable, ///< could not be opened or read: `error`
    };
    Status status = Status::Missing;
    std::vector<std::string> words1251;
    std::string path;
    int error = 0; ///< errno, for Unreadable
};

/// Reads the list at `path` (UserWordsFile() for the one the window keeps). Only a regular
/// file of at most kMostUserWordsBytes is read; opening never waits (for the writer of a
/// FIFO, say). Never fails: what it found is in the status.
[[nodiscard]] UserWordList ReadUserWords(const std::string& path);

/// The Czech note about a list that was there but not read, in UTF-8, for the user to hear
/// of it; empty when there is nothing to tell (Read, Missing).
[[nodiscard]] std::string UserWordsNote(const UserWordList& list);

/// Why the list could not take a word.
struct UserWordsFailure {
    bool reading = false; ///< the list there could not be read (else: not written)
    std::string reason; ///< in words, UTF-8
};

/// Adds a Windows-1251 word at the end of the list at `path`, creating the list and its
/// folder when they are not there. Written whole or not at all: a new list takes the old
/// one's place only once it is complete, so the list is never left half-written. A list
/// that is not a regular file, or too large, is not touched.
[[nodiscard]] std::optional<UserWordsFailure> AddUserWord(
    const std::string& path, std::string_view word1251);

} // namespace kvelora
