// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <string>

class QTableWidget;

namespace kvelora {

/// The character picker: the Windows-1251 codes 128 to 191 with their characters. A
/// double-click puts the current row's byte into the Latin editor of the main window, at
/// the end of the selection, and hides the picker; Esc hides it too.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // The one element, owned by the window.
    QTableWidget* const StringGrid1;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormActivate();
    void FormKeyDown(int key);
    void StringGrid1DblClick();
    void StringGrid1KeyDown(int key);
    void FillGrid();
    void SetGridRow(unsigned char code, int row, bool blank);

    std::string PickedChar; // at most one byte
};

/// The one picker of the run.
extern TForm3* Form3;

} // namespace kvelora
