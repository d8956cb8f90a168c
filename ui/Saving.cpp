// SPDX-License-Identifier: MIT
#include "Saving.h"

#include "CodePage.h"
#include "Dialogs.h"
#include "Editor.h"
#include "Export.h"
#include "Files.h"
#include "Formats.h"
#include "Lines.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace kvelora {

namespace {

// The clipboard carries HTML as Unicode; its paragraphs come from the file format's own
// writer, so that a paste and an opened file show the same text.
QString ClipboardHtml(std::string_view cyrillic)
{
    std::string paragraphs;
    for (const std::string_view line : LinesOf(cyrillic))
        AppendHtmlParagraph(line, paragraphs);
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n")
        + CodePage::Windows1251().Decode(paragraphs) + QStringLiteral("</body></html>\n");
}

} // namespace

std::optional<QString> AskSaveName(FileDialog& dialog, const QString& filter)
{
    dialog.Filter = filter;
    if (!dialog.Execute())
        return std::nullopt;
    // The dialog never saw the extension appended after it closed: the name it let through
    // may be that of a file already there.
    const QString name = SaveNameFor(dialog.FileName, dialog.Filter);
    const QFileInfo file(name);
    if ((file.exists() || file.isSymLink())
        && !WarningBox(QStringLiteral("Soubor %1 už existuje. Chcete ho nahradit?").arg(name),
            WarningButtons::YesNo))
        return std::nullopt;
    return name;
}

bool WriteSavedFile(const QString& fileName, const std::string& content)
{
    const std::optional<IoFailure> failure = WriteWholeFile(fileName, content);
    if (!failure)
        return true;
    if (failure->step == IoFailure::Step::Open)
        WarningBox(QStringLiteral("Soubor nejde uložit"), WarningButtons::Ok);
    else
        IoErrorBox(IoErrorText(*failure));
    return false;
}

void ProposeCyrillicName(FileDialog& dialog, const QString& latinFile)
{
    // A name of its own beside the Latin file: "dopis.txt" beside "dopis.TXT" would be the
    // same file on a disk that ignores letter case.
    if (latinFile.isEmpty())
        return;
    const QFileInfo latin(latinFile);
    dialog.FileName = latin.dir().filePath(latin.completeBaseName() + QStringLiteral("-azbuka"));
}

bool WriteCyrillic(const QString& fileName, const Editor& cyrillic, CyrillicBytes bytes)
{
    const std::string content = bytes(cyrillic.ShownText());
    if (content.empty() && !cyrillic.IsEmpty()) {
        WarningBox(QStringLiteral("Soubor nejde uložit"), WarningButtons::Ok);
        return false;
    }
    return WriteSavedFile(fileName, content);
}

bool PrintCyrillic(QWidget& parent, const Editor& cyrillic)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, &parent);
    dialog.setWindowTitle(QStringLiteral("Tisk"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PrintText(cyrillic.ShownText(), printer);
    return true;
}

void CopyCyrillic(Editor& cyrillic)
{
    cyrillic.selectAll();
    auto mime = std::make_unique<QMimeData>();
    mime->setText(cyrillic.ShownText());
    mime->setHtml(ClipboardHtml(cyrillic.Text()));
    QApplication::clipboard()->setMimeData(mime.release()); // the clipboard takes it
}

} // namespace kvelora
