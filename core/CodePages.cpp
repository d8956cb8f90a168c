// SPDX-License-Identifier: MIT
#include "CodePages.h"

#include <algorithm>

namespace kvelora {
namespace {

// The upper halves, written out once from the code pages as published; the lower half of
// both is ASCII. A test holds them against Qt's converter.
// clang-format off
constexpr std::array<char16_t, 128> kWindows1250High {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};
constexpr std::array<char16_t, 128> kWindows1251High {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};
// clang-format on

using Chars = std::array<char16_t, 256>;

constexpr Chars MakeChars(const std::array<char16_t, 128>& high)
{
    Chars chars {};
    for (int b = 0; b < 128; ++b) {
        chars[b] = static_cast<char16_t>(b);
        chars[b + 128] = high[b];
    }
    return chars;
}

constexpr Chars kChars[] { MakeChars(kWindows1250High), MakeChars(kWindows1251High) };

constexpr bool OneByteEach(const Chars& chars)
{
    for (int a = 0; a < 256; ++a)
        for (int b = a + 1; b < 256; ++b)
            if (chars[a] == chars[b])
                return false;
    return true;
}
static_assert(OneByteEach(kChars[0]) && OneByteEach(kChars[1]), "a character with two bytes");

// Character to byte as one lookup: encoding runs over whole texts, one character at a time.
// 0 stands for "none": no character above ASCII has byte 0.
using Bytes = std::array<unsigned char, 0x10000>;

const Bytes& BytesOf(CodePageId page)
{
    static const std::array<Bytes, 2> bytes = [] {
        std::array<Bytes, 2> t {};
        for (std::size_t p = 0; p < t.size(); ++p)
            for (int b = 128; b < 256; ++b)
                t[p][kChars[p][b]] = static_cast<unsigned char>(b);
        return t;
    }();
    return bytes[static_cast<std::size_t>(page)];
}

} // namespace

const std::array<char16_t, 256>& CharsOf(CodePageId page)
{
    return kChars[static_cast<std::size_t>(page)];
}

int ByteOfChar(CodePageId page, char16_t c)
{
    if (c < 0x80)
        return c;
    const unsigned char b = BytesOf(page)[c];
    return b == 0 ? -1 : b;
}

std::u16string DecodeBytes(CodePageId page, std::string_view bytes)
{
    const Chars& chars = CharsOf(page);
    std::u16string text(bytes.size(), u'\0');
    std::transform(bytes.begin(), bytes.end(), text.begin(),
        [&](char b) { return chars[static_cast<unsigned char>(b)]; });
    return text;
}

EncodedText EncodeText(CodePageId page, std::u16string_view text)
{
    EncodedText out;
    out.bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const int b = ByteOfChar(page, c);
        if (b >= 0) {
            out.bytes.push_back(static_cast<char>(b));
            continue;
        }
        // Neither page has a character outside the basic plane: the pair is one "?".
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] < 0xE000)
            ++i;
        out.bytes.push_back('?');
        ++out.unmappable;
    }
    return out;
}

void AppendUtf8(std::string& out, char16_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace kvelora
