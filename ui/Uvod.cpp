// SPDX-License-Identifier: MIT
#include "Uvod.h"

#include "Hlavni.h"
#include "Napoveda.h"
#include "Seznam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

// The picture lives in this static library; naming its resource here keeps the linker from
// dropping it.
static void InitSplashResource()
{
    Q_INIT_RESOURCE(kvelora);
}

namespace kvelora {

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , Image1(new QLabel(this))
    , Label1(new QLabel(QStringLiteral("Kvelora 1.0"), this))
    , Label2(new QLabel(QStringLiteral("Převodník krátkých textů z latinky do azbuky"), this))
    , Timer1(new QTimer(this))
{
    InitSplashResource();
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(516, 246);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    setPalette(teal);
    setAutoFillBackground(true);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 505, 233);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap(QStringLiteral(":/splash.jpg")));

    // The labels are created after the picture, so they are drawn over it; without a
    // background of their own the picture shows around their letters.
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setPalette(white);
    Label1->setFont(SerifFont(19, true));
    Label1->move(24, 160);
    Label1->adjustSize();
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setPalette(white);
    Label2->setFont(SerifFont(13, true));
    Label2->move(24, Label1->geometry().bottom() + 4);
    Label2->adjustSize();

    CentreOnScreen(*this);

    // The main form decides when the program ends, not the last window that closes: the
    // picker and the help window only hide, and the main window ends the program itself.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    SplashTicks = 0;
}

void TForm1::Timer1Timer()
{
    if (SplashTicks <= 10) {
        ++SplashTicks;
        return;
    }
    hide();
    Timer1->stop(); // the splash is never shown again
    if (Form2) {
        Form2->show();
        Form2->raise();
        Form2->activateWindow();
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A quit request for the whole application would close every window, and the main
    // window would answer it with its questions about unsaved texts. It goes to the main
    // form instead, as a close of its own.
    if (watched == qApp && event->type() == QEvent::Quit) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
    Timer1->stop();
    QCoreApplication::exit(0);
}

ProgramWindows::ProgramWindows(Dictionary dictionary)
{
    // Should a later window fail, the destructor does not run: forget the earlier ones here.
    try {
        form1_ = std::make_unique<TForm1>();
        Form1 = form1_.get();
        form1_->show();
        form2_ = std::make_unique<TForm2>(nullptr, std::move(dictionary));
        Form2 = form2_.get();
        form3_ = std::make_unique<TForm3>();
        Form3 = form3_.get();
        form4_ = std::make_unique<TForm4>();
        Form4 = form4_.get();
        // The main window and the two beside it know each other only through these.
        TForm2* const main = form2_.get();
        TForm3* const picker = form3_.get();
        TForm4* const help = form4_.get();
        QObject::connect(picker, &TForm3::Picked, main, &TForm2::InsertPicked);
        QObject::connect(
            main, &TForm2::PickerWanted, picker, [main, picker] { picker->ShowBeside(main); });
        QObject::connect(main, &TForm2::HelpWanted, help, [main, help] { help->ShowBeside(main); });
    } catch (...) {
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
        Form4 = nullptr;
        throw;
    }
}

ProgramWindows::~ProgramWindows()
{
    // The later windows reach the earlier ones through the globals: they go first.
    form4_.reset();
    form3_.reset();
    form2_.reset();
    form1_.reset();
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
}

} // namespace kvelora
