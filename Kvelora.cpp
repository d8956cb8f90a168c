// SPDX-License-Identifier: MIT
#include "DictionaryLoader.h"
#include "Uvod.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <memory>

int main(int argc, char* argv[])
{
    using namespace kvelora;
    int status = 0;
    // The spelling's threads outlive the application, so that its end (the clipboard handed
    // on to the desktop) never waits for them.
    Dictionary dictionary;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Kvelora"));
        QGuiApplication::setDesktopFileName(QStringLiteral("cz.kvelora.Kvelora"));

        dictionary = DictionaryLoader::Installed();
        std::unique_ptr<ProgramWindows> windows;
        try {
            windows = std::make_unique<ProgramWindows>(dictionary);
        } catch (const std::exception& error) {
            QMessageBox::critical(
                nullptr, QApplication::applicationName(), QString::fromLocal8Bit(error.what()));
            return 1;
        }
        status = QApplication::exec();
    }
    return EndRun(*dictionary, status);
}
