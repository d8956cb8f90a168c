// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <vector>

class QPlainTextEdit;

namespace kvelora {

/// The size of the text of editors that grow and shrink together, by steps of two pixels
/// from 15: by the commands, and by Ctrl and the wheel over any of them.
class Zoom : public QObject {
    Q_OBJECT
public:
    Zoom(std::vector<QPlainTextEdit*> editors, QObject* parent);

    /// Pixel size of the text now; 15 unzoomed.
    [[nodiscard]] int textPixels() const { return 15 + 2 * step_; }
    void By(int steps) { Set(step_ + steps); }
    /// Sets the step, within what stays readable.
    void Set(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPlainTextEdit*> editors_;
    int step_ = 0;
};

} // namespace kvelora
