// SPDX-License-Identifier: MIT
#include "Editor.h"

#include "CodePage.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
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

Editor::Editor(Charset charset, QWidget* parent)
    : QPlainTextEdit(parent)
    , charset_(charset)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The document reports format changes too; only the text counts as a change here, and
    // the program never formats.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) {
                if (removed != 0 || added != 0)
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
    SetText(bytes);
}

QString Editor::Decoded(std::string_view bytes) const
{
    QString text = codePage().Decode(bytes);
    // Every line break becomes one paragraph separator, as the document holds it, so that
    // positions in `text` are positions in the document.
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = begin;
    const char16_t* const end = begin + text.size();
    for (const char16_t* in = begin; in != end; ++in) {
        if (*in == u'\r') {
            *out++ = kParagraph;
            if (in + 1 != end && in[1] == u'\n')
                ++in;
        } else if (*in == u'\n') {
            *out++ = kParagraph;
        } else {
            *out++ = *in;
        }
    }
    text.truncate(out - begin);
    return text;
}

std::string Editor::Text() const
{
    const QString raw = document()->toRawText();
    const CodePage& page = codePage();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(raw.size()) + static_cast<std::size_t>(blockCount()));
    for (const QChar qc : raw) {
        const char16_t c = qc.unicode();
        if (c == kParagraph || c == QChar::LineSeparator) {
            bytes += "\r\n";
            continue;
        }
        const int b = page.ByteOf(c);
        bytes.push_back(b >= 0 ? static_cast<char>(b) : '?');
    }
    return bytes;
}

bool Editor::IsEmpty() const
{
    return document()->isEmpty();
}

QString Editor::ShownText() const
{
    QString text = document()->toRawText();
    text.replace(QChar(kParagraph), u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void Editor::SetText(std::string_view bytes)
{
    const QString next = Decoded(bytes);
    const QString now = document()->toRawText();
    if (next == now)
        return;
    // Replace only the middle that differs: a keystroke in a long text changes a few
    // characters, and re-laying out the whole document would cost far more than the
    // conversion itself.
    const qsizetype shorter = std::min(next.size(), now.size());
    qsizetype head = 0;
    while (head < shorter && next[head] == now[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && next[next.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.setPosition(static_cast<int>(head));
    cursor.setPosition(static_cast<int>(now.size() - tail), QTextCursor::KeepAnchor);
    cursor.insertText(next.mid(head, next.size() - head - tail));
    cursor.endEditBlock();
}

int Editor::LineCount() const
{
    const int blocks = blockCount();
    return document()->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

std::string Editor::Line(int i) const
{
    const QTextBlock block = document()->findBlockByNumber(i);
    return block.isValid() ? codePage().Encode(block.text()) : std::string();
}

void Editor::ReplaceLine(int i, std::string_view bytes)
{
    const QTextBlock block = document()->findBlockByNumber(i);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(Decoded(bytes));
    cursor.endEditBlock();
    setTextCursor(cursor);
}

Editor::Caret Editor::CaretPos() const
{
    const QTextCursor cursor = textCursor();
    const int end = cursor.selectionEnd();
    const QTextBlock block = document()->findBlock(end);
    return {block.blockNumber(), end - block.position()};
}

QString Editor::Representable(const QString& text) const
{
    const CodePage& page = codePage();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\n' || c == u'\r' || c == kParagraph || page.Has(c)) {
            out.append(QChar(c));
            continue;
        }
        if (c == QChar::LineSeparator) {
            out.append(QChar(kParagraph));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out.append(u'?');
    }
    return out;
}

void Editor::keyPressEvent(QKeyEvent* event)
{
    Q_EMIT KeyDown(event->key(), event->modifiers());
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
    if (!text.isEmpty() && text != Representable(text)) {
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), Representable(text),
                           event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QPlainTextEdit::keyPressEvent(&replaced);
        event->setAccepted(replaced.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Editor::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty() || commit == Representable(commit)) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(Representable(commit), event->replacementStart(),
                             event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&replaced);
}

void Editor::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    QMimeData plain;
    plain.setText(Representable(source->text()));
    QPlainTextEdit::insertFromMimeData(&plain);
}

} // namespace kvelora
