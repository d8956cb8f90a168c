// SPDX-License-Identifier: MIT
#pragma once

// The command line of kvelora-prevod: its options, their parsing and the help.

#include <string>
#include <string_view>
#include <vector>

namespace kvelora::prevod {

/// What the command line asks for.
struct Options {
    bool utf8 = false;
    bool cp1250 = false; ///< the input read as Windows-1250 bytes, with no decision
    bool html = false;
    bool reverse = false; ///< Cyrillic in, Latin out
    bool check = false; ///< the marks reported instead of a conversion
    bool correct = false; ///< each word corrected before it is converted
    std::vector<std::string> files;

    /// Whether each Latin input is read as what DecideTextKind finds at its start, as the
    /// window opens a file, rather than as the bytes the options name.
    [[nodiscard]] bool DecidesKind() const { return !utf8 && !cp1250 && !reverse; }
};

enum class Parsed { Run, Help, Usage };

/// Reads the arguments into `options`; a misuse is told on standard error (Usage).
[[nodiscard]] Parsed ParseArguments(int argc, char** argv, Options& options);

/// The help that --help writes.
extern const std::string_view kUsage;

} // namespace kvelora::prevod
