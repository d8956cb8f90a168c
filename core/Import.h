// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kvelora {

/// The text of a file written by another program, when it is Unicode: a file that starts with
/// the byte-order mark of UTF-8, UTF-16 LE or UTF-16 BE is decoded by it (the mark is no part
/// of the text), and a file without one that is valid UTF-8 with at least one character
/// beyond ASCII is decoded as UTF-8. Anything else, ASCII alone too, is the program's own
/// Windows-1250 text: nullopt, and the bytes are the text.
///
/// After a mark, what cannot be decoded (a broken sequence, a lone surrogate half, an odd
/// last byte) becomes U+FFFD, one for each broken sequence; nothing is dropped. A NUL is a
/// character like any other here: the caller decides what a text with one is worth.
[[nodiscard]] std::optional<std::u16string> DecodeUnicodeText(std::string_view bytes);

/// UTF-8 to UTF-16. A broken sequence (its lead byte and the continuation bytes after it)
/// becomes one U+FFFD; nothing is dropped.
[[nodiscard]] std::u16string DecodeUtf8(std::string_view bytes);

/// What an opened file gives the Latin editor.
struct LatinImport {
    std::string latin; ///< Windows-1250 bytes
    bool unicode = false; ///< decoded, not the program's own bytes
    /// Where the text was cut at a NUL, which no editor holds: the count of bytes before it in
    /// the program's own file, of characters before it in a Unicode one.
    std::optional<std::size_t> cutAt;
    /// Characters of a Unicode file that Latin cannot write, now "?".
    std::size_t unwritable = 0;
};

/// The program's own file is its bytes; a Unicode one (DecodeUnicodeText) has its Cyrillic
/// in the transcription and the rest in Windows-1250 where it can be (CyrillicToLatin). Both
/// end before their first NUL.
[[nodiscard]] LatinImport ImportLatinFile(std::string bytes);

} // namespace kvelora
