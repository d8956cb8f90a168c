// SPDX-License-Identifier: MIT
#pragma once

#include "CodePages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvelora {

/// Converts Cyrillic text (UTF-16) into the program's Latin transcription (Windows-1250).
///
/// The promise: LatinToCyrillic of `bytes` is the text in Windows-1251 with every character
/// that could not be written replaced by "?", and `unmappable` counts those characters (a
/// surrogate pair counts as one). So for every Russian text x,
/// LatinToCyrillic(CyrillicToLatin(x).bytes) == x.
///
/// Russian letters get the scheme's own letters ("šč" for щ, "ja" for я); a silent "h" or
/// "H" stands between two letters only where the forward rules would otherwise join them
/// or read a sign in the other case. The other Windows-1251 characters that the forward
/// rules copy unchanged are written as their own byte. Cannot be written: characters
/// outside Windows-1251, the Latin letters, "*", and the bytes 0, 1, 138, 141, 142, 154,
/// 157, 158 and 167, which the forward rules never give back as themselves.
/// Never fails, never drops a character; at most four bytes per character and two more at
/// the end.
[[nodiscard]] EncodedText CyrillicToLatin(std::u16string_view cyrillic);

/// The same from Windows-1251 bytes (0-255, one character each).
[[nodiscard]] EncodedText CyrillicBytesToLatin(std::string_view windows1251);

/// Converts a Cyrillic text that arrives in pieces. The output of all Feed calls followed by
/// Finish is byte-identical to CyrillicToLatin of the concatenated pieces, wherever the cuts
/// fall, between the halves of a surrogate pair too. One character is held back until the
/// next one shows how the last letter is to be written.
class ReverseChunkConverter {
public:
    /// Appends to `out` the Latin of every character whose successor is now known.
    void Feed(std::u16string_view piece, std::string& out);
    /// The same for a piece of Windows-1251 bytes.
    void FeedWindows1251(std::string_view piece, std::string& out);
    /// Appends the rest; returns how many characters of the whole text could not be
    /// written. The converter starts afresh.
    std::size_t Finish(std::string& out);

private:
    // A character as the converter sees it: the Windows-1251 byte it must come back as
    // ("?" when it cannot be written) and the case it gives a digraph next to it.
    struct Item {
        unsigned char target = 0;
        std::int8_t letterCase = 0; // 1 capital, -1 small, 0 not a letter
    };

    void Take(char16_t c, std::string& out);
    void Take(Item item, std::string& out);
    // Writes `item` (nullptr: the end of the text) after what is already written, with
    // whatever separator the forward rules need before it.
    void Place(const Item* item, const Item* next, std::string& out);

    Item held_ {};
    bool hasHeld_ = false;
    std::int8_t caseBefore_ = 0; // of the character before the held one
    char16_t highSurrogate_ = 0; // first half of a pair cut by a piece boundary
    int before_ = -1, last_ = -1; // the last two Latin bytes written; -1: none
    std::uint16_t lastWants_ = 0; // what the last byte must give once its successor is known
    std::size_t unmappable_ = 0;
};

} // namespace kvelora
