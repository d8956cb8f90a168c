// SPDX-License-Identifier: MIT
#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <cerrno>
#include <set>

namespace kvelora {

bool WarningBox(const QString& message, WarningButtons buttons)
{
    // No parent: the box is centred on the screen, not on a window.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), message);
    if (buttons == WarningButtons::YesNo) {
        QPushButton* const yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        QPushButton* const no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
    QPushButton* const ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return false;
}

Answer WarningQuestion(const QString& message)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), message);
    QPushButton* const yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* const no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    // The box shows Yes and No only; Esc and the frame's close button reach this one. Without
    // it the box would take the No button for Esc.
    QPushButton* const cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    cancel->hide();
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    return box.clickedButton() == no ? Answer::No : Answer::Cancel;
}

QString IoErrorText(const IoFailure& failure)
{
    QString text;
    switch (failure.error) {
    case ENOENT: text = QStringLiteral("File not found"); break;
    case ENAMETOOLONG:
    case EINVAL: text = QStringLiteral("Invalid filename"); break;
    case EMFILE:
    case ENFILE: text = QStringLiteral("Too many open files"); break;
    case EACCES:
    case EPERM:
    case EROFS: text = QStringLiteral("File access denied"); break;
    case ENOSPC:
    case EDQUOT: text = QStringLiteral("Disk full"); break;
    default: text = QStringLiteral("I/O error %1").arg(failure.error);
    }
    return text + u'.';
}

void IoErrorBox(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kvelora"), text, QMessageBox::Ok);
    // The box is as wide as its message; beside a short one such as "Disk full." the frame
    // would shorten its own title to "…". A spacer under the message keeps room for the
    // title and the frame's buttons.
    if (auto* const grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 160;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
}

QStringList NameFiltersFrom(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString pattern = i + 1 < parts.size() ? parts[i + 1] : QString();
        if (pattern.isEmpty())
            pattern = QStringLiteral("*");
        // A letter matches either case: "*.TXT" lists dopis.txt and DOPIS.Txt alike.
        QString anyCase;
        for (const QChar c : pattern) {
            if (c.isLetter() && c.toLower() != c.toUpper())
                anyCase += u'[' + QString(c.toUpper()) + QString(c.toLower()) + u']';
            else
                anyCase += c == u';' ? u' ' : c;
        }
        // The dialog shows only the description (HideNameFilterDetails), as the user wrote it.
        filters << description + QStringLiteral(" (") + anyCase + u')';
    }
    return filters;
}

FileDialog::FileDialog(Kind kind)
    : kind_(kind)
{
}

FileDialog::~FileDialog() = default;

bool ModalDialogOpen()
{
    return QApplication::activeModalWidget() != nullptr;
}

bool FileDialog::Execute()
{
    // A second run while the first is open would free the dialog the first one still shows.
    if (ModalDialogOpen())
        return false;
    dialog_ = std::make_unique<QFileDialog>(QApplication::activeWindow());
    QFileDialog& d = *dialog_;
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setOption(QFileDialog::HideNameFilterDetails);
    d.setOption(QFileDialog::DontConfirmOverwrite);
    d.setAcceptMode(kind_ == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Neither dialog checks that the file exists: a missing one is reported by the command.
    d.setFileMode(QFileDialog::AnyFile);
    d.setNameFilters(NameFiltersFrom(Filter));
    if (!FileName.isEmpty())
        d.selectFile(FileName);
    const bool confirmed = d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty();
    if (confirmed)
        FileName = d.selectedFiles().constFirst();
    dialog_.reset();
    return confirmed;
}

namespace {

template<typename Level> void AssignLevel(Level& level)
{
    std::set<QChar> taken;
    const auto actions = level.actions();
    for (QAction* const action : actions) {
        QString caption = action->text();
        caption.remove(u'&');
        QString text;
        bool assigned = false;
        for (const QChar c : caption) {
            const bool candidate = c.unicode() < 128 && c.isLetterOrNumber();
            if (!assigned && candidate && taken.insert(c.toUpper()).second) {
                text += u'&';
                assigned = true;
            }
            text += c;
        }
        action->setText(text);
        if (QMenu* const sub = action->menu())
            AssignLevel(*sub);
    }
}

} // namespace

void AssignAccessKeys(QMenuBar& bar)
{
    AssignLevel(bar);
}

void AssignAccessKeys(QMenu& menu)
{
    AssignLevel(menu);
}

} // namespace kvelora
