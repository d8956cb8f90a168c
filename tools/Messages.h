// SPDX-License-Identifier: MIT
#pragma once

// What kvelora-prevod tells the user, and how it writes: the notes and errors on standard
// error, every failure of reading or writing in the same Czech words, the output written
// whole.

#include "IoFailure.h"

#include <optional>
#include <string>
#include <string_view>

namespace kvelora::prevod {

inline constexpr std::string_view kProgram = "kvelora-prevod";
inline constexpr std::string_view kStandardInput = "standardní vstup";

/// One line on standard error, after the program's name.
void Complain(std::string_view message);

/// A name in Czech quotation marks: „name“.
[[nodiscard]] std::string Quoted(std::string_view name);

/// The Czech words for an error number.
[[nodiscard]] std::string Reason(int error);

/// A failed step of reading or writing, with the name of what it failed on.
struct Failure {
    IoFailure io;
    std::string name;
};

/// Every failure of reading or writing is told in these words.
[[nodiscard]] std::string Describe(const Failure& failure);

/// Writes all of `bytes` to standard output.
[[nodiscard]] std::optional<Failure> WriteAll(std::string_view bytes);

/// The notes of the characters a reading of the input replaced by "?".
void ReportReplacedLatin(std::size_t fromUtf8, std::size_t undecodable);

} // namespace kvelora::prevod
