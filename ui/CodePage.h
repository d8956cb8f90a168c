// SPDX-License-Identifier: MIT
#pragma once

#include "CodePages.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kvelora {

/// A single-byte code page for Qt's strings, over the core's tables: every one of the 256
/// bytes has a character (the bytes a code page leaves undefined come back as the C1
/// control of the same number), and every character of the page has exactly one byte.
class CodePage {
public:
    /// Windows-1250, Central European: the Latin text.
    static const CodePage& Windows1250();
    /// Windows-1251, Cyrillic: the Cyrillic text.
    static const CodePage& Windows1251();

    [[nodiscard]] char16_t CharOf(unsigned char byte) const { return chars_[byte]; }
    /// The byte of `c`, or -1 when the code page has no such character.
    [[nodiscard]] int ByteOf(char16_t c) const { return ByteOfChar(id_, c); }
    [[nodiscard]] bool Has(char16_t c) const { return ByteOf(c) >= 0; }

    /// Bytes to text, one character per byte.
    [[nodiscard]] QString Decode(std::string_view bytes) const;
    /// Text to bytes; a character the page lacks (a surrogate pair counts as one) becomes
    /// "?" and is counted in `*unmappable` when given.
    [[nodiscard]] std::string Encode(QStringView text, std::size_t* unmappable = nullptr) const;

private:
    explicit CodePage(CodePageId id)
        : id_(id)
        , chars_(CharsOf(id))
    {
    }

    CodePageId id_;
    const std::array<char16_t, 256>& chars_;
};

} // namespace kvelora
