// SPDX-License-Identifier: MIT
#include "MarkHighlighter.h"

#include "CodePage.h"
#include "Editor.h"
#include "MarksModel.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <chrono>
#include <tuple>
#include <utility>

namespace kvelora {
namespace {

// A paragraph longer than this is looked at around the view only: a keystroke in a text of
// one long paragraph must not cost the whole paragraph.
constexpr int kLongParagraph = 4000;
constexpr int kMargin = 200;
// What one round of marking may take before it lets the event loop run again.
constexpr auto kSlice = std::chrono::milliseconds(4);

// The part [first, last) of a paragraph worth looking at while [from, to) of it is in view:
// all of a paragraph of usual length; of a long one, the view and a margin, widened to a
// space on either side, so that no word is cut and every byte keeps the neighbours the
// rules read.
std::pair<int, int> PartInView(QStringView text, int from, int to)
{
    const int size = static_cast<int>(text.size());
    if (size <= kLongParagraph)
        return { 0, size };
    int first = std::clamp(from - kMargin, 0, size);
    int last = std::clamp(to + kMargin, 0, size);
    for (int k = first; k > 0 && k > first - kMargin; --k)
        if (text[k] == u' ') {
            first = k;
            break;
        }
    for (int k = last; k < size && k < last + kMargin; ++k)
        if (text[k] == u' ') {
            last = k + 1;
            break;
        }
    return { first, last };
}

QTextCharFormat Wavy(const QColor& color)
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(color);
    return format;
}

void Append(std::vector<ShownMark>& into, const std::vector<ParagraphMark>& marks, int offset)
{
    for (const ParagraphMark& m : marks)
        into.push_back(
            { { offset + static_cast<int>(m.begin), offset + static_cast<int>(m.end), m.kind },
                m.latin, m.word });
}

// The words of known words the context doubts, as marks of words; `latinSide` picks the
// Latin spans, else those of the conversion.
void AppendContext(std::vector<ShownMark>& into, const std::vector<ContextFinding>& findings,
    int offset, bool latinSide)
{
    for (const ContextFinding& f : findings) {
        if (f.misspelt)
            continue; // marked as misspelt already
        const WordSpan& span = latinSide ? f.latin : f.cyrillic;
        into.push_back({ { offset + static_cast<int>(span.begin),
                             offset + static_cast<int>(span.end), TextMark::Kind::Misspelt },
            0, f.word, true });
    }
}

} // namespace

// Counts the work of one round of marking: the first paragraph is always worked out, so
// every round gets somewhere.
class MarkHighlighter::Budget {
public:
    [[nodiscard]] bool Allows() const
    {
        return !spent_ || std::chrono::steady_clock::now() < deadline_;
    }
    void Spend() { spent_ = true; }

private:
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + kSlice;
    bool spent_ = false;
};

MarkHighlighter::MarkHighlighter(
    Editor& latin, Editor& cyrillic, MarksModel& model, QObject* parent)
    : QObject(parent)
    , latin_(latin)
    , cyrillic_(cyrillic)
    , model_(model)
{
    setObjectName(QStringLiteral("MarkHighlighter"));
    refresh_.setSingleShot(true);
    refresh_.setInterval(0);
    connect(&refresh_, &QTimer::timeout, this, &MarkHighlighter::Refresh);
    // A keystroke reports both texts and perhaps a scroll; one round answers them all.
    for (Editor* const editor : { &latin_, &cyrillic_ }) {
        connect(
            editor->document(), &QTextDocument::contentsChanged, this, &MarkHighlighter::Schedule);
        connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &MarkHighlighter::Schedule);
        // The caret taken through a paragraph taller than the view (a key, a find) scrolls
        // it with the scroll bar's signals held back; the editor reports the scroll itself.
        connect(editor, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
            if (dy != 0)
                Schedule();
        });
        editor->viewport()->installEventFilter(this);
    }
    Schedule();
}

void MarkHighlighter::SetActive(bool on)
{
    active_ = on;
    Schedule();
}

void MarkHighlighter::Schedule()
{
    if (!refresh_.isActive())
        refresh_.start();
}

bool MarkHighlighter::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == latin_.viewport() || watched == cyrillic_.viewport())
        && event->type() == QEvent::Resize)
        Schedule();
    return QObject::eventFilter(watched, event);
}

const LatinParagraphMarks* MarkHighlighter::LatinMarks(const std::string& latin, Budget& budget)
{
    if (const LatinParagraphMarks* const kept = model_.KeptLatin(latin))
        return kept;
    if (!budget.Allows())
        return nullptr;
    budget.Spend();
    return &model_.OfLatin(latin);
}

const std::vector<ParagraphMark>* MarkHighlighter::CyrillicMarks(
    const std::string& cyrillic, Budget& budget)
{
    if (const std::vector<ParagraphMark>* const kept = model_.KeptCyrillic(cyrillic))
        return kept;
    if (!budget.Allows())
        return nullptr;
    budget.Spend();
    return &model_.OfCyrillic(cyrillic);
}

void MarkHighlighter::Refresh()
{
    Budget budget;
    bool unfinished = false;
    std::array<std::vector<ShownMark>, 2> marks;
    std::array<std::vector<QTextBlock>, 2> marked; // the paragraphs whose marks are known
    for (int which = 0; which < 2 && active_; ++which) {
        const Editor& editor = which == 0 ? latin_ : cyrillic_;
        const QWidget& view = *editor.viewport();
        const int from = editor.cursorForPosition(QPoint(0, 0)).position();
        const int to = editor.cursorForPosition(QPoint(view.width(), view.height())).position();
        for (QTextBlock block = editor.document()->findBlock(from);
             block.isValid() && block.position() <= to; block = block.next()) {
            const QString text = block.text();
            const int start = block.position();
            if (which == 1) {
                // The Cyrillic paragraph is marked where its Latin one is, as long as it is
                // that paragraph's conversion.
                // A paragraph of pieces is long, and checked as it stands.
                const QTextBlock source = latin_.FirstBlock(cyrillic_.ParagraphOf(block));
                if (source.isValid() && source.length() - 1 <= kLongParagraph
                    && !Continues(source.next()) && !Continues(block) && !Continues(block.next())) {
                    const LatinParagraphMarks* const of
                        = LatinMarks(latin_.codePage().Encode(source.text()), budget);
                    if (!of) {
                        unfinished = true;
                        continue;
                    }
                    if (of->cyrillic == editor.codePage().Encode(text)) {
                        Append(marks[1], of->converted, start);
                        AppendContext(marks[1],
                            model_.ContextOf(latin_.codePage().Encode(source.text())), start,
                            false);
                        marked[1].push_back(block);
                        continue;
                    }
                }
            }
            const auto [first, last] = PartInView(text, from - start, to - start);
            const std::string bytes
                = editor.codePage().Encode(QStringView(text).mid(first, last - first));
            const std::vector<ParagraphMark>* found = nullptr;
            if (which == 0) {
                const LatinParagraphMarks* const of = LatinMarks(bytes, budget);
                found = of ? &of->latin : nullptr;
                if (of)
                    AppendContext(marks[0], model_.ContextOf(bytes), start + first, true);
            } else {
                found = CyrillicMarks(bytes, budget);
            }
            if (!found) {
                unfinished = true;
                continue;
            }
            Append(marks[which], *found, start + first);
            marked[which].push_back(block);
        }
    }
    Draw(0, std::move(marks[0]), marked[0]);
    Draw(1, std::move(marks[1]), marked[1]);
    if (unfinished)
        Schedule();
}

void MarkHighlighter::Draw(
    int which, std::vector<ShownMark> marks, const std::vector<QTextBlock>& blocks)
{
    std::sort(marks.begin(), marks.end(), [](const ShownMark& a, const ShownMark& b) {
        return std::tie(a.mark.begin, a.mark.kind, a.mark.end)
            < std::tie(b.mark.begin, b.mark.kind, b.mark.end);
    });
    shown_[which] = std::move(marks);
    Editor& editor = which == 0 ? latin_ : cyrillic_;
    QTextDocument& document = *editor.document();
    std::set<int>& formatted = formatted_[which];
    const auto give = [&](const QTextBlock& block, const QList<QTextLayout::FormatRange>& ranges) {
        QTextLayout& layout = *block.layout();
        if (layout.formats() == ranges)
            return;
        // Formats of the layout, as a highlighter gives them: drawn with the text in one pass,
        // and no change of the document, so no edit, no undo step and nothing unsaved.
        layout.setFormats(ranges);
        document.markContentsDirty(block.position(), block.length());
    };
    // A long paragraph's marks are drawn over its text as the editor draws a selection:
    // the formats of a layout are part of it, and a paragraph of megabytes takes a good part
    // of a second to lay out again whenever a mark comes, goes or moves.
    QList<QTextEdit::ExtraSelection> over;
    const auto drawOver = [&] {
        const QList<QTextEdit::ExtraSelection> before = editor.extraSelections();
        // A paragraph whose marks this round did not get to keeps those it has.
        QList<QTextEdit::ExtraSelection> kept;
        for (const QTextEdit::ExtraSelection& s : before) {
            const QTextBlock of = document.findBlock(s.cursor.selectionStart());
            if (active_ && std::find(blocks.cbegin(), blocks.cend(), of) == blocks.cend())
                kept.push_back(s);
        }
        over = kept + over;
        const bool same = std::equal(before.cbegin(), before.cend(), over.cbegin(), over.cend(),
            [](const QTextEdit::ExtraSelection& a, const QTextEdit::ExtraSelection& b) {
                return a.cursor.anchor() == b.cursor.anchor()
                    && a.cursor.position() == b.cursor.position() && a.format == b.format;
            });
        if (!same)
            editor.setExtraSelections(over);
    };
    if (!active_) {
        for (const int number : formatted)
            if (const QTextBlock block = document.findBlockByNumber(number); block.isValid())
                give(block, {});
        formatted.clear();
        drawOver();
        return;
    }
    static const QTextCharFormat unconverted = Wavy(QColor(0xE6, 0x7E, 0x00));
    static const QTextCharFormat misspelt = Wavy(Qt::red);
    // A word the context doubts is a real word, perhaps meant: a calm blue.
    static const QTextCharFormat doubted = Wavy(QColor(0x2F, 0x6F, 0xD0));
    // A character with two readings may well be meant: a note, quieter than an error.
    static const QTextCharFormat twoReadings = [] {
        QTextCharFormat format;
        format.setUnderlineStyle(QTextCharFormat::DotLine);
        format.setUnderlineColor(QColor(0x4A, 0x6F, 0x9C));
        return format;
    }();
    const auto formatOf = [](TextMark::Kind kind) -> const QTextCharFormat& {
        switch (kind) {
        case TextMark::Kind::Misspelt: return misspelt;
        case TextMark::Kind::TwoReadings: return twoReadings;
        case TextMark::Kind::Unconverted: break;
        }
        return unconverted;
    };
    auto mark = shown_[which].cbegin();
    for (const QTextBlock& block : blocks) {
        const int start = block.position(), end = start + block.length();
        while (mark != shown_[which].cend() && mark->mark.begin < start)
            ++mark;
        const bool drawnOver = block.length() > kLongParagraph;
        QList<QTextLayout::FormatRange> ranges;
        // The words first: a letter marked within a misspelt word keeps its own line.
        for (const TextMark::Kind kind :
            { TextMark::Kind::Misspelt, TextMark::Kind::TwoReadings, TextMark::Kind::Unconverted })
            for (auto m = mark; m != shown_[which].cend() && m->mark.begin < end; ++m) {
                if (m->mark.kind != kind)
                    continue;
                const QTextCharFormat& format = m->context ? doubted : formatOf(kind);
                if (drawnOver) {
                    QTextCursor cursor(&document);
                    cursor.setPosition(m->mark.begin);
                    cursor.setPosition(m->mark.end, QTextCursor::KeepAnchor);
                    over.push_back({ cursor, format });
                } else {
                    ranges.push_back(
                        { m->mark.begin - start, m->mark.end - m->mark.begin, format });
                }
            }
        give(block, ranges);
        if (!ranges.isEmpty())
            formatted.insert(block.blockNumber());
    }
    drawOver();
}

int MarkHighlighter::IndexOf(const Editor& editor) const
{
    return &editor == &latin_ ? 0 : 1;
}

const std::vector<ShownMark>& MarkHighlighter::Shown(const Editor& editor) const
{
    return shown_[IndexOf(editor)];
}

const ShownMark* MarkHighlighter::MarkAt(const Editor& editor, int position, bool wordsOnly) const
{
    const std::vector<ShownMark>& shown = Shown(editor);
    // A letter's own mark says more than its word's.
    if (!wordsOnly)
        for (const ShownMark& s : shown)
            if (s.mark.kind != TextMark::Kind::Misspelt && s.mark.begin <= position
                && position < s.mark.end)
                return &s;
    // The caret just after a word still stands at it.
    const int reach = wordsOnly ? 1 : 0;
    for (const ShownMark& s : shown)
        if (s.mark.kind == TextMark::Kind::Misspelt && s.mark.begin <= position
            && position < s.mark.end + reach)
            return &s;
    return nullptr;
}

} // namespace kvelora
