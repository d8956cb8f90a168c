// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kvelora {

/// The two single-byte code pages of the program's texts.
enum class CodePageId : unsigned char {
    Windows1250, ///< Central European: the Latin text
    Windows1251, ///< Cyrillic: the Cyrillic text
};

/// The character of every byte, 0-255. A byte the code page leaves undefined stands for the
/// C1 control of the same number (byte 0x81 for U+0081), so every byte has a character and
/// no two bytes share one.
[[nodiscard]] const std::array<char16_t, 256>& CharsOf(CodePageId page);

/// The byte of `c`, 0-255, or -1 when the code page has no such character. A lone surrogate
/// has no byte.
[[nodiscard]] int ByteOfChar(CodePageId page, char16_t c);

/// Bytes to UTF-16, one character per byte. Never fails.
[[nodiscard]] std::u16string DecodeBytes(CodePageId page, std::string_view bytes);

/// Bytes with the count of characters that had none.
struct EncodedText {
    std::string bytes;
    std::size_t unmappable = 0;
};

/// UTF-16 to bytes, one byte per character: a character the page lacks becomes "?" and is
/// counted, a surrogate pair as one character. Never fails and never drops a character.
[[nodiscard]] EncodedText EncodeText(CodePageId page, std::u16string_view text);

/// Appends the UTF-8 form of a character of the basic plane (one to three bytes). For the
/// dictionary, the messages and the converter's UTF-8 output, which all meet only these.
void AppendUtf8(std::string& out, char16_t c);

} // namespace kvelora
