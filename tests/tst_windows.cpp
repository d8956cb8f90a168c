// SPDX-License-Identifier: MIT
// The splash, the character picker and the help window, with the main window beside them as
// the program creates it.
#include "Editor.h"
#include "Hlavni.h"
#include "Napoveda.h"
#include "Seznam.h"
#include "SideWindow.h"
#include "Uvod.h"
#include "helpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <memory>

using namespace kvelora;

namespace {

// One tick of the splash timer, delivered as the timer's own event, without waiting 100 ms.
void Tick()
{
    // QTimer emits its timeout only for an event that carries its own id, so the id is read from
    // the timer itself. sendEvent() delivers at once: whatever the tick does is done when Tick()
    // returns.
    QTimer* const timer = Form1->findChild<QTimer*>(QStringLiteral("Timer1"));
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

// Twelve ticks are what the splash needs before it gives way, as splash_handsOverOnTwelfthTick()
// proves. The wait afterwards matters because the tests look at the focus widget and send keys,
// and both depend on the main window being active. False means that the window never became
// active.
[[nodiscard]] bool HandOver()
{
    for (int i = 0; i < 12; ++i)
        Tick();
    return QTest::qWaitForWindowActive(Form2);
}

// Found by object name, so the result is null if the name or the parent changes. The pointer
// belongs to the current Form3 and must not be kept from one test to the next.
QTableWidget* Grid()
{
    return Form3->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
}

// The menu command, as the user gives it; true once the picker is active with the focus in
// its grid.
[[nodiscard]] bool ShowPicker()
{
    Form2->Vloitznak1->trigger();
    // The window can become active with its focus elsewhere, so both are checked before a test
    // starts sending keys.
    return QTest::qWaitForWindowActive(Form3) && QApplication::focusWidget() == Grid();
}

// Row and column are grid indexes, so callers turn a character code into a row by subtracting 128:
// code 170 is row 42.
void DoubleClickCell(int row, int column)
{
    QTableWidget* const grid = Grid();
    // visualItemRect() answers in viewport coordinates, and a row scrolled out of sight would give
    // a point outside the visible grid. The scrolling must therefore come before the rectangle is
    // read.
    grid->scrollToItem(grid->item(row, column));
    const QRect cell = grid->visualItemRect(grid->item(row, column));
    // Through the window, as the window system delivers it: press, release, then the
    // second press that becomes the double-click.
    QTest::mouseDClick(
        Form3->windowHandle(), Qt::LeftButton, {}, grid->viewport()->mapTo(Form3, cell.center()));
}

// Runs the application's own event loop until something ends it; 7 when nothing did
// within a second. The timers go with the loop, so none of them ends a later one.
int RunLoop(const std::function<void()>& during)
{
    // A timer of 0 ms runs the action once the loop is turning. Called before exec(), a quit would
    // have no loop to end and would be lost.
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, &start, during);
    start.start(0);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // The code 7 tells a program that goes on from one that ended: QApplication::quit() makes
    // exec() return 0, while an action that ends nothing leaves the loop to this timer after 1000
    // ms.
    QObject::connect(&giveUp, &QTimer::timeout, &giveUp, [] { QCoreApplication::exit(7); });
    giveUp.start(1000);
    return QApplication::exec();
}

} // namespace

class WindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row, so rows of one table share no window state.
    void init();
    void cleanup();

    void splash_isLaidOut();
    void splash_handsOverOnTwelfthTick();

    void picker_isLaidOut();
    void picker_showsCodesAndCharacters_data();
    void picker_showsCodesAndCharacters();
    void picker_showsEveryRowVisibly();
    void picker_doubleClickInsertsAtEndOfSelection_data();
    void picker_doubleClickInsertsAtEndOfSelection();
    void picker_doubleClickWithConversionOff_leavesCyrillic();
    void picker_otherKeysInsertNothing();
    void picker_showAgain_refillsAndKeepsRowAndScroll();

    void placement_keepsTitleBarOnScreen_data();
    void placement_keepsTitleBarOnScreen();
    void main_cannotBeMaximised();
    void holdsWindow_data();
    void holdsWindow();
    void main_isPlacedOnItsScreen();

    void help_isLaidOutAndPlacedOnce();
    void help_textIsExact_data();
    void help_textIsExact();
    void help_cannotBeChangedButCanBeCopied();

    void esc_hides_data();
    void esc_hides();
    void close_onlyHidesAndProgramGoesOn_data();
    void close_onlyHidesAndProgramGoesOn();
    void end_closingSplashOrQuitRequest_endsWithoutPrompts_data();
    void end_closingSplashOrQuitRequest_endsWithoutPrompts();

private:
    // The program's dictionary, read once for every window of the run as the program does.
    const Dictionary dictionary_ = DictionaryLoader::Installed();
    // Created as the program creates them, in its order, fresh for every test.
    std::unique_ptr<ProgramWindows> windows_;
    // The user's data folder, where the recovery copies go.
    std::unique_ptr<QTemporaryDir> data_;
};

void WindowsTest::init()
{
    // The folder and the variable come before the windows, so that nothing they look up while
    // being created can lead to the real user's data. Replacing data_ also deletes the previous
    // test's folder, whose windows cleanup() has already destroyed.
    data_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", QFile::encodeName(data_->path()));
    windows_ = std::make_unique<ProgramWindows>(dictionary_);
}

void WindowsTest::cleanup()
{
    // Without this reset, init() would build the new set of windows while the old one was still
    // alive, because make_unique finishes before the old pointer is released.
    windows_.reset();
}

// --- Placement -------------------------------------------------------------------------

void WindowsTest::placement_keepsTitleBarOnScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("place");
    // Half of what is left over, rounded down: (1280 - 627) / 2 = 326 and (1024 - 514) / 2 = 255.
    QTest::newRow("fits: in the middle")
        << QRect(0, 0, 1280, 1024) << QSize(627, 514) << QPoint(326, 255);
    // The offset of the free area is added after halving: 30 + (994 - 514) / 2 = 270.
    QTest::newRow("a panel above: in the middle of the rest")
        << QRect(0, 30, 1280, 994) << QSize(627, 514) << QPoint(326, 270);
    // Centring would give (400 - 514) / 2 = -57 and push the title bar off the screen, so the top
    // edge of the free area is the limit. The width still fits and stays centred at 198.
    QTest::newRow("too low: the top edge at the top")
        << QRect(0, 0, 1024, 400) << QSize(627, 514) << QPoint(198, 0);
    QTest::newRow("too low under a panel")
        << QRect(0, 28, 1024, 400) << QSize(627, 514) << QPoint(198, 28);
    // Both directions are limited here. The left edge stops at 1920, where this screen starts, and
    // not at 0, which would be on the neighbouring screen.
    QTest::newRow("too narrow and too low on a second screen")
        << QRect(1920, 0, 500, 400) << QSize(627, 514) << QPoint(1920, 0);
    // The width just fits: (640 - 621) / 2 = 9. The height does not, so y is 0.
    QTest::newRow("1280x800 at scale 2: the title bar on the screen")
        << QRect(0, 0, 640, 400) << QSize(621, 514) << QPoint(9, 0);
}

void WindowsTest::placement_keepsTitleBarOnScreen()
{
    QFETCH(QRect, available);
    QFETCH(QSize, frame);
    QFETCH(QPoint, place);
    QCOMPARE(PlaceOnScreen(available, frame), place);
}

void WindowsTest::main_cannotBeMaximised()
{
    QVERIFY(HandOver());
    QVERIFY(!(Form2->windowFlags() & Qt::WindowMaximizeButtonHint));
    // A window manager that maximises regardless keeps the size the elements were laid out for.
    QCOMPARE(Form2->maximumSize(), Form2->size());
    // and where the screen holds it, it has one size, which no window manager offers to grow
    QVERIFY(HoldsWindow(Form2->screen()->availableGeometry(), Form2->size()));
    QCOMPARE(Form2->minimumSize(), Form2->maximumSize());
}

void WindowsTest::holdsWindow_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("holds");
    QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << true;
    QTest::newRow("800x600") << QRect(0, 0, 800, 600) << true;
    QTest::newRow("1280x800 at scale 2") << QRect(0, 0, 640, 400) << false;
    QTest::newRow("the window's own size, no room for a frame") << QRect(0, 0, 619, 484) << false;
}

void WindowsTest::holdsWindow()
{
    QFETCH(QRect, available);
    QFETCH(bool, holds);
    QCOMPARE(HoldsWindow(available, QSize(619, 484)), holds);
}

// Checks that the window uses PlaceOnScreen() with its real frame; the arithmetic has its own
// table above. The window has to be on screen first, since the frame around it is known only once
// the window system has added it.
void WindowsTest::main_isPlacedOnItsScreen()
{
    QVERIFY(HandOver());
    const QScreen* const screen = Form2->screen();
    QCOMPARE(Form2->frameGeometry().topLeft(),
        PlaceOnScreen(screen->availableGeometry(), Form2->frameGeometry().size()));
}

// --- Splash ----------------------------------------------------------------------------

void WindowsTest::splash_isLaidOut()
{
    QCOMPARE(Form1->size(), QSize(516, 246));
    QVERIFY(Form1->windowFlags() & Qt::FramelessWindowHint);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Two pixels of slack cover the rounding of the two centres, which are whole numbers even when
    // a size is even.
    QVERIFY((Form1->frameGeometry().center() - screen.center()).manhattanLength() <= 2);

    const auto* const image = Form1->findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(image);
    // The label is a little larger than the picture, 505 by 233 against 500 by 230. The pixel
    // checks below rely on this to tell a picture at its own size from one stretched to fill the
    // label.
    QCOMPARE(image->geometry(), QRect(8, 8, 505, 233));
    const QImage picture = image->pixmap().toImage();
    QCOMPARE(picture.size(), QSize(500, 230));

    const auto* const title = Form1->findChild<QLabel*>(QStringLiteral("Label1"));
    const auto* const purpose = Form1->findChild<QLabel*>(QStringLiteral("Label2"));
    QVERIFY(title && purpose);
    QCOMPARE(title->text(), QStringLiteral("Kvelora 1.0"));
    QCOMPARE(title->pos(), QPoint(24, 160));
    // The label is exactly as large as its text needs, so the title is not cut off.
    QCOMPARE(title->size(), title->sizeHint());
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pixelSize(), 19);
    QVERIFY(!purpose->text().isEmpty());
    QVERIFY(purpose->font().bold());
    QVERIFY(purpose->font().pixelSize() < 19);
    QVERIFY(purpose->y() >= title->geometry().bottom());
    QVERIFY(Form1->rect().contains(purpose->geometry()));

    // A teal margin all round, the picture at its own size from 8, 8, white letters over it.
    const QImage shot = Form1->grab().toImage();
    const QColor teal(0, 128, 128);
    // The last two points lie inside the label but past the picture, which ends at x = 507 and y =
    // 237. A stretched picture would cover them.
    for (const QPoint p : { QPoint(3, 3), QPoint(512, 3), QPoint(3, 242), QPoint(512, 242),
             QPoint(508, 120), QPoint(250, 239) })
        QCOMPARE(shot.pixelColor(p), teal);
    // These are picture coordinates, with three of its corners among them; adding 8, 8 gives the
    // place in the window.
    for (const QPoint p : { QPoint(0, 0), QPoint(499, 0), QPoint(250, 60), QPoint(499, 229) })
        QCOMPARE(shot.pixelColor(p + QPoint(8, 8)), picture.pixelColor(p));
    // One pure white pixel is enough, because smoothed letter edges blend with the picture and
    // their exact shape depends on the font. Both loops stop at the first hit.
    bool white = false;
    const QRect letters = title->geometry();
    for (int y = letters.top(); y <= letters.bottom() && !white; ++y)
        for (int x = letters.left(); x <= letters.right() && !white; ++x)
            white = shot.pixelColor(x, y) == Qt::white;
    QVERIFY(white);
    // No background of its own: around the letters the picture shows.
    QCOMPARE(
        shot.pixelColor(letters.topLeft()), picture.pixelColor(letters.topLeft() - QPoint(8, 8)));
}

void WindowsTest::splash_handsOverOnTwelfthTick()
{
    QTimer* const timer = Form1->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 100);
    QVERIFY(timer->isActive());

    // The test runs no event loop of its own between these ticks, so the timer's real timeouts do
    // not add to the count. On failure the message gives the number of the tick that handed over
    // too early.
    for (int tick = 1; tick <= 11; ++tick) {
        Tick();
        QVERIFY2(Form1->isVisible() && !Form2->isVisible(), qPrintable(QString::number(tick)));
    }
    Tick();
    QVERIFY(!Form1->isVisible());
    QVERIFY(Form2->isVisible());
    // A timer left running would go on ticking behind the main window after the hand-over.
    QVERIFY(!timer->isActive());
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(QApplication::focusWidget(), Form2->RichEdit1);
    QVERIFY(!Form3->isVisible());
    QVERIFY(!Form4->isVisible());
}

// --- Picker ----------------------------------------------------------------------------

void WindowsTest::picker_isLaidOut()
{
    QVERIFY(HandOver());
    QVERIFY(ShowPicker());
    QCOMPARE(Form3->pos(), QPoint(342, 144));
    QCOMPARE(Form3->size(), QSize(155, 282));
    // Equal minimum and maximum sizes are what makes the window fixed in size.
    QCOMPARE(Form3->minimumSize(), Form3->maximumSize());
    QVERIFY(Form3->windowTitle().isEmpty());
    QVERIFY(!(Form3->windowFlags()
        & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));

    QTableWidget* const grid = Grid();
    QCOMPARE(grid->geometry(), QRect(0, 0, 153, 281));
    QCOMPARE(grid->columnCount(), 2);
    // One row for each code from 128 to 191, so row 63 is the last. At 24 pixels a row they need
    // 1536 pixels of a grid 281 high, hence the vertical scroll bar.
    QCOMPARE(grid->rowCount(), 64);
    QCOMPARE(grid->columnWidth(1), 64);
    QCOMPARE(grid->rowHeight(63), 24);
    QVERIFY(grid->verticalScrollBar()->isVisible());
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    QCOMPARE(grid->font().pixelSize(), 15);
    QVERIFY(!(grid->item(5, 1)->flags() & Qt::ItemIsEditable));
}

void WindowsTest::picker_showsCodesAndCharacters_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");

    QTest::newRow("128 Ђ") << 128 << U("Ђ");
    QTest::newRow("136 euro") << 136 << U("€");
    // A blank row holds one ordinary space, not an empty text. The no-break space of code 160 is a
    // different character and must come through as itself.
    QTest::newRow("138 blank") << 138 << U(" ");
    QTest::newRow("141 blank") << 141 << U(" ");
    QTest::newRow("159 џ") << 159 << U("џ");
    QTest::newRow("160 no-break space") << 160 << U("\u00A0");
    QTest::newRow("165 Ґ") << 165 << U("Ґ");
    QTest::newRow("167 blank") << 167 << U(" ");
    QTest::newRow("170 Є") << 170 << U("Є");
    QTest::newRow("173 soft hyphen") << 173 << U("\u00AD");
    QTest::newRow("185 numero") << 185 << U("№");
    QTest::newRow("191 ї") << 191 << U("ї");
}

void WindowsTest::picker_showsCodesAndCharacters()
{
    QFETCH(int, code);
    QFETCH(QString, shown);
    const int row = code - 128;
    // The picker has not been shown here, so the cells must already be filled when the windows are
    // created, not just on the first showing.
    QCOMPARE(Grid()->item(row, 0)->text(), QString::number(code));
    QCOMPARE(Grid()->item(row, 1)->text(), shown);
}

void WindowsTest::picker_showsEveryRowVisibly()
{
    // Code 152 has no Windows-1251 character: the row must not look empty like the seven
    // blank rows, nor hold a control character that no font draws.
    QTableWidget* const grid = Grid();
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QString shown = grid->item(row, 1)->text();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.at(0).category() != QChar::Other_Control, qPrintable(QString::number(row)));
    }
    // The cell of code 152 shows something other than what it inserts: the double-click test
    // expects the byte 0x98, shown as the control character U+0098, which the loop above forbids
    // in the grid.
    QVERIFY(!grid->item(152 - 128, 1)->text().at(0).isSpace());
}

void WindowsTest::picker_doubleClickInsertsAtEndOfSelection_data()
{
    // The editor keeps bytes, and one byte has two readings. Code 170 is 0xAA, which is Ş in
    // Windows-1250 in the upper editor and Є in Windows-1251 in the lower one, so each row states
    // the bytes and both readings.
    QTest::addColumn<QByteArray>("latin"); // Windows-1250 bytes before
    QTest::addColumn<int>("anchor"); // the selection, as positions in the editor
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code"); // the row picked
    QTest::addColumn<int>("column"); // the cell double-clicked in that row
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("latinShown");
    QTest::addColumn<QString>("cyrillicShown");

    QTest::newRow("empty editor") << QByteArray() << 0 << 0 << 170 << 1 << QByteArray("\xAA")
                                  << U("Ş") << U("Є");
    QTest::newRow("caret inside, code column") << QByteArray("dom") << 1 << 1 << 170 << 0
                                               << QByteArray("d\xAA"
                                                             "om")
                                               << U("dŞom") << U("дЄом");
    QTest::newRow("blank row gives a space")
        << QByteArray("dom") << 2 << 2 << 138 << 1 << QByteArray("do m") << U("do m") << U("до м");
    QTest::newRow("selection stays, character after it")
        << QByteArray("dom") << 0 << 2 << 175 << 1 << QByteArray("do\xAFm") << U("doŻm")
        << U("доЇм");
    // The anchor is 3 and the caret 1, yet the character goes in at 3: the later of the two
    // positions counts, not the caret.
    QTest::newRow("selection made backwards") << QByteArray("dom") << 3 << 1 << 128 << 1
                                              << QByteArray("dom\x80") << U("dom€") << U("домЂ");
    // A line break is one position in the editor but two bytes, CR LF, in the text. Position 5 is
    // therefore between "ne" and "t", although six bytes come before it.
    QTest::newRow("selection over two lines ends in the second")
        << QByteArray("da\r\nnet") << 1 << 5 << 191 << 1 << QByteArray("da\r\nne\xBFt")
        << U("da\nneżt") << U("да\nнеїт");
    QTest::newRow("code 152, a character in neither code page")
        << QByteArray("a") << 1 << 1 << 152 << 1 << QByteArray("a\x98") << U("a\u0098")
        << U("а\u0098");
}

void WindowsTest::picker_doubleClickInsertsAtEndOfSelection()
{
    QFETCH(QByteArray, latin);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(int, code);
    QFETCH(int, column);
    QFETCH(QByteArray, after);
    QFETCH(QString, latinShown);
    QFETCH(QString, cyrillicShown);

    QVERIFY(HandOver());
    Editor* const editor = Form2->RichEdit1;
    editor->SetText(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())));
    QTextCursor cursor = editor->textCursor();
    // The first call moves anchor and caret together; the second moves the caret alone and so
    // makes the selection. Equal values leave a plain caret.
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);

    QVERIFY(ShowPicker());
    DoubleClickCell(code - 128, column);

    QVERIFY(!Form3->isVisible());
    QCOMPARE(Bytes(editor->Text()), after);
    QCOMPARE(editor->ShownText(), latinShown);
    QCOMPARE(Form2->RichEdit2->ShownText(), cyrillicShown);
    const QTextCursor caret = editor->textCursor();
    QVERIFY(!caret.hasSelection());
    // The caret goes to the end of the line, not to just after the new character. A block's length
    // counts its separator, hence the - 1: "dŞom" has length 5 and the caret is at 4.
    QCOMPARE(caret.position(), caret.block().position() + caret.block().length() - 1);
    // The character goes in at the larger position and adds no line break, so that position still
    // finds the right line after the change.
    QCOMPARE(caret.blockNumber(),
        editor->document()->findBlock(std::max(anchor, position)).blockNumber());
    QVERIFY(Form2->latinUnsaved()); // a picked character is an edit of the text
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(QApplication::focusWidget(), editor);
}

void WindowsTest::picker_doubleClickWithConversionOff_leavesCyrillic()
{
    QVERIFY(HandOver());
    Form2->RichEdit1->SetText("da");
    Form2->Pevdtprbn1->trigger(); // continuous conversion off
    // The picker inserts at the caret, so it is moved behind "da" first.
    Form2->RichEdit1->moveCursor(QTextCursor::End);
    QVERIFY(ShowPicker());
    DoubleClickCell(170 - 128, 1);
    QCOMPARE(Bytes(Form2->RichEdit1->Text()), QByteArray("da\xAA"));
    // The lower text stays as it was made from "da". The command triggered next converts on demand
    // and brings in the picked character, even with continuous conversion off.
    QCOMPARE(Form2->RichEdit2->ShownText(), U("да"));
    Form2->Pevstte1->trigger();
    QCOMPARE(Form2->RichEdit2->ShownText(), U("даЄ"));
}

void WindowsTest::picker_otherKeysInsertNothing()
{
    QVERIFY(HandOver());
    Form2->RichEdit1->SetText("dom");
    QVERIFY(ShowPicker());
    QTableWidget* const grid = Grid();
    grid->setCurrentCell(170 - 128, 1);
    // Enter and Space insert, as a double-click does; the grid's editing key does not.
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_A);
    QVERIFY(Form3->isVisible());
    QCOMPARE(Bytes(Form2->RichEdit1->Text()), QByteArray("dom"));
    // A cell being edited would have a line edit as a child of the grid, so this catches editing
    // that has not yet changed any text.
    QVERIFY(!grid->findChild<QLineEdit*>()); // no cell went into editing
    QTest::keyClick(grid, Qt::Key_Down);
    // The arrow still moves from row 42 to row 43, which shows that the grid does take keys and
    // that the earlier ones were not simply lost.
    QCOMPARE(grid->currentRow(), 170 - 128 + 1);
}

void WindowsTest::picker_showAgain_refillsAndKeepsRowAndScroll()
{
    QVERIFY(HandOver());
    QVERIFY(ShowPicker());
    QTableWidget* const grid = Grid();
    grid->setCurrentCell(50, 1);
    grid->scrollToItem(grid->item(50, 1));
    const int scrolled = grid->verticalScrollBar()->value();
    // Guards the last check of the test: from a scroll value of 0, a picker that jumps back to the
    // top would pass unnoticed.
    QVERIFY(scrolled > 0);
    QTest::keyClick(grid, Qt::Key_Escape);
    QVERIFY(!Form3->isVisible());

    // Two cells are spoiled while the picker is hidden. Showing it must write the texts anew, yet
    // leave the current cell and the scroll position alone.
    grid->item(50, 1)->setText(QStringLiteral("x"));
    grid->item(0, 0)->setText(QStringLiteral("x"));
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QVERIFY(ShowPicker());
    QCOMPARE(grid->item(50, 1)->text(), U("І")); // 178, U+0406
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("128"));
    QCOMPARE(grid->currentRow(), 50);
    QCOMPARE(grid->currentColumn(), 1);
    QCOMPARE(grid->verticalScrollBar()->value(), scrolled);
}

// --- Help ------------------------------------------------------------------------------

void WindowsTest::help_isLaidOutAndPlacedOnce()
{
    QVERIFY(HandOver());
    Form2->Npovda1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    auto* const memo = Form4->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(memo);
    QCOMPARE(QApplication::focusWidget(), memo);
    QCOMPARE(Form4->windowTitle(), U("Nápověda"));
    QCOMPARE(Form4->size(), QSize(435, 193));
    QCOMPARE(Form4->minimumSize(), Form4->maximumSize());
    QVERIFY(Form4->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(Form4->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(memo->geometry(), QRect(8, 8, 417, 177));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->font().pixelSize(), 11);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY((Form4->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
    // The first showing centres the window. Moving it away, hiding it and showing it again proves
    // that later showings leave it where the user put it.
    Form4->move(20, 30);
    QTest::keyClick(memo, Qt::Key_Escape);
    QVERIFY(!Form4->isVisible());
    Form2->Npovda1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    QCOMPARE(Form4->pos(), QPoint(20, 30));
}

void WindowsTest::help_textIsExact_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");

    // The texts are compared character by character, double spaces and spaces at the end of a line
    // included. The separate length catches a space lost from this table itself: the first line is
    // 70 long only with its last space.
    const struct {
        const char* text;
        int length;
    } lines[] = {
        { "Tento program vám převede fonetický zápis ruštiny v latince na text v ", 70 },
        { "azbuce. Je určen pouze pro krátké texty v rozsahu několika stran.", 65 },
        { "", 0 },
        { "Do horního okénka pište fonetický ruský text. Ve spodním okénku se vám ", 71 },
        { "současně objevuje text v azbuce. Oproti fonetickému zápisu je zde několik ", 74 },
        { "výjimek:", 8 },
        { "", 0 },
        { "1) Chcete-li vložit měkký znak, zapište hvězdičku ", 50 },
        { "       (* - je to na numerické klávesnici vpravo). ", 51 },
        { "2) Tvrdý znak lze vložit zapsáním znaku  paragrafu ", 51 },
        { "       (§ - hned vedle klávesy Enter)", 37 },
        { "3) Měkké \"e\" zapíšete jeko \"e\". Tvrdé \"e\" jako \"é\".", 51 },
        { "4) tzv. přehlasované \"e\" zapíšete jako \"ě\".", 43 },
        { "5) Potřebujete-li nějaký jiný znak, nejprve v českém textu ", 59 },
        { "    klepněte jedenkrát na místo, kam chcete ", 44 },
        { "    znak vložit, a potom klepněte na položku \"Vložit znak\".", 59 },
        { "    Z nabízeného seznamu dvakrát klepněte na znak, který", 56 },
        { "    potřebujete.", 16 },
        { "", 0 },
        { "Pokud jste s výsledným textem spokojeni, klepněte na menu \"Uložit \".", 68 },
        { "Zadejte název souboru, ve kterém chcete mít váš text (text bude v ", 66 },
        { "univerzálním formátu HTML).", 27 },
        { "Po té  spusťte program, ve kterém chcete text používat  (Microsoft Word, atd.)", 78 },
        { "a vložte váš soubor.", 20 },
        { "Chcete-li poslat text poštou, spusťte Microsoft Outlook, vyplňte adresu,", 72 },
        { "klepněte na okénko, kde bude váš text, klepněte na menu \"Vložit\",", 65 },
        { "dále na \"Text ze souboru\", nastavte typ souboru na HTML a udejte název ", 71 },
        { "vašeho souboru.", 15 },
        { "", 0 },
        { "", 0 },
        { "", 0 },
        { "Uvítám vaše připomínky a podněty.", 33 },
    };
    int number = 0;
    for (const auto& line : lines) {
        ++number;
        QTest::addRow("line %d", number) << number << U(line.text) << line.length;
    }
}

void WindowsTest::help_textIsExact()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(int, length);
    const QStringList lines = Form4->Memo1->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 32); // and so no line break after the last
    // Lines are numbered from 1 for the row names, while the list starts at 0.
    QCOMPARE(lines.at(line - 1), text);
    // Counts characters, not bytes: "výjimek:" is 8 here but 9 bytes in UTF-8.
    QCOMPARE(text.size(), length);
}

void WindowsTest::help_cannotBeChangedButCanBeCopied()
{
    QVERIFY(HandOver());
    Form2->Npovda1->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    QPlainTextEdit* const memo = Form4->Memo1;
    const QString text = memo->toPlainText();
    // Serves twice: it gives Ctrl+V something to paste, and it makes sure that the last check
    // cannot pass on text left in the clipboard earlier.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    QTest::keyClicks(memo, QStringLiteral("abc"));
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), text);

    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

// --- Hiding and ending -----------------------------------------------------------------

void WindowsTest::esc_hides_data()
{
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("onWindow"); // the key goes to the window itself, not its control
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    for (const bool help : { false, true }) {
        const char* const name = help ? "help" : "picker";
        QTest::addRow("%s, control", name) << help << false << Qt::KeyboardModifiers();
        QTest::addRow("%s, control, Shift", name)
            << help << false << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::addRow("%s, window", name) << help << true << Qt::KeyboardModifiers();
        QTest::addRow("%s, window, Shift+Ctrl+Alt", name)
            << help << true
            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    }
}

void WindowsTest::esc_hides()
{
    QFETCH(bool, help);
    QFETCH(bool, onWindow);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    QVERIFY(HandOver());
    // The cast gives both branches of the choice the common type QWidget*.
    QWidget* const window = help ? static_cast<QWidget*>(Form4) : Form3;
    (help ? Form2->Npovda1 : Form2->Vloitznak1)->trigger();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Once the window is active, the focus widget is the control inside it. Sending the key to the
    // window instead covers the case where no control handles it first.
    QWidget* const target = onWindow ? window : QApplication::focusWidget();
    QVERIFY(target);
    // A letter with the same modifiers must leave the window open, so that it is Escape that hides
    // it and not just any key.
    QTest::keyClick(target, Qt::Key_A, modifiers);
    QVERIFY(window->isVisible());
    QTest::keyClick(target, Qt::Key_Escape, modifiers);
    QVERIFY(!window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(QApplication::focusWidget(), Form2->RichEdit1);
}

void WindowsTest::close_onlyHidesAndProgramGoesOn_data()
{
    QTest::addColumn<bool>("help");
    QTest::newRow("picker") << false;
    QTest::newRow("help") << true;
}

void WindowsTest::close_onlyHidesAndProgramGoesOn()
{
    QFETCH(bool, help);
    QVERIFY(HandOver());
    QWidget* const window = help ? static_cast<QWidget*>(Form4) : Form3;
    (help ? Form2->Npovda1 : Form2->Vloitznak1)->trigger();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The only window on screen: closing it must still leave the program running.
    Form2->hide();
    Answers watch {}; // nothing to answer
    // By default Qt ends the program when its last visible window closes. With the splash gone and
    // the main window hidden, this window is the last one.
    const int code = RunLoop([window] { window->close(); });
    // 7 comes from the give-up timer in RunLoop(), so the loop was still running a second after
    // the close; an ordinary quit would give 0.
    QCOMPARE(code, 7);
    QCOMPARE(watch.unexpected, 0);
    QVERIFY(!window->isVisible());
    (help ? Form2->Npovda1 : Form2->Vloitznak1)->trigger();
    // The window can be shown again, so closing it has not destroyed it.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void WindowsTest::end_closingSplashOrQuitRequest_endsWithoutPrompts_data()
{
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<bool>("quitRequest"); // else the splash itself is closed

    QTest::newRow("splash closed while shown") << false << false;
    // Here the main window is still on screen, so the end cannot come from the last window
    // closing; closing the hidden splash must itself end the program.
    QTest::newRow("splash closed when hidden") << true << false;
    QTest::newRow("quit request during the splash") << false << true;
    QTest::newRow("quit request with unsaved texts") << true << true;
}

void WindowsTest::end_closingSplashOrQuitRequest_endsWithoutPrompts()
{
    QFETCH(bool, handedOver);
    QFETCH(bool, quitRequest);

    if (handedOver) {
        QVERIFY(HandOver());
        // Typing, not SetText(), makes this a user's edit. Continuous conversion carries it to the
        // lower editor, so both texts count as unsaved and there would be something to ask about.
        QTest::keyClicks(Form2->RichEdit1, QStringLiteral("da"));
        QVERIFY(Form2->latinUnsaved());
        QVERIFY(Form2->cyrillicUnsaved());
    }
    Answers watch {}; // nothing to answer
    const int code = RunLoop([quitRequest] {
        if (quitRequest)
            QApplication::quit();
        else
            Form1->close();
    });
    // 0 means that the program ended by itself; 7 would mean that RunLoop() had to give up, for
    // instance because a question was holding things up.
    QCOMPARE(code, 0);
    QCOMPARE(watch.unexpected, 0);
}

// These tests create widgets, which need a QApplication to exist first, so this main is used and
// not the one without a GUI.
QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
