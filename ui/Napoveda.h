// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace kvelora {

/// The help window: a fixed Czech text about the transcription and about using the result.
/// Read-only, but the text can be selected and copied; Esc or a close hides the window.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    // The one element, owned by the window.
    QPlainTextEdit* const Memo1;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormKeyDown(int key);
    void Memo1KeyDown(int key);

    bool placed_ = false; // centred once; afterwards it stays where the user leaves it
};

/// The one help window of the run.
extern TForm4* Form4;

} // namespace kvelora
