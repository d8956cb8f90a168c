// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;

namespace kvelora {

/// The folder of the user's state for this program, the one the recovery copies and the
/// user's words live in too: UserFolder(), $XDG_DATA_HOME/Kvelora, by default
/// ~/.local/share/Kvelora.
[[nodiscard]] QString StateFolder();

/// The files opened last, newest first, as kept in the user's state between runs. Reading
/// never fails: a missing or broken list is an empty one, and so is one whose file is no
/// regular file (a FIFO would hold the window up) or too large; such a file is left alone.
class RecentFiles {
public:
    static constexpr int kMost = 8;

    [[nodiscard]] static QStringList List();
    /// Puts `fileName` (made absolute) first, dropping it from further down and the oldest
    /// beyond kMost.
    static void Add(const QString& fileName);
    static void Remove(const QString& fileName);

private:
    static void Store(const QStringList& files);
};

/// The menu of the files opened last: it fills itself from RecentFiles and says which file
/// the user chose (Chosen). A file that has vanished since is dropped from the list, with a
/// word to the user, and never chosen.
class RecentMenu : public QObject {
    Q_OBJECT
public:
    /// Fills `menu`, which it belongs to.
    explicit RecentMenu(QMenu& menu);

    /// Puts `fileName` first in the list and the menu.
    void Add(const QString& fileName);
    /// The entries again, from the list as it is kept.
    void Refill();

    /// The caption of entry `number` for `fileName`: the number is the access key, and an
    /// "&" of the name stays a character.
    [[nodiscard]] static QString Caption(int number, const QString& fileName);

Q_SIGNALS:
    void Chosen(const QString& fileName);

private:
    void Take(const QString& fileName);

    QMenu& menu_;
};

} // namespace kvelora
