// SPDX-License-Identifier: MIT
#pragma once

#include "IoFailure.h"

#include <QString>
#include <QStringList>

#include <memory>

class QFileDialog;
class QMenu;
class QMenuBar;
class QWidget;

namespace kvelora {

enum class WarningButtons { Ok, YesNo };

/// The modal Warning box: title "Warning", the warning icon, a Czech message and either OK
/// or Yes/No (Enter is Yes, Esc is No). True only when the user chose Yes; closing the box
/// any other way counts as No.
bool WarningBox(const QString& message, WarningButtons buttons);

enum class Answer { Yes, No, Cancel };

/// The Warning box with Yes and No for a question whose No lets something go (a text not
/// saved): Y or Enter is Yes, N is No, and Esc or closing the box answers neither, so the
/// command that asked can stop with nothing changed.
[[nodiscard]] Answer WarningQuestion(const QString& message);

/// The English text of an input/output failure, with its full stop ("Disk full.").
[[nodiscard]] QString IoErrorText(const IoFailure& failure);

/// The modal error box of an input/output failure, titled with the program's name.
void IoErrorBox(const QString& text);

/// Turns a filter of "description|pattern" pairs into Qt's name filters. A description
/// without a pattern lists every file. Patterns match in any letter case, as they do on the
/// systems these filters were written for.
[[nodiscard]] QStringList NameFiltersFrom(const QString& filter);

/// Whether a modal dialog of the program is open. A command that still reaches the window
/// (through the accessibility bus, say) is to be ignored then: the window is the dialog's.
[[nodiscard]] bool ModalDialogOpen();

/// A standard file dialog that remembers the name chosen in it last and opens with it.
class FileDialog {
public:
    enum class Kind { Open, Save };
    explicit FileDialog(Kind kind);
    ~FileDialog();
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    /// "description|pattern|…", see NameFiltersFrom.
    QString Filter;
    /// The full name last chosen; the dialog opens with it.
    QString FileName;

    /// Shows the dialog modally; true when the user confirmed a name, now in FileName. While
    /// a modal dialog of the program is open it shows nothing and gives false: a command that
    /// reached the window past that dialog is ignored.
    bool Execute();
    /// The dialog while it is shown (tests answer it through this).
    [[nodiscard]] QFileDialog* widget() const { return dialog_.get(); }

private:
    Kind kind_;
    std::unique_ptr<QFileDialog> dialog_;
};

/// Gives every entry of a menu level an access key: going down the entries in order, each
/// takes the first ASCII letter or digit of its caption that no earlier entry has taken.
/// Captions are written without "&"; this adds it. Runs over the submenus too.
void AssignAccessKeys(QMenuBar& bar);
void AssignAccessKeys(QMenu& menu);

} // namespace kvelora
