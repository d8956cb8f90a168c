// SPDX-License-Identifier: MIT
#pragma once

// The inputs of kvelora-prevod: the named files and standard input, read one after another
// as a single stream, each found out (as the window opens a file) on its first 64 KiB.

#include "Decode.h"
#include "Messages.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace kvelora::prevod {

/// The named files read one after another as a single stream. All of them are opened before
/// the first byte is written, so that a mistyped name costs nothing but the message.
class Input {
public:
    /// `nulMark`: what the conversion writes for a NUL byte, for the warning about one.
    /// `decide`: whether each input is read as what DecideTextKind finds at its start, as the
    /// window opens a file, rather than as the bytes the options name.
    Input(std::string_view nulMark, bool decide)
        : nulMark_(nulMark)
        , decide_(decide)
    {
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    /// Opens the files ("-" for standard input; none: standard input alone).
    [[nodiscard]] std::optional<Failure> Open(const std::vector<std::string>& files);

    /// Whether an input was left out because it is the output too.
    [[nodiscard]] bool Skipped() const { return skipped_; }

    /// A piece of the stream: bytes of one input.
    struct Piece {
        std::size_t size = 0; ///< 0 at the end of the stream
        bool first = false; ///< the first piece of its input
        TextKind kind = TextKind::Own; ///< what its input is
    };

    /// The next bytes of the stream into `buffer`; never bytes of two inputs at once. When
    /// the kind is decided, an input's first piece is as much as `buffer` holds, or the
    /// whole input when it is shorter, whether it comes from a file or a pipe.
    [[nodiscard]] std::optional<Failure> Read(std::span<char> buffer, Piece& piece);

private:
    struct Source {
        std::string name;
        int fd;
        std::size_t offset = 0; // bytes read so far
        bool nulSeen = false;
        TextKind kind = TextKind::Own;
        int pendingError = 0; // a failed read after the first piece was gathered
    };

    // Reads into `buffer`; the first piece of an input that is decided is filled.
    long ReadSome(Source& source, std::span<char> buffer);
    void WarnOfNul(Source& source, std::string_view bytes) const;
    static void RaiseOpenFileLimit(std::size_t files);
    void AddStandardInput(const struct stat* output);
    bool IsOutput(int fd, std::string_view name, const struct stat& output);
    void CloseCurrent();

    std::string_view nulMark_;
    const bool decide_;
    std::vector<Source> sources_;
    std::size_t current_ = 0;
    bool skipped_ = false;
};

} // namespace kvelora::prevod
