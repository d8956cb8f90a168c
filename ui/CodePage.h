// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvelora {

/// A single-byte code page, read from Qt's own converter once: every one of the 256 bytes
/// has a character (the bytes a code page leaves undefined come back as the C1 control
/// U+0080 + byte), and every character of the page has exactly one byte.
class CodePage {
public:
    /// Windows-1250, Central European: the Latin text.
    static const CodePage& Windows1250();
    /// Windows-1251, Cyrillic: the Cyrillic text.
    static const CodePage& Windows1251();

    [[nodiscard]] char16_t CharOf(unsigned char byte) const { return toChar_[byte]; }
    /// The byte of `c`, or -1 when the code page has no such character.
    [[nodiscard]] int ByteOf(char16_t c) const
    {
        if (c < 0x80)
            return c;
        const unsigned char b = toByte_[c];
        return b == 0 ? -1 : b;
    }
    [[nodiscard]] bool Has(char16_t c) const { return ByteOf(c) >= 0; }

    /// Bytes to text, one character per byte.
    [[nodiscard]] QString Decode(std::string_view bytes) const;
    /// Text to bytes; a character the page lacks (a surrogate pair counts as one) becomes
    /// "?" and is counted in `*unmappable` when given.
    [[nodiscard]] std::string Encode(QStringView text, std::size_t* unmappable = nullptr) const;

private:
    explicit CodePage(const char* name);

    std::array<char16_t, 256> toChar_ {};
    std::array<unsigned char, 0x10000>
        toByte_ {}; // 0: no byte (no character above ASCII maps to 0)
};

} // namespace kvelora
