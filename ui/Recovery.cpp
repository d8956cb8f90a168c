// SPDX-License-Identifier: MIT
#include "Recovery.h"

#include "CodePage.h"
#include "Dialogs.h"
#include "Editor.h"
#include "UserFolder.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QTextBlock>
#include <QTimer>
#include <QUuid>

#include <algorithm>

namespace kvelora {
namespace {

constexpr quint32 kMagic = 0x4b564f42; // "KVOB"
constexpr quint16 kVersion = 1;
const QString kCopySuffix = QStringLiteral(".obnova");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kAsideSuffix = QStringLiteral(".odlozena");

QByteArray Raw(const std::string& bytes)
{
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The recovery copy is written this long after the last change, and not later than the
// longest wait after the first change since the last copy, however fast the typing goes on.
constexpr int kRecoveryPauseMs = 2000;
constexpr qint64 kRecoveryLongestWaitMs = 10000;

std::string Joined(const QList<QByteArray>& paragraphs)
{
    std::size_t size = 0;
    for (const QByteArray& paragraph : paragraphs)
        size += static_cast<std::size_t>(paragraph.size()) + 1;
    std::string text;
    text.reserve(size);
    for (const QByteArray& paragraph : paragraphs) {
        if (&paragraph != &paragraphs.front())
            text += '\n';
        text.append(paragraph.constData(), static_cast<std::size_t>(paragraph.size()));
    }
    return text;
}

QByteArray Encoded(const QString& paragraph, const CodePage& page)
{
    const std::string bytes = page.Encode(paragraph);
    return { bytes.data(), static_cast<qsizetype>(bytes.size()) };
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

struct ReadState {
    RecoveryState state;
    bool whole = false; // false: only the texts could be read
};

std::optional<ReadState> ReadCopy(const QString& fileName)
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
    in >> latin >> cyrillic;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    ReadState read;
    RecoveryState& state = read.state;
    in >> state.latinUnsaved >> state.cyrillicUnsaved >> state.continuousConversion
        >> state.latinFileName >> state.lastSaveName >> state.saveDialogName
        >> state.openDialogName;
    read.whole = in.status() == QDataStream::Ok && in.atEnd();
    if (!read.whole) {
        // Nothing after the texts can be trusted: they come back as unsaved, under no name,
        // so that no save goes over a file unasked.
        state = RecoveryState {};
        state.latinUnsaved = true;
        state.cyrillicUnsaved = true;
    }
    state.latin = latin.toStdString();
    state.cyrillic = cyrillic.toStdString();
    return read;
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
        state.latin = Joined(snapshot.latin);
        state.cyrillic = Joined(snapshot.cyrillic);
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

QString RecoveryCopy::SetAside(const QString& file)
{
    const QFileInfo info(file);
    QString aside = info.dir().filePath(info.completeBaseName() + kAsideSuffix);
    for (int i = 2; QFileInfo::exists(aside); ++i)
        aside = info.dir().filePath(
            info.completeBaseName() + u'-' + QString::number(i) + kAsideSuffix);
    return QFile::rename(file, aside) ? aside : file;
}

RecoveryCopy::Found RecoveryCopy::TakeLeft()
{
    Found found;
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
        std::optional<ReadState> read = ReadCopy(copy.absoluteFilePath());
        if (!read || !read->whole)
            found.setAside.append(SetAside(copy.absoluteFilePath()));
        if (!read)
            continue;
        // A copy set aside stays where the user was told it is.
        found.left = Left { std::move(read->state),
            read->whole ? copy.absoluteFilePath() : QString(), std::move(lock) };
        return found;
    }
    // A run that was killed before it wrote a copy leaves only its lock.
    const QFileInfoList locks = dir.entryInfoList({ u'*' + kLockSuffix }, QDir::Files);
    for (const QFileInfo& lock : locks)
        if (!QFileInfo::exists(dir.filePath(lock.completeBaseName() + kCopySuffix)))
            TryLock(lock.absoluteFilePath()); // taken and let go: removed
    return found;
}

void RecoveryCopy::Forget(Left left)
{
    worker_.start([file = std::move(left.file), lock = std::move(left.lock)] {
        if (!file.isEmpty())
            QFile::remove(file);
        lock->unlock();
    });
}

} // namespace kvelora

namespace kvelora {

RecoveryKeeper::RecoveryKeeper(
    QString folder, Editor& latin, Editor& cyrillic, State state, QObject* parent)
    : QObject(parent)
    , copy_(std::move(folder))
    , latin_(latin)
    , cyrillic_(cyrillic)
    , state_(std::move(state))
    , pause_(new QTimer(this))
{
    pause_->setObjectName(QStringLiteral("recoveryPause"));
    pause_->setSingleShot(true);
    pause_->setInterval(kRecoveryPauseMs);
    connect(pause_, &QTimer::timeout, this, &RecoveryKeeper::KeepNow);
    connect(&latin_, &Editor::KeyDown, this, &RecoveryKeeper::Schedule);
    connect(&latin_, &Editor::Changed, this, [this] {
        Follow(latin_, latinParagraphs_);
        Schedule();
    });
    connect(&cyrillic_, &Editor::Changed, this, [this] {
        Follow(cyrillic_, cyrillicParagraphs_);
        Schedule();
    });
}

RecoveryKeeper::~RecoveryKeeper() = default;

void RecoveryKeeper::Follow(const Editor& editor, Paragraphs& paragraphs)
{
    if (!paragraphs.whole)
        return;
    const Editor::ParagraphEdit& edit = editor.lastEdit();
    const auto held = static_cast<int>(paragraphs.bytes.size());
    // A new text is taken whole when a copy needs it, not on its way in.
    if (edit.first < 0 || edit.removed < 0 || edit.added < 0 || edit.first + edit.removed > held
        || (edit.first == 0 && edit.removed == held)
        || held - edit.removed + edit.added != editor.ParagraphCount()
        || paragraphs.page != &editor.codePage()) {
        paragraphs = {};
        return;
    }
    const int kept = std::min(edit.removed, edit.added);
    if (edit.removed > kept)
        paragraphs.bytes.remove(edit.first + kept, edit.removed - kept);
    else if (edit.added > kept)
        paragraphs.bytes.insert(edit.first + kept, edit.added - kept, QByteArray());
    for (int i = 0; i < edit.added; ++i)
        paragraphs.bytes[edit.first + i]
            = Encoded(editor.ParagraphText(edit.first + i), *paragraphs.page);
}

QList<QByteArray> RecoveryKeeper::Taken(const Editor& editor, Paragraphs& paragraphs)
{
    if (!paragraphs.whole || paragraphs.page != &editor.codePage()) {
        paragraphs.page = &editor.codePage();
        paragraphs.bytes.clear();
        paragraphs.bytes.reserve(editor.ParagraphCount());
        // Block by block, a paragraph's pieces joined: asking for each paragraph by its number
        // would look for it from the start.
        QString paragraph;
        for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
            paragraph += block.text();
            if (!Continues(block.next())) {
                paragraphs.bytes.append(Encoded(paragraph, *paragraphs.page));
                paragraph.clear();
            }
        }
        paragraphs.whole = true;
    }
    return paragraphs.bytes; // shared, not copied
}

void RecoveryKeeper::Schedule()
{
    if (!pause_->isActive())
        waiting_.start();
    else if (waiting_.elapsed() >= kRecoveryLongestWaitMs)
        return; // the copy is due, typing or not
    pause_->start();
}

void RecoveryKeeper::KeepNow()
{
    pause_->stop();
    RecoverySnapshot snapshot;
    snapshot.state = state_();
    if (!snapshot.state.latinUnsaved && !snapshot.state.cyrillicUnsaved) {
        copy_.Remove();
        return;
    }
    // Only shared paragraphs are handed over; the text is joined and written away from the
    // window, so the typing goes on meanwhile.
    snapshot.latin = Taken(latin_, latinParagraphs_);
    snapshot.cyrillic = Taken(cyrillic_, cyrillicParagraphs_);
    copy_.Write(std::move(snapshot));
}

void RecoveryKeeper::Drop()
{
    pause_->stop();
    copy_.Remove();
}

void RecoveryKeeper::OfferLeft()
{
    // Read once the window's first show is through, so that it is on the screen meanwhile.
    if (offered_)
        return;
    offered_ = true;
    QTimer::singleShot(0, this, [this] { Asked(copy_.TakeLeft()); });
}

void RecoveryKeeper::Asked(RecoveryCopy::Found found)
{
    std::optional<RecoveryCopy::Left>& left = found.left;
    if (!found.setAside.isEmpty())
        WarningBox(QStringLiteral("Kopii neuloženého textu z minula se nepodařilo přečíst celou. "
                                  "Je uschována v souboru\n%1")
                       .arg(found.setAside.join(u'\n')),
            WarningButtons::Ok);
    if (left && static_cast<qint64>(left->state.latin.size()) > latin_.limit()) {
        // Loaded, it would take the editor past what it can hold and save.
        const QString aside = left->file.isEmpty() ? found.setAside.constLast()
                                                   : RecoveryCopy::SetAside(left->file);
        WarningBox(QStringLiteral("Neuložený text z minula je příliš velký, aby se dal v okně "
                                  "upravovat, a nebyl načten. Je uschován v souboru\n%1")
                       .arg(aside),
            WarningButtons::Ok);
        left->file.clear();
        copy_.Forget(std::move(*left));
        left.reset();
    }
    if (left) {
        if (WarningBox(
                QStringLiteral("Minule nebyl text uložen. Obnovit?"), WarningButtons::YesNo)) {
            Q_EMIT Restore(left->state);
            KeepNow(); // the texts are this run's to keep now
        }
        copy_.Forget(std::move(*left));
    }
    Q_EMIT LeftChecked();
}

} // namespace kvelora
