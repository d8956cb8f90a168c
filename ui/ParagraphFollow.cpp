// SPDX-License-Identifier: MIT
#include "ParagraphFollow.h"

#include "Editor.h"

#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace kvelora {

ParagraphFollow::ParagraphFollow(Editor& latin, Editor& cyrillic, QObject* parent)
    : QObject(parent)
    , latin_(latin)
    , cyrillic_(cyrillic)
{
    connect(
        &latin_, &QPlainTextEdit::cursorPositionChanged, this, &ParagraphFollow::FollowLatinCaret);
}

void ParagraphFollow::FollowLatinCaret()
{
    // The lower text keeps the paragraph of the upper caret in view, by its scroll bar
    // alone: its own caret and selection stay where they were.
    const int paragraph = latin_.ParagraphOf(latin_.textCursor().block());
    const QTextBlock block = cyrillic_.FirstBlock(paragraph);
    const QTextBlock end = cyrillic_.LastBlock(paragraph);
    if (!block.isValid() || !end.isValid())
        return;
    // The scroll bar counts lines, its page step those in view.
    QScrollBar& bar = *cyrillic_.verticalScrollBar();
    const int first = block.firstLineNumber();
    const int last = end.firstLineNumber() + std::max(1, end.lineCount()) - 1;
    // A paragraph taller than the view that fills it stays as it is shown: moved to its
    // top or bottom, it would jump from one to the other with every key.
    if (first <= bar.value() && bar.value() + bar.pageStep() - 1 <= last)
        return;
    // Coming from above, the paragraph stands at the top; from below, at the bottom.
    if (first < bar.value())
        bar.setValue(first);
    else if (last >= bar.value() + bar.pageStep())
        bar.setValue(last - bar.pageStep() + 1);
}

void ParagraphFollow::LatinToCyrillicCaret()
{
    const QTextBlock block
        = latin_.FirstBlock(cyrillic_.ParagraphOf(cyrillic_.textCursor().block()));
    if (block.isValid())
        latin_.setTextCursor(QTextCursor(block));
}

} // namespace kvelora
