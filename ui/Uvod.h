// SPDX-License-Identifier: MIT
#pragma once

#include "DictionaryLoader.h"

#include <QWidget>

#include <memory>

class QLabel;
class QTimer;

namespace kvelora {

/// The splash window: the picture with the program's name on a teal panel, shown for about
/// 1.2 seconds before it hands over to the main window.
///
/// It is also the application's main form for the whole run, hidden or not: closing it, or
/// a quit request to the application as a whole, ends the event loop at once, without the
/// main window's questions about unsaved texts. Closing any other window never ends the
/// program; the main window ends it itself.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The elements, owned by the window.
    QLabel* const Image1;
    QLabel* const Label1;
    QLabel* const Label2;
    QTimer* const Timer1;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void Timer1Timer();

    int SplashTicks = 0;
};

/// The splash window and main form of the run.
extern TForm1* Form1;

class TForm2;
class TForm3;
class TForm4;

/// The four windows of a run, created in their fixed order: the splash first and shown at
/// once (which makes it the main form), then the main window, the picker and the help window,
/// hidden. They live as long as this object, and the globals Form1 to Form4 name them
/// meanwhile, never longer. `dictionary`: the main window's spelling dictionary.
class ProgramWindows {
public:
    explicit ProgramWindows(Dictionary dictionary);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
};

} // namespace kvelora
