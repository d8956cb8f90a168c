// SPDX-License-Identifier: MIT
// The editor both texts are shown in: what it takes (the code page, the limit, long words), the
// paragraphs an edit touched, and its text as the bytes of its code page.
#include "Editor.h"

#include "CodePage.h"
#include "Formats.h"
#include "Lines.h"
#include "Reverse.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>

namespace kvelora {
namespace {

constexpr char16_t kParagraph = QChar::ParagraphSeparator;

const CodePage& PageOf(Charset charset)
{
    return charset == Charset::Russian ? CodePage::Windows1251() : CodePage::Windows1250();
}

bool IsAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

Difference DifferenceOf(QStringView before, QStringView after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    const auto prefix = static_cast<qsizetype>(
        std::mismatch(before.begin(), before.begin() + shorter, after.begin()).first
        - before.begin());
    const auto suffix
        = static_cast<qsizetype>(std::mismatch(before.rbegin(), before.rend() - prefix,
                                     after.rbegin(), after.rend() - prefix)
                                     .first
            - before.rbegin());
    return { static_cast<int>(prefix), static_cast<int>(before.size() - prefix - suffix),
        after.sliced(prefix, after.size() - prefix - suffix) };
}

Editor::Editor(Charset charset, QWidget* parent)
    : QPlainTextEdit(parent)
    , charset_(charset)
    , paragraphs_(*document())
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The document reports format changes too; only the text counts as a change here, and
    // the program never formats.
    connect(document(), &QTextDocument::contentsChange, this,
        [this](int position, int removed, int added) {
            paragraphs_.Forget();
            if (removed == 0 && added == 0)
                return;
            NoteChange(position, removed, added);
            if (!replacingAll_)
                Q_EMIT Changed();
        });
}

const CodePage& Editor::codePage() const
{
    return PageOf(charset_);
}

void Editor::SetCharset(Charset charset)
{
    if (charset == charset_)
        return;
    const std::string bytes = Text();
    charset_ = charset;
    if (bytes.empty())
        return;
    // The bytes stay; only what they show changes, which is no change of the text.
    const QSignalBlocker quiet(this);
    Fill(Decoded(bytes));
}

void Editor::Fill(const QString& text)
{
    // Cut before Qt sees it: a document of one block it lays out whole at once.
    const PiecedText pieced = InPieces(text);
    paragraphs_.Unpieced();
    if (!pieced.pieces.empty())
        paragraphs_.Pieced(); // before the document reports the pieces
    setPlainText(pieced.text);
    if (pieced.pieces.empty())
        return;
    // The marks of a new text are no edit to undo, and leave it as saved as it was.
    QTextDocument& doc = *document();
    const bool modified = doc.isModified();
    doc.setUndoRedoEnabled(false);
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    MarkPieces(cursor, pieced.pieces);
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(true);
    doc.setModified(modified);
}

QString Editor::SelectedText() const
{
    const QTextCursor cursor = textCursor();
    if (!paragraphs_.pieced())
        return cursor.selectedText();
    QString text = TextBetween(cursor.selectionStart(), cursor.selectionEnd());
    text.replace(u'\n', QChar(kParagraph));
    return text;
}

void Editor::Put(QTextCursor& cursor, int from, int to, QStringView text)
{
    // In an edit block of its own, so that the document reports the pieces once they count.
    cursor.beginEditBlock();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    InsertParagraphs(cursor, text);
    if (CutLongBlocks(cursor, from, cursor.position()))
        paragraphs_.Pieced();
    cursor.endEditBlock();
}

bool Editor::LastParagraphEmpty() const
{
    const QTextBlock last = document()->lastBlock();
    return last.length() <= 1 && !Continues(last);
}

QString Editor::Decoded(std::string_view bytes) const
{
    const CodePage& page = codePage();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = start;
    bool firstLine = true;
    for (const std::string_view line : LinesOf(bytes)) {
        if (!firstLine)
            *out++ = kParagraph;
        firstLine = false;
        for (const char b : line)
            *out++ = page.CharOf(static_cast<unsigned char>(b));
    }
    // A final line break is no line of its own, but it is a paragraph of the editor.
    if (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n'))
        *out++ = kParagraph;
    text.truncate(out - start);
    return text;
}

std::string Editor::Text() const
{
    return Paragraphs(0, blockCount());
}

std::string Editor::Paragraphs(int first, int count) const
{
    const CodePage& page = codePage();
    std::string bytes;
    if (count <= 0)
        return bytes;
    int started = 0; // paragraphs begun
    for (QTextBlock block = FirstBlock(first); block.isValid(); block = block.next()) {
        if (!Continues(block) && started++ > 0) {
            if (started > count)
                break;
            bytes += "\r\n";
        }
        bytes += page.Encode(block.text());
    }
    return bytes;
}

bool Editor::IsEmpty() const
{
    return document()->isEmpty();
}

QString Editor::ShownText() const
{
    QString text = RawText();
    text.replace(QChar(kParagraph), u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void Editor::SetText(std::string_view bytes)
{
    const QString next = Decoded(bytes);
    if (next == RawText())
        return;
    // The document reports a new text in several steps; it is one change.
    const int before = blocks_;
    const TextLook look = LookOf(next);
    replacingAll_ = true;
    if (look != look_) {
        // Another way of wrapping or shaping lays the whole text out anew: the old one goes
        // first.
        setPlainText(QString());
        SetLook(look);
    }
    Fill(next);
    replacingAll_ = false;
    lastEdit_ = { 0, before, blocks_ };
    Q_EMIT Changed();
}

void Editor::NoteChange(int position, int removed, int added)
{
    // The change replaced the paragraphs from the one that holds `position` to the one
    // that holds the end of what came in; the paragraphs after it only moved, so the count
    // of those it replaced follows from how the number of paragraphs changed.
    const QTextDocument* const doc = document();
    const int before = blocks_;
    const int now = ParagraphCount();
    blocks_ = now;
    const int first = ParagraphOf(doc->findBlock(position));
    const QTextBlock end = doc->findBlock(position + added);
    const int last = end.isValid() ? ParagraphOf(end) : now - 1;
    const int replaced = last - first + 1 - (now - before);
    if (first < 0 || replaced < 1 || first + replaced > before || removed < 0) {
        lastEdit_ = { 0, before, now }; // a report that does not add up: all of it
        return;
    }
    lastEdit_ = { first, replaced, last - first + 1 };
}

void Editor::ReplaceParagraphs(int first, int count, std::string_view bytes)
{
    QTextDocument* const doc = document();
    const QTextBlock from = FirstBlock(first);
    const QTextBlock to = LastBlock(first + count - 1);
    if (!from.isValid() || !to.isValid())
        return;
    const QString text = Decoded(bytes);
    // Whole paragraphs are replaced: a long word lies within the text that comes in. In
    // place of the whole text, it decides alone.
    const TextLook look = LookOf(text);
    if (first == 0 && count == ParagraphCount() && look != look_) {
        // As a new text, so that the old one is not laid out anew in the other way first.
        const int before = blocks_;
        replacingAll_ = true;
        setPlainText(QString());
        SetLook(look);
        Fill(text);
        replacingAll_ = false;
        lastEdit_ = { 0, before, blocks_ };
        Q_EMIT Changed();
        return;
    }
    if (look.wrap == QTextOption::WrapAnywhere && look_.wrap != QTextOption::WrapAnywhere)
        SetLook(look);
    // Only the characters that differ change: the document lays out again only the
    // paragraphs (or pieces) they are in, and a long paragraph keeps the layout of its part
    // before the change in the same pass instead of being laid out whole once more.
    const int start = from.position();
    QString old;
    std::vector<int> seams; // where in `old` a piece begins
    for (QTextBlock block = from;; block = block.next()) {
        if (block != from) {
            if (Continues(block))
                seams.push_back(static_cast<int>(old.size()));
            else
                old += QChar(kParagraph);
        }
        old += block.text();
        if (block == to)
            break;
    }
    const Difference differ = DifferenceOf(old, text);
    if (differ.removed == 0 && differ.added.isEmpty())
        return;
    // Before the piece that begins at `at`, when one does.
    const auto position = [&](int at) {
        return start + at
            + static_cast<int>(std::lower_bound(seams.cbegin(), seams.cend(), at) - seams.cbegin());
    };
    QTextCursor cursor(doc);
    cursor.beginEditBlock(); // one change, not a removal and an insertion
    Put(cursor, position(differ.at), position(differ.at + differ.removed), differ.added);
    cursor.endEditBlock();
}

int Editor::LineCount() const
{
    const int paragraphs = ParagraphCount();
    return LastParagraphEmpty() ? paragraphs - 1 : paragraphs;
}

std::string Editor::Line(int i) const
{
    return i >= 0 && i < ParagraphCount() ? codePage().Encode(ParagraphText(i)) : std::string();
}

void Editor::ReplaceLine(int i, std::string_view bytes)
{
    if (i < 0 || i >= ParagraphCount())
        return;
    ReplaceParagraphs(i, 1, bytes);
    const QTextBlock last = LastBlock(i);
    QTextCursor cursor(document());
    cursor.setPosition(last.position() + last.length() - 1);
    setTextCursor(cursor);
}

Editor::Caret Editor::CaretPos() const
{
    const int end = textCursor().selectionEnd();
    return { ParagraphOf(document()->findBlock(end)), ColumnOf(end) };
}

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

qint64 Editor::FileSize() const
{
    // The document counts one mark for each paragraph; a final empty one is no line.
    const QTextDocument* const doc = document();
    const qint64 characters = qint64 { doc->characterCount() } - doc->blockCount();
    return LatinFileSize(characters, LineCount());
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

void Editor::SetLook(TextLook look)
{
    look_ = look;
    setWordWrapMode(look.wrap);
    if (document()->defaultFont() != TextFont())
        document()->setDefaultFont(TextFont());
}

QFont Editor::TextFont() const
{
    // Ordinary text keeps its shaping; a text that breaks its lines anywhere, or has a
    // paragraph of megabytes, goes without.
    QFont shown = font();
    if (!look_.shaped)
        shown.setStyleStrategy(
            QFont::StyleStrategy(shown.styleStrategy() | QFont::PreferNoShaping));
    return shown;
}

void Editor::changeEvent(QEvent* event)
{
    // Qt would give the document the widget's font as it is and lay the whole text out with
    // it, only for the text's own font to lay it out once more.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        QAbstractScrollArea::changeEvent(event);
        document()->setDefaultFont(TextFont());
        return;
    }
    QPlainTextEdit::changeEvent(event);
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
