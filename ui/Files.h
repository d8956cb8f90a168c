// SPDX-License-Identifier: MIT
#pragma once

#include "IoFailure.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvelora {

/// The most the Latin editor holds, counted as the file it saves (every line with CR LF), and
/// so the largest file the window opens: what the window saved, it opens again. Larger texts
/// are for kvelora-prevod: an editor holding them would take seconds for every load and
/// gigabytes of memory.
inline constexpr std::int64_t kMaxEditableBytes = 20 << 20;

/// What reading a file for the editor gave: its bytes, or why there are none.
struct FileRead {
    enum class Outcome {
        Read, ///< `bytes` hold the whole file
        CannotOpen, ///< no such file, no permission …: `failure` says which
        NotRegular, ///< a folder, a pipe, a device or a socket: nothing was read from it
        TooLarge, ///< larger than the limit: nothing was read; `size` holds its size
        ReadFailed, ///< opened, then reading failed: `failure` says how
    };
    Outcome outcome = Outcome::Read;
    std::string bytes;
    IoFailure failure {};
    std::int64_t size = 0;
};

/// Reads a regular file of at most `limit` bytes whole. Never waits for a writer of a pipe,
/// never reads a device, and checks the size before reading a byte.
[[nodiscard]] FileRead ReadRegularFile(const QString& fileName, std::int64_t limit);

/// Writes `content` to the file so that it is replaced only once the whole content is on
/// the disk: a failure at any step leaves the earlier file as it was. A file that is
/// replaced keeps its permissions (and, where the system allows, its owner). Only a regular
/// file, or a new one, is written: a name that is or links to anything else (a device, a pipe,
/// a folder) fails at Open with nothing changed.
[[nodiscard]] std::optional<IoFailure> WriteWholeFile(
    const QString& fileName, std::string_view content);

/// The name a save command writes: the chosen name, ".", the extension, whatever the
/// chosen name already ends in.
[[nodiscard]] QString SaveNameFor(const QString& chosen, const QString& extension);

} // namespace kvelora
