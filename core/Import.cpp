// SPDX-License-Identifier: MIT
#include "Import.h"

#include "Lines.h"
#include "Reverse.h"

#include <cstdint>
#include <utility>

namespace kvelora {
namespace {

constexpr char16_t Replacement = 0xFFFD;

void AppendCodePoint(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// The length of the well-formed UTF-8 sequence at `at` and its code point; 0 when there is
// none: overlong forms, surrogates and code points past U+10FFFF are no characters.
std::size_t Utf8At(std::string_view bytes, std::size_t at, char32_t& c)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = c << 6 | (byte(i) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
        return 0;
    return length;
}

std::u16string FromUtf16(std::string_view bytes, bool bigEndian)
{
    const std::size_t units = bytes.size() / 2;
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    const auto isLow = [](char16_t u) { return u >= 0xDC00 && u < 0xE000; };
    std::u16string text;
    text.reserve(units + 1);
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t u = unit(i);
        const bool high = u >= 0xD800 && u < 0xDC00;
        if (high && i + 1 < units && isLow(unit(i + 1))) {
            text.push_back(u);
            text.push_back(unit(++i));
        } else {
            text.push_back(high || isLow(u) ? Replacement : u);
        }
    }
    if (bytes.size() % 2 != 0)
        text.push_back(Replacement);
    return text;
}

} // namespace

std::u16string DecodeUtf8(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = Utf8At(bytes, at, c);
        if (length == 0) {
            // A broken sequence is its lead byte and the continuation bytes after it.
            text.push_back(Replacement);
            ++at;
            while (at < bytes.size() && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80)
                ++at;
            continue;
        }
        AppendCodePoint(text, c);
        at += length;
    }
    return text;
}

std::optional<std::u16string> DecodeUnicodeText(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return DecodeUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE"))
        return FromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF"))
        return FromUtf16(bytes.substr(2), true);

    // Without a mark, only a text that cannot be Windows-1250 by chance: Czech letters in
    // Windows-1250 are lone bytes of 128 and above, never a whole UTF-8 sequence each.
    bool beyondAscii = false;
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = Utf8At(bytes, at, c);
        if (length == 0)
            return std::nullopt;
        beyondAscii = beyondAscii || length > 1;
        at += length;
    }
    if (!beyondAscii)
        return std::nullopt;
    return DecodeUtf8(bytes);
}

LatinImport ImportLatinFile(std::string bytes)
{
    LatinImport imported;
    const std::optional<std::u16string> text = DecodeUnicodeText(bytes);
    if (!text) {
        imported.cutAt = FirstNul(bytes);
        bytes.resize(imported.cutAt.value_or(bytes.size()));
        imported.latin = std::move(bytes);
        return imported;
    }
    imported.unicode = true;
    std::u16string_view kept(*text);
    if (const std::size_t nul = kept.find(u'\0'); nul != std::u16string_view::npos) {
        imported.cutAt = nul;
        kept = kept.substr(0, nul);
    }
    EncodedText latin = CyrillicToLatin(kept);
    imported.latin = std::move(latin.bytes);
    imported.unwritable = latin.unmappable;
    return imported;
}

} // namespace kvelora
