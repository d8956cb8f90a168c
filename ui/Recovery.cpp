// SPDX-License-Identifier: MIT
#include "Recovery.h"

#include "CodePage.h"
#include "UserFolder.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>

namespace kvelora {
namespace {

constexpr quint32 kMagic = 0x4b564f42; // "KVOB"
constexpr quint16 kVersion = 1;
const QString kCopySuffix = QStringLiteral(".obnova");
const QString kLockSuffix = QStringLiteral(".lock");

QByteArray Raw(const std::string& bytes)
{
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Encoded(QString text, const CodePage& page)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    return page.Encode(text);
}

bool WriteCopy(const QString& fileName, const RecoveryState& state)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion << Raw(state.latin) << Raw(state.cyrillic) << state.latinUnsaved
        << state.cyrillicUnsaved << state.continuousConversion << state.latinFileName
        << state.lastSaveName << state.saveDialogName << state.openDialogName;
    if (out.status() != QDataStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<RecoveryState> ReadCopy(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (magic != kMagic || version != kVersion)
        return std::nullopt;
    QByteArray latin;
    QByteArray cyrillic;
    RecoveryState state;
    in >> latin >> cyrillic >> state.latinUnsaved >> state.cyrillicUnsaved
        >> state.continuousConversion >> state.latinFileName >> state.lastSaveName
        >> state.saveDialogName >> state.openDialogName;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    state.latin = latin.toStdString();
    state.cyrillic = cyrillic.toStdString();
    return state;
}

// A lock of another run that is taken only when that run is gone; one held by a live program
// never goes stale, however old it is.
std::shared_ptr<QLockFile> TryLock(const QString& fileName)
{
    auto lock = std::make_shared<QLockFile>(fileName);
    lock->setStaleLockTime(0);
    return lock->tryLock(0) ? lock : nullptr;
}

} // namespace

RecoveryCopy::RecoveryCopy(QString folder)
    : folder_(std::move(folder))
    , latest_(std::make_shared<std::atomic<std::uint64_t>>(0))
{
    QDir().mkpath(folder_);
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    file_ = QDir(folder_).filePath(id + kCopySuffix);
    lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(id + kLockSuffix));
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
    worker_.setMaxThreadCount(1);
}

RecoveryCopy::~RecoveryCopy()
{
    worker_.waitForDone();
}

QString RecoveryCopy::DefaultFolder()
{
    return QDir(QFile::decodeName(QByteArray::fromStdString(UserFolder())))
        .filePath(QStringLiteral("obnova"));
}

void RecoveryCopy::Write(RecoverySnapshot snapshot)
{
    const std::uint64_t mine = ++*latest_;
    worker_.start([latest = latest_, mine, file = file_, snapshot = std::move(snapshot)]() mutable {
        if (*latest != mine)
            return;
        RecoveryState state = std::move(snapshot.state);
        state.latin = Encoded(std::move(snapshot.latin), *snapshot.latinPage);
        state.cyrillic = Encoded(std::move(snapshot.cyrillic), *snapshot.cyrillicPage);
        WriteCopy(file, state);
    });
}

void RecoveryCopy::Remove()
{
    ++*latest_;
    worker_.start([file = file_] { QFile::remove(file); });
}

void RecoveryCopy::Flush()
{
    worker_.waitForDone();
}

std::optional<RecoveryCopy::Left> RecoveryCopy::TakeLeft()
{
    const QDir dir(folder_);
    const QFileInfoList copies
        = dir.entryInfoList({ u'*' + kCopySuffix }, QDir::Files, QDir::Time); // newest first
    for (const QFileInfo& copy : copies) {
        if (copy.absoluteFilePath() == QFileInfo(file_).absoluteFilePath())
            continue;
        const QString lockName = dir.filePath(copy.completeBaseName() + kLockSuffix);
        std::shared_ptr<QLockFile> lock = TryLock(lockName);
        if (!lock)
            continue; // its program is running
        std::optional<RecoveryState> state = ReadCopy(copy.absoluteFilePath());
        if (!state) {
            QFile::remove(copy.absoluteFilePath());
            continue;
        }
        return Left { std::move(*state), copy.absoluteFilePath(), std::move(lock) };
    }
    // A run that was killed before it wrote a copy leaves only its lock.
    const QFileInfoList locks = dir.entryInfoList({ u'*' + kLockSuffix }, QDir::Files);
    for (const QFileInfo& lock : locks)
        if (!QFileInfo::exists(dir.filePath(lock.completeBaseName() + kCopySuffix)))
            TryLock(lock.absoluteFilePath()); // taken and let go: removed
    return std::nullopt;
}

void RecoveryCopy::Forget(Left left)
{
    worker_.start([file = std::move(left.file), lock = std::move(left.lock)] {
        QFile::remove(file);
        lock->unlock();
    });
}

} // namespace kvelora
