// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QTextCursor>

#include <string>

namespace kvelora {

class Editor;
class MarksModel;

/// Corrects the Latin words a Czech writer spells from habit (tolko for только) as the user
/// ends them, and the whole text on request, with the first habit rewrite the dictionary
/// knows. A correction is an undo step of its own: undone, it leaves the word as typed, and
/// that word is left alone until it is edited. Without a dictionary it does nothing.
class AutoCorrect : public QObject {
    Q_OBJECT
public:
    AutoCorrect(Editor& latin, MarksModel& model, QObject* parent);

    /// Corrects the words the user ends from now on, or not.
    void SetOn(bool on) { on_ = on; }
    [[nodiscard]] bool on() const { return on_; }

    /// Corrects every word of the Latin text, as one undo step; how many words changed.
    int CorrectAll();

    /// What the last correction said at the caret, in Czech: „tolko“ → „tol*ko“.
    [[nodiscard]] const QString& note() const { return note_; }

Q_SIGNALS:
    /// The Latin text holds a correction: an edit of the user's.
    void Corrected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The word that ends at the caret, selected, when a key is about to end it.
    [[nodiscard]] QTextCursor WordBeforeCaret() const;
    // `length` characters from `start`, selected.
    [[nodiscard]] QTextCursor Selecting(const QTextCursor& start, std::size_t length) const;
    void CorrectTyped(const QTextCursor& start, const std::string& latinWord);
    void Tell(const QString& note);
    void WatchUndo();

    Editor& latin_;
    MarksModel& model_;
    bool on_ = true;
    QString note_;
    // The last correction while it may still be undone: where its word stands, what it
    // was, the undo steps with it done, and the caret.
    struct Applied {
        int begin = -1;
        std::string original;
        int steps = 0;
        int beyond = 0; // from the corrected word's end to the caret
    } applied_;
    // A correction the user took back: the word that starts there, while it reads the same,
    // stays as typed.
    QTextCursor declined_;
    std::string declinedWord_;
};

} // namespace kvelora
