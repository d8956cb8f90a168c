// SPDX-License-Identifier: MIT
#include "Hlavni.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kvelora"));
    kvelora::TForm2 form2;
    kvelora::Form2 = &form2;
    form2.show();
    return QApplication::exec();
}
