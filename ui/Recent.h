// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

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

} // namespace kvelora
