// SPDX-License-Identifier: MIT
#include "AutoCorrect.h"

#include "CodePage.h"
#include "Editor.h"
#include "MarksModel.h"
#include "ParagraphCorrection.h"
#include "Words.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

#include <vector>

namespace kvelora {
namespace {

// Reading back this far from the caret finds the word it ends: the longest word the
// correction takes, and what may stand before it from the space on ("(„).
constexpr int kReach = static_cast<int>(kLongestCheckedWord) + 16;

// A key that ends a word: a space, Enter or a punctuation mark. Not the signs that stand
// inside a word (IsSignInsideLatinWord).
bool EndsWord(const QString& text, const CodePage& latin)
{
    if (text.size() != 1)
        return false;
    const QChar c = text.front();
    if (const std::string byte = latin.Encode(text);
        byte.size() == 1 && IsSignInsideLatinWord(static_cast<unsigned char>(byte.front())))
        return false;
    return c.isSpace() || c == u'\r' || c.isPunct();
}

// The Czech count of changed words.
QString WordsChanged(int count)
{
    if (count == 0)
        return QStringLiteral("Žádné slovo nebylo třeba opravit.");
    if (count == 1)
        return QStringLiteral("Opraveno 1 slovo.");
    if (count <= 4)
        return QStringLiteral("Opravena %1 slova.").arg(count);
    return QStringLiteral("Opraveno %1 slov.").arg(count);
}

} // namespace

AutoCorrect::AutoCorrect(Editor& latin, MarksModel& model, QObject* parent)
    : QObject(parent)
    , latin_(latin)
    , model_(model)
{
    setObjectName(QStringLiteral("AutoCorrect"));
    latin_.installEventFilter(this);
    connect(latin_.document(), &QTextDocument::contentsChange, this, [this] { WatchUndo(); });
}

bool AutoCorrect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &latin_ && event->type() == QEvent::KeyPress && on_ && model_.HasSpeller()
        && !latin_.isReadOnly()) {
        const auto* const key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter || EndsWord(key->text(), latin_.codePage())) {
            QTextCursor word = WordBeforeCaret();
            if (word.hasSelection()) {
                // After the key has gone in, so that the correction is a step of its own. The
                // word's start follows whatever edit comes before then.
                std::string latinWord = latin_.codePage().Encode(word.selectedText());
                QTextCursor start = word;
                start.setPosition(word.selectionStart());
                QMetaObject::invokeMethod(
                    this,
                    [this, start, latinWord = std::move(latinWord)] {
                        CorrectTyped(start, latinWord);
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

QTextCursor AutoCorrect::WordBeforeCaret() const
{
    const QTextCursor caret = latin_.textCursor();
    if (caret.hasSelection())
        return {};
    const QTextBlock block = caret.block();
    const int column = caret.position() - block.position();
    const QString text = block.text();
    // From a space or the paragraph's start, so the rules read the word as they do in place.
    int from = column;
    while (from > 0 && column - from < kReach && !text[from - 1].isSpace())
        --from;
    if (from > 0 && !text[from - 1].isSpace())
        return {};
    const std::string bytes = latin_.codePage().Encode(QStringView(text).mid(from, column - from));
    const LatinParagraphWords words = WordsOfLatin(bytes);
    if (words.words.empty())
        return {};
    const LatinWord& last = words.words.back();
    if (!last.checked || last.latin.end != bytes.size())
        return {};
    QTextCursor word(latin_.document());
    // Anchored at its start: the key typed at its end leaves the selection as it is.
    word.setPosition(block.position() + from + static_cast<int>(last.latin.begin));
    word.setPosition(block.position() + column, QTextCursor::KeepAnchor);
    return word;
}

QTextCursor AutoCorrect::Selecting(const QTextCursor& start, std::size_t length) const
{
    QTextCursor word = start;
    word.clearSelection();
    word.setPosition(std::min(start.position() + static_cast<int>(length),
                         latin_.document()->characterCount() - 1),
        QTextCursor::KeepAnchor);
    return word;
}

void AutoCorrect::CorrectTyped(const QTextCursor& start, const std::string& latinWord)
{
    QTextCursor word = Selecting(start, latinWord.size());
    if (!on_ || latin_.codePage().Encode(word.selectedText()) != latinWord)
        return; // the text has changed under the key
    if (!declined_.isNull() && declined_.position() == start.position()
        && Selecting(declined_, declinedWord_.size()).selectedText() == word.selectedText())
        return;
    const int begin = word.selectionStart();
    // The paragraph as far as it is typed: the context reads the words before this one.
    const QTextBlock block = word.block();
    const std::optional<std::string> correction
        = model_.CorrectionIn(latin_.codePage().Encode(block.text()),
            static_cast<std::size_t>(begin - block.position()), latinWord);
    if (!correction)
        return;
    word.beginEditBlock();
    word.insertText(latin_.codePage().Decode(*correction));
    word.endEditBlock();
    // The caret after the key that ended the word: where an undo puts it back.
    const int beyond = latin_.textCursor().position() - word.position();
    applied_ = { begin, latinWord, latin_.document()->availableUndoSteps(), beyond };
    declined_ = {};
    Tell(QStringLiteral("„%1“ → „%2“")
             .arg(latin_.codePage().Decode(latinWord), latin_.codePage().Decode(*correction)));
    Q_EMIT Corrected();
}

void AutoCorrect::WatchUndo()
{
    if (applied_.begin < 0)
        return;
    QTextDocument& document = *latin_.document();
    if (document.availableUndoSteps() >= applied_.steps)
        return; // a later edit, or the correction itself
    // Undone: the word as typed is back where the correction put its own.
    QTextCursor start(&document);
    start.setPosition(applied_.begin);
    if (latin_.codePage().Encode(Selecting(start, applied_.original.size()).selectedText())
        == applied_.original) {
        declined_ = start;
        declinedWord_ = applied_.original;
        // The undo leaves the caret at the end of the word; the typing went on after the key
        // that ended it, and goes on there.
        const int end = applied_.begin + static_cast<int>(applied_.original.size());
        const int caret = end + applied_.beyond;
        QMetaObject::invokeMethod(
            this,
            [this, end, caret] {
                QTextCursor at = latin_.textCursor();
                if (at.hasSelection() || at.position() != end
                    || caret >= latin_.document()->characterCount())
                    return;
                at.setPosition(caret);
                latin_.setTextCursor(at);
            },
            Qt::QueuedConnection);
    }
    applied_ = {};
}

int AutoCorrect::CorrectAll()
{
    if (!model_.HasSpeller())
        return 0;
    struct Change {
        int begin, end;
        std::string by;
    };
    std::vector<Change> changes;
    QTextDocument& document = *latin_.document();
    ParagraphCorrector corrector(model_);
    for (int paragraph = 0; paragraph < latin_.ParagraphCount(); ++paragraph) {
        const std::string bytes = latin_.codePage().Encode(latin_.ParagraphText(paragraph));
        for (WordCorrection& c : corrector.CorrectionsOf(bytes))
            changes.push_back({ latin_.PositionOf(paragraph, static_cast<int>(c.latin.begin)),
                latin_.PositionOf(paragraph, static_cast<int>(c.latin.end)), std::move(c.by) });
    }
    if (!changes.empty()) {
        QTextCursor cursor(&document);
        cursor.beginEditBlock(); // one step to undo
        // From the end, so the positions before each change still hold.
        for (auto c = changes.rbegin(); c != changes.rend(); ++c) {
            cursor.setPosition(c->begin);
            cursor.setPosition(c->end, QTextCursor::KeepAnchor);
            cursor.insertText(latin_.codePage().Decode(c->by));
        }
        cursor.endEditBlock();
        applied_ = {};
        Q_EMIT Corrected();
    }
    const int count = static_cast<int>(changes.size());
    Tell(WordsChanged(count));
    return count;
}

void AutoCorrect::Tell(const QString& note)
{
    note_ = note;
    // At the caret, where the user looks, and gone with the next move: typing goes on.
    const QPoint at = latin_.viewport()->mapToGlobal(latin_.cursorRect().bottomLeft());
    QToolTip::showText(at, note, &latin_);
}

} // namespace kvelora
