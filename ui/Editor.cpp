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

#include <malloc.h>

namespace kvelora {
namespace {

constexpr char16_t kParagraph = QChar::ParagraphSeparator;

const CodePage& PageOf(Charset charset)
{
    return charset == Charset::Russian ? CodePage::Windows1251() : CodePage::Windows1250();
}

} // namespace

void KeepLargeBuffers()
{
    // Blocks up to 256 MB come from the heap, which keeps up to 512 MB when they are freed.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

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
        [this](int position, int removed, int added) {
            if (removed == 0 && added == 0)
                return;
            if (!settingText_)
                FollowEdit(position, removed, added);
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
    shown_.clear();
    cacheValid_ = false;
    setPlainText(QString());
    SetText(bytes);
}

QString Editor::Decoded(std::string_view canonical) const
{
    const CodePage& page = codePage();
    QString text(static_cast<qsizetype>(canonical.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char b : canonical)
        *out++ = b == '\n' ? kParagraph : page.CharOf(static_cast<unsigned char>(b));
    return text;
}

std::string Editor::Text() const
{
    if (cacheValid_)
        return WithCrLf(shown_);
    // An edit could not be followed: read the text back from the document, once.
    const QString raw = document()->toRawText();
    const CodePage& page = codePage();
    std::string bytes(
        static_cast<std::size_t>(raw.size()) + static_cast<std::size_t>(blockCount()), '\0');
    char* out = bytes.data();
    for (const QChar qc : raw) {
        const char16_t c = qc.unicode();
        if (c == kParagraph || c == QChar::LineSeparator) {
            *out++ = '\r';
            *out++ = '\n';
            continue;
        }
        const int b = page.ByteOf(c);
        *out++ = b >= 0 ? static_cast<char>(b) : '?';
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    shown_ = Canonical(bytes);
    cacheValid_ = true;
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
    std::string next = Canonical(bytes);
    if (!cacheValid_)
        static_cast<void>(Text()); // brings the remembered bytes up to date
    if (next == shown_)
        return;
    // Replace only the middle that differs: a keystroke in a long text changes a few
    // characters, and laying out the whole document anew would cost far more than the
    // conversion itself. One byte is one position of the document.
    const std::size_t shorter = std::min(next.size(), shown_.size());
    const auto head = static_cast<std::size_t>(
        std::mismatch(
            next.begin(), next.begin() + static_cast<std::ptrdiff_t>(shorter), shown_.begin())
            .first
        - next.begin());
    std::size_t tail = 0;
    while (
        tail < shorter - head && next[next.size() - 1 - tail] == shown_[shown_.size() - 1 - tail])
        ++tail;
    const QString middle = Decoded(std::string_view(next).substr(head, next.size() - head - tail));
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(head));
    cursor.setPosition(static_cast<int>(shown_.size() - tail), QTextCursor::KeepAnchor);
    // Whoever hears of the change reads the new text.
    shown_ = std::move(next);
    settingText_ = true;
    cursor.beginEditBlock(); // one change, not a removal and an insertion
    cursor.insertText(middle);
    cursor.endEditBlock();
    settingText_ = false;
}

std::string Editor::Canonical(std::string_view bytes)
{
    // Runs without a CR are copied whole; texts from this program have CR only before LF.
    std::string canonical;
    canonical.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t cr = bytes.find('\r');
        canonical.append(bytes.substr(0, cr));
        if (cr == std::string_view::npos)
            break;
        canonical.push_back('\n');
        bytes.remove_prefix(cr + (cr + 1 < bytes.size() && bytes[cr + 1] == '\n' ? 2 : 1));
    }
    return canonical;
}

std::string Editor::WithCrLf(std::string_view canonical)
{
    std::string bytes;
    bytes.reserve(canonical.size()
        + static_cast<std::size_t>(std::count(canonical.begin(), canonical.end(), '\n')));
    while (!canonical.empty()) {
        const std::size_t lf = canonical.find('\n');
        bytes.append(canonical.substr(0, lf));
        if (lf == std::string_view::npos)
            break;
        bytes.append("\r\n");
        canonical.remove_prefix(lf + 1);
    }
    return bytes;
}

void Editor::FollowEdit(int position, int removed, int added)
{
    // The user's edit is applied to the remembered bytes too, so that reading the text after a
    // keystroke costs no walk through the whole document. Whatever does not fit (a document
    // replaced whole reports its final paragraph separator too) is read back in full later.
    const auto end = static_cast<std::size_t>(document()->characterCount() - 1);
    const auto from = static_cast<std::size_t>(position);
    const auto gone = static_cast<std::size_t>(removed);
    const auto come = static_cast<std::size_t>(added);
    if (!cacheValid_ || from + gone > shown_.size() || from + come > end
        || shown_.size() - gone + come != end) {
        cacheValid_ = false;
        return;
    }
    QTextCursor range(document());
    range.setPosition(position);
    range.setPosition(position + added, QTextCursor::KeepAnchor);
    const QString text = range.selectedText();
    std::string bytes = codePage().Encode(text);
    if (bytes.size() != static_cast<std::size_t>(text.size())) { // a surrogate pair
        cacheValid_ = false;
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QChar(kParagraph) || text[i] == QChar::LineSeparator)
            bytes[static_cast<std::size_t>(i)] = '\n';
    shown_.replace(from, gone, bytes);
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
    cursor.insertText(Decoded(Canonical(bytes)));
    cursor.endEditBlock();
    setTextCursor(cursor);
}

Editor::Caret Editor::CaretPos() const
{
    const QTextCursor cursor = textCursor();
    const int end = cursor.selectionEnd();
    const QTextBlock block = document()->findBlock(end);
    return { block.blockNumber(), end - block.position() };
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
    replaced.setCommitString(
        Representable(commit), event->replacementStart(), event->replacementLength());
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
