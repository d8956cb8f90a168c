// SPDX-License-Identifier: MIT
#include "SideWindow.h"

#include <QFont>
#include <QGuiApplication>
#include <QHideEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

// The icons live in this static library's resources; a window made before the splash (in a
// test) needs them registered too.
static void InitIconResource()
{
    Q_INIT_RESOURCE(kvelora);
}

namespace kvelora {

QFont SerifFont(int pixels, bool bold)
{
    QFont font;
    font.setFamilies({ QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif") });
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QIcon ProgramIcon()
{
    InitIconResource();
    QIcon icon;
    for (const int size : { 16, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/kvelora-%1.png").arg(size), QSize(size, size));
    return icon;
}

void CentreOnScreen(QWidget& window)
{
    const QScreen* const screen
        = window.isVisible() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.move(PlaceOnScreen(screen->availableGeometry(), window.frameGeometry().size()));
}

void PlaceByFrameOnce(QWidget& window)
{
    const char* const placed = "placedByFrame";
    if (!window.isVisible() || window.property(placed).toBool()
        || window.frameGeometry() == window.geometry())
        return;
    window.setProperty(placed, true);
    CentreOnScreen(window);
}

bool HoldsWindow(const QRect& available, const QSize& size)
{
    // More than any frame takes: a title bar and borders, at twice the usual size.
    constexpr int kFrameRoom = 80;
    return available.width() >= size.width() + kFrameRoom
        && available.height() >= size.height() + kFrameRoom;
}

void KeepSize(QWidget& window)
{
    window.setMaximumSize(window.size());
    if (const QScreen* const screen = window.screen();
        screen && HoldsWindow(screen->availableGeometry(), window.size()))
        window.setMinimumSize(window.size());
}

QPoint PlaceOnScreen(const QRect& available, const QSize& frame)
{
    QRect placed({}, frame);
    placed.moveCenter(available.center());
    return { std::max(placed.left(), available.left()), std::max(placed.top(), available.top()) };
}

SideWindow::SideWindow(QWidget* parent)
    : QWidget(parent)
{
    setWindowIcon(ProgramIcon());
}

void SideWindow::ShowBeside(QWidget* from)
{
    returnTo_ = from;
    show();
    raise();
    activateWindow();
    setFocus();
}

void SideWindow::WatchKeysOf(QWidget* control)
{
    control_ = control;
    control->installEventFilter(this);
}

bool SideWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Show && centreOnShow_) {
        centreOnShow_ = false;
        CentreOnScreen(*this);
    }
    return QWidget::event(event);
}

bool SideWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SideWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SideWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Qt Widgets has already let go of the activation here; the window system has not yet.
    // Which window is active next is its choice, and without a window manager none is, so the
    // keys typed next would reach no editor. The user came from the window that showed this
    // one: it takes the activation back (and with it the focus goes to its editor).
    if (!event->spontaneous() && returnTo_ && returnTo_->isVisible()
        && QGuiApplication::focusWindow() == windowHandle())
        returnTo_->activateWindow();
}

} // namespace kvelora
