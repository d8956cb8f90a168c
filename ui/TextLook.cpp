// SPDX-License-Identifier: MIT
// How a text is laid out in the editors, decided by its longest word and paragraph: what keeps
// Qt's layout of a text of megabytes within seconds.
#include "TextLook.h"

#include <algorithm>

namespace kvelora {
namespace {

// Shaping (kerning pairs, ligatures) is a third of the time of laying out a paragraph of
// megabytes, and neither code page has a character that needs it: a text with a paragraph
// this long (a text pasted or saved as one line) goes without, so that replacing in it or
// opening it takes seconds where it took many.
constexpr qsizetype kShapedParagraph = 1 << 18;

} // namespace

qsizetype LongestParagraph(QStringView text)
{
    qsizetype longest = 0;
    for (qsizetype from = 0; from <= text.size();) {
        qsizetype end = text.indexOf(QChar(QChar::ParagraphSeparator), from);
        if (end < 0)
            end = text.size();
        longest = std::max(longest, end - from);
        from = end + 1;
    }
    return longest;
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == QChar::ParagraphSeparator
        || c == QChar::LineSeparator;
}

bool HasLongRun(QStringView text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = IsBlank(c) ? 0 : run + 1;
        if (run > kLongestWord)
            return true;
    }
    return false;
}

TextLook LookOf(QStringView text)
{
    if (HasLongRun(text))
        return { QTextOption::WrapAnywhere, false };
    return { QTextOption::WrapAtWordBoundaryOrAnywhere,
        LongestParagraph(text) <= kShapedParagraph };
}

} // namespace kvelora
