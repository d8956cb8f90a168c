// SPDX-License-Identifier: MIT
#include "Editor.h"
#include "Hlavni.h"
#include "Napoveda.h"
#include "Seznam.h"
#include "Uvod.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <memory>

int main(int argc, char* argv[])
{
    using namespace kvelora;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kvelora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.kvelora.Kvelora"));
    KeepLargeBuffers();

    // The windows live for the whole run and go before the application object does; the
    // globals never outlive them.
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
    struct ForgetWindows {
        ~ForgetWindows()
        {
            Form1 = nullptr;
            Form2 = nullptr;
            Form3 = nullptr;
            Form4 = nullptr;
        }
    } forget;

    try {
        // The splash comes first and alone: it is the main form, shown before the others
        // exist; the others stay hidden until the program shows them.
        form1 = std::make_unique<TForm1>();
        Form1 = form1.get();
        form1->show();
        form2 = std::make_unique<TForm2>();
        Form2 = form2.get();
        form3 = std::make_unique<TForm3>();
        Form3 = form3.get();
        form4 = std::make_unique<TForm4>();
        Form4 = form4.get();
    } catch (const std::exception& error) {
        QMessageBox::critical(
            nullptr, QApplication::applicationName(), QString::fromLocal8Bit(error.what()));
        return 1;
    }
    return QApplication::exec();
}
