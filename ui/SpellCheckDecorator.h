// SPDX-License-Identifier: MIT
#pragma once

#include "DictionaryLoader.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTextCursor>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace kvelora {

class Editor;
class MarkHighlighter;
class MarksModel;
struct ContextFinding;
struct Suggestion;
struct TextMark;

/// What the user sees of a mark and does with it: the tooltip over a mark in either editor,
/// and the Latin editor's context menu with the suggestions for a misspelt word first, then
/// "Ignorovat", then the editor's own entries. The menu and the tooltip open at once with the
/// habits' suggestions; the dictionary's own guesses, which take up to seconds, are worked
/// out on another thread and added to the menu or the tooltip still showing the word.
class SpellCheckDecorator : public QObject {
    Q_OBJECT
public:
    SpellCheckDecorator(Editor& latin, Editor& cyrillic, MarkHighlighter& highlighter,
        MarksModel& model, Dictionary dictionary, QObject* parent);
    ~SpellCheckDecorator() override;

    /// What a tooltip says over the character at `position` of `editor`; empty where there
    /// is no mark. The suggestions for a word are looked up the first time they are needed;
    /// what the dictionary guesses is there once it has been worked out.
    [[nodiscard]] QString ToolTipAt(const Editor& editor, int position);
    /// The Latin editor's context menu for the caret at `position`; the dictionary's guesses
    /// join it as they come, while it lasts.
    [[nodiscard]] std::unique_ptr<QMenu> ContextMenu(int position);
    /// The context menu of the misspelt Latin word under `mark`, opened at the caret with
    /// its first entry current, so that the arrows and Enter take a suggestion. Stays open
    /// until the user closes it or takes an entry.
    void PopUpAtCaret(const TextMark& mark, const std::string& cyrillicWord);

Q_SIGNALS:
    /// The user took a suggestion: the Latin text holds an edit of the user's.
    void Corrected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The context's finding under a word's mark of `editor`, else null.
    [[nodiscard]] const ContextFinding* FindingUnder(const Editor& editor, const TextMark& mark);
    // The Latin text under a mark of the Latin editor, selected.
    [[nodiscard]] QTextCursor LatinUnder(const TextMark& mark) const;
    void Replace(QTextCursor word, const std::string& latinWord, const std::string& by);
    // The suggestions, "Přidat do slovníku" and "Ignorovat" for the word under `mark`, put
    // before the editor's own entries of `menu`.
    void AddWordEntries(QMenu& menu, const TextMark& mark, const std::string& cyrillicWord);
    // An entry of `menu` that puts `s` in place of the word, before `before`.
    QAction* AddSuggestion(QMenu& menu, QAction* before, const QTextCursor& word,
        const std::string& latinWord, const Suggestion& s);
    void AddToDictionary(const std::string& cyrillicWord);
    // Asks for the dictionary's guesses for the Latin word shown now, dropping the question
    // for the word shown before.
    void AskGuesses(const std::string& latinWord, std::string cyrillicWord);
    void TakeGuesses(const std::string& latinWord, const std::vector<std::string>& guesses);

    Editor& latin_;
    Editor& cyrillic_;
    MarkHighlighter& highlighter_;
    MarksModel& model_;
    const Dictionary dictionary_;
    std::unique_ptr<QMenu> popUp_;

    // The word whose guesses are on their way, and where they are awaited: a menu that
    // shows the word, and a tooltip over it.
    std::string guessing_;
    struct {
        QPointer<QMenu> menu;
        QTextCursor word;
        QPointer<QAction> waiting; // "Hledám další návrhy…", which the guesses replace
        std::size_t shown = 0; // suggestions
    } menu_;
    struct {
        QPointer<QWidget> view;
        QPoint at; // global
        int position = 0;
        QString text;
    } tip_;
};

} // namespace kvelora
