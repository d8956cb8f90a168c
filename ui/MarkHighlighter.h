// SPDX-License-Identifier: MIT
#pragma once

#include "Words.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <set>
#include <string>
#include <vector>

class QTextBlock;

namespace kvelora {

class Editor;
class MarksModel;

/// A wavy line under characters of an editor, in document positions [begin, end).
struct TextMark {
    using Kind = ParagraphMark::Kind;
    int begin = 0, end = 0;
    Kind kind = Kind::Unconverted;

    bool operator==(const TextMark&) const = default;
};

/// A mark shown, with what a tooltip or the menu says about it.
struct ShownMark {
    TextMark mark;
    unsigned char latin = 0; ///< the Latin byte of an Unconverted or TwoReadings mark
    std::string word; ///< the Windows-1251 word of a Misspelt mark
    /// A Misspelt mark of a word the dictionary knows but its context doubts (MarksModel::
    /// ContextOf): drawn calmer, in blue, and offering the word the context prefers.
    bool context = false;

    bool operator==(const ShownMark&) const = default;
};

/// Draws the marks of the model under the two texts, as a highlighter does: formats of the
/// paragraphs' layouts, so the text stays plain and a mark is no edit and nothing to save.
/// Only the paragraphs in view are marked, a few milliseconds a round, so a keystroke costs
/// one paragraph and a long text no more than a screenful. Paragraph i of the Cyrillic
/// editor is marked where paragraph i of the Latin one is, while it is that paragraph's
/// conversion; otherwise its words are checked as they stand.
class MarkHighlighter : public QObject {
    Q_OBJECT
public:
    MarkHighlighter(Editor& latin, Editor& cyrillic, MarksModel& model, QObject* parent);

    /// Shows the marks, or takes every one away.
    void SetActive(bool on);
    [[nodiscard]] bool active() const { return active_; }
    /// Marks again, next time round the event loop: the model or the texts have changed.
    void Schedule();

    /// The marks `editor` shows now, by position.
    [[nodiscard]] const std::vector<ShownMark>& Shown(const Editor& editor) const;
    /// The mark at the character at `position` of `editor`, a letter's before its word's;
    /// with `wordsOnly`, a misspelt word's only, also with the caret just after it.
    [[nodiscard]] const ShownMark* MarkAt(const Editor& editor, int position, bool wordsOnly) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Budget;

    void Refresh();
    [[nodiscard]] const LatinParagraphMarks* LatinMarks(const std::string& latin, Budget& budget);
    [[nodiscard]] const std::vector<ParagraphMark>* CyrillicMarks(
        const std::string& cyrillic, Budget& budget);
    // Puts the marks on the paragraphs `blocks` (those whose marks are known) of editor
    // `which`; takes every mark away while the marks are off.
    void Draw(int which, std::vector<ShownMark> marks, const std::vector<QTextBlock>& blocks);
    [[nodiscard]] int IndexOf(const Editor& editor) const;

    Editor& latin_;
    Editor& cyrillic_;
    MarksModel& model_;
    bool active_ = true;
    QTimer refresh_;
    std::array<std::vector<ShownMark>, 2> shown_; // Latin, Cyrillic
    std::array<std::set<int>, 2> formatted_; // the paragraphs that may hold marks
};

} // namespace kvelora
