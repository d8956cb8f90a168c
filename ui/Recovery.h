// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QLockFile;

namespace kvelora {

class CodePage;

/// What the main window needs to be again as it was: both texts as bytes, the flags, the names.
struct RecoveryState {
    std::string latin;
    std::string cyrillic;
    bool latinUnsaved = false;
    bool cyrillicUnsaved = false;
    bool continuousConversion = true;
    QString latinFileName;
    QString lastSaveName;
    QString saveDialogName;
    QString openDialogName;
};

/// The same, taken from the editors in the time of a copy of their characters; the bytes are
/// made from them away from the window. Line breaks are paragraph separators.
struct RecoverySnapshot {
    QString latin;
    const CodePage* latinPage = nullptr;
    QString cyrillic;
    const CodePage* cyrillicPage = nullptr;
    RecoveryState state; // the texts left empty
};

/// The recovery copy of this run's unsaved texts, kept in a folder of the user's, and the
/// copies that earlier runs left behind when they ended without leaving through the window.
///
/// Every run keeps a copy of its own, held by a lock file for as long as the run lives, so a
/// copy of a running program is never offered to another; the copy of a program that is no
/// longer running is. Writes happen one after another on a thread of their own, from a copy
/// of the texts, into a file that is replaced whole; a write asked for later makes one not
/// yet started needless. Nothing here ever tells the user of a failure: without a copy the
/// program works as before.
class RecoveryCopy {
public:
    /// `folder`: where the copies are kept; made when missing.
    explicit RecoveryCopy(QString folder);
    /// Waits for the writing under way: a copy is whole or not there.
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    /// The folder of the user's for the copies: "obnova" in the user's folder (UserFolder:
    /// $XDG_DATA_HOME/Kvelora, by default ~/.local/share/Kvelora).
    [[nodiscard]] static QString DefaultFolder();

    /// Writes the copy of this run anew from `snapshot`.
    void Write(RecoverySnapshot snapshot);
    /// Removes the copy of this run, after every write asked for before.
    void Remove();
    /// Waits until every write and removal asked for is done.
    void Flush();
    /// The file of this run's copy.
    [[nodiscard]] const QString& fileName() const { return file_; }

    /// A copy left by a program no longer running, held for this run until it is forgotten.
    struct Left {
        RecoveryState state;
        QString file;
        std::shared_ptr<QLockFile> lock;
    };
    /// The newest copy that a program no longer running left, if any. Damaged copies and the
    /// locks of runs that wrote no copy are cleared away on the way.
    [[nodiscard]] std::optional<Left> TakeLeft();
    /// Removes a copy taken by TakeLeft, after this run's own writes asked for before: a copy
    /// of its texts is on the disk before theirs goes.
    void Forget(Left left);

private:
    QString folder_;
    QString file_;
    std::unique_ptr<QLockFile> lock_;
    // The latest write or removal asked for; a write that is no longer the latest is skipped.
    std::shared_ptr<std::atomic<std::uint64_t>> latest_;
    QThreadPool worker_;
};

} // namespace kvelora
