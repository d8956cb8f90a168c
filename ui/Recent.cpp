// SPDX-License-Identifier: MIT
#include "Recent.h"

#include "Dialogs.h"
#include "UserFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace kvelora {
namespace {

const QString kKey = QStringLiteral("nedavne/soubory");
// Eight names of files are a few kilobytes.
constexpr qint64 kMostStateBytes = 1 << 20;

QString StateFileName()
{
    return StateFolder() + QStringLiteral("/kvelora.ini");
}

QSettings StateFile()
{
    return QSettings(StateFileName(), QSettings::IniFormat);
}

// Whether the state file may be read and written: missing, or a regular file of a sane size.
bool Usable()
{
    const QFileInfo file(StateFileName());
    return !file.exists() || (file.isFile() && file.size() <= kMostStateBytes);
}

} // namespace

QString StateFolder()
{
    // Qt 6.4 knows no state folder of its own; the program keeps all its files about the
    // user (these, the recovery copies, the user's words) in its one folder, which the
    // command-line tool finds the same way.
    return QFile::decodeName(QByteArray::fromStdString(UserFolder()));
}

QStringList RecentFiles::List()
{
    if (!Usable())
        return {};
    const QStringList files = StateFile().value(kKey).toStringList();
    return files.mid(0, kMost);
}

void RecentFiles::Add(const QString& fileName)
{
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    QStringList files = List();
    files.removeAll(absolute);
    files.prepend(absolute);
    Store(files.mid(0, kMost));
}

void RecentFiles::Remove(const QString& fileName)
{
    QStringList files = List();
    files.removeAll(QFileInfo(fileName).absoluteFilePath());
    Store(files);
}

void RecentFiles::Store(const QStringList& files)
{
    if (!Usable())
        return;
    QDir().mkpath(StateFolder());
    QSettings settings = StateFile();
    settings.setValue(kKey, files);
}

RecentMenu::RecentMenu(QMenu& menu)
    : QObject(&menu)
    , menu_(menu)
{
    Refill();
}

void RecentMenu::Add(const QString& fileName)
{
    RecentFiles::Add(fileName);
    Refill();
}

QString RecentMenu::Caption(int number, const QString& fileName)
{
    QString name = QFileInfo(fileName).fileName();
    name.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(number).arg(name);
}

void RecentMenu::Refill()
{
    menu_.clear();
    const QStringList files = RecentFiles::List();
    int number = 0;
    for (const QString& file : files) {
        // The number first: it is the entry's access key.
        QAction* const entry = menu_.addAction(Caption(++number, file));
        entry->setObjectName(QStringLiteral("Nedavny%1").arg(number));
        entry->setToolTip(file);
        entry->setStatusTip(file);
        connect(entry, &QAction::triggered, this, [this, file] { Take(file); });
    }
    menu_.setEnabled(!files.isEmpty());
}

void RecentMenu::Take(const QString& fileName)
{
    if (QFileInfo::exists(fileName)) {
        Q_EMIT Chosen(fileName);
        return;
    }
    RecentFiles::Remove(fileName);
    Refill();
    WarningBox(QStringLiteral("Soubor %1 už neexistuje. Ze seznamu naposledy otevřených "
                              "souborů byl odebrán.")
                   .arg(fileName),
        WarningButtons::Ok);
}

} // namespace kvelora
