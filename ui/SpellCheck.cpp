// SPDX-License-Identifier: MIT
#include "SpellCheck.h"

#include "AutoCorrect.h"
#include "CodePage.h"
#include "Editor.h"
#include "SpellCheckDecorator.h"
#include "UserWords.h"

#include <QMenu>
#include <QTextBlock>

#include <algorithm>
#include <utility>
#include <vector>

namespace kvelora {

SpellCheck::SpellCheck(Editor& latin, Editor& cyrillic, Dictionary dictionary, QObject* parent)
    : QObject(parent)
    , latin_(latin)
    , dictionary_(std::move(dictionary))
    , highlighter_(new MarkHighlighter(latin, cyrillic, model_, this))
    , decorator_(new SpellCheckDecorator(latin, cyrillic, *highlighter_, model_, dictionary_, this))
    , autoCorrect_(new AutoCorrect(latin, model_, this))
{
    setObjectName(QStringLiteral("SpellCheck"));
    connect(decorator_, &SpellCheckDecorator::Corrected, this, &SpellCheck::Corrected);
    connect(autoCorrect_, &AutoCorrect::Corrected, this, &SpellCheck::Corrected);
    // The user's own words are never marked nor corrected, in any run.
    for (std::string& word : UserWords::Load())
        model_.Ignore(std::move(word));
    dictionary_->Ask(this, [this](std::shared_ptr<const Speller> speller) {
        model_.SetSpeller(std::move(speller));
        highlighter_->Schedule();
        Q_EMIT DictionaryReady(model_.HasSpeller());
    });
}

SpellCheck::~SpellCheck()
{
    dictionary_->Forget(this);
}

void SpellCheck::SetWanted(bool on)
{
    highlighter_->SetActive(on);
}

bool SpellCheck::Wanted() const
{
    return highlighter_->active();
}

std::vector<TextMark> SpellCheck::ShownMarks(const Editor& editor) const
{
    std::vector<TextMark> marks;
    for (const ShownMark& s : highlighter_->Shown(editor))
        marks.push_back(s.mark);
    return marks;
}

QString SpellCheck::ToolTipAt(const Editor& editor, int position)
{
    return decorator_->ToolTipAt(editor, position);
}

std::unique_ptr<QMenu> SpellCheck::ContextMenu(int position)
{
    return decorator_->ContextMenu(position);
}

void SpellCheck::SetAutoCorrect(bool on)
{
    autoCorrect_->SetOn(on);
}

bool SpellCheck::AutoCorrecting() const
{
    return autoCorrect_->on();
}

int SpellCheck::CorrectAll()
{
    return autoCorrect_->CorrectAll();
}

QString SpellCheck::CorrectionNote() const
{
    return autoCorrect_->note();
}

bool SpellCheck::NextMarkedWord()
{
    if (!model_.HasSpeller() || !highlighter_->active())
        return false;
    QTextDocument& document = *latin_.document();
    const int caret = latin_.textCursor().selectionEnd();
    // Every paragraph once from the caret's on, then the caret's own up to the caret.
    QTextBlock block = document.findBlock(caret);
    for (int round = 0; round <= document.blockCount(); ++round) {
        const std::string bytes = latin_.codePage().Encode(block.text());
        // The misspelt words and those the context doubts, in the order of the text.
        std::vector<ParagraphMark> words = model_.OfLatin(bytes).latin;
        for (const ContextFinding& f : model_.ContextOf(bytes))
            if (!f.misspelt)
                words.push_back(
                    { f.latin.begin, f.latin.end, ParagraphMark::Kind::Misspelt, 0, f.word });
        std::stable_sort(words.begin(), words.end(),
            [](const ParagraphMark& a, const ParagraphMark& b) { return a.begin < b.begin; });
        for (const ParagraphMark& m : words) {
            const int begin = block.position() + static_cast<int>(m.begin);
            const int end = block.position() + static_cast<int>(m.end);
            // Not the word the caret ends: F7 again goes on to the next.
            const bool ahead = round == 0       ? end > caret
                : round < document.blockCount() ? true
                                                : end <= caret;
            if (m.kind != TextMark::Kind::Misspelt || !ahead)
                continue;
            QTextCursor at(&document);
            at.setPosition(end);
            latin_.setTextCursor(at);
            latin_.ensureCursorVisible();
            decorator_->PopUpAtCaret({ begin, end, m.kind }, m.word);
            return true;
        }
        block = block.next().isValid() ? block.next() : document.begin();
    }
    return false;
}

} // namespace kvelora
