// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

namespace kvelora {

/// Takes the drops of files on the widgets it watches and says which files came (Dropped),
/// after the drop has ended, so that what follows may ask modal questions. Any other drop
/// (text) is left to the widget under it.
class FileDrop : public QObject {
    Q_OBJECT
public:
    explicit FileDrop(QObject* parent);
    /// Takes the file drops of `widget` from now on; it accepts drops for that.
    void Watch(QWidget& widget);

    /// The local files of a drop, with an empty name added when the drop carries anything
    /// else besides them; empty for a drop that holds no local file.
    [[nodiscard]] static QStringList FilesOf(const QMimeData* data);

Q_SIGNALS:
    void Dropped(const QStringList& fileNames);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kvelora
