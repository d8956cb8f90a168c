// SPDX-License-Identifier: MIT
#pragma once

// The bytes the rules name, in the code page of each text, and the letter and case tests on
// them. One place for them, so that no rule works out a letter's case in a way of its own.

#include <string>
#include <string_view>

namespace kvelora {

/// A-Z, a-z, 0-9, the same in both code pages.
[[nodiscard]] constexpr bool IsAsciiLetterOrDigit(unsigned char b)
{
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9');
}

/// Windows-1250, the code page of the Latin text.
namespace cp1250 {
inline constexpr unsigned char kSmallSCaron = 154, kCapitalSCaron = 138; // š Š
inline constexpr unsigned char kSmallCCaron = 232, kCapitalCCaron = 200; // č Č
inline constexpr unsigned char kSmallZCaron = 158, kCapitalZCaron = 142; // ž Ž
inline constexpr unsigned char kSmallDCaron = 239, kCapitalDCaron = 207; // ď Ď
inline constexpr unsigned char kSmallEAcute = 233, kCapitalEAcute = 201; // é É
inline constexpr unsigned char kSmallECaron = 236, kCapitalECaron = 204; // ě Ě, written for ё
inline constexpr unsigned char kSoftSign = '*'; // written for ь
inline constexpr unsigned char kHardSign = 167; // §, written for ъ

/// The small letter of a capital (0-255); any other byte as it is. Never changes a byte
/// that is not a letter.
[[nodiscard]] constexpr unsigned char SmallOf(unsigned char b)
{
    if ((b >= 'A' && b <= 'Z') || (b >= 192 && b <= 222 && b != 215))
        return static_cast<unsigned char>(b + 32);
    switch (b) {
    case 138:
    case 140:
    case 141:
    case 142:
    case 143: return static_cast<unsigned char>(b + 16);
    case 163: return 179;
    case 165: return 185;
    case 170: return 186;
    case 175: return 191;
    case 188: return 190;
    default: return b;
    }
}

/// The capital of a small letter (0-255); any other byte, ß among them, as it is.
[[nodiscard]] constexpr unsigned char CapitalOf(unsigned char b)
{
    if ((b >= 'a' && b <= 'z') || (b >= 224 && b <= 254 && b != 247))
        return static_cast<unsigned char>(b - 32);
    switch (b) {
    case 154:
    case 156:
    case 157:
    case 158:
    case 159: return static_cast<unsigned char>(b - 16);
    case 179: return 163;
    case 185: return 165;
    case 186: return 170;
    case 191: return 175;
    case 190: return 188;
    default: return b;
    }
}

[[nodiscard]] constexpr bool IsCapital(unsigned char b)
{
    return SmallOf(b) != b;
}

/// A letter of either case; ß, which has no capital in the code page, too.
[[nodiscard]] constexpr bool IsLetter(unsigned char b)
{
    return SmallOf(b) != b || CapitalOf(b) != b || b == 223;
}

/// The soft or the hard sign, which the rules read with the letter before them.
[[nodiscard]] constexpr bool IsSign(int b)
{
    return b == kSoftSign || b == kHardSign;
}
} // namespace cp1250

/// Windows-1251, the code page of the Cyrillic text.
namespace cp1251 {
inline constexpr unsigned char kSmallYo = 184, kCapitalYo = 168; // ё Ё
inline constexpr unsigned char kSmallYe = 229, kCapitalYe = 197; // е Е
inline constexpr unsigned char kCapitalA = 192, kSmallA = 224, kSmallYa = 255; // А а я

/// А-я, Ё and ё: the letters Russian writes with.
[[nodiscard]] constexpr bool IsRussianLetter(unsigned char b)
{
    return b >= kCapitalA || b == kCapitalYo || b == kSmallYo;
}

/// Any Cyrillic letter of the code page: the Russian ones and those of the other languages
/// (і, ў, ђ ...), as the code page's characters name them.
[[nodiscard]] bool IsCyrillicLetter(unsigned char b);

/// The small letter of a Russian capital (А-Я, Ё); any other byte as it is.
[[nodiscard]] constexpr unsigned char SmallOf(unsigned char b)
{
    if (b >= kCapitalA && b < kSmallA)
        return static_cast<unsigned char>(b + (kSmallA - kCapitalA));
    return b == kCapitalYo ? kSmallYo : b;
}

[[nodiscard]] constexpr bool IsCapital(unsigned char b)
{
    return SmallOf(b) != b;
}

/// A word with its Russian capitals as small letters (SmallOf): the form in which the
/// context's counts and the morphology know it.
[[nodiscard]] std::string Small(std::string_view word1251);
} // namespace cp1251

} // namespace kvelora
