// SPDX-License-Identifier: MIT
#include "Decode.h"

#include "CodePages.h"

#include <uchardet.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace kvelora {
namespace {

constexpr char16_t Replacement = 0xFFFD;

// KOI8-R, bytes 128-255; below 128 it is ASCII.
constexpr std::array<char16_t, 128> Koi8RHigh = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524, //
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590, //
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248, //
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7, //
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556, //
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E, //
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565, //
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9, //
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433, //
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, //
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432, //
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A, //
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413, //
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, //
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412, //
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A, //
};

char16_t CharOfByte(TextKind kind, unsigned char b)
{
    switch (kind) {
    case TextKind::Windows1251: return CharsOf(CodePageId::Windows1251)[b];
    case TextKind::Koi8R: return b < 0x80 ? char16_t(b) : Koi8RHigh[b - 0x80];
    default: return CharsOf(CodePageId::Windows1250)[b];
    }
}

bool IsAsciiLetter(char16_t c)
{
    return (c | 0x20) >= u'a' && (c | 0x20) <= u'z';
}
bool IsRussianLetter(char16_t c)
{
    return (c >= 0x410 && c < 0x450) || c == 0x401 || c == 0x451;
}

// Characters a text of this program's users holds beyond ASCII: Latin letters of Western and
// Central Europe, Russian, the punctuation of both. Whatever a Windows-1250 text gives by
// chance as UTF-8 (a capital with "š" or "ž" after it) lies outside: other scripts of the
// two-byte range, combining marks, C1 controls.
bool IsUsual(char32_t c)
{
    return (c >= 0xA0 && c < 0x180) || (c >= 0x400 && c < 0x460) || c == 0x490 || c == 0x491
        || (c >= 0x2010 && c < 0x2070) || c == 0x20AC || c == 0x2116 || c == 0x2122;
}

// The evidence the UTF-8 reading of a text gives.
struct Utf8Evidence {
    std::size_t usual = 0; // characters IsUsual
    std::size_t other = 0; // characters of three or four bytes beyond those: CJK, emoji …
    std::size_t odd = 0; // two-byte characters beyond those, and private use
    std::size_t marks = 0; // combining accents after a Latin letter, as decomposed text has
    std::size_t malformed = 0; // ill-formed subparts, not counting a cut end
};

Utf8Evidence Weigh(std::string_view bytes)
{
    Utf8Evidence e;
    Utf8Decoder decoder;
    std::u16string text;
    bool afterLetter = false;
    constexpr std::size_t kPiece = 4096;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        text.clear();
        decoder.Feed(bytes.substr(at, kPiece), text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            const bool letter = IsAsciiLetter(c);
            if (c < 0x80 || c == Replacement) {
            } else if (c >= 0xD800 && c < 0xDC00) {
                ++e.other;
                ++i; // the decoder writes whole pairs
            } else if (c >= 0x300 && c < 0x30D) {
                e.marks += afterLetter ? 1 : 0;
            } else if (IsUsual(c)) {
                ++e.usual;
            } else if (c < 0x800 || (c >= 0xE000 && c < 0xF900)) {
                ++e.odd;
            } else {
                ++e.other;
            }
            afterLetter = letter;
        }
    }
    e.malformed = decoder.Malformed(); // Finish is never called: a cut end is no fault
    return e;
}

bool IsUtf8(std::string_view bytes)
{
    const Utf8Evidence e = Weigh(bytes);
    // A decomposed letter now and then is what a Windows-1250 "Ě" before "Š" gives too.
    const std::size_t found = e.usual + e.other + (e.marks >= 3 ? e.marks : 0);
    if (found == 0 || e.odd * 4 > found)
        return false;
    // A stray byte in a long text is a fault of that text; Windows-1250 never gives many
    // usual characters by chance.
    return e.malformed == 0 || (e.usual >= 4 && e.malformed * 8 <= e.usual);
}

// The detector's name for the code page of `bytes`, empty when it has none.
std::string Detected(std::string_view bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> detector(
        uchardet_new(), &uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0)
        return {};
    uchardet_data_end(detector.get());
    const char* name = uchardet_get_charset(detector.get());
    return name ? std::string(name) : std::string();
}

// Whether `bytes` in `kind` read as a Russian text: its letters Russian, not Latin, and
// the letters Russian uses most among them as often as Russian uses them.
bool ReadsAsRussian(TextKind kind, std::string_view bytes)
{
    std::size_t russian = 0, latin = 0, high = 0, strange = 0, frequent = 0, vowels = 0;
    constexpr std::u16string_view kFrequent = u"оеаинтсрвл";
    constexpr std::u16string_view kVowels = u"аеёиоуыэюя";
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        const char16_t c = CharOfByte(kind, b);
        if (IsAsciiLetter(c))
            ++latin;
        if (b < 0x80)
            continue;
        ++high;
        if (!IsRussianLetter(c)) {
            // Punctuation of Russian texts; anything else a Czech byte may have become.
            constexpr std::u16string_view kPunctuation = u"\u00A0«»„“”‘’–—…№°";
            strange += kPunctuation.find(c) == std::u16string_view::npos ? 1 : 0;
            continue;
        }
        ++russian;
        const char16_t small = c == 0x401 ? char16_t(0x451) : c < 0x430 ? char16_t(c + 0x20) : c;
        frequent += kFrequent.find(small) != std::u16string_view::npos ? 1 : 0;
        vowels += kVowels.find(small) != std::u16string_view::npos ? 1 : 0;
    }
    if (russian < 4 || strange * 20 > high || russian < 3 * latin)
        return false;
    // Russian: о е а и н т с р в л are two thirds of the letters, vowels about 42 %.
    if (vowels * 10 < russian * 2 || vowels * 10 > russian * 7)
        return false;
    return russian < 20 || frequent * 2 >= russian;
}

std::optional<TextKind> CyrillicCodePage(std::string_view bytes)
{
    const std::string name = Detected(bytes);
    const TextKind kind = name == "WINDOWS-1251" ? TextKind::Windows1251
        : name == "KOI8-R"                       ? TextKind::Koi8R
                                                 : TextKind::Own;
    if (kind == TextKind::Own || !ReadsAsRussian(kind, bytes))
        return std::nullopt;
    return kind;
}

// UTF-16 written without a byte-order mark. Latin letters, digits, the space and the line
// breaks have a NUL for their high byte, so such a text has NULs in every other byte, on one
// side only; a text of single bytes has none at all. The side of the NULs gives the order of
// the bytes, and the text then has to read as characters of a text.
std::optional<TextKind> Utf16WithoutMark(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.size() & ~std::size_t { 1 });
    std::array<std::size_t, 2> nul {};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        nul[i % 2] += bytes[i] == 0 ? 1 : 0;
    const std::size_t units = bytes.size() / 2;
    const bool littleEndian = nul[1] > nul[0];
    const std::size_t high = littleEndian ? nul[1] : nul[0];
    const std::size_t low = littleEndian ? nul[0] : nul[1];
    // A Russian text's spaces and punctuation alone are more than one unit in sixteen. A
    // single NUL says nothing of either order.
    if (high < 2 || high * 16 < units || low * 8 > high)
        return std::nullopt;
    std::size_t usual = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        const char16_t c
            = littleEndian ? char16_t(second << 8 | first) : char16_t(first << 8 | second);
        const bool text = c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c < 0x7F)
            || IsUsual(c) || c == 0xFEFF;
        usual += text ? 1 : 0;
    }
    if (usual * 20 < units * 19)
        return std::nullopt;
    return littleEndian ? TextKind::Utf16Le : TextKind::Utf16Be;
}

} // namespace

TextKind DecideTextKind(std::string_view bytes)
{
    // The detector takes seconds for a file of megabytes; the start says as much.
    bytes = bytes.substr(0, kDecisionSample);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return TextKind::Utf8;
    if (bytes.starts_with("\xFF\xFE"))
        return TextKind::Utf16Le;
    if (bytes.starts_with("\xFE\xFF"))
        return TextKind::Utf16Be;
    if (const std::optional<TextKind> utf16 = Utf16WithoutMark(bytes))
        return *utf16;
    if (std::none_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) != 0; }))
        return TextKind::Own; // ASCII reads the same in all of them
    if (IsUtf8(bytes))
        return TextKind::Utf8;
    return CyrillicCodePage(bytes).value_or(TextKind::Own);
}

std::size_t DamagedUtf8(std::string_view bytes)
{
    bytes = bytes.substr(0, kDecisionSample);
    if (DecideTextKind(bytes) != TextKind::Own)
        return 0;
    // As many well-formed letters as a UTF-8 text needs to be taken for one, which the
    // program's own text does not give by chance; only the faults kept it from being read so.
    const Utf8Evidence e = Weigh(bytes);
    return e.usual >= 4 && e.odd * 4 <= e.usual + e.other ? e.malformed : 0;
}

std::string_view TextKindName(TextKind kind)
{
    switch (kind) {
    case TextKind::Own: return "Windows-1250";
    case TextKind::Utf8: return "UTF-8";
    case TextKind::Utf16Le: return "UTF-16 LE";
    case TextKind::Utf16Be: return "UTF-16 BE";
    case TextKind::Windows1251: return "Windows-1251";
    case TextKind::Koi8R: return "KOI8-R";
    }
    return {};
}

void TextDecoder::Put(char16_t c, std::u16string& out)
{
    const bool first = atStart_;
    atStart_ = false;
    if (!(first && c == 0xFEFF))
        out.push_back(c);
}

void TextDecoder::TakeUnit(char16_t unit, std::u16string& out)
{
    const bool low = unit >= 0xDC00 && unit < 0xE000;
    if (high_ != 0) {
        if (low) {
            Put(high_, out);
            out.push_back(unit);
            high_ = 0;
            return;
        }
        high_ = 0;
        ++malformed_;
        Put(Replacement, out);
    }
    if (unit >= 0xD800 && unit < 0xDC00) {
        high_ = unit;
    } else if (low) {
        ++malformed_;
        Put(Replacement, out);
    } else {
        Put(unit, out);
    }
}

void TextDecoder::FeedUtf16(std::string_view piece, std::u16string& out)
{
    const bool bigEndian = kind_ == TextKind::Utf16Be;
    const auto unit = [bigEndian](unsigned char first, unsigned char second) {
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::size_t i = 0;
    if (oddByte_ >= 0 && !piece.empty()) {
        TakeUnit(
            unit(static_cast<unsigned char>(oddByte_), static_cast<unsigned char>(piece[0])), out);
        oddByte_ = -1;
        i = 1;
    }
    out.reserve(out.size() + piece.size() / 2 + 1);
    for (; i + 1 < piece.size(); i += 2)
        TakeUnit(
            unit(static_cast<unsigned char>(piece[i]), static_cast<unsigned char>(piece[i + 1])),
            out);
    if (i < piece.size())
        oddByte_ = static_cast<unsigned char>(piece[i]);
}

void TextDecoder::Feed(std::string_view piece, std::u16string& out)
{
    switch (kind_) {
    case TextKind::Utf8: utf8_.Feed(piece, out); return;
    case TextKind::Utf16Le:
    case TextKind::Utf16Be: FeedUtf16(piece, out); return;
    case TextKind::Own:
    case TextKind::Windows1251:
    case TextKind::Koi8R: break;
    }
    const std::size_t start = out.size();
    out.resize(start + piece.size());
    for (std::size_t i = 0; i < piece.size(); ++i)
        out[start + i] = CharOfByte(kind_, static_cast<unsigned char>(piece[i]));
}

void TextDecoder::Finish(std::u16string& out)
{
    if (kind_ == TextKind::Utf8) {
        utf8_.Finish(out);
        return;
    }
    if (high_ != 0 || oddByte_ >= 0) {
        // A half without its other half, and an odd last byte, are one U+FFFD each.
        malformed_ += (high_ != 0 ? 1 : 0) + (oddByte_ >= 0 ? 1 : 0);
        if (high_ != 0)
            Put(Replacement, out);
        if (oddByte_ >= 0)
            Put(Replacement, out);
    }
    high_ = 0;
    oddByte_ = -1;
}

DecodedText DecodeText(TextKind kind, std::string_view bytes)
{
    TextDecoder decoder(kind);
    DecodedText decoded;
    decoder.Feed(bytes, decoded.text);
    decoder.Finish(decoded.text);
    decoded.malformed = decoder.Malformed();
    return decoded;
}

} // namespace kvelora
