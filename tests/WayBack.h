// SPDX-License-Identifier: MIT
// The promise of the way back, restated from the rules rather than asked of them: shared by
// the tests and the fuzzer, which hold CyrillicToLatin to it.
#pragma once

#include "CodePages.h"
#include "Convert.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kvelora::wayback {

// What one character of the Cyrillic text is to the way back, restated from the rules
// rather than asked of them. The default is a character that cannot be written.
struct Expected {
    enum Kind { Russian, Own, Latin, Unwritable } kind = Unwritable;
    unsigned char cyrillic = 0; // Russian, Own: what must come back
    unsigned char latin = 0; // Own, Latin: the Windows-1250 byte written
};

inline Expected ExpectedOf(char16_t c)
{
    // The codes whose Latin byte is a letter or sign of the scheme: Љ Ќ Ћ љ ќ ћ §.
    constexpr std::array<int, 7> own { 138, 141, 142, 154, 157, 158, 167 };
    const int b = ByteOfChar(CodePageId::Windows1251, c);
    const auto byte = static_cast<unsigned char>(b);
    if (b >= 192 || b == 168 || b == 184)
        return { Expected::Russian, byte, 0 };
    if (c <= 1)
        return {};
    // Where both pages have the character by one code, it comes back as itself, except the
    // ASCII letters and "*", which the forward rules always change.
    const int latin = ByteOfChar(CodePageId::Windows1250, c);
    const bool asciiLetter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (b >= 0 && (latin < 0 || latin == b) && !asciiLetter && c != u'*'
        && std::find(own.begin(), own.end(), b) == own.end())
        return { Expected::Own, byte, byte };
    if (latin >= 0)
        return { Expected::Latin, 0, static_cast<unsigned char>(latin) };
    return {};
}

inline std::vector<Expected> ExpectedOf(std::u16string_view text)
{
    std::vector<Expected> chars;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size()
            && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        chars.push_back(pair ? Expected {} : ExpectedOf(text[i]));
        i += pair ? 1 : 0;
    }
    // A Ц before the text's own "h" or "H" is Х whatever stands between them.
    for (std::size_t i = 0; i + 1 < chars.size(); ++i)
        if (chars[i].kind == Expected::Russian && chars[i].cyrillic == 0xD6
            && chars[i + 1].kind == Expected::Latin && (chars[i + 1].latin | 0x20) == 'h')
            chars[i] = {};
    return chars;
}

inline char Capital(char latin)
{
    switch (static_cast<unsigned char>(latin)) {
    case 0xE8: return '\xC8'; // č
    case 0x9A: return '\x8A'; // š
    case 0x9E: return '\x8E'; // ž
    case 0xE9: return '\xC9'; // é
    case 0xEC: return '\xCC'; // ě
    default: return latin >= 'a' && latin <= 'z' ? static_cast<char>(latin - 32) : latin;
    }
}

// How a character may be written, separators aside: a capital digraph has its second letter
// in either case.
inline std::vector<std::string> WritingsOf(const Expected& e)
{
    // а-я, then ё
    constexpr std::array<std::string_view, 33> small { "a", "b", "v", "g", "d", "e", "\x9E", "z",
        "i", "j", "k", "l", "m", "n", "o", "p", "r", "s", "t", "u", "f", "ch", "c", "\xE8", "\x9A",
        "\x9A\xE8", "\xA7", "y", "*", "\xE9", "ju", "ja", "\xEC" };
    switch (e.kind) {
    case Expected::Unwritable: return { "?" };
    case Expected::Own:
    case Expected::Latin: return { std::string(1, static_cast<char>(e.latin)) };
    case Expected::Russian: break;
    }
    const bool yo = e.cyrillic == 168 || e.cyrillic == 184;
    const std::string letter(yo ? small[32] : small[(e.cyrillic - 192) % 32]);
    if (e.cyrillic >= 224 || e.cyrillic == 184)
        return { letter };
    const std::string first(1, Capital(letter[0]));
    if (letter.size() == 1)
        return { first };
    return { first + letter[1], first + Capital(letter[1]) };
}

// Why `latin`, the Latin of `text`, breaks the promise; empty when it keeps it: the count, a
// Latin made of the characters' writings in order with nothing but silent separators between
// them, and a way forward that gives back every character but the user's Latin letters,
// which give at most one character each, whatever the rules make of them.
inline std::string Broken(std::u16string_view text, const EncodedText& latin)
{
    const std::vector<Expected> chars = ExpectedOf(text);
    const auto unwritable = static_cast<std::size_t>(std::count_if(chars.begin(), chars.end(),
        [](const Expected& e) { return e.kind == Expected::Unwritable; }));
    if (latin.unmappable != unwritable)
        return std::to_string(latin.unmappable) + " counted, not " + std::to_string(unwritable);

    constexpr std::array<std::string_view, 5> separators { "", "h", "H", "hH", "Hh" };
    const std::string_view bytes = latin.bytes;
    std::vector<bool> at(bytes.size() + 1); // where the next writing may start
    at[0] = true;
    for (const Expected& e : chars) {
        std::vector<bool> next(at.size());
        const std::vector<std::string> writings = WritingsOf(e);
        for (std::size_t p = 0; p < at.size(); ++p)
            for (const std::string_view separator : separators)
                for (const std::string& writing : writings) {
                    const std::size_t end = p + separator.size();
                    if (at[p] && bytes.substr(p).starts_with(separator)
                        && bytes.substr(end).starts_with(writing))
                        next[end + writing.size()] = true;
                }
        at = std::move(next);
    }
    bool spelt = false;
    for (std::size_t p = 0; p < at.size(); ++p)
        spelt = spelt
            || (at[p]
                && std::find(separators.begin(), separators.end(), bytes.substr(p))
                    != separators.end());
    if (!spelt)
        return "not the characters' writings";

    const std::string back = LatinToCyrillic(latin.bytes);
    std::vector<bool> in(back.size() + 1); // how much of the Cyrillic the characters gave
    in[0] = true;
    for (const Expected& e : chars) {
        std::vector<bool> next(in.size());
        const char wanted = e.kind == Expected::Unwritable ? '?' : static_cast<char>(e.cyrillic);
        for (std::size_t p = 0; p < in.size(); ++p) {
            if (!in[p])
                continue;
            if (e.kind == Expected::Latin)
                next[p] = true;
            if (p < back.size() && (e.kind == Expected::Latin || back[p] == wanted))
                next[p + 1] = true;
        }
        in = std::move(next);
    }
    if (!in.back())
        return "does not come back";
    return {};
}

} // namespace kvelora::wayback
