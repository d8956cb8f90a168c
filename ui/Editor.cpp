// SPDX-License-Identifier: MIT
// The editor both texts are shown in: its text as the bytes of its code page, and the paragraphs
// an edit touched. What it takes in is in EditorInput.cpp.
#include "Editor.h"

#include "CodePage.h"
#include "Formats.h"
#include "Lines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace kvelora {
namespace {

constexpr char16_t kParagraph = QChar::ParagraphSeparator;

const CodePage& PageOf(Charset charset)
{
    return charset == Charset::Russian ? CodePage::Windows1251() : CodePage::Windows1250();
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

qint64 Editor::FileSize() const
{
    // The document counts one mark for each paragraph; a final empty one is no line.
    const QTextDocument* const doc = document();
    const qint64 characters = qint64 { doc->characterCount() } - doc->blockCount();
    return LatinFileSize(characters, LineCount());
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

} // namespace kvelora
