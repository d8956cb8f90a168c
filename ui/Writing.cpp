// SPDX-License-Identifier: MIT
#include "Writing.h"

#include "CodePage.h"
#include "Editor.h"
#include "Marks.h"
#include "Speller.h"

#include <QHelpEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace kvelora {
namespace {

// A paragraph longer than this is looked at around the view only: a keystroke in a text of
// one long paragraph must not cost the whole paragraph.
constexpr int kLongParagraph = 4000;
constexpr int kMargin = 200;
// What one round of marking may take before it lets the event loop run again.
constexpr auto kSlice = std::chrono::milliseconds(4);
constexpr std::size_t kSuggestions = 6;
// Kept paragraphs and words; the screenfuls of a long session, not the whole text.
constexpr std::size_t kKept = 20000;
// No Russian word is this long; the dictionary is not asked about a run of letters that is,
// as it takes its time over one.
constexpr std::size_t kLongestWord = 64;

// The dictionary takes a tenth of a second or two to read: it is read once a run, on a
// thread of its own, and shared by every window that asks for it.
class DictionaryLoad {
public:
    using Ready = std::function<void(std::shared_ptr<const Speller>)>;

    static DictionaryLoad& Instance()
    {
        static DictionaryLoad load;
        return load;
    }
    DictionaryLoad(const DictionaryLoad&) = delete;
    DictionaryLoad& operator=(const DictionaryLoad&) = delete;
    ~DictionaryLoad()
    {
        if (thread_.joinable())
            thread_.join();
    }

    // `ready` runs in `receiver`'s thread once the dictionary is there (or is known to be
    // missing), unless Forget(receiver) came first.
    void Ask(QObject* receiver, Ready ready)
    {
        const std::lock_guard lock(mutex_);
        if (done_) {
            Deliver(receiver, std::move(ready));
            return;
        }
        waiting_.emplace_back(receiver, std::move(ready));
        if (thread_.joinable())
            return;
        thread_ = std::thread([this] {
            std::shared_ptr<const Speller> speller = Speller::Load();
            const std::lock_guard lock(mutex_);
            speller_ = std::move(speller);
            done_ = true;
            for (auto& [receiver, ready] : waiting_)
                Deliver(receiver, std::move(ready));
            waiting_.clear();
        });
    }

    // After this, nothing is delivered to `receiver`; what was already posted goes with it.
    void Forget(const QObject* receiver)
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(waiting_, [&](const auto& w) { return w.first == receiver; });
    }

private:
    DictionaryLoad() = default;

    void Deliver(QObject* receiver, Ready ready) // with the mutex held
    {
        QMetaObject::invokeMethod(
            receiver, [ready = std::move(ready), speller = speller_] { ready(speller); },
            Qt::QueuedConnection);
    }

    std::mutex mutex_;
    std::thread thread_;
    bool done_ = false;
    std::shared_ptr<const Speller> speller_;
    std::vector<std::pair<QObject*, Ready>> waiting_;
};

// The part [first, last) of a paragraph worth looking at while [from, to) of it is in view:
// all of a paragraph of usual length; of a long one, the view and a margin, widened to a
// space on either side, so that no word is cut and every byte keeps the neighbours the
// rules read.
std::pair<int, int> Window(QStringView text, int from, int to)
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

QString Cyrillic(std::string_view bytes)
{
    return CodePage::Windows1251().Decode(bytes);
}

QString Latin(std::string_view bytes)
{
    return CodePage::Windows1250().Decode(bytes);
}

// A suggestion as the tooltip and the menu offer it: the word, and the Latin that gives it.
QString Offered(const Suggestion& s)
{
    return Cyrillic(s.cyrillic) + QStringLiteral(" – ") + Latin(s.latin);
}

} // namespace

// Counts the work of one round of marking: the first paragraph is always worked out, so
// every round gets somewhere.
class Writing::Budget {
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

Writing::Writing(Editor& latin, Editor& cyrillic, Dictionary dictionary, QObject* parent)
    : QObject(parent)
    , latin_(latin)
    , cyrillic_(cyrillic)
{
    setObjectName(QStringLiteral("Writing"));
    refresh_.setSingleShot(true);
    refresh_.setInterval(0);
    connect(&refresh_, &QTimer::timeout, this, &Writing::Refresh);
    for (Editor* const editor : { &latin_, &cyrillic_ }) {
        connect(editor->document(), &QTextDocument::contentsChanged, this, &Writing::Schedule);
        connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, &Writing::Schedule);
        editor->viewport()->installEventFilter(this);
    }
    latin_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&latin_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const std::unique_ptr<QMenu> menu = ContextMenu(latin_.cursorForPosition(at).position());
        menu->exec(latin_.viewport()->mapToGlobal(at));
    });
    if (dictionary == Dictionary::None)
        Arrived(nullptr);
    else
        DictionaryLoad::Instance().Ask(
            this, [this](std::shared_ptr<const Speller> speller) { Arrived(std::move(speller)); });
}

Writing::~Writing()
{
    DictionaryLoad::Instance().Forget(this);
}

void Writing::Arrived(std::shared_ptr<const Speller> speller)
{
    speller_ = std::move(speller);
    known_.clear();
    suggestions_.clear();
    Forget();
    // Without a dictionary the check is off for good, the marks of what did not convert
    // with it: one switch, and it stays off.
    if (!speller_)
        active_ = false;
    Schedule();
    Q_EMIT DictionaryReady(speller_ != nullptr);
}

void Writing::Forget()
{
    latinMarks_.clear();
    cyrillicMarks_.clear();
}

void Writing::SetActive(bool on)
{
    active_ = on && speller_ != nullptr;
    Schedule();
}

bool Writing::Knows(const std::string& word)
{
    if (!speller_ || ignored_.contains(word))
        return true;
    if (word.size() > kLongestWord)
        return !IsCheckedWord(word);
    if (const auto known = known_.find(word); known != known_.end())
        return known->second;
    if (known_.size() > kKept)
        known_.clear();
    return known_.emplace(word, speller_->Knows(word)).first->second;
}

const Writing::LatinMarks* Writing::OfLatin(const std::string& latin, Budget& budget)
{
    if (const auto kept = latinMarks_.find(latin); kept != latinMarks_.end())
        return kept->second.get();
    if (!budget.Allows())
        return nullptr;
    budget.Spend();
    auto marks = std::make_unique<LatinMarks>();
    LatinParagraphWords words = WordsOfLatin(latin);
    for (const MarkedByte& marked : MarkedBytes(latin)) {
        const auto byte = static_cast<unsigned char>(latin[marked.latin]);
        const int at = static_cast<int>(marked.latin), to = static_cast<int>(marked.cyrillic);
        marks->latin.push_back({ at, at + 1, TextMark::Kind::Unconverted, byte, {} });
        marks->converted.push_back({ to, to + 1, TextMark::Kind::Unconverted, byte, {} });
    }
    for (const LatinWord& word : words.words) {
        if (!word.checked)
            continue;
        std::string cyrillic
            = words.cyrillic.substr(word.cyrillic.begin, word.cyrillic.end - word.cyrillic.begin);
        if (Knows(cyrillic))
            continue;
        marks->latin.push_back({ static_cast<int>(word.latin.begin),
            static_cast<int>(word.latin.end), TextMark::Kind::Misspelt, 0, cyrillic });
        marks->converted.push_back(
            { static_cast<int>(word.cyrillic.begin), static_cast<int>(word.cyrillic.end),
                TextMark::Kind::Misspelt, 0, std::move(cyrillic) });
    }
    marks->cyrillic = std::move(words.cyrillic);
    if (latinMarks_.size() > kKept)
        latinMarks_.clear();
    return latinMarks_.emplace(latin, std::move(marks)).first->second.get();
}

const std::vector<Writing::Span>* Writing::OfCyrillic(const std::string& cyrillic, Budget& budget)
{
    if (const auto kept = cyrillicMarks_.find(cyrillic); kept != cyrillicMarks_.end())
        return kept->second.get();
    if (!budget.Allows())
        return nullptr;
    budget.Spend();
    auto marks = std::make_unique<std::vector<Span>>();
    for (const WordSpan& w : CyrillicWords(cyrillic)) {
        std::string word = cyrillic.substr(w.begin, w.end - w.begin);
        if (!Knows(word))
            marks->push_back({ static_cast<int>(w.begin), static_cast<int>(w.end),
                TextMark::Kind::Misspelt, 0, std::move(word) });
    }
    if (cyrillicMarks_.size() > kKept)
        cyrillicMarks_.clear();
    return cyrillicMarks_.emplace(cyrillic, std::move(marks)).first->second.get();
}

void Writing::Refresh()
{
    Budget budget;
    bool unfinished = false;
    std::array<std::vector<Shown>, 2> marks;
    std::array<std::vector<QTextBlock>, 2> marked; // the paragraphs whose marks are known
    const auto take = [&](std::vector<Shown>& into, const std::vector<Span>& spans, int offset) {
        for (const Span& s : spans)
            into.push_back({ { offset + s.begin, offset + s.end, s.kind }, s.latin, s.word });
    };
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
                const QTextBlock source = latin_.document()->findBlockByNumber(block.blockNumber());
                if (source.isValid() && source.length() - 1 <= kLongParagraph) {
                    const LatinMarks* const of
                        = OfLatin(latin_.codePage().Encode(source.text()), budget);
                    if (!of) {
                        unfinished = true;
                        continue;
                    }
                    if (of->cyrillic == editor.codePage().Encode(text)) {
                        take(marks[1], of->converted, start);
                        marked[1].push_back(block);
                        continue;
                    }
                }
            }
            const auto [first, last] = Window(text, from - start, to - start);
            const std::string bytes
                = editor.codePage().Encode(QStringView(text).mid(first, last - first));
            const std::vector<Span>* spans = nullptr;
            if (which == 0) {
                const LatinMarks* const of = OfLatin(bytes, budget);
                spans = of ? &of->latin : nullptr;
            } else {
                spans = OfCyrillic(bytes, budget);
            }
            if (!spans) {
                unfinished = true;
                continue;
            }
            take(marks[which], *spans, start + first);
            marked[which].push_back(block);
        }
    }
    Show(0, std::move(marks[0]), marked[0]);
    Show(1, std::move(marks[1]), marked[1]);
    if (unfinished)
        Schedule();
}

void Writing::Show(int which, std::vector<Shown> marks, const std::vector<QTextBlock>& blocks)
{
    std::sort(marks.begin(), marks.end(), [](const Shown& a, const Shown& b) {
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
    if (!active_) {
        for (const int number : formatted)
            if (const QTextBlock block = document.findBlockByNumber(number); block.isValid())
                give(block, {});
        formatted.clear();
        return;
    }
    static const QTextCharFormat unconverted = Wavy(QColor(0xE6, 0x7E, 0x00));
    static const QTextCharFormat misspelt = Wavy(Qt::red);
    auto mark = shown_[which].cbegin();
    for (const QTextBlock& block : blocks) {
        const int start = block.position(), end = start + block.length();
        while (mark != shown_[which].cend() && mark->mark.begin < start)
            ++mark;
        QList<QTextLayout::FormatRange> ranges;
        // The words first: a letter marked within a misspelt word keeps its own colour.
        for (const TextMark::Kind kind : { TextMark::Kind::Misspelt, TextMark::Kind::Unconverted })
            for (auto m = mark; m != shown_[which].cend() && m->mark.begin < end; ++m)
                if (m->mark.kind == kind)
                    ranges.push_back({ m->mark.begin - start, m->mark.end - m->mark.begin,
                        kind == TextMark::Kind::Misspelt ? misspelt : unconverted });
        give(block, ranges);
        if (!ranges.isEmpty())
            formatted.insert(block.blockNumber());
    }
}

std::vector<TextMark> Writing::ShownMarks(const Editor& editor) const
{
    std::vector<TextMark> marks;
    for (const Shown& s : shown_[IndexOf(editor)])
        marks.push_back(s.mark);
    return marks;
}

int Writing::IndexOf(const Editor& editor) const
{
    return &editor == &latin_ ? 0 : 1;
}

const Writing::Shown* Writing::ShownAt(const Editor& editor, int position, bool wordsOnly) const
{
    const std::vector<Shown>& shown = shown_[IndexOf(editor)];
    // A letter's own mark says more than its word's.
    if (!wordsOnly)
        for (const Shown& s : shown)
            if (s.mark.kind == TextMark::Kind::Unconverted && s.mark.begin <= position
                && position < s.mark.end)
                return &s;
    // The caret just after a word still stands at it.
    const int reach = wordsOnly ? 1 : 0;
    for (const Shown& s : shown)
        if (s.mark.kind == TextMark::Kind::Misspelt && s.mark.begin <= position
            && position < s.mark.end + reach)
            return &s;
    return nullptr;
}

QTextCursor Writing::LatinUnder(const TextMark& mark) const
{
    QTextCursor cursor(latin_.document());
    cursor.setPosition(mark.begin);
    cursor.setPosition(mark.end, QTextCursor::KeepAnchor);
    return cursor;
}

const std::vector<Suggestion>& Writing::SuggestionsFor(const std::string& latinWord)
{
    if (const auto kept = suggestions_.find(latinWord); kept != suggestions_.end())
        return kept->second;
    std::vector<Suggestion> found;
    if (speller_ && latinWord.size() <= kLongestWord)
        found = speller_->SuggestForLatin(latinWord, kSuggestions);
    return suggestions_.emplace(latinWord, std::move(found)).first->second;
}

QString Writing::ToolTipAt(const Editor& editor, int position)
{
    const Shown* const shown = ShownAt(editor, position, false);
    if (!shown)
        return {};
    if (shown->mark.kind == TextMark::Kind::Unconverted)
        return QString::fromUtf8(MarkExplanation(shown->latin));
    QString text = QStringLiteral("Slovo „%1“ slovník nezná.").arg(Cyrillic(shown->word));
    if (&editor != &latin_)
        return text;
    const std::vector<Suggestion>& suggestions
        = SuggestionsFor(latin_.codePage().Encode(LatinUnder(shown->mark).selectedText()));
    if (suggestions.empty())
        return text + QStringLiteral("\nNávrhy nemá.");
    QStringList offered;
    for (const Suggestion& s : suggestions)
        offered << Offered(s);
    return text + QStringLiteral("\nNávrhy: ") + offered.join(QStringLiteral(", "));
}

std::unique_ptr<QMenu> Writing::ContextMenu(int position)
{
    std::unique_ptr<QMenu> menu(latin_.createStandardContextMenu());
    const Shown* const shown = active_ ? ShownAt(latin_, position, true) : nullptr;
    if (!shown)
        return menu;
    // The cursor follows whatever happens to the text while the menu is open.
    const QTextCursor word = LatinUnder(shown->mark);
    const std::string latinWord = latin_.codePage().Encode(word.selectedText());
    const std::string cyrillicWord = shown->word;

    QAction* const standard = menu->actions().value(0);
    const std::vector<Suggestion>& suggestions = SuggestionsFor(latinWord);
    for (const Suggestion& s : suggestions) {
        auto* const take = new QAction(Offered(s), menu.get());
        take->setObjectName(QStringLiteral("Navrh%1").arg(menu->actions().size()));
        connect(take, &QAction::triggered, this,
            [this, word, latinWord, by = s.latin] { Replace(word, latinWord, by); });
        menu->insertAction(standard, take);
    }
    if (suggestions.empty()) {
        auto* const none = new QAction(QStringLiteral("Žádné návrhy"), menu.get());
        none->setObjectName(QStringLiteral("Zadnenavrhy"));
        none->setEnabled(false);
        menu->insertAction(standard, none);
    }
    auto* const ignore = new QAction(QStringLiteral("Ignorovat"), menu.get());
    ignore->setObjectName(QStringLiteral("Ignorovat"));
    connect(ignore, &QAction::triggered, this, [this, cyrillicWord] {
        ignored_.insert(cyrillicWord);
        Forget();
        Schedule();
    });
    menu->insertAction(standard, ignore);
    menu->insertSeparator(standard);
    return menu;
}

void Writing::Replace(QTextCursor word, const std::string& latinWord, const std::string& by)
{
    // The text may have changed under the menu; then the suggestion no longer applies.
    if (latin_.codePage().Encode(word.selectedText()) != latinWord)
        return;
    word.beginEditBlock(); // one step to undo
    word.insertText(latin_.codePage().Decode(by));
    word.endEditBlock();
    latin_.setTextCursor(word);
    Q_EMIT Corrected();
}

bool Writing::eventFilter(QObject* watched, QEvent* event)
{
    Editor* const editor = watched == latin_.viewport() ? &latin_
        : watched == cyrillic_.viewport()               ? &cyrillic_
                                                        : nullptr;
    if (editor && event->type() == QEvent::Resize)
        Schedule();
    if (editor && event->type() == QEvent::ToolTip) {
        const auto* const help = static_cast<QHelpEvent*>(event);
        const QTextCursor at = editor->cursorForPosition(help->pos());
        // The nearest gap between characters: the character under the pointer is the one
        // after it, or the one before when the gap lies right of the pointer.
        int position = at.position();
        if (editor->cursorRect(at).left() > help->pos().x() && position > 0)
            --position;
        const QString text = ToolTipAt(*editor, position);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, editor->viewport());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kvelora
