// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvelora {

class Editor;

/// Finding, and in the Latin text replacing, a piece of text: a dialog that stays open beside
/// the main window. It works on one editor at a time, the one it was opened for.
class Hledani : public QDialog {
    Q_OBJECT
public:
    explicit Hledani(QWidget* parent = nullptr);

    // The elements, owned by the dialog.
    QLineEdit* const Hledat;
    QLineEdit* const NahraditCim;
    QCheckBox* const Velikost;
    QCheckBox* const Dokola;
    QPushButton* const NajitDalsi;
    QPushButton* const Nahradit;
    QPushButton* const NahraditVse;
    QLabel* const Zprava;

    /// Shows the dialog (again) for `editor`; `replacing` offers the replacement too, which
    /// only an editable editor takes.
    void Open(Editor* editor, bool replacing);
    /// Selects the next occurrence after the selection (from the start again when "Dokola"
    /// is checked); false when there is none, which the dialog says.
    bool FindNext();
    /// Replaces the selected occurrence and finds the next one.
    void ReplaceOne();
    /// Replaces every occurrence as one edit, which one undo takes back; the count. A text
    /// the replacements would take over the editor's limit stays as it is.
    int ReplaceAll();
    /// The editor searched last (the Latin one before the dialog was opened).
    [[nodiscard]] Editor* target() const { return editor_; }
    void SetTarget(Editor* editor) { editor_ = editor; }

Q_SIGNALS:
    /// An occurrence is selected in `editor`.
    void Found(Editor* editor);
    /// The text of the editor was changed by a replacement: an edit of the user's.
    void Replaced();

private:
    [[nodiscard]] bool SelectionMatches() const;
    /// Whether a replacement that grows the text by `growth` bytes of its file is refused as
    /// over the editor's limit, which the user is told.
    bool Refused(qint64 growth);
    void Tell(const QString& message);
    /// Moves the dialog off the text found and off the carets of the window's editors.
    void StandAside();

    QPointer<Editor> editor_;
    std::array<QString, 2> sought_; // the last text sought in the Latin text, in the Cyrillic
};

} // namespace kvelora
