// SPDX-License-Identifier: MIT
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

    std::unique_ptr<ProgramWindows> windows;
    try {
        windows = std::make_unique<ProgramWindows>();
    } catch (const std::exception& error) {
        QMessageBox::critical(
            nullptr, QApplication::applicationName(), QString::fromLocal8Bit(error.what()));
        return 1;
    }
    return QApplication::exec();
}
