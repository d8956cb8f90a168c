// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class QLockFile;
class QTimer;

namespace kvelora {

class CodePage;
class Editor;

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

/// The same, with the texts as their paragraphs' bytes, shared with the keeper that made
/// them: handing them over copies no text, and they are joined away from the window.
struct RecoverySnapshot {
    QList<QByteArray> latin;
    QList<QByteArray> cyrillic;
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
    /// What the look for an earlier run's copy found.
    struct Found {
        /// The newest copy that could be read, at least its two texts.
        std::optional<Left> left;
        /// The copies that could not be read whole, kept under these names for the user to
        /// take what is left in them; they are never offered again.
        QStringList setAside;
    };
    /// The newest copy that a program no longer running left, if any. A copy damaged past its
    /// texts gives them back with the flags of an unsaved text; every damaged copy is set
    /// aside, not removed. The locks of runs that wrote no copy are cleared away on the way.
    [[nodiscard]] Found TakeLeft();
    /// Renames a copy so that no run offers it again; the new name, or `file` itself when it
    /// cannot be renamed.
    [[nodiscard]] static QString SetAside(const QString& file);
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

/// Keeps the recovery copy of the two editors' texts as the user works: a while after the
/// changes pause, at once when the texts were saved or loaded, never when nothing is unsaved.
/// It follows the editors' changes itself, so the window only tells it of what the editors
/// do not show (a save, a load, a change of mode).
///
/// Typing never copies a whole text: the keeper holds the bytes of every paragraph and
/// takes in only the paragraphs each change touched; the copy written is made of those.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    /// The flags and names of the document as they are now, the texts left empty.
    using State = std::function<RecoveryState()>;

    /// Keeps the copies in `folder`; its timer is the child "recoveryPause".
    RecoveryKeeper(QString folder, Editor& latin, Editor& cyrillic, State state, QObject* parent);
    ~RecoveryKeeper() override;

    [[nodiscard]] RecoveryCopy& copy() { return copy_; }

    /// Something the copy holds besides the texts changed: a copy once the work pauses, but
    /// not later than a while after the first change since the last copy.
    void Schedule();
    /// The texts were saved, loaded or restored: the copy now, or none when nothing is unsaved.
    void KeepNow();
    /// Everything is saved or given up: no copy, now or later.
    void Drop();
    /// Looks for a copy that a run which did not end through its window left, away from the
    /// window, and asks the user whether to restore it. A copy whose Latin text is over the
    /// Latin editor's limit is not loaded: it is set aside and the user told where it is, as
    /// of damaged copies.
    void OfferLeft();

Q_SIGNALS:
    /// The user wants the texts of an earlier run back.
    void Restore(const RecoveryState& state);
    /// The look for an earlier run's copy is over, whether one was offered or not.
    void LeftChecked();

private:
    // The bytes of an editor's paragraphs as of its last change; empty and not `whole` until
    // a copy needs them, and again after an edit of the whole text.
    struct Paragraphs {
        QList<QByteArray> bytes;
        const CodePage* page = nullptr;
        bool whole = false;
    };
    void Follow(const Editor& editor, Paragraphs& paragraphs);
    static QList<QByteArray> Taken(const Editor& editor, Paragraphs& paragraphs);
    void Asked(RecoveryCopy::Found found);

    RecoveryCopy copy_;
    Editor& latin_;
    Editor& cyrillic_;
    State state_;
    Paragraphs latinParagraphs_;
    Paragraphs cyrillicParagraphs_;
    QTimer* const pause_;
    QElapsedTimer waiting_;
    bool offered_ = false; // an earlier run's copy is looked for once
};

} // namespace kvelora
