// SPDX-License-Identifier: MIT
#pragma once

#include "SideWindow.h"

#include <string>

class QTableWidget;

namespace kvelora {

/// The character picker: the Windows-1251 codes 128 to 191 with their characters. A
/// double-click reports the current row's byte (Picked) and hides the picker; Esc hides it too.
class TForm3 : public SideWindow {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // The one element, owned by the window.
    QTableWidget* const StringGrid1;

Q_SIGNALS:
    /// The character the user chose, as its byte (a blank for a code the picker leaves out).
    void Picked(const std::string& character);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void StringGrid1DblClick();
    void FillGrid();
    void SetGridRow(unsigned char code, int row, bool blank);

    std::string PickedChar; // at most one byte
};

/// The one picker of the run.
extern TForm3* Form3;

} // namespace kvelora
