// SPDX-License-Identifier: MIT
#pragma once

// Russian written the way Czech schools and the Czech press transcribe it (Turgeněv,
// Dostojevskij, Pjotr, podjezd, Voloďa, Gogol), which is not quite this program's own
// transcription: the soft sign is left out, ě only softens, ё after a hushing consonant is
// a bare o. The tests check it against known spellings; the benchmark types real Russian
// text with it, as a Czech writer would.

#include "Bytes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kvelora::czech {

namespace detail {

using namespace cp1251; // а..я are kSmallA..kSmallYa in alphabet order

// Alphabet positions of the letters the rules ask about.
enum Letter : int {
    A = 0,
    D = 4,
    E = 5,
    Zh = 6,
    I = 8,
    Short = 9,
    N = 13,
    O = 14,
    T = 18,
    U = 19,
    Ch = 23,
    Sh = 24,
    Shch = 25,
    Hard = 26,
    Y = 27,
    Soft = 28,
    Ee = 29,
    Yu = 30,
    Ya = 31,
    Yo = 32,
    None = -1,
};

// The letter at a Windows-1251 byte, ё as 32; -1 when it is no Russian letter.
constexpr int LetterOf(unsigned char b)
{
    if (b >= kSmallA)
        return b - kSmallA;
    if (b >= kCapitalA)
        return b - kCapitalA;
    return b == kSmallYo || b == kCapitalYo ? Yo : None;
}

constexpr bool IsCapitalByte(unsigned char b)
{
    return (b >= kCapitalA && b < kSmallA) || b == kCapitalYo;
}

constexpr bool IsVowel(int l)
{
    return l == A || l == E || l == I || l == O || l == U || l == Y || l == Ee || l == Yu || l == Ya
        || l == Yo;
}

constexpr bool IsSoftened(int l)
{
    return l == D || l == T || l == N;
}

constexpr bool IsHushing(int l)
{
    return l == Zh || l == Ch || l == Sh || l == Shch;
}

// Windows-1250 for each letter where nothing around it matters (а..я).
constexpr std::string_view kPlain[32]
    = { "a", "b", "v", "g", "d", "e", "\x9E", "z", "i", "j", "k", "l", "m", "n", "o", "p", "r", "s",
          "t", "u", "f", "ch", "c", "\xE8", "\x9A", "\x9A\xE8", "", "y", "", "e", "ju", "ja" };

// д т н softened: ď ť ň.
constexpr char SoftenedOf(char plain)
{
    return plain == 'd' ? '\xEF' : plain == 't' ? '\x9D' : '\xF2';
}

// The capital of a Windows-1250 letter written.
constexpr char Upper1250(char c)
{
    return static_cast<char>(cp1250::CapitalOf(static_cast<unsigned char>(c)));
}

} // namespace detail

/// Who writes: one who knows the transcription, or a careless one, who leaves out the soft
/// sign at the end of a word (byt for быть), does not tell ё from е (Petr, idět) and writes
/// the ending -ый as ý (nový), the commonest Czech slips.
enum class Writer : unsigned char { Standard, Careless };

/// The Czech transcription (Windows-1250) of a Windows-1251 text as `writer` writes it. Bytes
/// that are not Russian letters are copied. Never fails.
inline std::string Transcribe(std::string_view cyrillic1251, Writer writer = Writer::Standard)
{
    using namespace detail;
    std::string out;
    out.reserve(cyrillic1251.size() * 2);
    const bool careless = writer == Writer::Careless;
    const auto letterAt = [&](std::size_t i) {
        const int l = i < cyrillic1251.size()
            ? LetterOf(static_cast<unsigned char>(cyrillic1251[i]))
            : None;
        return careless && l == Yo ? E : l;
    };
    // д т н written soft: the letter already written becomes ď ť ň, in its case.
    const auto soften = [&out] {
        const char last = out.back();
        const char soft = SoftenedOf(static_cast<char>(last | 0x20));
        out.back() = last >= 'A' && last <= 'Z' ? Upper1250(soft) : soft;
    };
    bool wordInCapitals = false;
    for (std::size_t i = 0; i < cyrillic1251.size(); ++i) {
        const auto b = static_cast<unsigned char>(cyrillic1251[i]);
        const int l = letterAt(i);
        if (l == None) {
            out += static_cast<char>(b);
            continue;
        }
        const int prev = i > 0 ? letterAt(i - 1) : None;
        const int next = letterAt(i + 1);
        if (prev == None) {
            // A new word: written in capitals when it has two letters and all are capitals.
            std::size_t end = i, capitals = 0;
            for (; letterAt(end) != None; ++end)
                capitals += IsCapitalByte(static_cast<unsigned char>(cyrillic1251[end]));
            wordInCapitals = end - i >= 2 && capitals == end - i;
        }
        // The start, a vowel or ъ give the iotated vowels their j; after ь the sign wrote it.
        const bool open = prev == None || IsVowel(prev) || prev == Hard;
        std::string piece;
        if (careless && l == Y && next == Short && letterAt(i + 2) == None) {
            out += IsCapitalByte(b) ? '\xDD' : '\xFD'; // Ý ý
            ++i;
            continue;
        }
        switch (l) {
        case E: piece = prev == Soft ? "e" : open ? "je" : IsSoftened(prev) ? "\xEC" : "e"; break;
        case Yo:
        case Yu:
        case Ya: {
            const char vowel = l == Yo ? 'o' : l == Yu ? 'u' : 'a';
            piece = std::string(1, vowel);
            if (prev == Soft || (l == Yo && IsHushing(prev)))
                break;
            if (!open && IsSoftened(prev))
                soften();
            else
                piece.insert(0, 1, 'j');
            break;
        }
        case Soft:
            if (careless && next == None)
                break;
            if (IsVowel(next))
                piece = "j";
            else if (IsSoftened(prev))
                soften();
            break;
        default: piece = std::string(kPlain[l]); break;
        }
        if (!piece.empty() && IsCapitalByte(b))
            for (std::size_t k = 0; k < piece.size() && (k == 0 || wordInCapitals); ++k)
                piece[k] = Upper1250(piece[k]);
        out += piece;
    }
    return out;
}

} // namespace kvelora::czech
