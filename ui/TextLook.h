// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTextOption>

namespace kvelora {

/// A run of characters without a blank this long is no word but a wrong file, base64 or
/// minified text. Qt's word wrapping looks through the whole run again for every line it lays
/// out, a cost that grows with the square of the run (a megabyte takes minutes); a text that
/// has one breaks its lines anywhere, at a cost that grows with its length alone.
inline constexpr qsizetype kLongestWord = 2000;

/// How a text is laid out: lines broken at words or anywhere, the glyphs shaped or not.
struct TextLook {
    QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere;
    bool shaped = true;
    bool operator==(const TextLook&) const = default;
};

/// What separates words for the wrapping.
[[nodiscard]] bool IsBlank(QChar c);
/// The length of the longest paragraph of `text`, paragraphs split at the paragraph separator.
[[nodiscard]] qsizetype LongestParagraph(QStringView text);
/// `text` has a word longer than kLongestWord.
[[nodiscard]] bool HasLongRun(QStringView text);
/// The look a whole text of `text` (paragraphs split by the paragraph separator) takes.
[[nodiscard]] TextLook LookOf(QStringView text);

} // namespace kvelora
