// SPDX-License-Identifier: MIT
// The window and the command-line tool find the user's files in the same place and read the
// user's words the same way, whatever the XDG folders say: the window's lookups (the recent
// files, the recovery copies, the word list) against what kvelora-prevod does with the list.
#include "CodePageText.h"
#include "Recent.h"
#include "Recovery.h"
#include "TestDictionary.h"
#include "UserWords.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kvelora;
using namespace kvelora::test;

class TestUserFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dictionary_.isValid());
        QVERIFY(WriteDictionary(
            dictionary_, QByteArrayLiteral("SET UTF-8\n"), QByteArray("3\nбольше\nя\nи\n")));
        qputenv("KVELORA_DICTIONARY",
            QFile::encodeName(dictionary_.filePath(QString::fromUtf8(kTestDictionaryName))));
    }

    void windowAndTool_sameFolderAndWords_data()
    {
        QTest::addColumn<QByteArray>("dataHome"); // "-": unset; "." at the start: relative
        QTest::addColumn<QString>("under"); // the user's folder's parent, under the home folder

        QTest::newRow("XDG_DATA_HOME") << QByteArray("data") << QStringLiteral("data");
        QTest::newRow("unset") << QByteArray("-") << QStringLiteral(".local/share");
        // Ignored by both, as the XDG rules say: the folder is the same from anywhere.
        QTest::newRow("relative") << QByteArray("./data") << QStringLiteral(".local/share");
    }
    void windowAndTool_sameFolderAndWords()
    {
        QFETCH(QByteArray, dataHome);
        QFETCH(QString, under);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        if (dataHome == "-")
            qunsetenv("XDG_DATA_HOME");
        else if (dataHome.startsWith('.'))
            qputenv("XDG_DATA_HOME", dataHome);
        else
            qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QString::fromUtf8(dataHome))));
        const QString folder = home.filePath(under + QStringLiteral("/Kvelora"));

        // The window's three lookups.
        QCOMPARE(StateFolder(), folder);
        QCOMPARE(RecoveryCopy::DefaultFolder(), folder + QStringLiteral("/obnova"));
        QCOMPARE(UserWords::FilePath(), folder + QStringLiteral("/slovnik.txt"));

        // A word the window adds, and lines another editor left: a mark, a no-break space,
        // a vertical tab, CR LF.
        QVERIFY(!UserWords::Add(C("толко")));
        QFile list(UserWords::FilePath());
        QVERIFY(list.open(QIODevice::Append));
        list.write(
            "\xef\xbb\xbf\xd0\x94\xd0\xb5\xd0\xbd\xc2\xa0\r\n\v\xd0\xb4\xd0\xb5\xd0\xbd\v\n");
        list.close();
        QStringList read;
        for (const std::string& w : UserWords::Load())
            read << Show(CodePageId::Windows1251, w);
        QCOMPARE(read, Split("толко Ден ден"));

        // The tool, started elsewhere, leaves the same words unmarked.
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        QProcess tool;
        tool.setWorkingDirectory(elsewhere.path());
        tool.start(QStringLiteral(KVELORA_PREVOD),
            { QStringLiteral("--kontrola"), QStringLiteral("--utf8") });
        QVERIFY(tool.waitForStarted());
        tool.write("tolko Den den bolse");
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.readAllStandardError(), QByteArray());
        const QByteArray out = tool.readAllStandardOutput();
        QVERIFY2(out.startsWith("-:1:15: pravopis: bolse → болсе"), out.constData());
        QCOMPARE(out.count('\n'), qsizetype(1));
        QVERIFY(!QDir(elsewhere.path()).exists(QStringLiteral("data")));
    }

private:
    QTemporaryDir dictionary_;
};

QTEST_GUILESS_MAIN(TestUserFolder)
#include "tst_userfolder.moc"
