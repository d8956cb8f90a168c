// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

class QFont;
class QIcon;

namespace kvelora {

/// The serif face of the windows' texts; where it is missing, its metric twin keeps every line
/// where it was laid out.
[[nodiscard]] QFont SerifFont(int pixels, bool bold = false);

/// The program's icon, in every size the desktop asks for, for every window's frame.
[[nodiscard]] QIcon ProgramIcon();

/// Where a window of `frame` size goes on a screen whose free area is `available`: in the
/// middle, but never with its top or left edge off the area, so that a window larger than
/// the screen still shows its title bar and menus; it then hangs over the right or bottom.
[[nodiscard]] QPoint PlaceOnScreen(const QRect& available, const QSize& frame);

/// Whether a screen whose free area is `available` holds a window of `size` with a frame
/// around it, whatever the frame's size.
[[nodiscard]] bool HoldsWindow(const QRect& available, const QSize& size);

/// Keeps a window at its present size: it never grows, and where its screen holds it whole
/// it never shrinks either, as some window managers offer to maximise any window they may
/// resize. On a smaller screen it may shrink, for its content to scroll.
void KeepSize(QWidget& window);

/// Puts a window in the middle of the screen it is on (the primary one before it is shown),
/// as PlaceOnScreen says.
void CentreOnScreen(QWidget& window);

/// Places a shown window again by its frame, the first time the window system tells the
/// frame (a move of the window with a frame around it): before that, the frame's title bar
/// was not counted and could end above the screen. Afterwards the window stays where the user
/// puts it.
void PlaceByFrameOnce(QWidget& window);

/// A window that stays open beside the main window and is only ever hidden, never closed:
/// Esc on it or on its one control hides it, and as it hides, the window that showed it takes
/// the activation back.
class SideWindow : public QWidget {
    Q_OBJECT
public:
    explicit SideWindow(QWidget* parent = nullptr);

    /// Shows the window (again) in front, with the focus; `from` gets the activation back when
    /// it hides.
    void ShowBeside(QWidget* from);

protected:
    /// Centres the window on the screen the first time it shows; afterwards it stays where
    /// the user leaves it.
    void CentreOnFirstShow() { centreOnShow_ = true; }
    bool event(QEvent* event) override;
    /// Lets Esc on `control` hide the window; every other key stays the control's.
    void WatchKeysOf(QWidget* control);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<QWidget> control_;
    QPointer<QWidget> returnTo_;
    bool centreOnShow_ = false;
};

} // namespace kvelora
