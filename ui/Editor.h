// SPDX-License-Identifier: MIT
#pragma once

#include "Pieces.h"
#include "TextLook.h"

#include <QPlainTextEdit>

#include <limits>
#include <string>
#include <string_view>

namespace kvelora {

class CodePage;

/// Where two texts differ: the characters from `at` on, `removed` of them in the first,
/// `added` in their place in the second; the rest is alike.
struct Difference {
    int at = 0;
    int removed = 0;
    QStringView added;
};
/// The shortest middle of `before` that differs from `after`, with what `after` has there.
[[nodiscard]] Difference DifferenceOf(QStringView before, QStringView after);

/// Which code page an editor shows its bytes in.
enum class Charset { EastEurope = 238, Russian = 204 };

/// A plain-text editor whose text is single-byte text in a code page. The windows read and
/// write it as bytes (line breaks as CR LF), as whole text, as lines or as a run of
/// paragraphs, and hear of every change (Changed) and of every key before the editor applies
/// it (KeyDown).
///
/// A line is a paragraph: the editor's wrapping on screen never splits one. The line list
/// holds one line per paragraph, less a final empty one, so the empty editor has no lines.
/// A very long paragraph is held as several blocks of the document (Pieces.h): the paragraph
/// functions below count and join them, and the keys, the clipboard and the drops never show
/// where one piece ends.
class Editor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Editor(Charset charset, QWidget* parent = nullptr);

    [[nodiscard]] Charset charset() const { return charset_; }
    /// Shows the same bytes in another code page; the text as bytes does not change.
    void SetCharset(Charset charset);

    /// The whole text as bytes in the editor's code page, paragraphs joined by CR LF.
    [[nodiscard]] std::string Text() const;
    /// Replaces the whole text, as a new document: the edits before it can no longer be
    /// undone. CR LF, a lone CR and a lone LF all break a paragraph. Raises Changed when the
    /// text differs from the present one, nothing otherwise.
    void SetText(std::string_view bytes);
    [[nodiscard]] bool IsEmpty() const;
    /// The whole text as it is shown, line breaks as "\n" (for the clipboard).
    [[nodiscard]] QString ShownText() const;

    /// The paragraphs: how many, the one that holds a block, the first and the last block of
    /// one, its text with its pieces joined, and a place in it as a position of the document.
    [[nodiscard]] int ParagraphCount() const { return paragraphs_.Count(); }
    [[nodiscard]] int ParagraphOf(const QTextBlock& block) const
    {
        return paragraphs_.OfBlock(block);
    }
    [[nodiscard]] QTextBlock FirstBlock(int paragraph) const
    {
        return paragraphs_.FirstBlock(paragraph);
    }
    [[nodiscard]] QTextBlock LastBlock(int paragraph) const
    {
        return paragraphs_.LastBlock(paragraph);
    }
    [[nodiscard]] QString ParagraphText(int paragraph) const { return paragraphs_.Text(paragraph); }
    /// The characters of its paragraph before the document position `position`.
    [[nodiscard]] int ColumnOf(int position) const { return paragraphs_.ColumnOf(position); }
    /// The document position before character `column` of `paragraph` (at the end of a piece,
    /// rather than at the start of the next).
    [[nodiscard]] int PositionOf(int paragraph, int column) const
    {
        return paragraphs_.PositionOf(paragraph, column);
    }
    /// The selection's text, the paragraph separator between paragraphs and nothing between
    /// pieces, as Qt gives a selection's text without pieces.
    [[nodiscard]] QString SelectedText() const;
    /// The first `sought` from the position `from` on, selected; a null cursor when there is
    /// none. A no-break space of the text is found as a space, as by the document's find.
    [[nodiscard]] QTextCursor Find(
        const QString& sought, int from, Qt::CaseSensitivity sensitivity) const
    {
        return paragraphs_.Find(sought, from, sensitivity);
    }
    /// Replaces the characters from `from` to `to` by `text` ("\n" or the paragraph separator
    /// for a break) through `cursor`, within its edit block when it is in one, and cuts the
    /// paragraphs it makes too long into pieces.
    void Put(QTextCursor& cursor, int from, int to, QStringView text);

    /// Number of lines of the line list.
    [[nodiscard]] int LineCount() const;
    /// Line i as bytes, without its line break. Valid for 0 <= i <= LineCount(); the index
    /// LineCount() is the empty paragraph after a final line break (or of the empty editor).
    [[nodiscard]] std::string Line(int i) const;
    /// Replaces the text of paragraph i, keeping its line break, as one edit; afterwards
    /// nothing is selected and the caret stands at the end of that paragraph.
    void ReplaceLine(int i, std::string_view bytes);

    struct Caret {
        int line = 0; // paragraph that holds the end of the selection (or the caret)
        int column = 0; // characters of that paragraph before it
    };
    [[nodiscard]] Caret CaretPos() const;

    /// The paragraphs that the last change touched: the `added` paragraphs from `first` on
    /// took the place of `removed` paragraphs of the text before it. Every paragraph outside
    /// that run is as it was.
    struct ParagraphEdit {
        int first = 0;
        int removed = 0;
        int added = 0;
    };
    [[nodiscard]] const ParagraphEdit& lastEdit() const { return lastEdit_; }
    /// Paragraphs first .. first + count - 1 as bytes, joined by CR LF.
    [[nodiscard]] std::string Paragraphs(int first, int count) const;
    /// Replaces paragraphs first .. first + count - 1 by the paragraphs of `bytes` (split at
    /// its line breaks), as one edit of the characters that differ (none when none do),
    /// leaving the caret and the view where they were.
    void ReplaceParagraphs(int first, int count, std::string_view bytes);

    [[nodiscard]] const CodePage& codePage() const;

    /// `text` made into what this editor holds in place of the characters from `from` to
    /// `to`, as a paste would bring it in (and told of by Unwritable, as a paste is). For
    /// edits the program makes on the user's behalf, such as a replacement.
    [[nodiscard]] QString Arriving(const QString& text, int from, int to);
    /// The same for text that comes between the characters `before` and `after` of a
    /// paragraph (a null QChar at its start or end), as the replacement of many occurrences
    /// takes it before the text changes; it tells nothing, but adds the characters it cannot
    /// hold to `unwritable`.
    [[nodiscard]] QString ArrivingBetween(
        const QString& text, QChar before, QChar after, qint64& unwritable) const;

    /// The size in bytes of the file the text saves as: every paragraph but a final empty one,
    /// each with a CR LF. Opening that file gives the same size again.
    [[nodiscard]] qint64 FileSize() const;
    /// The most FileSize() may grow to by the user's own insertions (keys, pastes, drops, an
    /// input method); one that would take it further is refused whole and reported by
    /// TooLong. The program's own changes are not limited. No limit at first.
    void SetLimit(qint64 bytes) { limit_ = bytes; }
    [[nodiscard]] qint64 limit() const { return limit_; }
    /// Whether the text may grow by `bytes` of its file (fewer than none: shrink) and stay
    /// within the limit, counted as the user's insertions are.
    [[nodiscard]] bool Holds(qint64 bytes) const;

Q_SIGNALS:
    /// After every change of the text, by the user or by the program.
    void Changed();
    /// Before the editor acts on a key that reaches it (keys taken by a shortcut or by the
    /// focus movement never do).
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    /// After the user put text in other than by a key: a paste, a drop, an input method.
    void Inserted();
    /// After text came in with `count` characters the editor cannot hold, now "?".
    void Unwritable(int count);
    /// After the user tried to put in text that would take the editor over its limit; the
    /// text is as it was.
    void TooLong();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
    void changeEvent(QEvent* event) override;

private:
    struct Arrival {
        QString text;
        std::size_t unwritable = 0;
    };
    /// What arrives from the keyboard, an input method or the clipboard to replace the
    /// characters from `from` to `to`, made into characters of the code page, line breaks as
    /// "\n". The Latin editor takes Cyrillic in the transcription; "?" stands for what
    /// cannot be written, and is counted.
    [[nodiscard]] Arrival Incoming(const QString& text, int from, int to) const;
    [[nodiscard]] Arrival Incoming(const QString& text, QChar before, QChar after) const;
    void TellUnwritable(std::size_t count);
    /// Characters of bytes, every line break as the paragraph separator.
    [[nodiscard]] QString Decoded(std::string_view bytes) const;
    /// The whole text, the paragraph separator between paragraphs and none between pieces.
    [[nodiscard]] QString RawText() const { return paragraphs_.RawText(); }
    /// The characters from `from` to `to` with "\n" between paragraphs.
    [[nodiscard]] QString TextBetween(int from, int to) const
    {
        return paragraphs_.TextBetween(from, to);
    }
    /// Sets a new text, its long paragraphs in pieces.
    void Fill(const QString& text);
    /// After a key took the caret from the end of a piece to the start of the next, or back:
    /// no character lies between them.
    [[nodiscard]] bool CrossedSeam(int before, int after) const;
    /// Backspace or Delete just at the end of a piece, or at the start of one: the character
    /// beyond the seam goes, not the seam. Whether the key was taken.
    bool DeleteAcrossSeam(bool backwards);
    /// Cuts the caret's block into pieces once the user's edit has made it too long.
    void CutAtCaret();
    /// A key as the editor takes it, the code page's and the limit's rules applied.
    void KeyIn(QKeyEvent* event);
    [[nodiscard]] bool LastParagraphEmpty() const;
    void NoteChange(int position, int removed, int added);
    /// Whether `text` ("\n" for a line break) may take the place of the characters from
    /// `from` to `to` without going over the limit.
    [[nodiscard]] bool Takes(const QString& text, int from, int to) const;
    /// Breaks lines anywhere once `text`, coming in between `from` and `to`, makes a word too
    /// long for the word wrapping.
    void FitLongWord(const QString& text, int from, int to);
    void SetLook(TextLook look);
    /// The widget's font as the text is laid out in it.
    [[nodiscard]] QFont TextFont() const;

    Charset charset_;
    ParagraphMap paragraphs_;
    int blocks_ = 1; // paragraphs before the change being reported
    bool replacingAll_ = false;
    TextLook look_;
    ParagraphEdit lastEdit_;
    qint64 limit_ = std::numeric_limits<qint64>::max();
};

} // namespace kvelora
