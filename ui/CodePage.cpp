// SPDX-License-Identifier: MIT
#include "CodePage.h"

#include <utility>

namespace kvelora {

// Turns bytes into text by table lookup and text into bytes through the core's EncodeText, on two
// shared pages built at first use.
const CodePage& CodePage::Windows1250()
{
    static const CodePage page(CodePageId::Windows1250);
    return page;
}

const CodePage& CodePage::Windows1251()
{
    static const CodePage page(CodePageId::Windows1251);
    return page;
}

QString CodePage::Decode(std::string_view bytes) const
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    // Where char is signed, byte 0xE0 is -32; the cast makes it index 224.
    for (const char b : bytes)
        *out++ = chars_[static_cast<unsigned char>(b)];
    return text;
}

std::string CodePage::Encode(QStringView text, std::size_t* unmappable) const
{
    EncodedText encoded
        = EncodeText(id_, std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
    // Overwrites the caller's count, even with 0.
    if (unmappable)
        *unmappable = encoded.unmappable;
    // A local's member is not moved implicitly; without std::move the bytes would be copied.
    return std::move(encoded.bytes);
}

} // namespace kvelora
