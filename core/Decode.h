// SPDX-License-Identifier: MIT
#pragma once

#include "Utf8.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kvelora {

/// What the bytes of a file are.
enum class TextKind : unsigned char {
    Own, ///< the program's own Windows-1250 text: the bytes are the text
    Utf8,
    Utf16Le,
    Utf16Be,
    Windows1251, ///< a Russian text in the Cyrillic code pages of older files
    Koi8R,
};

/// The one decision of what a file is, made on its bytes. In this order:
/// - a byte-order mark of UTF-8, UTF-16 LE or UTF-16 BE wins;
/// - UTF-16 without a mark when NULs stand in every other byte, or at least often on one
///   side and seldom on the other, and the units read as the characters of a text (no text
///   of single bytes holds a NUL);
/// - UTF-8 when the bytes are UTF-8 and what they decode to looks like a text (Latin and
///   Cyrillic letters, the usual punctuation), apart from a sequence cut off at the end and
///   from a few ill-formed bytes among many well-formed letters;
/// - Windows-1251 or KOI8-R when the detector names that code page and the decoded text is
///   made of Russian letters with the frequencies of Russian, with few Latin letters;
/// - anything else, ASCII and the empty file too, is the program's own text.
/// The program's Windows-1250 text must never be taken for another: a Czech capital before
/// "ž" or "š" ("Ěžik", bytes CC 9E 69 6B) is valid UTF-8 by chance, but decodes to a
/// combining mark, which is no evidence, and the transcription has far more Latin letters
/// than a Russian text. Only the first kDecisionSample bytes are looked at, so that a stream
/// decides on its first piece as the window does on the whole file. Never fails.
[[nodiscard]] TextKind DecideTextKind(std::string_view bytes);
inline constexpr std::size_t kDecisionSample = 64 * 1024;

/// For bytes DecideTextKind takes for the program's own text although they hold UTF-8 of
/// usual letters, too damaged to be read as UTF-8: how many ill-formed places that UTF-8 has
/// in the first kDecisionSample bytes, so that the user hears how the file was read. 0 for
/// any other bytes.
[[nodiscard]] std::size_t DamagedUtf8(std::string_view bytes);

/// The Czech name of a kind, for the note that says what a file was read as.
[[nodiscard]] std::string_view TextKindName(TextKind kind);

/// A text of any kind other than Own to UTF-16, fed in pieces of any size; the result does
/// not depend on where the pieces are cut. The byte-order mark at the start is no part of
/// the text. What cannot be decoded becomes U+FFFD, counted in Malformed: each maximal
/// ill-formed subpart of UTF-8 (Utf8Decoder), a lone surrogate half and an odd last byte of
/// UTF-16. Windows-1251 and KOI8-R have a character for every byte. Own is read as
/// Windows-1250, one character per byte. Nothing is dropped.
class TextDecoder {
public:
    explicit TextDecoder(TextKind kind)
        : kind_(kind)
    {
    }

    void Feed(std::string_view piece, std::u16string& out);
    /// Appends what the end of the text leaves undecoded (U+FFFD for a cut sequence).
    void Finish(std::u16string& out);
    [[nodiscard]] std::size_t Malformed() const { return malformed_ + utf8_.Malformed(); }

private:
    void FeedUtf16(std::string_view piece, std::u16string& out);
    void TakeUnit(char16_t unit, std::u16string& out);
    void Put(char16_t c, std::u16string& out);

    TextKind kind_;
    Utf8Decoder utf8_ { Utf8Decoder::Mark::Drop };
    int oddByte_ = -1; // the first byte of a UTF-16 unit cut by a piece boundary
    char16_t high_ = 0; // a high surrogate waiting for its low half
    bool atStart_ = true;
    std::size_t malformed_ = 0;
};

/// A whole text decoded by TextDecoder, with its count of U+FFFD for undecodable bytes.
struct DecodedText {
    std::u16string text;
    std::size_t malformed = 0;
};
[[nodiscard]] DecodedText DecodeText(TextKind kind, std::string_view bytes);

} // namespace kvelora
