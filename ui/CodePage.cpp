// SPDX-License-Identifier: MIT
#include "CodePage.h"

#include <QStringDecoder>

namespace kvelora {

CodePage::CodePage(const char* name)
{
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    QStringDecoder decoder(name);
    const QString chars = decoder.decode(all);
    Q_ASSERT(decoder.isValid() && !decoder.hasError() && chars.size() == 256);
    for (int b = 0; b < 256; ++b) {
        const char16_t c = chars.size() == 256 ? chars.at(b).unicode() : char16_t(b);
        toChar_[b] = c;
        if (c >= 0x80)
            toByte_[c] = static_cast<unsigned char>(b);
    }
}

const CodePage& CodePage::Windows1250()
{
    static const CodePage page("windows-1250");
    return page;
}

const CodePage& CodePage::Windows1251()
{
    static const CodePage page("windows-1251");
    return page;
}

QString CodePage::Decode(std::string_view bytes) const
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char b : bytes)
        *out++ = toChar_[static_cast<unsigned char>(b)];
    return text;
}

std::string CodePage::Encode(QStringView text, std::size_t* unmappable) const
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    std::size_t missing = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int b = ByteOf(c);
        if (b >= 0) {
            bytes.push_back(static_cast<char>(b));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.push_back('?');
        ++missing;
    }
    if (unmappable)
        *unmappable = missing;
    return bytes;
}

} // namespace kvelora
