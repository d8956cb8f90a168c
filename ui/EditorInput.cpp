// SPDX-License-Identifier: MIT
// What the editor takes in, from the keyboard, an input method or the clipboard: the code page
// and the characters Latin cannot write, the limit, long words, and the keys where two pieces
// of a long paragraph meet.
#include "Editor.h"

#include "CodePage.h"
#include "Formats.h"
#include "Reverse.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace kvelora {
namespace {

constexpr char16_t kParagraph = QChar::ParagraphSeparator;

bool IsAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

Editor::Arrival Editor::Incoming(const QString& text, int from, int to) const
{
    const QTextDocument* const doc = document();
    return Incoming(text, from > 0 ? doc->characterAt(from - 1) : QChar(), doc->characterAt(to));
}

Editor::Arrival Editor::Incoming(const QString& text, QChar before, QChar after) const
{
    // Through the bytes and back, so that the editor only ever holds what it saves and
    // converts: the code page or the way back decides what becomes "?", the line list what
    // breaks a line.
    QString lines = text;
    lines.replace(QChar(kParagraph), u'\n');
    lines.replace(QChar::LineSeparator, u'\n');
    if (charset_ != Charset::EastEurope) {
        std::size_t unwritable = 0;
        const std::string bytes = codePage().Encode(lines, &unwritable);
        return { Decoded(bytes), unwritable };
    }
    // The characters either side, where they are in the same paragraph, decide whether a
    // Russian letter needs a silent "h" to keep from joining them.
    const auto neighbour = [this](QChar c) {
        const int byte = c == kParagraph || c.isNull() ? -1 : codePage().ByteOf(c.unicode());
        return byte < 0 ? std::string() : std::string(1, static_cast<char>(byte));
    };
    const EncodedText latin = CyrillicToLatinBetween(neighbour(before),
        { reinterpret_cast<const char16_t*>(lines.utf16()),
            static_cast<std::size_t>(lines.size()) },
        neighbour(after));
    return { Decoded(latin.bytes), latin.unmappable };
}

QString Editor::Arriving(const QString& text, int from, int to)
{
    const Arrival in = Incoming(text, from, to);
    TellUnwritable(in.unwritable);
    return in.text;
}

QString Editor::ArrivingBetween(
    const QString& text, QChar before, QChar after, qint64& unwritable) const
{
    Arrival in = Incoming(text, before, after);
    unwritable += static_cast<qint64>(in.unwritable);
    return std::move(in.text);
}

bool Editor::Takes(const QString& text, int from, int to) const
{
    if (text.isEmpty())
        return true;
    // Taken against the size with a final empty paragraph counted: a text at the limit that
    // ends in a line break stays there.
    const QTextDocument* const doc = document();
    const QTextBlock first = doc->findBlock(from), last = doc->findBlock(to);
    // The separators of the document between the two: the paragraphs' and the pieces'.
    const qint64 blocksOut = last.blockNumber() - first.blockNumber();
    const qint64 breaksOut = ParagraphOf(last) - ParagraphOf(first);
    const qint64 breaksIn = text.count(u'\n') + text.count(QChar(kParagraph));
    const qint64 characters = qint64 { doc->characterCount() } - doc->blockCount() - (to - from)
        + blocksOut + text.size() - breaksIn;
    return LatinFileSize(characters, ParagraphCount() - breaksOut + breaksIn) <= limit_;
}

bool Editor::Holds(qint64 bytes) const
{
    const QTextDocument* const doc = document();
    const qint64 characters = qint64 { doc->characterCount() } - doc->blockCount();
    return LatinFileSize(characters, ParagraphCount()) + bytes <= limit_;
}

void Editor::FitLongWord(const QString& text, int from, int to)
{
    if (look_.wrap == QTextOption::WrapAnywhere || text.size() < 2)
        return;
    // The text joins the characters either side of it into one word, up to the first blank.
    const QTextDocument* const doc = document();
    QString word;
    for (int i = from - 1; i >= 0 && word.size() <= kLongestWord; --i) {
        const QChar c = doc->characterAt(i);
        if (IsBlank(c))
            break;
        word.prepend(c);
    }
    word += text;
    const int end = doc->characterCount();
    for (int i = to, n = 0; i < end && n <= kLongestWord; ++i, ++n) {
        const QChar c = doc->characterAt(i);
        if (IsBlank(c))
            break;
        word += c;
    }
    if (HasLongRun(word))
        SetLook({ QTextOption::WrapAnywhere, false });
}

void Editor::TellUnwritable(std::size_t count)
{
    if (count > 0)
        Q_EMIT Unwritable(static_cast<int>(std::min<std::size_t>(count, INT_MAX)));
}

void Editor::keyPressEvent(QKeyEvent* event)
{
    Q_EMIT KeyDown(event->key(), event->modifiers());
    if (!paragraphs_.pieced()) {
        KeyIn(event);
        CutAtCaret();
        return;
    }
    if (event->modifiers() == Qt::NoModifier
        && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        && DeleteAcrossSeam(event->key() == Qt::Key_Backspace)) {
        event->accept();
        return;
    }
    // A word deleted from a piece's start or end is the word beyond the seam.
    if (!textCursor().hasSelection()
        && (event->matches(QKeySequence::DeleteStartOfWord)
            || event->matches(QKeySequence::DeleteEndOfWord))) {
        QTextCursor caret = textCursor();
        const bool back = event->matches(QKeySequence::DeleteStartOfWord);
        if (back && caret.atBlockStart() && Continues(caret.block()))
            caret.setPosition(caret.position() - 1);
        else if (!back && caret.atBlockEnd() && Continues(caret.block().next()))
            caret.setPosition(caret.position() + 1);
        setTextCursor(caret);
    }
    const int before = textCursor().position();
    KeyIn(event);
    // The end of a piece and the start of the next are one place of the paragraph.
    if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        && CrossedSeam(before, textCursor().position()))
        KeyIn(event);
    CutAtCaret();
}

bool Editor::CrossedSeam(int before, int after) const
{
    if (std::abs(before - after) != 1)
        return false;
    const QTextBlock block = document()->findBlock(std::max(before, after));
    return block.position() == std::max(before, after) && Continues(block);
}

bool Editor::DeleteAcrossSeam(bool backwards)
{
    if (isReadOnly() || textCursor().hasSelection())
        return false;
    QTextCursor at = textCursor();
    if (backwards) {
        if (!at.atBlockStart() || !Continues(at.block()))
            return false;
        // Back over the seam, and over any piece left empty.
        while (at.atBlockStart() && Continues(at.block()))
            at.setPosition(at.position() - 1);
        at.deletePreviousChar();
    } else {
        if (!at.atBlockEnd() || !Continues(at.block().next()))
            return false;
        while (at.atBlockEnd() && Continues(at.block().next()))
            at.setPosition(at.position() + 1);
        at.deleteChar();
    }
    ensureCursorVisible();
    return true;
}

void Editor::CutAtCaret()
{
    if (isReadOnly() || textCursor().block().length() - 1 <= kCutFrom)
        return;
    // Part of the edit that made the paragraph this long: one undo takes both back.
    QTextCursor cursor = textCursor();
    const int at = cursor.position();
    cursor.joinPreviousEditBlock();
    if (CutLongBlocks(cursor, at, at))
        paragraphs_.Pieced();
    cursor.endEditBlock();
}

void Editor::KeyIn(QKeyEvent* event)
{
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (lineBreak || (!event->text().isEmpty() && event->text().front().isPrint())) {
        const QTextCursor cursor = textCursor();
        if (!Takes(lineBreak ? QStringLiteral("\n") : event->text(), cursor.selectionStart(),
                cursor.selectionEnd())) {
            event->accept();
            Q_EMIT TooLong();
            return;
        }
    }
    // Within a piece, Qt would make the new paragraph one more piece of the old.
    if (lineBreak && !isReadOnly() && Continues(textCursor().block())) {
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        Put(cursor, cursor.selectionStart(), cursor.selectionEnd(), u"\n");
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    // Shift+Enter would insert a line separator inside the paragraph; a line break here is
    // always a paragraph, as it is in the saved file.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() != Qt::NoModifier) {
        QKeyEvent plain(event->type(), event->key(), Qt::NoModifier, event->text());
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    const QString text = event->text();
    if (!IsAscii(text)) {
        const QTextCursor cursor = textCursor();
        const Arrival in = Incoming(text, cursor.selectionStart(), cursor.selectionEnd());
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), in.text,
            event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QPlainTextEdit::keyPressEvent(&replaced);
        event->setAccepted(replaced.isAccepted());
        TellUnwritable(in.unwritable);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Editor::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (!commit.isEmpty()) {
        const QTextCursor cursor = textCursor();
        const int from = cursor.selectionStart() + event->replacementStart();
        const int to = std::max(cursor.selectionEnd(), from + event->replacementLength());
        if (!Takes(commit, from, to)) {
            event->accept();
            Q_EMIT TooLong();
            return;
        }
    }
    if (IsAscii(commit)) {
        QPlainTextEdit::inputMethodEvent(event);
        if (!commit.isEmpty()) {
            CutAtCaret();
            Q_EMIT Inserted();
        }
        return;
    }
    // The commit takes the place of the selection, or of the characters the input method
    // names around the caret.
    const QTextCursor cursor = textCursor();
    const int from = cursor.selectionStart() + event->replacementStart();
    const int to = std::max(cursor.selectionEnd(), from + event->replacementLength());
    const Arrival in = Incoming(commit, from, to);
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(in.text, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&replaced);
    CutAtCaret();
    Q_EMIT Inserted();
    TellUnwritable(in.unwritable);
}

void Editor::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    // A drop has put the caret where the text goes.
    const QTextCursor cursor = textCursor();
    const Arrival in = Incoming(source->text(), cursor.selectionStart(), cursor.selectionEnd());
    if (!Takes(in.text, cursor.selectionStart(), cursor.selectionEnd())) {
        Q_EMIT TooLong();
        return;
    }
    FitLongWord(in.text, cursor.selectionStart(), cursor.selectionEnd());
    // Put in here rather than by Qt, which would give the paragraphs a paste makes within a
    // piece the piece's format.
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    Put(edit, edit.selectionStart(), edit.selectionEnd(), in.text);
    edit.endEditBlock();
    setTextCursor(edit);
    ensureCursorVisible();
    Q_EMIT Inserted();
    TellUnwritable(in.unwritable);
}

QMimeData* Editor::createMimeDataFromSelection() const
{
    if (!paragraphs_.pieced())
        return QPlainTextEdit::createMimeDataFromSelection();
    // Qt would copy a line break where one piece ends.
    const QTextCursor cursor = textCursor();
    auto* const copied = new QMimeData; // the caller's
    copied->setText(TextBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return copied;
}

} // namespace kvelora
