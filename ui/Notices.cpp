// SPDX-License-Identifier: MIT
#include "Notices.h"

#include "Dialogs.h"
#include "Files.h"
#include "LatinOpen.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QToolTip>

namespace kvelora {

QString MainWindowTitle(const QString& latinFile)
{
    const QString program = QStringLiteral("Převodník krátkých textů z latinky do azbuky");
    // The file first, as the window list shows only the start of a title.
    if (latinFile.isEmpty())
        return program + QStringLiteral("[*]");
    return QStringLiteral("%1[*] – %2")
        .arg(QFileInfo(latinFile).fileName().replace(
                 QStringLiteral("[*]"), QStringLiteral("[*][*]")),
            program);
}

void ShowOpenMessages(const std::vector<OpenMessage>& messages)
{
    for (const OpenMessage& message : messages) {
        if (message.box == OpenMessage::Box::IoError)
            IoErrorBox(message.text);
        else
            WarningBox(message.text, WarningButtons::Ok);
    }
}

void NoteUnwritable(QPlainTextEdit& editor, int count)
{
    // At the caret, where the user looks, and gone with the next move: typing goes on.
    const QPoint at = editor.viewport()->mapToGlobal(editor.cursorRect().bottomLeft());
    QToolTip::showText(at, UnwritableNote(count), &editor);
}

void TellTooLong()
{
    WarningBox(QStringLiteral("Text nejde vložit: v latince lze upravit nejvýš %1 MB. Větší "
                              "text převede příkaz kvelora-prevod.")
                   .arg(kMaxEditableBytes >> 20),
        WarningButtons::Ok);
}

} // namespace kvelora
