// SPDX-License-Identifier: MIT
#include "SpellCheckDecorator.h"

#include "CodePage.h"
#include "Dialogs.h"
#include "Editor.h"
#include "MarkHighlighter.h"
#include "Marks.h"
#include "MarksModel.h"
#include "UserWords.h"

#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>

#include <vector>

namespace kvelora {
namespace {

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

// The tooltip's line of suggestions, and whether more are on their way.
QString SuggestionsLine(const std::vector<Suggestion>& suggestions, bool guessing)
{
    if (suggestions.empty())
        return guessing ? QStringLiteral("\nHledám návrhy…") : QStringLiteral("\nNávrhy nemá.");
    QStringList offered;
    for (const Suggestion& s : suggestions)
        offered << Offered(s);
    return QStringLiteral("\nNávrhy: ") + offered.join(QStringLiteral(", "))
        + (guessing ? QStringLiteral("\nHledám další návrhy…") : QString());
}

// The first suggestion of a menu of a misspelt word; none while they are looked for.
QAction* FirstSuggestion(const QMenu& menu)
{
    for (QAction* const action : menu.actions())
        if (action->objectName().startsWith(QStringLiteral("Navrh")))
            return action;
    return nullptr;
}

} // namespace

SpellCheckDecorator::SpellCheckDecorator(Editor& latin, Editor& cyrillic,
    MarkHighlighter& highlighter, MarksModel& model, Dictionary dictionary, QObject* parent)
    : QObject(parent)
    , latin_(latin)
    , cyrillic_(cyrillic)
    , highlighter_(highlighter)
    , model_(model)
    , dictionary_(std::move(dictionary))
{
    setObjectName(QStringLiteral("SpellCheckDecorator"));
    for (Editor* const editor : { &latin_, &cyrillic_ })
        editor->viewport()->installEventFilter(this);
    latin_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&latin_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const std::unique_ptr<QMenu> menu = ContextMenu(latin_.cursorForPosition(at).position());
        // Once shown, as the caret's menu is: the first suggestion current, Enter takes it.
        QTimer::singleShot(0, menu.get(), [menu = menu.get()] {
            if (!menu->activeAction())
                menu->setActiveAction(FirstSuggestion(*menu));
        });
        menu->exec(latin_.viewport()->mapToGlobal(at));
    });
}

SpellCheckDecorator::~SpellCheckDecorator()
{
    dictionary_->Forget(this);
}

QTextCursor SpellCheckDecorator::LatinUnder(const TextMark& mark) const
{
    QTextCursor cursor(latin_.document());
    cursor.setPosition(mark.begin);
    cursor.setPosition(mark.end, QTextCursor::KeepAnchor);
    return cursor;
}

const ContextFinding* SpellCheckDecorator::FindingUnder(const Editor& editor, const TextMark& mark)
{
    // The paragraphs of the two texts go in step; the findings are the Latin paragraph's.
    const int paragraph = editor.ParagraphOf(editor.document()->findBlock(mark.begin));
    if (paragraph >= latin_.ParagraphCount())
        return nullptr;
    const auto begin = static_cast<std::size_t>(editor.ColumnOf(mark.begin));
    for (const ContextFinding& f :
        model_.ContextOf(latin_.codePage().Encode(latin_.ParagraphText(paragraph))))
        if ((&editor == &latin_ ? f.latin.begin : f.cyrillic.begin) == begin)
            return &f;
    return nullptr;
}

QString SpellCheckDecorator::ToolTipAt(const Editor& editor, int position)
{
    const ShownMark* const shown = highlighter_.MarkAt(editor, position, false);
    if (!shown)
        return {};
    if (shown->mark.kind == TextMark::Kind::Unconverted)
        return QString::fromUtf8(MarkExplanation(shown->latin));
    if (shown->mark.kind == TextMark::Kind::TwoReadings)
        return QString::fromUtf8(TwoReadingsExplanation(shown->latin));
    if (shown->context) {
        const ContextFinding* const finding = FindingUnder(editor, shown->mark);
        return finding ? QString::fromUtf8(ContextExplanation(*finding)) : QString();
    }
    const QString text = model_.IsKnown(shown->word)
        ? QStringLiteral("Slovo „%1“ slovník zná, ale napsaná písmena znamenají nejspíš jiné.")
              .arg(Cyrillic(shown->word))
        : QStringLiteral("Slovo „%1“ slovník nezná.").arg(Cyrillic(shown->word));
    if (&editor != &latin_)
        return text;
    const std::string latinWord = latin_.codePage().Encode(LatinUnder(shown->mark).selectedText());
    MarksModel::Offer offer = model_.OfferFor(latinWord);
    const bool guessing = !offer.guessFor.empty();
    // A menu that waits for its word's guesses goes first; no tooltip shows over it anyway.
    if (guessing && !menu_.menu)
        AskGuesses(latinWord, std::move(offer.guessFor));
    return text + SuggestionsLine(offer.suggestions, guessing);
}

std::unique_ptr<QMenu> SpellCheckDecorator::ContextMenu(int position)
{
    std::unique_ptr<QMenu> menu(latin_.createStandardContextMenu());
    const ShownMark* const shown
        = highlighter_.active() ? highlighter_.MarkAt(latin_, position, true) : nullptr;
    if (shown)
        AddWordEntries(*menu, shown->mark, shown->word);
    menu->installEventFilter(this);
    return menu;
}

void SpellCheckDecorator::PopUpAtCaret(const TextMark& mark, const std::string& cyrillicWord)
{
    popUp_.reset(latin_.createStandardContextMenu());
    popUp_->setObjectName(QStringLiteral("Navrhy"));
    AddWordEntries(*popUp_, mark, cyrillicWord);
    popUp_->installEventFilter(this);
    popUp_->popup(latin_.viewport()->mapToGlobal(latin_.cursorRect().bottomLeft()));
    QAction* const first = FirstSuggestion(*popUp_);
    popUp_->setActiveAction(first ? first : popUp_->actions().value(0));
}

void SpellCheckDecorator::AddWordEntries(
    QMenu& menu, const TextMark& mark, const std::string& cyrillicWord)
{
    // The cursor follows whatever happens to the text while the menu is open.
    const QTextCursor word = LatinUnder(mark);
    const std::string latinWord = latin_.codePage().Encode(word.selectedText());

    QAction* const standard = menu.actions().value(0);
    // The word the context prefers comes first: for a word the dictionary knows, it is all
    // there is to offer besides leaving it.
    const ContextFinding* const finding = FindingUnder(latin_, mark);
    if (finding)
        AddSuggestion(menu, standard, word, latinWord, finding->partner);
    if (finding && !finding->misspelt) {
        menu_ = {};
        auto* const ignore = new QAction(QStringLiteral("Ignorovat"), &menu);
        ignore->setObjectName(QStringLiteral("Ignorovat"));
        connect(ignore, &QAction::triggered, this, [this, cyrillicWord] {
            model_.Ignore(cyrillicWord);
            highlighter_.Schedule();
        });
        menu.insertAction(standard, ignore);
        menu.insertSeparator(standard);
        return;
    }
    MarksModel::Offer offer = model_.OfferFor(latinWord);
    for (const Suggestion& s : offer.suggestions)
        if (!finding || s != finding->partner)
            AddSuggestion(menu, standard, word, latinWord, s);
    menu_ = {};
    if (!offer.guessFor.empty()) {
        auto* const waiting
            = new QAction(offer.suggestions.empty() ? QStringLiteral("Hledám návrhy…")
                                                    : QStringLiteral("Hledám další návrhy…"),
                &menu);
        waiting->setObjectName(QStringLiteral("Hledamnavrhy"));
        waiting->setEnabled(false);
        menu.insertAction(standard, waiting);
        menu_ = { &menu, word, waiting, offer.suggestions.size() };
        AskGuesses(latinWord, std::move(offer.guessFor));
    } else if (offer.suggestions.empty()) {
        auto* const none = new QAction(QStringLiteral("Žádné návrhy"), &menu);
        none->setObjectName(QStringLiteral("Zadnenavrhy"));
        none->setEnabled(false);
        menu.insertAction(standard, none);
    }
    auto* const add = new QAction(QStringLiteral("Přidat do slovníku"), &menu);
    add->setObjectName(QStringLiteral("Pridatdoslovniku"));
    connect(
        add, &QAction::triggered, this, [this, cyrillicWord] { AddToDictionary(cyrillicWord); });
    menu.insertAction(standard, add);
    auto* const ignore = new QAction(QStringLiteral("Ignorovat"), &menu);
    ignore->setObjectName(QStringLiteral("Ignorovat"));
    connect(ignore, &QAction::triggered, this, [this, cyrillicWord] {
        model_.Ignore(cyrillicWord);
        highlighter_.Schedule();
    });
    menu.insertAction(standard, ignore);
    menu.insertSeparator(standard);
}

QAction* SpellCheckDecorator::AddSuggestion(QMenu& menu, QAction* before, const QTextCursor& word,
    const std::string& latinWord, const Suggestion& s)
{
    auto* const take = new QAction(Offered(s), &menu);
    take->setObjectName(QStringLiteral("Navrh%1").arg(menu.actions().size()));
    connect(take, &QAction::triggered, this,
        [this, word, latinWord, by = s.latin] { Replace(word, latinWord, by); });
    menu.insertAction(before, take);
    return take;
}

void SpellCheckDecorator::AskGuesses(const std::string& latinWord, std::string cyrillicWord)
{
    if (guessing_ == latinWord)
        return; // on their way already
    guessing_ = latinWord;
    dictionary_->Guess(this, std::move(cyrillicWord),
        [this, latinWord](std::vector<std::string> guesses) { TakeGuesses(latinWord, guesses); });
}

void SpellCheckDecorator::TakeGuesses(
    const std::string& latinWord, const std::vector<std::string>& guesses)
{
    // The guesses for a word no longer shown are dropped; worked out again should it be.
    if (latinWord != guessing_)
        return;
    guessing_.clear();
    if (!model_.HasSpeller())
        return;
    const std::vector<Suggestion>& all = model_.WithGuesses(latinWord, guesses);
    if (menu_.menu && menu_.waiting) {
        QMenu& menu = *menu_.menu;
        QAction* const waiting = menu_.waiting;
        // Nothing current yet (the entry that waits cannot be): the first suggestion becomes
        // current, as it is in a menu that had it from the start.
        const bool wasActive = menu.activeAction() == waiting || !menu.activeAction();
        // The suggestions shown are the head of the whole list: the guesses follow them.
        QAction* first = nullptr;
        for (std::size_t k = menu_.shown; k < all.size(); ++k) {
            QAction* const added = AddSuggestion(menu, waiting, menu_.word, latinWord, all[k]);
            first = first ? first : added;
        }
        if (all.empty()) {
            auto* const none = new QAction(QStringLiteral("Žádné návrhy"), &menu);
            none->setObjectName(QStringLiteral("Zadnenavrhy"));
            none->setEnabled(false);
            menu.insertAction(waiting, none);
        }
        delete waiting;
        if (wasActive && first)
            menu.setActiveAction(first);
        menu_ = {};
    }
    if (tip_.view && QToolTip::isVisible() && QToolTip::text() == tip_.text) {
        tip_.text = ToolTipAt(latin_, tip_.position);
        QToolTip::showText(tip_.at, tip_.text, tip_.view);
    }
}

void SpellCheckDecorator::AddToDictionary(const std::string& cyrillicWord)
{
    // Unmarked for this run whatever happens to the list; the user hears when it is not kept.
    model_.Ignore(cyrillicWord);
    highlighter_.Schedule();
    if (const std::optional<QString> failure = UserWords::Add(cyrillicWord))
        WarningBox(*failure, WarningButtons::Ok);
}

void SpellCheckDecorator::Replace(
    QTextCursor word, const std::string& latinWord, const std::string& by)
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

bool SpellCheckDecorator::eventFilter(QObject* watched, QEvent* event)
{
    // A menu grabs the pointer, and a move of it anywhere off the menu would leave no entry
    // current: the suggestion chosen from the keyboard stays until the pointer comes in.
    if (auto* const menu = qobject_cast<QMenu*>(watched);
        menu && event->type() == QEvent::MouseMove)
        return !menu->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    Editor* const editor = watched == latin_.viewport() ? &latin_
        : watched == cyrillic_.viewport()               ? &cyrillic_
                                                        : nullptr;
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
        // Where the guesses, when they come, are added.
        tip_ = { editor->viewport(), help->globalPos(), position, text };
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kvelora
