// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QTextCursor>
#include <QTimer>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QMenu;
class QTextBlock;

namespace kvelora {

class Editor;
class Speller;
struct Suggestion;

/// Where a window's spelling dictionary comes from.
enum class Dictionary {
    Installed, ///< the system's Russian dictionary, read once a run, in the background
    None, ///< none, as where it is not installed: nothing is checked
};

/// A wavy line under characters of an editor, in document positions [begin, end).
struct TextMark {
    enum class Kind : unsigned char {
        Unconverted, ///< a Latin letter or sign that gave the mark "~" or an unrelated letter
        Misspelt, ///< a word the dictionary does not know
    };
    int begin = 0, end = 0;
    Kind kind = Kind::Unconverted;

    bool operator==(const TextMark&) const = default;
};

/// The marks under the two texts and the spelling menu of the Latin one. The text stays
/// plain: the marks are formats of the paragraphs' layouts, as a highlighter gives them, so
/// they are no edit and nothing to save. They are worked out for the paragraphs in view only
/// and kept per paragraph text, so a keystroke costs one paragraph and a long text no more
/// than a screenful. Paragraph i of the Cyrillic editor is the conversion of paragraph i of
/// the Latin one; where it is not (conversion switched off), the Cyrillic words are checked
/// as they stand.
class Writing : public QObject {
    Q_OBJECT
public:
    Writing(Editor& latin, Editor& cyrillic, Dictionary dictionary, QObject* parent);
    ~Writing() override;

    /// Shows the marks and checks the words, or shows nothing.
    void SetActive(bool on);
    [[nodiscard]] bool Active() const { return active_; }
    /// False while the dictionary is being read, and for good where there is none.
    [[nodiscard]] bool HasDictionary() const { return speller_ != nullptr; }

    /// The marks `editor` shows now (of the paragraphs in view), by position.
    [[nodiscard]] std::vector<TextMark> ShownMarks(const Editor& editor) const;
    /// What a tooltip says over the character at `position` of `editor`; empty where there
    /// is no mark. The suggestions for a word are looked up the first time they are needed.
    [[nodiscard]] QString ToolTipAt(const Editor& editor, int position);
    /// The Latin editor's context menu with the suggestions for the misspelt word at
    /// `position` first, then "Ignorovat", then the editor's own entries.
    [[nodiscard]] std::unique_ptr<QMenu> ContextMenu(int position);

Q_SIGNALS:
    /// The user took a suggestion: the Latin text holds an edit of the user's.
    void Corrected();
    /// The dictionary has been read, or turned out to be missing.
    void DictionaryReady(bool present);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A mark within one paragraph (or the part of it that was looked at), in bytes, which
    // are the block's characters one for one.
    struct Span {
        int begin = 0, end = 0;
        TextMark::Kind kind = TextMark::Kind::Unconverted;
        unsigned char latin = 0; // the Latin byte of an Unconverted mark
        std::string word; // the Windows-1251 word of a Misspelt mark
    };
    // What a Latin paragraph gives: its conversion and the marks on both sides.
    struct LatinMarks {
        std::string cyrillic;
        std::vector<Span> latin, converted;
    };
    struct Shown {
        TextMark mark;
        unsigned char latin = 0;
        std::string word;

        bool operator==(const Shown&) const = default;
    };
    class Budget;

    void Arrived(std::shared_ptr<const Speller> speller);
    void Forget(); // what was worked out with the old dictionary or ignore list
    // A keystroke reports both texts and perhaps a scroll; one round answers them all.
    void Schedule()
    {
        if (!refresh_.isActive())
            refresh_.start();
    }
    // Marks the paragraphs in view, within a few milliseconds; what is left runs next time
    // round the event loop.
    void Refresh();
    // Puts the marks on the paragraphs `blocks` (those whose marks are known) of editor
    // `which`; takes every mark away while the check is off.
    void Show(int which, std::vector<Shown> marks, const std::vector<QTextBlock>& blocks);
    [[nodiscard]] bool Knows(const std::string& word1251);
    [[nodiscard]] const LatinMarks* OfLatin(const std::string& latin, Budget& budget);
    [[nodiscard]] const std::vector<Span>* OfCyrillic(const std::string& cyrillic, Budget& budget);
    [[nodiscard]] const std::vector<Suggestion>& SuggestionsFor(const std::string& latinWord);
    // The Latin text under a mark of the Latin editor, selected.
    [[nodiscard]] QTextCursor LatinUnder(const TextMark& mark) const;
    [[nodiscard]] const Shown* ShownAt(const Editor& editor, int position, bool wordsOnly) const;
    [[nodiscard]] int IndexOf(const Editor& editor) const;
    void Replace(QTextCursor word, const std::string& latinWord, const std::string& by);

    Editor& latin_;
    Editor& cyrillic_;
    std::shared_ptr<const Speller> speller_;
    bool active_ = true;
    QTimer refresh_;
    std::array<std::vector<Shown>, 2> shown_; // Latin, Cyrillic
    std::array<std::set<int>, 2> formatted_; // the paragraphs that may hold marks
    std::unordered_map<std::string, bool> known_;
    std::unordered_set<std::string> ignored_;
    std::unordered_map<std::string, std::unique_ptr<const LatinMarks>> latinMarks_;
    std::unordered_map<std::string, std::unique_ptr<const std::vector<Span>>> cyrillicMarks_;
    std::unordered_map<std::string, std::vector<Suggestion>> suggestions_;
};

} // namespace kvelora
