// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

namespace kvelora {

class CodePage;

/// Keeps freed large buffers in the process for reuse. Every keystroke copies the whole
/// text a few times; letting the system take those pages back and hand them out again
/// costs more than the conversion itself. Call once at start.
void KeepLargeBuffers();

/// Which code page an editor shows its bytes in.
enum class Charset { EastEurope = 238, Russian = 204 };

/// A plain-text editor whose text is single-byte text in a code page. The windows read and
/// write it as bytes (line breaks as CR LF), as whole text or as lines, and hear of every
/// change (Changed) and of every key before the editor applies it (KeyDown).
///
/// A line is a paragraph: the editor's wrapping on screen never splits one. The line list
/// holds one line per paragraph, less a final empty one, so the empty editor has no lines.
class Editor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Editor(Charset charset, QWidget* parent = nullptr);

    [[nodiscard]] Charset charset() const { return charset_; }
    /// Shows the same bytes in another code page; the text as bytes does not change.
    void SetCharset(Charset charset);

    /// The whole text as bytes in the editor's code page, paragraphs joined by CR LF.
    [[nodiscard]] std::string Text() const;
    /// Replaces the whole text. CR LF, a lone CR and a lone LF all break a paragraph. Raises
    /// Changed when the text differs from the present one, nothing otherwise. Only the range
    /// that differs is replaced, so a large text that changes a little updates quickly.
    void SetText(std::string_view bytes);
    [[nodiscard]] bool IsEmpty() const;
    /// The whole text as it is shown, line breaks as "\n" (for the clipboard).
    [[nodiscard]] QString ShownText() const;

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

    [[nodiscard]] const CodePage& codePage() const;

Q_SIGNALS:
    /// After every change of the text, by the user or by the program.
    void Changed();
    /// Before the editor acts on a key that reaches it (keys taken by a shortcut or by the
    /// focus movement never do).
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Characters that the code page lacks become "?" on their way in, so that the editor
    // always shows the very bytes that are converted and saved.
    [[nodiscard]] QString Representable(const QString& text) const;
    /// Characters of bytes in canonical form, "\n" as the paragraph separator.
    [[nodiscard]] QString Decoded(std::string_view canonical) const;
    /// Bytes with every line break as a single "\n", so that one byte is one position of
    /// the document.
    [[nodiscard]] static std::string Canonical(std::string_view bytes);
    [[nodiscard]] static std::string WithCrLf(std::string_view canonical);
    void FollowEdit(int position, int removed, int added);

    Charset charset_;
    // The text in canonical form, as the program set it and the user's edits changed it;
    // when an edit cannot be followed, it is read back from the document at the next need.
    mutable std::string shown_;
    mutable bool cacheValid_ = true;
    bool settingText_ = false;
};

} // namespace kvelora
