// SPDX-License-Identifier: MIT
// The main window driven as a user drives it: keys, menu commands, answered dialogs, files.
#include "CodePage.h"
#include "Convert.h"
#include "Editor.h"
#include "Files.h"
#include "Hlavni.h"
#include "Hledani.h"
#include "LatinOpen.h"
#include "Recent.h"
#include "Recovery.h"
#include "helpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

#include <csignal>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kvelora;

// How a test spoils the bytes of a file.
Q_DECLARE_METATYPE(std::function<void(QByteArray&)>)

namespace {

// Drags `data` over the point `at` of `under`, the widget under the mouse, and drops it
// there, as Qt delivers a drag: to the nearest widget from `under` up that takes drops, the
// enter event first, then the drop. True when the drop was taken.
bool Drop(QWidget* under, QPoint at, const QMimeData& data)
{
    // The point is mapped before the pointer moves up, since mapToParent needs the widget that
    // `at` still belongs to. When the loop ends, `at` is therefore in the coordinates of the
    // widget that gets the events. A parentless chain without a taker ends in null and the drop
    // counts as refused.
    QWidget* target = under;
    while (target && !target->acceptDrops()) {
        at = target->mapToParent(at);
        target = target->parentWidget();
    }
    if (!target)
        return false;
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    // A widget that leaves the enter event unaccepted is never sent the drop, just as in a real
    // drag. Sending it anyway would let a test pass for a place where the user can drop nothing.
    if (!enter.isAccepted())
        return false;
    // The drop offers only the action the target settled on while handling the enter event, not
    // the copy and move offered there.
    QDropEvent drop(QPointF(at), enter.dropAction(), &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

bool Drop(QWidget* under, const QMimeData& data)
{
    // The middle of the widget will do where the place has no influence, as with dropped files.
    // Tests that drop text pass a point themselves, because the point decides where the text goes
    // in.
    return Drop(under, under->rect().center(), data);
}

// The caller owns the data and must keep it until the drop is over, as the events hold only a
// pointer to it. A temporary written inside the call, `*Files(...)`, lives to the end of the whole
// expression and so long enough.
std::unique_ptr<QMimeData> Files(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    // File managers give the addresses as text too: the editor alone would paste them.
    data->setText(QUrl::toStringList(urls).join(u'\n'));
    return data;
}

// A file that cannot be opened gives a text that no test writes, so a comparison with it fails
// visibly. An empty array would look the same as an empty file.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failing QVERIFY marks the test as failed but leaves only this helper; the calling test runs
// on. The file is closed when `f` goes out of scope, so its bytes can be read back as soon as the
// call returns.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestHlavni : public QObject {
    Q_OBJECT

private:
    // The program's dictionary, read once for every window of the run as the program does.
    const Dictionary dictionary = DictionaryLoader::Installed();
    // The window under test. The global Form2 points to it while it lives, so a test that destroys
    // or replaces it has to set Form2 as well: to null before the reset, to the new window after
    // it.
    std::unique_ptr<TForm2> form;
    // The folder for the files a test opens and saves. Some tests list it to prove that nothing
    // else was written, so helper files do not belong here.
    std::unique_ptr<QTemporaryDir> tmp;
    // The user's data folder, where the recovery copies go: a fresh one for every test.
    std::unique_ptr<QTemporaryDir> data;

    // Finds a menu command by its object name, not by its caption. The result is null for an
    // unknown name, and the callers use it without a check, so a renamed action has to be renamed
    // in the tests too.
    QAction* Action(const char* name)
    {
        return form->findChild<QAction*>(QString::fromLatin1(name));
    }
    QString Path(const char* name) const { return tmp->filePath(QString::fromLatin1(name)); }
    // Latin() and Cyrillic() compare bytes, in which paragraphs are separated by CR LF. Shown()
    // gives characters, with a single line feed between paragraphs: "х\nя" there is F5 0D 0A FF in
    // Cyrillic().
    QByteArray Latin() const { return Bytes(form->RichEdit1->Text()); }
    QByteArray Cyrillic() const { return Bytes(form->RichEdit2->Text()); }
    QString Shown() const { return form->RichEdit2->ShownText(); }

    // Runs a command inside the program's event loop and tells whether it ended the program
    // (the loop's code), or -1 when the program goes on.
    int RunToEnd(QAction* action)
    {
        // The watchdog that proves the program is still running. It is a local object, so a
        // timeout still pending when the loop ends dies with it and cannot end the event loop of a
        // later test.
        QTimer goesOn;
        goesOn.setSingleShot(true);
        connect(&goesOn, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        // The command is triggered from inside the loop, because an exit requested before exec()
        // has begun would be lost.
        QTimer::singleShot(0, action, [&] {
            action->trigger();
            // Started only after trigger() has returned. Dialogs run their own loops inside the
            // command, and a timer started earlier could fire there and end them with -1 before
            // they are answered. A command that ends the program has asked for its own code by
            // now, so the loop stops before the 20 ms are over.
            goesOn.start(20);
        });
        return QCoreApplication::exec();
    }

    // The recovery copy is written once the typing pauses: the pause is cut short, and the
    // copy is on the disk afterwards. False when no copy was due.
    bool EndRecoveryPause()
    {
        // The timer is found by its object name. No timer, or one that is not running, means that
        // no change is waiting to be written.
        auto* const pause = form->findChild<QTimer*>(U("recoveryPause"));
        if (!pause || !pause->isActive())
            return false;
        // start(0) overwrites the interval of the timer, so the usual one is remembered here and
        // put back below. Otherwise every later keystroke of the test would start a pause of no
        // length.
        const int interval = pause->interval();
        pause->start(0);
        // Waits in the event loop, since the timer can only fire there. If it is still active when
        // the wait runs out, the caller gets false instead of hanging.
        if (!QTest::qWaitFor([pause] { return !pause->isActive(); }))
            return false;
        // Set only now that the timer has stopped: on an inactive timer this changes the interval
        // without starting it.
        pause->setInterval(interval);
        form->recovery().Flush();
        return true;
    }

private Q_SLOTS:
    void init()
    {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        data = std::make_unique<QTemporaryDir>();
        // Set before the window is built, so that the recovery folder it works with is the fresh
        // one of this test and no copy left by another test is offered.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data->path()));
        form = std::make_unique<TForm2>(nullptr, dictionary);
        Form2 = form.get();
        form->show();
        // Keys and focus need a window that is really on the screen. The focus is then put on the
        // Latin editor, where a user would begin typing.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->RichEdit1->setFocus();
    }
    void cleanup()
    {
        // Cleared before the window goes, so the global never points to a destroyed object. A test
        // that has already dropped its window is no trouble, as resetting an empty pointer does
        // nothing.
        Form2 = nullptr;
        form.reset();
    }

    // Counts only copies that a later run could offer. Those set aside as damaged end in .odlozena
    // and are not listed, and a folder that does not exist yet gives an empty list.
    QStringList RecoveryCopies() const
    {
        return QDir(RecoveryCopy::DefaultFolder()).entryList({ U("*.obnova") }, QDir::Files);
    }

    void typing_convertsAndMarksUnsaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cyrillic");
        QTest::addColumn<bool>("latinUnsaved");
        QTest::addColumn<bool>("cyrillicUnsaved");
        // Every key that changes the Latin text marks it, the first one into an empty editor
        // as well.
        QTest::newRow("one letter") << U("a") << U("а") << true << true;
        // A lone h has no Cyrillic letter of its own. The lower text stays empty as it was, so
        // only the Latin one becomes unsaved.
        QTest::newRow("a letter that gives nothing") << U("h") << U("") << true << false;
        // § gives the hard sign and * the soft one: "ob§jasnit*" becomes об, ъ, я, снит without
        // its last letter's softness until the star adds ь.
        QTest::newRow("words") << U("chorošo ob§jasnit*") << U("хорошо объяснить") << true << true;
        QTest::newRow("mended signs") << U("noč* L*vov") << U("ночь Львов") << true << true;
        QTest::newRow("lines") << U("Čechov\nJAŠČIK") << U("Чехов\nЯЩИК") << true << true;
        // ø has no byte in Windows-1250 and is held as "?". ß has one, DF, which no conversion
        // rule touches, and the same byte reads as Я in Windows-1251. Hence "а?Я".
        QTest::newRow("no Windows-1250 byte") << U("aøß") << U("а?Я") << true << true;
    }
    void typing_convertsAndMarksUnsaved()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cyrillic);
        QFETCH(bool, latinUnsaved);
        QFETCH(bool, cyrillicUnsaved);
        Type(form->RichEdit1, typed);
        QCOMPARE(Shown(), cyrillic);
        QCOMPARE(form->latinUnsaved(), latinUnsaved);
        QCOMPARE(form->cyrillicUnsaved(), cyrillicUnsaved);
        // Conversion replaces only the bytes of the lower editor. The charset by which they are
        // shown must stay Russian, or the same bytes would appear as Latin letters.
        QCOMPARE(form->RichEdit2->charset(), Charset::Russian);
    }

    // An edit of the Latin text changes only the Cyrillic characters that differ, and what
    // the lower text holds afterwards is the conversion of the whole upper one, whatever the
    // edit joined, split or took apart.
    void edit_cyrillicChangesByItsDifference_andIsTheWholeConversion_data()
    {
        QTest::addColumn<QString>("latin"); // "\n" between paragraphs
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<int>("changed"); // the Cyrillic characters removed and added
        const QString words = U("chorošo ščuka\nob§jasnit* L*vu\nja");
        QTest::newRow("at a paragraph's start") << words << 0 << 0 << U("a") << 1;
        QTest::newRow("in the middle") << words << 5 << 0 << U("r") << 1;
        QTest::newRow("at the text's end") << words << 32 << 0 << U("ma") << 2;
        QTest::newRow("c becomes ch") << U("cod") << 1 << 0 << U("h") << 2;
        QTest::newRow("ch taken apart") << U("chod") << 1 << 0 << U("o") << 3;
        QTest::newRow("š becomes šč") << U("šuka") << 1 << 0 << U("č") << 2;
        QTest::newRow("j and a become ja") << U("jbloko") << 1 << 0 << U("a") << 2;
        QTest::newRow("a soft sign") << U("Lvu") << 1 << 0 << U("*") << 1;
        QTest::newRow("a silent h changes nothing") << U("ab") << 2 << 0 << U("h") << 0;
        QTest::newRow("deleted") << words << 2 << 3 << QString() << 3;
        QTest::newRow("paragraphs split") << words << 8 << 0 << U("\n") << 1;
        QTest::newRow("paragraphs joined") << words << 13 << 1 << QString() << 1;
        QTest::newRow("across paragraphs") << words << 10 << 10 << U("x") << 10;
        QTest::newRow("in a long paragraph")
            << QString(6000, u'a') + U(" šuka ") + QString(6000, u'b') << 6002 << 0 << U("č") << 2;
        QTest::newRow("in a long word") << QString(70000, u'a') << 35000 << 0 << U("j*") << 2;
    }
    void edit_cyrillicChangesByItsDifference_andIsTheWholeConversion()
    {
        QFETCH(QString, latin);
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        QFETCH(int, changed);
        const auto bytes = [&](const QString& text) {
            const QByteArray encoded = QStringEncoder("windows-1250")(text);
            return encoded.toStdString();
        };
        form->RichEdit1->SetText(bytes(latin));
        QCOMPARE(form->RichEdit2->Text(), LatinToCyrillic(form->RichEdit1->Text()));
        int cyrillicChanged = 0;
        connect(form->RichEdit2->document(), &QTextDocument::contentsChange, this,
            [&](int, int out, int in) { cyrillicChanged += out + in; });
        QTextCursor edit(form->RichEdit1->document());
        edit.setPosition(at);
        edit.setPosition(at + removed, QTextCursor::KeepAnchor);
        edit.insertText(inserted);
        QCOMPARE(form->RichEdit2->Text(), LatinToCyrillic(form->RichEdit1->Text()));
        QCOMPARE(form->RichEdit2->LineCount(), form->RichEdit1->LineCount());
        QCOMPARE(cyrillicChanged, changed);
    }

    // The Cyrillic view of a paragraph taller than itself stays where it is while the user
    // types in it, rather than going to the paragraph's top or bottom with every key.
    void typingInATallParagraph_leavesTheCyrillicViewAlone()
    {
        std::string latin;
        while (latin.size() < 20000)
            latin += "chorosho ";
        form->RichEdit1->SetText(latin);
        QTextCursor caret = form->RichEdit1->textCursor();
        caret.setPosition(10000);
        form->RichEdit1->setTextCursor(caret);
        const QScrollBar& bar = *form->RichEdit2->verticalScrollBar();
        QVERIFY(bar.maximum() > 2 * bar.pageStep());
        Type(form->RichEdit1, U("a"));
        const int shown = bar.value();
        for (const QString& key : { U("b"), U("c"), U("d") }) {
            Type(form->RichEdit1, key);
            QCOMPARE(bar.value(), shown);
        }
    }

    // "Unsaved" is a text that differs from the one opened: what changes nothing marks
    // nothing, whatever changes the text marks it, however it came, and going back to the
    // text opened makes it saved again. Konec asks exactly then.
    void latinUnsaved_exactlyWhenTheTextDiffers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("arrow key") << U("left") << false;
        QTest::newRow("Alt") << U("alt") << false;
        QTest::newRow("Ctrl+C") << U("copy") << false;
        QTest::newRow("a letter") << U("letter") << true;
        QTest::newRow("a letter undone") << U("undo") << false;
        QTest::newRow("a letter deleted again") << U("backspace") << false;
        QTest::newRow("a picked character") << U("picked") << true;
        QTest::newRow("a paste") << U("paste") << true;
        QTest::newRow("Nahradit vše") << U("replace") << true;
    }
    void latinUnsaved_exactlyWhenTheTextDiffers()
    {
        QFETCH(QString, action);
        QFETCH(bool, unsaved);
        WriteFile(Path("dopis.txt"), "abc");
        {
            Answers opened { Answers::Name(Path("dopis.txt")) };
            Action("Otevtsouborvlatince1")->trigger();
            QVERIFY(opened.allUsed());
        }
        QVERIFY(!form->latinUnsaved());
        Editor& latin = *form->RichEdit1;
        latin.moveCursor(QTextCursor::End);
        if (action == U("left"))
            QTest::keyClick(&latin, Qt::Key_Left);
        if (action == U("alt"))
            QTest::keyClick(&latin, Qt::Key_Alt, Qt::AltModifier);
        if (action == U("copy")) {
            latin.selectAll();
            QTest::keyClick(&latin, Qt::Key_C, Qt::ControlModifier);
        }
        if (action == U("letter") || action == U("undo") || action == U("backspace"))
            Type(&latin, U("d"));
        if (action == U("backspace"))
            QTest::keyClick(&latin, Qt::Key_Backspace);
        if (action == U("undo"))
            QTest::keyClick(&latin, Qt::Key_Z, Qt::ControlModifier);
        if (action == U("picked"))
            form->InsertPicked("\xaa");
        if (action == U("paste")) {
            QApplication::clipboard()->setText(U("x"));
            QTest::keyClick(&latin, Qt::Key_V, Qt::ControlModifier);
        }
        if (action == U("replace")) {
            Action("Nahradit1")->trigger();
            form->Hledani1->Hledat->setText(U("b"));
            form->Hledani1->NahraditCim->setText(U("x"));
            form->Hledani1->NahraditVse->click();
            form->Hledani1->close();
        }
        QCOMPARE(form->latinUnsaved(), unsaved);
        // The title carries the mark too.
        QCOMPARE(form->isWindowModified(), unsaved);
        QVERIFY(form->windowTitle().startsWith(U("dopis.txt[*]")));

        // No to each question: the Cyrillic text, converted since the open, is unsaved too.
        Answers answers { Answers::No(), Answers::No() };
        QCOMPARE(RunToEnd(Action("Konec1")), 0);
        QCOMPARE(
            answers.said.contains(U("Soubor v latince není uložen. Chcete ho uložit?")), unsaved);
    }

    // The Cyrillic text is unsaved when it differs from the one saved as the program's own
    // file, the empty text before any save: changes that lead back to it leave it saved.
    void cyrillicUnsaved_exactlyWhenTheTextDiffers_data()
    {
        QTest::addColumn<bool>("saveFirst");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("a letter that gives nothing") << true << U("h") << false;
        QTest::newRow("a letter") << true << U("a") << true;
        QTest::newRow("a letter undone") << true << U("undo") << false;
        QTest::newRow("Převést text again") << true << U("convert") << false;
        QTest::newRow("everything deleted after a save") << true << U("delete") << true;
        QTest::newRow("everything deleted, never saved") << false << U("delete") << false;
        QTest::newRow("typed, never saved") << false << U("a") << true;
    }
    void cyrillicUnsaved_exactlyWhenTheTextDiffers()
    {
        QFETCH(bool, saveFirst);
        QFETCH(QString, action);
        QFETCH(bool, unsaved);
        WriteFile(Path("dopis.txt"), "da");
        {
            Answers opened { Answers::Name(Path("dopis.txt")) };
            Action("Otevtsouborvlatince1")->trigger();
            QVERIFY(opened.allUsed());
        }
        form->RichEdit1->moveCursor(QTextCursor::End);
        QVERIFY(form->cyrillicUnsaved());
        if (saveFirst) {
            Answers answers { Answers::Name(Path("d")) };
            Action("Uloitsouborvazbuce1")->trigger();
            QVERIFY(answers.allUsed());
            QVERIFY(!form->cyrillicUnsaved());
        }
        if (action == U("h") || action == U("a") || action == U("undo"))
            Type(form->RichEdit1, action == U("h") ? U("h") : U("a"));
        if (action == U("undo"))
            QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
        if (action == U("convert"))
            Action("Pevstte1")->trigger();
        if (action == U("delete")) {
            QTest::keyClick(form->RichEdit1, Qt::Key_Backspace);
            QTest::keyClick(form->RichEdit1, Qt::Key_Backspace);
            QCOMPARE(Cyrillic(), QByteArray());
        }
        QCOMPARE(form->cyrillicUnsaved(), unsaved);
        // Konec asks about the Cyrillic text exactly then.
        Answers answers { Answers::No(), Answers::No() };
        QCOMPARE(RunToEnd(Action("Konec1")), 0);
        QCOMPARE(
            answers.said.contains(U("Soubor v azbuce není uložen. Chcete ho uložit?")), unsaved);
    }

    void continuousOff_waitsForCtrlP()
    {
        Type(form->RichEdit1, U("da"));
        Action("Pevdtprbn1")->trigger();
        QVERIFY(!form->continuousConversion());
        QVERIFY(!Action("Pevdtprbn1")->isChecked());
        Type(form->RichEdit1, U("ča"));
        QCOMPARE(Shown(), U("да"));
        Action("Pevdtprbn1")->trigger(); // back on: converts nothing by itself
        QCOMPARE(Shown(), U("да"));
        // Switched off once more, so that the conversion below can come from Ctrl+P alone. The
        // Latin text is "dača" by now, while the Cyrillic one still shows what "da" gave.
        Action("Pevdtprbn1")->trigger();
        QTest::keyClick(form->RichEdit1, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(Shown(), U("дача"));
        // The literal is split because "a" is a hexadecimal digit: "\xe8a" in one piece would be
        // read as a single, too large escape. The other split literals here have the same reason.
        QCOMPARE(Latin(),
            QByteArray("da\xe8"
                       "a"));
    }

    void saveLatin_writesParagraphsWithCrLf()
    {
        // A long paragraph wraps on screen; the file gets it as one line all the same.
        const QString longLine = QString(40, u'x').append(u' ').repeated(10);
        Type(form->RichEdit1, U("Čechov\n\n") + longLine);
        Answers answers { Answers::Name(Path("dopis.txt")) };
        Action("Uloitsouborvlatince1")->trigger();
        QVERIFY(answers.allUsed());
        // The extension is appended to whatever name the dialog gives, even to one that already
        // ends in .txt. Tests that check the saved file therefore have to look for the longer
        // name.
        QCOMPARE(form->lastSaveName(), Path("dopis.txt.TXT"));
        // Č is the byte C8. The empty paragraph is written as a bare CR LF, and the last paragraph
        // gets its CR LF as well, although none was typed. The long line has 10 times 41
        // characters and must arrive without a break.
        QCOMPARE(ReadFile(Path("dopis.txt.TXT")),
            QByteArray("\xc8"
                       "echov\r\n\r\n")
                + longLine.toLatin1() + "\r\n");
        QVERIFY(!form->latinUnsaved());
    }

    void saveHtml_writesDocument_andDialogRemembersName()
    {
        Type(form->RichEdit1, U("x<y\nja"));
        Answers answers { Answers::Name(Path("dopis")), Answers::Cancel() };
        Action("Uloitsouborvazbuce1")->trigger();
        // Each paragraph becomes one <P> line. In the first, x has no Cyrillic letter and is
        // written as ~, the < is escaped, and y becomes ы, the byte FB. In the second, "ja"
        // becomes the single byte FF, я.
        QCOMPARE(ReadFile(Path("dopis.HTML")),
            QByteArray("<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" "
                       "CONTENT=\"text/html; charset=windows-1251\">\r\n</HEAD>\r\n"
                       "<BODY>\r\n<P>~&lt;\xfb</P>\r\n<P>\xff</P>\r\n</BODY>\r\n</HTML>\r\n"));
        QVERIFY(!form->cyrillicUnsaved());
        // The Latin save proposes the same name, without the extension.
        Action("Uloitsouborvlatince1")->trigger();
        QVERIFY(answers.allUsed());
        // Two names are kept: the dialog holds the one without an extension, so either save can
        // append its own, and lastSaveName() the file really written. Cancelling the second dialog
        // changes neither.
        QCOMPARE(form->SaveDialog1.FileName, Path("dopis"));
        QCOMPARE(form->lastSaveName(), Path("dopis.HTML"));
    }

    void saveThatCannotCreate_keepsFlag()
    {
        Type(form->RichEdit1, U("ab"));
        Answers answers { Answers::Name(Path("no/such/folder/x")), Answers::Ok() };
        Action("Uloitsouborvlatince1")->trigger();
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.said, QStringList { U("Soubor nejde uložit") });
        QCOMPARE(answers.titles, QStringList { U("Warning") });
        QVERIFY(form->latinUnsaved());
        // The name is remembered although nothing was written. A user who refuses to replace a
        // file leaves it empty instead, see saveOverAFileThatExists_asksFirst().
        QCOMPARE(form->lastSaveName(), Path("no/such/folder/x.TXT"));
    }

    void writeErrorMidway_keepsOldFileAndFlag()
    {
        WriteFile(Path("old.TXT"), "the old text\r\n");
        // SetText() fills the editor without marking it unsaved, so one typed letter is added to
        // set the flag. The text is then 100000 letters long, far more than the 4096 bytes allowed
        // below.
        form->RichEdit1->SetText(std::string(99999, 'a'));
        QTest::keyClick(form->RichEdit1, Qt::Key_End);
        Type(form->RichEdit1, U("a"));
        // A file size limit makes the write fail for real, as a full disk would.
        rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default the signal sent at the size limit kills the process. When it is ignored, the
        // write fails with the error EFBIG instead, which is 27 on Linux and appears in the
        // message.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit is lowered. With the hard one untouched, an ordinary user may raise
        // it again afterwards.
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        Answers answers { Answers::Name(Path("old")), Answers::Yes(), Answers::Ok() };
        Action("Uloitsouborvlatince1")->trigger();
        // The limit and the handler go back before the first check. A failing check leaves the
        // function at once, and every later test would otherwise run with the small limit.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.titles, (QStringList { U("Warning"), U("Kvelora") }));
        QCOMPARE(answers.said,
            (QStringList { U("Soubor ") + Path("old.TXT") + U(" už existuje. Chcete ho nahradit?"),
                U("I/O error 27.") }));
        // The old content must survive whole, not cut or half overwritten.
        QCOMPARE(ReadFile(Path("old.TXT")), QByteArray("the old text\r\n"));
        QVERIFY(form->latinUnsaved());
        // The failed attempt must not leave a partly written file of its own beside the old one.
        QCOMPARE(QDir(tmp->path()).entryList(QDir::Files), QStringList { U("old.TXT") });
    }

    void open_readsBytesUnchanged()
    {
        // The length is given because the constructor would otherwise stop at the NUL. The 15
        // bytes are counted with the NUL as the 13th, so two letters follow it that must not be
        // loaded. The file mixes a lone CR, a lone LF and a CR LF.
        WriteFile(Path("a.txt"), QByteArray("c\rh\tja\x1a\nx\r\n\xe8\0tail", 15));
        QFile::setPermissions(Path("a.txt"), QFile::ReadOwner); // a read-only file opens
        Answers answers { Answers::Name(Path("a.txt")), Answers::Ok() };
        Action("Otevtsouborvlatince1")->trigger();
        QVERIFY(answers.allUsed());
        // The cut is told, with the place of the NUL, after the text is in the editor.
        QCOMPARE(answers.said,
            QStringList { U("Soubor obsahuje nulový bajt (13. bajt souboru). Text od něj dál "
                            "nebyl načten; uložením by se ztratil.") });
        QCOMPARE(form->latinFileName(), Path("a.txt"));
        // Every line break is a paragraph; as bytes it is CR LF. The text ends at the NUL.
        QCOMPARE(Latin(), QByteArray("c\r\nh\tja\x1a\r\nx\r\n\xe8"));
        // c and h stand on two sides of a paragraph break, so they do not join into х: c gives ц
        // (F6) and the h gives nothing. "ja" gives FF, x gives ~, and č (E8) gives F7. The tab and
        // the byte 1A pass through.
        QCOMPARE(Cyrillic(), QByteArray("\xf6\r\n\t\xff\x1a\r\n~\r\n\xf7"));
        QVERIFY(!form->latinUnsaved());
        // The Latin text is the file itself and counts as saved. The Cyrillic one has been made
        // just now and exists in no file.
        QVERIFY(form->cyrillicUnsaved());
        QVERIFY(form->RichEdit1->isVisible());
    }

    void openEmptyFile_leavesEditorsEmptyAndSaved()
    {
        WriteFile(Path("empty.txt"), {});
        Answers answers { Answers::Name(Path("empty.txt")) };
        Action("Otevtsouborvlatince1")->trigger();
        QCOMPARE(Latin(), QByteArray());
        QCOMPARE(Cyrillic(), QByteArray());
        QVERIFY(!form->latinUnsaved());
        QVERIFY(!form->cyrillicUnsaved());
    }

    void openMissingFile_keepsEverything()
    {
        form->RichEdit1->SetText("j");
        QTest::keyClick(form->RichEdit1, Qt::Key_End);
        Type(form->RichEdit1, U("a"));
        // The order of the boxes: the question about the unsaved text, the open dialog, the
        // warning. "No" only gives up saving; the text itself goes when another file has really
        // been loaded.
        Answers answers { Answers::No(), Answers::Name(Path("missing.txt")), Answers::Ok() };
        Action("Otevtsouborvlatince1")->trigger();
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.said.last(), U("Soubor ") + Path("missing.txt") + U(" nejde otevřít"));
        QCOMPARE(Latin(), QByteArray("ja"));
        QCOMPARE(Shown(), U("я"));
        QVERIFY(form->latinUnsaved());
        // The name is taken over even though the file could not be opened, while the texts and
        // flags stay as they were.
        QCOMPARE(form->latinFileName(), Path("missing.txt"));
    }

    void openSomethingNotAFile_isRefusedAndChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe without a writer") << U("fifo");
        QTest::newRow("socket") << U("socket");
        QTest::newRow("endless device") << U("device");
    }
    void openSomethingNotAFile_isRefusedAndChangesNothing()
    {
        QFETCH(QString, kind);
        QString name = Path("pipe");
        if (kind == U("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        else if (kind == U("socket")) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(name);
            // Strictly less, so that the zeros from the initialisation still end the path. A
            // temporary folder with a very long name fails here instead of overrunning the array.
            QVERIFY(static_cast<std::size_t>(path.size()) < sizeof address.sun_path);
            std::copy(path.begin(), path.end(), address.sun_path);
            // bind() is what creates the socket file. It stays in the folder after the descriptor
            // is closed, which is all this row needs.
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        } else
            name = U("/dev/zero");
        // Typed, not set, so that both texts are unsaved and the last check can show that the
        // refusal cleared neither flag.
        Type(form->RichEdit1, U("ja"));
        const QByteArray cyrillicBefore = Cyrillic();
        // A pipe would block the open until a writer came, the device would never end; the
        // test ends in its normal time only when neither is read.
        Answers answers { Answers::No(), Answers::Name(name), Answers::Ok() };
        Action("Otevtsouborvlatince1")->trigger();
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.said.last(), U("Soubor ") + name + U(" nejde otevřít"));
        QCOMPARE(Latin(), QByteArray("ja"));
        QCOMPARE(Cyrillic(), cyrillicBefore);
        QVERIFY(form->latinUnsaved() && form->cyrillicUnsaved());
    }

    void openTooLargeFile_isRefusedBeforeReading()
    {
        // Sparse: the file takes no disk space, yet it is one byte over the limit.
        QFile big(Path("big.txt"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(kMaxEditableBytes + 1));
        big.close();
        Type(form->RichEdit1, U("ab"));
        Answers answers { Answers::No(), Answers::Name(Path("big.txt")), Answers::Ok() };
        Action("Otevtsouborvlatince1")->trigger();
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.said.size(), 2);
        // The first message was the question about the unsaved text. With it removed, index 0 is
        // the refusal.
        answers.said.removeFirst();
        // Shifting by 20 bits turns bytes into whole megabytes, so the expected text follows the
        // constant if it changes.
        const QString limit = QString::number(kMaxEditableBytes >> 20) + U(" MB");
        QVERIFY2(answers.said[0].contains(limit) && answers.said[0].contains(U("kvelora-prevod")),
            qPrintable(answers.said[0]));
        QCOMPARE(Latin(), QByteArray("ab"));
        QCOMPARE(Shown(), U("аб"));
    }

    void saveOverAFile_keepsItsPermissions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("owner and group") << 0640;
        QTest::newRow("read-only, writable only for the superuser") << 0444;
    }
    void saveOverAFile_keepsItsPermissions()
    {
        QFETCH(int, mode);
        // A mode without the owner's write bit, such as 0444, stops everyone but the superuser
        // from writing. For an ordinary user the row would test a failing save instead of kept
        // permissions.
        if (!(mode & 0200) && ::geteuid() != 0)
            QSKIP("only the superuser can write over a read-only file");
        const QByteArray name = QFile::encodeName(Path("kept.TXT"));
        WriteFile(Path("kept.TXT"), "old");
        QCOMPARE(::chmod(name.constData(), static_cast<mode_t>(mode)), 0);
        Type(form->RichEdit1, U("nov"));
        Answers answers { Answers::Name(Path("kept")), Answers::Yes() };
        Action("Uloitsouborvlatince1")->trigger();
        QVERIFY(answers.allUsed());
        QCOMPARE(ReadFile(Path("kept.TXT")), QByteArray("nov\r\n"));
        struct stat st { };
        QCOMPARE(::stat(name.constData(), &st), 0);
        // st_mode holds the file type as well. The mask leaves only the permission bits and the
        // three special ones, which can be compared with the mode set before.
        QCOMPARE(static_cast<int>(st.st_mode & 07777), mode);
    }

    void ioErrorBox_leavesRoomForItsTitle()
    {
        int titleRoom = 0;
        int width = 0;
        // An answer of its own, because the box can be measured only while it is open. The two
        // sizes are copied out, and the button is clicked here since nothing else would close the
        // box.
        Answers answers { [&](QWidget* w) {
            width = w->width();
            titleRoom = w->fontMetrics().horizontalAdvance(w->windowTitle()) + 100;
            qobject_cast<QMessageBox*>(w)->buttons().constFirst()->click();
        } };
        IoErrorBox(U("Disk full."));
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.titles, QStringList { U("Kvelora") });
        QVERIFY2(
            width >= titleRoom, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(titleRoom)));
    }

    void openOverUnsaved_asksAndStopsWhenSaveDidNotHappen()
    {
        WriteFile(Path("b.txt"), "novy");
        Type(form->RichEdit1, U("ab"));
        // Yes starts a save, and cancelling its dialog means that nothing was saved. The open then
        // stops before its own dialog, so two answers are enough and the text stays.
        Answers answers { Answers::Yes(), Answers::Cancel() };
        Action("Otevtsouborvlatince1")->trigger();
        QVERIFY(answers.allUsed());
        QCOMPARE(
            answers.said, QStringList { U("Soubor v latince není uložen. Chcete ho uložit?") });
        QCOMPARE(Latin(), QByteArray("ab"));
    }

    void openWithContinuousOff_convertsNothing()
    {
        WriteFile(Path("c.txt"), "da");
        // The command is a switch that starts switched on, so one trigger turns the continuous
        // conversion off.
        Action("Pevdtprbn1")->trigger();
        Answers answers { Answers::Name(Path("c.txt")) };
        Action("Otevtsouborvlatince1")->trigger();
        QCOMPARE(Latin(), QByteArray("da"));
        QCOMPARE(Cyrillic(), QByteArray());
    }

    void saveOverAFileThatExists_asksFirst_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("answer"); // 0 No, 1 Yes, 3 Esc
        QTest::newRow("Latin, replaced") << U("Uloitsouborvlatince1") << U("TXT") << 1;
        QTest::newRow("Latin, kept") << U("Uloitsouborvlatince1") << U("TXT") << 0;
        QTest::newRow("Cyrillic, replaced") << U("Uloitsouborvazbuce1") << U("HTML") << 1;
        QTest::newRow("Cyrillic, kept by Esc") << U("Uloitsouborvazbuce1") << U("HTML") << 3;
    }
    void saveOverAFileThatExists_asksFirst()
    {
        QFETCH(QString, command);
        QFETCH(QString, extension);
        QFETCH(int, answer);
        const bool replace = answer == 1;
        // The dialog is given the name without the extension; the file with it is there.
        const QString name = Path("dopis_Natasa.") + extension;
        WriteFile(name, "old\r\n");
        Type(form->RichEdit1, U("ab"));
        Answers answers { Answers::Name(Path("dopis_Natasa")),
            replace           ? Answers::Yes()
                : answer == 3 ? Answers::Esc()
                              : Answers::No() };
        Action(command.toLatin1().constData())->trigger();
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.unexpected, 0);
        QCOMPARE(answers.said,
            QStringList { U("Soubor ") + name + U(" už existuje. Chcete ho nahradit?") });
        QCOMPARE(answers.titles, QStringList { U("Warning") });
        QCOMPARE(ReadFile(name) != QByteArray("old\r\n"), replace);
        const bool unsaved = extension == U("TXT") ? form->latinUnsaved() : form->cyrillicUnsaved();
        // The flag of the saved text follows the answer: replacing the file saves it, No or Esc
        // keeps it unsaved. Which flag is meant depends on the command of the row, told apart here
        // by the extension.
        QCOMPARE(unsaved, !replace);
        QCOMPARE(form->lastSaveName(), replace ? name : QString());
    }

    void exitWithFileKept_goesOn()
    {
        WriteFile(Path("dopis.TXT"), "old");
        Type(form->RichEdit1, U("ab"));
        Answers answers { Answers::Yes(), Answers::Name(Path("dopis")), Answers::No() };
        // The chain is exit, Yes, a name that is taken, No to replacing it. Nothing was saved, so
        // the exit is given up, and the Cyrillic question is not asked at all: three answers are
        // used and no further box appears.
        QCOMPARE(RunToEnd(Action("Konec1")), -1);
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.unexpected, 0);
        QCOMPARE(ReadFile(Path("dopis.TXT")), QByteArray("old"));
        QVERIFY(form->latinUnsaved());
        QCOMPARE(Latin(), QByteArray("ab"));
    }

    void openOverUnsaved_escapedQuestion_changesNothing()
    {
        WriteFile(Path("b.txt"), "novy");
        Type(form->RichEdit1, U("ab"));
        Answers answers { Answers::Esc() }; // no open dialog follows
        Action("Otevtsouborvlatince1")->trigger();
        QVERIFY(answers.allUsed());
        // Esc differs from No here: No would go on to the open dialog and give the text up, Esc
        // stops the whole command.
        QCOMPARE(answers.unexpected, 0);
        QCOMPARE(Latin(), QByteArray("ab"));
        QVERIFY(form->latinUnsaved());
    }

    // --- Opening decided without the window ---------------------------------------------

    void openLatin_saysWhatHappened_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "-" for a file that is not there
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("readWhole");
        QTest::addColumn<QStringList>("said"); // the start of each message, in order
        QTest::newRow("own file") << QByteArray("dobryj den") << true << true << QStringList {};
        QTest::newRow("no such file")
            << QByteArray("-") << false << false << QStringList { U("Soubor %1 nejde otevřít") };
        QTest::newRow("a NUL byte") << QByteArray("ab\0cd", 5) << true << true
                                    << QStringList { U("Soubor obsahuje nulový bajt (3. bajt") };
        // The place is counted in characters after the mark: д, о, NUL makes 3, although the NUL
        // is the 8th byte of the file. The message about the NUL comes before the one about the
        // encoding.
        QTest::newRow("UTF-8 Cyrillic with a NUL")
            << QByteArray("\xef\xbb\xbf\xd0\xb4\xd0\xbe\0\xd0\xbc", 10) << true << true
            << QStringList { U("Soubor obsahuje nulový znak (3. znak"),
                   U("Soubor nebyl ve Windows-1250, byl přečten jako") };
        // Within the limit as a file, over it as the text held with CR LF: read, not opened.
        QTest::newRow("lone line breaks over the limit") << QByteArray(kMaxEditableBytes / 2 + 1,
            '\n') << false << true << QStringList { U("Soubor %1 je příliš velký (21 MB)") };
    }
    void openLatin_saysWhatHappened()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opened);
        QFETCH(bool, readWhole);
        QFETCH(QStringList, said);
        const QString name = Path("f.txt");
        // For "-" nothing is written, so the name points to no file.
        if (bytes != "-")
            WriteFile(name, bytes);
        const LatinOpen result = OpenLatin(name);
        QCOMPARE(result.outcome == FileRead::Outcome::Read, opened);
        // Reading and opening are judged apart. A file cut at a NUL still counts as read whole,
        // and so does one refused only for its size as text; in these rows it is false just for
        // the file that is not there.
        QCOMPARE(result.readWhole, readWhole);
        const std::vector<OpenMessage> messages = OpenMessages(name, result);
        QCOMPARE(qsizetype(messages.size()), said.size());
        for (qsizetype i = 0; i < said.size(); ++i) {
            // Only the beginning is compared, so the rest of the wording is free to change. The
            // name replaces %1 in the rows that have it; the others pass through arg() unchanged.
            QVERIFY2(messages[i].text.startsWith(said[i].arg(name)), qPrintable(messages[i].text));
            QCOMPARE(messages[i].box, OpenMessage::Box::Warning);
        }
    }

    void recentCaptions_keepAnAmpersandOfTheName()
    {
        // In a menu text a single & marks the next character as the access key, which is wanted
        // for the digit but not inside a name. Doubled, it is shown as a plain &. The folder is
        // left out of the caption.
        QCOMPARE(RecentMenu::Caption(1, U("/tmp/a&b.txt")), U("&1 a&&b.txt"));
        QCOMPARE(RecentMenu::Caption(8, U("/tmp/dopis.txt")), U("&8 dopis.txt"));
    }

    void recovery_writtenAfterAPause_goneOnceSaved()
    {
        Type(form->RichEdit1, U("ščuka\nja"));
        // Not on the keystroke: after the pause.
        form->recovery().Flush();
        // Flush() finishes what has been handed over for writing, and before the pause ends
        // nothing has been. This also shows that Flush() does not cut the pause short.
        QCOMPARE(RecoveryCopies(), QStringList {});
        QVERIFY(EndRecoveryPause());
        QCOMPARE(RecoveryCopies().size(), 1);
        // One text saved, one not: the copy stays.
        Answers answers { Answers::Name(Path("a")), Answers::Name(Path("b")) };
        Action("Uloitsouborvlatince1")->trigger();
        form->recovery().Flush();
        QCOMPARE(RecoveryCopies().size(), 1);
        Action("Uloitsouborvazbuce1")->trigger();
        QVERIFY(answers.allUsed());
        // The removal is finished by Flush() too, so the folder is looked at only afterwards.
        form->recovery().Flush();
        QCOMPARE(RecoveryCopies(), QStringList {});
    }

    void recovery_leftByAnEndedRun_isOffered_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("Yes: both texts back") << true;
        QTest::newRow("No: the copy goes") << false;
    }
    void recovery_leftByAnEndedRun_isOffered()
    {
        QFETCH(bool, restore);
        // A state that no conversion of the Latin text gives back: conversion off, the lower
        // text older than the upper one, names from an open and a save.
        WriteFile(Path("dopis.txt"), "Mo\x9akva");
        {
            Answers opened { Answers::Name(Path("dopis.txt")) };
            Action("Otevtsouborvlatince1")->trigger();
            QVERIFY(opened.allUsed());
        }
        // From here on the lower text stays behind. "ščuka" is added to the Latin text only, so a
        // restore that merely converted the Latin text again would be found out by the comparison
        // at the end.
        Action("Pevdtprbn1")->trigger();
        QTest::keyClick(form->RichEdit1, Qt::Key_End);
        Type(form->RichEdit1, U("\nščuka"));
        const QByteArray latin = Latin();
        const QByteArray cyrillic = Cyrillic();
        QVERIFY(form->latinUnsaved() && form->cyrillicUnsaved());
        QVERIFY(EndRecoveryPause());
        QCOMPARE(RecoveryCopies().size(), 1);
        {
            // A second program running meanwhile is not offered the copy of the first.
            Answers none {};
            TForm2 other(nullptr, dictionary);
            // The spy is connected before show(), so the signal that ends the check cannot come
            // unnoticed.
            QSignalSpy checked(&other.recoveryKeeper(), &RecoveryKeeper::LeftChecked);
            other.show();
            QVERIFY(checked.wait());
            QCOMPARE(none.unexpected, 0);
        }
        // The run ends without its exit sequence, as a killed one does.
        Form2 = nullptr;
        // The window is destroyed without Konec, so no question is asked and nothing removes the
        // copy. It stays on the disk and now belongs to a run that is over. The second window had
        // no text and adds no copy to the count.
        form.reset();
        QCOMPARE(RecoveryCopies().size(), 1);

        Answers answers { restore ? Answers::Yes() : Answers::No() };
        form = std::make_unique<TForm2>(nullptr, dictionary);
        Form2 = form.get();
        form->show();
        // The offer appears only when the event loop of the new window runs, so the test has to
        // wait for it.
        QTRY_VERIFY(answers.allUsed());
        QCOMPARE(answers.said, QStringList { U("Minule nebyl text uložen. Obnovit?") });
        QCOMPARE(answers.titles, QStringList { U("Warning") });
        form->recovery().Flush();
        // A refused copy is deleted for good and the window starts empty. It must not be offered
        // again at the next start.
        if (!restore) {
            QCOMPARE(Latin(), QByteArray());
            QCOMPARE(RecoveryCopies(), QStringList {});
            return;
        }
        QCOMPARE(Latin(), latin);
        QCOMPARE(Cyrillic(), cyrillic);
        QVERIFY(form->latinUnsaved());
        QVERIFY(form->cyrillicUnsaved());
        QVERIFY(!form->continuousConversion());
        QVERIFY(!Action("Pevdtprbn1")->isChecked());
        // The name comes from the copy, as this window has not opened any file. Without it the
        // next save or title would not know which letter the text is.
        QCOMPARE(form->latinFileName(), Path("dopis.txt"));
        // The texts are this run's copy now; the old one is gone.
        QCOMPARE(
            RecoveryCopies(), QStringList { QFileInfo(form->recovery().fileName()).fileName() });
    }

    // A paragraph held in pieces is copied, and restored, as the one paragraph it is.
    void recovery_ofALongParagraph_givesItBackWhole()
    {
        form->RichEdit1->SetText(std::string(3 * kCutFrom, 'a') + "\r\nkonec");
        QTextCursor caret(form->RichEdit1->document());
        caret.setPosition(form->RichEdit1->PositionOf(0, 2 * kCutFrom));
        form->RichEdit1->setTextCursor(caret);
        Type(form->RichEdit1, U("ja"));
        const QByteArray latin = Latin();
        const QByteArray cyrillic = Cyrillic();
        QCOMPARE(latin.count('\n'), 1);
        QVERIFY(EndRecoveryPause());
        Form2 = nullptr;
        form.reset();

        Answers answers { Answers::Yes() };
        form = std::make_unique<TForm2>(nullptr, dictionary);
        Form2 = form.get();
        form->show();
        QTRY_VERIFY(answers.allUsed());
        QCOMPARE(Latin(), latin);
        QCOMPARE(Cyrillic(), cyrillic);
    }

    // A copy as a run writes it, left by a run that is gone: its name, its bytes changed by
    // `damage`.
    static QString LeftCopy(const QString& folder, const std::function<void(QByteArray&)>& damage)
    {
        QString name;
        {
            // The inner block matters: when it ends, the object that wrote the copy is gone, and
            // only then does the file count as left behind. The name is taken out before that.
            RecoveryCopy copy(folder);
            RecoverySnapshot snapshot;
            snapshot.latin = { QByteArray("privet"), QByteArray("Mo\x9akva") };
            // The bytes spell "привет" and have no second line, unlike the Latin text. A test can
            // thus tell the stored Cyrillic text from one converted anew.
            snapshot.cyrillic = { QByteArray("\xef\xf0\xe8\xe2\xe5\xf2") };
            // These values are the opposite of what a damaged copy falls back to, where the text
            // is unsaved, the conversion on and the name empty. Each check can therefore see
            // whether the stored state was used.
            snapshot.state.latinUnsaved = false;
            snapshot.state.cyrillicUnsaved = true;
            snapshot.state.continuousConversion = false;
            snapshot.state.latinFileName = U("/nikde/dopis.txt");
            copy.Write(std::move(snapshot));
            copy.Flush();
            name = copy.fileName();
        }
        QFile file(name);
        // An empty name tells the caller that no copy could be made; both tests check it before
        // going on.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArray bytes = file.readAll();
        file.close();
        damage(bytes);
        WriteFile(name, bytes);
        return name;
    }

    void recovery_damagedCopy_isKeptAside_data()
    {
        using Damage = std::function<void(QByteArray&)>;
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<bool>("textsBack");
        QTest::addColumn<bool>("whole");
        QTest::newRow("whole") << Damage([](QByteArray&) {}) << true << true;
        // The state is stored after the texts. Losing five bytes at the end spoils the state
        // alone, so the texts still come back, but the copy does not count as whole.
        QTest::newRow("last 5 bytes missing")
            << Damage([](QByteArray& b) { b.chop(5); }) << true << false;
        QTest::newRow("a byte more")
            << Damage([](QByteArray& b) { b.append('x'); }) << true << false;
        QTest::newRow("only the magic number")
            << Damage([](QByteArray& b) { b.truncate(4); }) << false << false;
        // Sixty bytes reach back past the state into the texts themselves. Half a text is not
        // offered.
        QTest::newRow("cut inside the texts")
            << Damage([](QByteArray& b) { b.chop(60); }) << false << false;
        QTest::newRow("a newer version")
            << Damage([](QByteArray& b) { b[5] = 2; }) << false << false;
        QTest::newRow("not a copy") << Damage([](QByteArray& b) { b = "dopis"; }) << false << false;
    }
    void recovery_damagedCopy_isKeptAside()
    {
        QFETCH(std::function<void(QByteArray&)>, damage);
        QFETCH(bool, textsBack);
        QFETCH(bool, whole);
        const QString folder = Path("obnova");
        const QString name = LeftCopy(folder, damage);
        QVERIFY(!name.isEmpty());
        // Read before TakeLeft(), which gives a damaged copy another name. Afterwards it could no
        // longer be read under this one.
        QByteArray bytes;
        {
            QFile file(name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
        }

        RecoveryCopy later(folder);
        RecoveryCopy::Found found = later.TakeLeft();
        QCOMPARE(found.left.has_value(), textsBack);
        if (textsBack) {
            const RecoveryState& state = found.left->state;
            // The lines come back joined by a single line feed, not by the CR LF of a saved file.
            QCOMPARE(state.latin, std::string("privet\nMo\x9akva"));
            QCOMPARE(state.cyrillic, std::string("\xef\xf0\xe8\xe2\xe5\xf2"));
            // What followed the texts is not trusted: both unsaved, under no name.
            QCOMPARE(state.latinUnsaved, whole ? false : true);
            QCOMPARE(state.continuousConversion, whole ? false : true);
            QCOMPARE(state.latinFileName, whole ? U("/nikde/dopis.txt") : QString());
            // Forgetting the copy deletes the whole one, which is checked below. The file set
            // aside for a damaged one has to outlast this step.
            later.Forget(std::move(*found.left));
            later.Flush();
        }
        if (whole) {
            QCOMPARE(found.setAside, QStringList {});
            QVERIFY(!QFileInfo::exists(name));
            return;
        }
        // The damaged copy is kept, byte for byte, under a name no run offers again.
        QCOMPARE(found.setAside.size(), 1);
        QVERIFY(found.setAside.constFirst() != name);
        QVERIFY(!QFileInfo::exists(name));
        QFile aside(found.setAside.constFirst());
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), bytes);
        // Each check makes a new object, as the next two runs of the program would. The damaged
        // file is neither offered as a text nor reported a second time.
        QVERIFY(!RecoveryCopy(folder).TakeLeft().left);
        QCOMPARE(RecoveryCopy(folder).TakeLeft().setAside, QStringList {});
    }

    void recovery_copyNotLoadable_userToldWhereItIs_data()
    {
        using Damage = std::function<void(QByteArray&)>;
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("textsBack");
        QTest::newRow("damaged past its texts")
            << Damage([](QByteArray& b) { b.chop(5); }) << qint64(kMaxEditableBytes)
            << U("Kopii neuloženého textu z minula se nepodařilo přečíst celou.") << true;
        // The stored Latin text is "privet", a line feed and "Moškva": 6 + 1 + 6 = 13 bytes. A
        // limit of 12 refuses it and one of 13 lets it through. A line break counts as one byte
        // here.
        QTest::newRow("Latin text over the limit")
            << Damage([](QByteArray&) {}) << qint64(12)
            << U("Neuložený text z minula je příliš velký") << false;
        QTest::newRow("Latin text just within the limit")
            << Damage([](QByteArray&) {}) << qint64(13) << QString() << true;
    }
    void recovery_copyNotLoadable_userToldWhereItIs()
    {
        QFETCH(std::function<void(QByteArray&)>, damage);
        QFETCH(qint64, limit);
        QFETCH(QString, message);
        QFETCH(bool, textsBack);
        // The window made by init() has already looked for copies in the empty folder. It has to
        // go, so that a new one finds the copy placed here.
        Form2 = nullptr;
        form.reset();
        QVERIFY(!LeftCopy(RecoveryCopy::DefaultFolder(), damage).isEmpty());

        // The answers follow the order of the boxes: the warning first, then the offer. A copy
        // damaged at its end gets both, one that is too large only the warning, one that fits only
        // the offer.
        std::vector<Answers::Answer> expected;
        if (!message.isEmpty())
            expected.push_back(Answers::Ok());
        if (textsBack)
            expected.push_back(Answers::Yes());
        Answers answers(expected);
        form = std::make_unique<TForm2>(nullptr, dictionary);
        Form2 = form.get();
        // The limit has to be in place before show(), because the copy is looked for afterwards
        // and measured against it.
        form->RichEdit1->SetLimit(limit);
        QSignalSpy checked(&form->recoveryKeeper(), &RecoveryKeeper::LeftChecked);
        form->show();
        QVERIFY(checked.wait());
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.unexpected, 0);
        QCOMPARE(form->RichEdit1->toPlainText(), textsBack ? U("privet\nMoškva") : QString());
        form->recovery().Flush();
        const QStringList aside
            = QDir(RecoveryCopy::DefaultFolder()).entryList({ U("*.odlozena") }, QDir::Files);
        // No message expected means that the copy was loaded normally, so nothing may have been
        // set aside.
        if (message.isEmpty()) {
            QCOMPARE(aside, QStringList {});
            return;
        }
        // Told once, with the name of the copy kept.
        QCOMPARE(aside.size(), 1);
        QVERIFY2(
            answers.said.constFirst().startsWith(message), qPrintable(answers.said.constFirst()));
        QVERIFY2(answers.said.constFirst().endsWith(aside.constFirst()),
            qPrintable(answers.said.constFirst()));
        // The texts brought back are this run's to keep a copy of, whenever its timer comes;
        // only the copy set aside is looked at here.
        form->recovery().Remove();
        form->recovery().Flush();
        Form2 = nullptr;
        form.reset();
        // No answer is prepared, so any box shown by this third window counts as unexpected. The
        // copy set aside was told about once and must stay quiet from now on.
        Answers none {};
        form = std::make_unique<TForm2>(nullptr, dictionary);
        Form2 = form.get();
        QSignalSpy again(&form->recoveryKeeper(), &RecoveryKeeper::LeftChecked);
        form->show();
        QVERIFY(again.wait());
        QCOMPARE(none.unexpected, 0);
    }

    void openOneLongWord_breaksLinesAnywhere()
    {
        // A megabyte without a blank: Qt's word wrapping would take minutes over it.
        WriteFile(Path("slovo.txt"), QByteArray(1 << 20, 'a'));
        Answers answers { Answers::Name(Path("slovo.txt")) };
        Action("Otevtsouborvlatince1")->trigger();
        QVERIFY(answers.allUsed());
        form->RichEdit1->viewport()->repaint();
        form->RichEdit2->viewport()->repaint();
        QCOMPARE(Latin(), QByteArray(1 << 20, 'a'));
        QCOMPARE(form->RichEdit1->wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(form->RichEdit2->wordWrapMode(), QTextOption::WrapAnywhere);
        // The first piece of the paragraph, in view, is laid out: of many lines.
        QCOMPARE(form->RichEdit1->document()->firstBlock().lineCount() > 100, true);
        // Ordinary text wraps at words again.
        form->RichEdit1->SetText("kratka slova");
        QCOMPARE(form->RichEdit1->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QCOMPARE(form->RichEdit2->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    void pasteOfALongWord_breaksLinesAnywhere()
    {
        Type(form->RichEdit1, U("slovo "));
        // The mode has to change on an edit too, not just on opening a file. The letters come
        // after "slovo ", so a blank elsewhere in the paragraph does not hide the long word.
        QApplication::clipboard()->setText(QString(3000, u'a'));
        form->RichEdit1->paste();
        QCOMPARE(form->RichEdit1->wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(form->RichEdit2->wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(Cyrillic(), Bytes(LatinToCyrillic(form->RichEdit1->Text())));
    }

    void insertionOverTheLimit_isRefused_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        // "ab": 4 bytes as a file, with its CR LF. The limit is 8.
        QTest::newRow("paste that fits exactly") << U("paste") << U("cdef") << true;
        QTest::newRow("paste one byte over") << U("paste") << U("cdefg") << false;
        // "abc", "de" and two breaks of CR LF make 3 + 2 + 2 + 2 = 9 bytes, one too many, though
        // only four characters were pasted.
        QTest::newRow("line break counts two") << U("paste") << U("c\nde") << false;
        // Each щ is written as šč, two bytes. Three of them make 6, with "ab" and the final CR LF
        // 10, so the size must be measured after the writing in Latin.
        QTest::newRow("Cyrillic pasted grows in Latin") << U("paste") << U("щщщ") << false;
        QTest::newRow("text dropped") << U("drop") << U("cdefg") << false;
        QTest::newRow("key at the limit") << U("key") << U("x") << false;
    }
    void insertionOverTheLimit_isRefused()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        form->RichEdit1->SetLimit(8);
        // "abcdef" with its CR LF fills the 8 bytes exactly, so any single key is too much.
        form->RichEdit1->SetText(how == U("key") ? "abcdef" : "ab");
        form->RichEdit1->moveCursor(QTextCursor::End);
        const QByteArray before = Latin();
        const QString shownBefore = Shown();
        Answers answers = taken ? Answers {} : Answers { Answers::Ok() };
        if (how == U("key")) {
            Type(form->RichEdit1, text);
        } else if (how == U("paste")) {
            QApplication::clipboard()->setText(text);
            form->RichEdit1->paste();
        } else {
            QMimeData dropped;
            dropped.setText(text);
            QWidget* const view = form->RichEdit1->viewport();
            // The corner of the view lies beyond the text, so what is dropped there would go to
            // its end, like the pasted texts.
            QVERIFY(Drop(view, { view->width() - 2, view->height() - 2 }, dropped));
        }
        QTRY_VERIFY(answers.allUsed());
        QCOMPARE(answers.unexpected, 0);
        // A refusal is complete: not even the part that would still fit goes in, and the lower
        // text stays as well.
        QCOMPARE(Latin() == before, !taken);
        QCOMPARE(Shown() == shownBefore, !taken);
        QVERIFY(form->RichEdit1->FileSize() <= 8);
        if (!taken) {
            QCOMPARE(answers.said.size(), 1);
            // The box names the limit of the program, not the small one set for this test.
            QVERIFY2(answers.said[0].contains(QString::number(kMaxEditableBytes >> 20) + U(" MB")),
                qPrintable(answers.said[0]));
        }
    }

    void fileAtTheLimit_savedOpensAgain_loneBreaksOverItAreRefused()
    {
        // Lines of a thousand letters up to the limit exactly, as the window saves them.
        QByteArray atLimit;
        const QByteArray line = QByteArray(998, 'a') + "\r\n";
        while (atLimit.size() + line.size() <= kMaxEditableBytes)
            atLimit += line;
        atLimit += QByteArray(kMaxEditableBytes - atLimit.size() - 2, 'b') + "\r\n";
        QCOMPARE(qint64 { atLimit.size() }, qint64 { kMaxEditableBytes });
        WriteFile(Path("plny.txt"), atLimit);
        {
            Answers answers { Answers::Name(Path("plny.txt")), Answers::Name(Path("znovu")) };
            Action("Otevtsouborvlatince1")->trigger();
            QCOMPARE(form->RichEdit1->FileSize(), qint64 { kMaxEditableBytes });
            Action("Uloitsouborvlatince1")->trigger();
            QVERIFY(answers.allUsed());
            QCOMPARE(answers.unexpected, 0);
        }
        QCOMPARE(ReadFile(Path("znovu.TXT")), atLimit);
        {
            Answers answers { Answers::Name(Path("znovu.TXT")) };
            Action("Otevtsouborvlatince1")->trigger();
            QVERIFY(answers.allUsed());
            QCOMPARE(answers.unexpected, 0);
        }
        // The same size with lone LF: the editor would hold a byte more for every line.
        QByteArray lone = atLimit;
        lone.replace("\r\n", "\na");
        WriteFile(Path("lf.txt"), lone);
        // Unsaved, without a byte more: a letter replaced by another.
        const int last = form->RichEdit1->LineCount() - 1;
        std::string changed = form->RichEdit1->Line(last);
        changed.back() = 'c';
        form->RichEdit1->ReplaceLine(last, changed);
        Answers answers { Answers::No(), Answers::Name(Path("lf.txt")), Answers::Ok() };
        Action("Otevtsouborvlatince1")->trigger();
        QVERIFY(answers.allUsed());
        QVERIFY2(answers.said.last().contains(U("příliš velký")), qPrintable(answers.said.last()));
        QCOMPARE(form->latinUnsaved(), true);
    }

    void copyAll_putsCyrillicOnClipboard()
    {
        // The empty line keeps its height where the HTML is pasted.
        Type(form->RichEdit1, U("ščuka <i>\n\nja"));
        Action("Vloitvedoschrnky1")->trigger();
        const QMimeData* const mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime);
        // The plain text keeps the angle brackets as they are. In the HTML they have to be
        // escaped, or "<и>" would be taken for a tag.
        QCOMPARE(mime->text(), U("щука <и>\n\nя"));
        QVERIFY(mime->html().contains(U("<P>щука &lt;и&gt;</P>\r\n<P>&nbsp;</P>\r\n<P>я</P>\r\n")));
        // The command leaves the whole Cyrillic text selected. Only the lengths are compared,
        // because a selection separates its paragraphs by a special character where Shown() has a
        // line feed.
        QCOMPARE(form->RichEdit2->textCursor().selectedText().size(), Shown().size());
    }

    void exit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("answers"); // 0 No, 1 Yes, 2 cancel the dialog, 3 Esc, 4 close
        // Only boxes with a message are counted. The cancelled save dialog uses up an answer but
        // adds nothing, so "Yes then cancel" has two answers and one prompt.
        QTest::addColumn<int>("prompts");
        QTest::addColumn<int>("code");
        QTest::newRow("nothing unsaved") << U("") << QList<int> {} << 0 << 0;
        // The first key changes the Latin text as every later one does.
        QTest::newRow("both after one key") << U("a") << QList<int> { 0, 0 } << 2 << 0;
        QTest::newRow("only Latin from an h") << U("h") << QList<int> { 0 } << 1 << 0;
        QTest::newRow("No to both") << U("ab") << QList<int> { 0, 0 } << 2 << 0;
        // A Yes asks for the text to be kept: a cancelled save dialog keeps the program open.
        QTest::newRow("Yes then cancel") << U("ab") << QList<int> { 1, 2 } << 1 << -1;
        // Esc or closing the box throws no text away: the program goes on.
        QTest::newRow("Esc at the Latin question") << U("ab") << QList<int> { 3 } << 1 << -1;
        // The No to the Latin question has not thrown anything away yet. When the second question
        // is escaped, both texts must still be there and still be unsaved.
        QTest::newRow("Esc at the Cyrillic question") << U("ab") << QList<int> { 0, 3 } << 2 << -1;
        QTest::newRow("Latin question closed") << U("ab") << QList<int> { 4 } << 1 << -1;
    }
    void exit()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, answers);
        QFETCH(int, prompts);
        QFETCH(int, code);
        Type(form->RichEdit1, typed);
        std::vector<Answers::Answer> list;
        for (const int a : answers)
            list.push_back(a == 1 ? Answers::Yes()
                    : a == 2      ? Answers::Cancel()
                    : a == 3      ? Answers::Esc()
                    : a == 4      ? Answers::Close()
                                  : Answers::No());
        Answers run(std::move(list));
        QCOMPARE(RunToEnd(Action("Konec1")), code);
        QCOMPARE(run.said.size(), prompts);
        QCOMPARE(run.unexpected, 0);
        QVERIFY(run.allUsed());
        // None of the rows completes a save, so the folder has to stay empty.
        QCOMPARE(QDir(tmp->path()).entryList(QDir::Files), QStringList {});
        if (code != 0) { // still open, with everything as it was
            QCOMPARE(Latin(), typed.toUtf8());
            QVERIFY(form->latinUnsaved());
            QVERIFY(form->cyrillicUnsaved());
        }
    }

    void exitAfterFailedSave_goesOn()
    {
        Type(form->RichEdit1, U("ab"));
        Answers answers { Answers::Yes(), Answers::Name(Path("no/such/x")), Answers::Ok() };
        // A save that fails stops the exit just as a cancelled one does. The Cyrillic question is
        // not reached.
        QCOMPARE(RunToEnd(Action("Konec1")), -1);
        QVERIFY(answers.allUsed());
        QVERIFY(form->latinUnsaved());
        QCOMPARE(Latin(), QByteArray("ab"));
    }

    void closingTheWindow_runsTheExitSequence()
    {
        Type(form->RichEdit1, U("a"));
        Answers answers { Answers::No(), Answers::Yes(), Answers::Name(Path("z")) };
        QTimer::singleShot(0, form.get(), [&] {
            // close() answers the questions in dialogs of its own and returns after them. Only
            // then is the watchdog started, as in RunToEnd(); the code 0 below shows that the exit
            // sequence came first.
            form->close();
            // Gone with the window: fired in a later test, outside this loop, it would end
            // every modal dialog there before it is shown.
            QTimer::singleShot(20, form.get(), [] { QCoreApplication::exit(-1); });
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.said,
            (QStringList { U("Soubor v latince není uložen. Chcete ho uložit?"),
                U("Soubor v azbuce není uložen. Chcete ho uložit?") }));
        QVERIFY(QFile::exists(Path("z.HTML")));
    }

    void menu_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("Soubor") << U("Uloit1") << U("&Soubor");
        QTest::newRow("Otevřít") << U("Otevtsouborvlatince1") << U("&Otevřít soubor v latince");
        QTest::newRow("Uložit latinku")
            << U("Uloitsouborvlatince1") << U("&Uložit soubor v latince");
        QTest::newRow("Uložit azbuku") << U("Uloitsouborvazbuce1") << U("U&ložit soubor v azbuce");
        QTest::newRow("Úpravy") << U("Upravit1") << U("Ú&pravy");
        QTest::newRow("Převod") << U("Pevod1") << U("Př&evod");
        QTest::newRow("Cyrilice") << U("PevodLatinkaCyrilice1") << U("Př&evod Latinka - Cyrilice");
        // The separator is an ordinary menu entry made of 25 underscores, so it has a name and a
        // text like the others.
        QTest::newRow("underscores") << U("nic1") << QString(25, u'_');
        QTest::newRow("Převádět") << U("Pevdtprbn1") << U("Pře&vádět průběžně");
        QTest::newRow("Převést") << U("Pevstte1") << U("Převé&st teď");
        QTest::newRow("Kontrola") << U("Kontrolapravopisu1") << U("&Kontrola pravopisu");
        QTest::newRow("Nápověda") << U("Npovda1") << U("&Nápověda");
    }
    void menu()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        const auto* const action = form->findChild<QAction*>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
    }

    void menu_states()
    {
        QVERIFY(Action("PevodLatinkaAzbuka1")->isChecked());
        // Triggering the one available direction again must not uncheck it, as a plain checkable
        // action would do.
        Action("PevodLatinkaAzbuka1")->trigger();
        QVERIFY(Action("PevodLatinkaAzbuka1")->isChecked());
        QVERIFY(!Action("PevodLatinkaCyrilice1")->isEnabled());
        QVERIFY(Action("Pevdtprbn1")->isChecked());
        QCOMPARE(Action("Pevstte1")->shortcut(), QKeySequence(U("Ctrl+P")));
        QCOMPARE(form->windowHandle()->title(), U("Převodník krátkých textů z latinky do azbuky"));
    }

    void randomEdits_keepCyrillicTheConversionOfTheWholeLatin()
    {
        // Only the paragraphs an edit touches are converted; whatever the edit, the lower text
        // must stay what converting the whole upper text gives.
        Editor& latin = *form->RichEdit1;
        const QString alphabet = U("cChHjJaAuUšŠčČ*§ žyqw\n\n");
        // The seed is fixed and the sequence of this generator is laid down by the C++ standard,
        // so a failing step can be repeated. The remainder in `pick` is used because the library's
        // distributions may differ from one implementation to another.
        std::mt19937 random(20261215);
        const auto pick
            = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // Gives 1 to `most` characters. The alphabet holds letters that join with a neighbour,
        // such as c with h, j with a and š with č, so edits keep splitting and joining them. The
        // line break is in it twice and comes up more often.
        const auto piece = [&](int most) {
            QString s;
            for (int n = pick(most) + 1; n > 0; --n)
                s += alphabet[pick(static_cast<int>(alphabet.size()))];
            return s;
        };
        const auto range = [&] {
            QTextCursor c(latin.document());
            // Qt counts the separator that ends the last paragraph as a character, but no cursor
            // may stand behind it. Both ends are drawn independently, so the range can be empty or
            // run backwards.
            const int size = latin.document()->characterCount() - 1;
            c.setPosition(pick(size + 1));
            c.setPosition(pick(size + 1), QTextCursor::KeepAnchor);
            return c;
        };
        for (int step = 0; step < 1500; ++step) {
            const int what = pick(9);
            if (what == 0) {
                latin.setTextCursor(range());
                Type(&latin, piece(3)); // typing over a selection
            } else if (what == 1) {
                range().insertText(piece(12));
            } else if (what == 2) {
                range().removeSelectedText();
            } else if (what == 3) {
                QApplication::clipboard()->setText(piece(40)); // several paragraphs at once
                latin.setTextCursor(range());
                latin.paste();
            } else if (what == 4) {
                latin.undo();
            } else if (what == 5) {
                latin.redo();
            } else if (what == 6) {
                // The index may lie one past the last line, and it is 0 for an empty text. Line()
                // and ReplaceLine() have to cope with both.
                const int line = pick(latin.LineCount() + 1);
                std::string bytes = latin.Line(line);
                // Puts one byte from 128 to 191 into the middle of the line, which can part two
                // letters that were joined.
                bytes.insert(bytes.size() / 2, 1, static_cast<char>(128 + pick(64)));
                latin.ReplaceLine(line, bytes); // the picker's way in
            } else if (what == 7) {
                latin.setTextCursor(range());
                QTest::keyClick(&latin, pick(2) ? Qt::Key_Backspace : Qt::Key_Delete);
            } else {
                latin.setTextCursor(range());
                QTest::keyClick(&latin, Qt::Key_Return);
            }
            const std::string expected = LatinToCyrillic(latin.Text());
            // Reported through QFAIL with the step and the kind of edit, which are needed to find
            // the failure again. It is checked after every step, since a later edit could cover
            // the difference.
            if (form->RichEdit2->Text() != expected)
                QFAIL(qPrintable(QStringLiteral("step %1 (edit %2): the lower text is not the "
                                                "conversion of the upper one")
                                     .arg(step)
                                     .arg(what)));
        }
        // Compares the documents themselves: a paragraph below must stand for the paragraph with
        // the same number above, or the conversion by paragraphs would write to the wrong one.
        QCOMPARE(form->RichEdit2->blockCount(), latin.blockCount());
    }

    void conversionOffThenOn_catchesUpWithTheWholeText()
    {
        Type(form->RichEdit1, U("ch\nja"));
        Action("Pevdtprbn1")->trigger();
        Type(form->RichEdit1, U("\nšč"));
        form->RichEdit1->moveCursor(QTextCursor::Start);
        Type(form->RichEdit1, U("J"));
        // The Latin text is "Jch", "ja", "šč" by now, and the lower one still shows the state from
        // before the conversion was switched off.
        QCOMPARE(Shown(), U("х\nя"));
        Action("Pevdtprbn1")->trigger();
        // The letter touches the first paragraph only, yet the third has to be converted as well.
        // The first edit after a break in the conversion therefore takes the whole text: "Juch"
        // gives "Юх" and "šč" gives "щ".
        Type(form->RichEdit1, U("u"));
        QCOMPARE(Cyrillic(), Bytes(LatinToCyrillic(form->RichEdit1->Text())));
        QCOMPARE(Shown(), U("Юх\nя\nщ"));
    }

    void editor_lineListAndChanges()
    {
        Editor& e = *form->RichEdit1;
        QSignalSpy changes(&e, &Editor::Changed);
        e.SetText("ab\r\ncd\r\n");
        QCOMPARE(changes.size(), 1);
        e.SetText("ab\r\ncd\r\n"); // equal text: no change
        // Lone CR or LF counts as the same break as CR LF, so this text equals the one held and no
        // signal is sent. A needless signal would start a conversion and mark the lower text.
        e.SetText("ab\ncd\r");
        QCOMPARE(changes.size(), 1);
        // The final break ends the second line and does not begin a third. An empty text has no
        // line at all, as checked below.
        QCOMPARE(e.LineCount(), 2);
        QCOMPARE(QByteArray::fromStdString(e.Line(1)), QByteArray("cd"));
        e.SetText({});
        QCOMPARE(e.LineCount(), 0);
        QCOMPARE(changes.size(), 2);
    }

    void editor_showsEveryByteAndGivesItBack_data()
    {
        QTest::addColumn<Charset>("charset");
        QTest::newRow("Windows-1250") << Charset::EastEurope;
        QTest::newRow("Windows-1251") << Charset::Russian;
    }
    void editor_showsEveryByteAndGivesItBack()
    {
        QFETCH(Charset, charset);
        Editor e(charset);
        std::string all;
        // NUL cannot be part of a text, and CR and LF would become paragraph breaks. The other 253
        // values must all survive, including those to which the code page assigns no character.
        for (int b = 1; b < 256; ++b)
            if (b != '\r' && b != '\n')
                all.push_back(static_cast<char>(b));
        e.SetText(all);
        // What the document holds, not what the editor remembers having set.
        QCOMPARE(e.codePage().Encode(e.document()->toRawText()), all);
        // Changing the charset changes the characters shown, never the bytes. The document is
        // checked again because it has to be filled anew with other characters for the same bytes.
        e.SetCharset(charset == Charset::Russian ? Charset::EastEurope : Charset::Russian);
        QCOMPARE(e.Text(), all);
        QCOMPARE(e.codePage().Encode(e.document()->toRawText()), all);
    }

    void editor_followsEveryEditOfTheUser()
    {
        // The editor remembers its bytes and applies each edit to them; after any kind of
        // edit they must be what the document holds.
        Editor& e = *form->RichEdit1;
        const auto fromDocument = [&e] {
            // toRawText() is used since toPlainText() would turn a non-breaking space into an
            // ordinary one. It marks paragraphs with a separator of its own, which is replaced
            // before encoding.
            QString raw = e.document()->toRawText();
            raw.replace(QChar::ParagraphSeparator, u'\n');
            return QByteArray::fromStdString(e.codePage().Encode(raw)).replace("\n", "\r\n");
        };
        // The edits build on each other: the undo takes back what the steps before it did and the
        // redo needs that undo. Moving or removing one changes what the later ones test.
        const std::vector<std::function<void()>> edits {
            [&] { Type(&e, U("ščuka\nja\n\nL*vov")); },
            [&] { QTest::keyClick(&e, Qt::Key_Backspace); },
            [&] {
                QTest::keyClick(&e, Qt::Key_Home);
                QTest::keyClick(&e, Qt::Key_Backspace);
            },
            [&] {
                QTest::keyClick(&e, Qt::Key_Up);
                QTest::keyClick(&e, Qt::Key_Return);
            },
            [&] { QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier); },
            [&] { QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); },
            [&] {
                QApplication::clipboard()->setText(U("a\nb\r\nc"));
                e.paste();
            },
            [&] {
                e.selectAll();
                Type(&e, U("x"));
            },
            [&] {
                e.SetText("one\r\ntwo");
                QTest::keyClick(&e, Qt::Key_End);
                Type(&e, U("\n"));
            },
            [&] {
                // Qt's own function, past SetText(), so the editor must notice the new text by
                // itself. The non-breaking space shows whether it keeps that character apart from
                // a blank.
                e.setPlainText(U("p\u00a0q"));
                QTest::keyClick(&e, Qt::Key_Delete);
            },
            [&] { e.clear(); },
        };
        for (std::size_t i = 0; i < edits.size(); ++i) {
            edits[i]();
            // Compared after every edit, because the later ones that replace the whole text would
            // wipe out an earlier mistake.
            QCOMPARE(Bytes(e.Text()), fromDocument());
        }
    }

    void fileFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("nameFilters");
        // A description without a pattern lists every file; patterns match in any case.
        QTest::newRow("save") << U("TXT") << QStringList { U("TXT (*)") };
        QTest::newRow("open") << U("Textové soubory (*.txt)|*.TXT")
                              << QStringList { U("Textové soubory (*.txt) (*.[Tt][Xx][Tt])") };
        // Descriptions and patterns alternate, and a semicolon separates the patterns of one type.
        // Letters become pairs such as [Bb] while digits stay, so *.b1 gives *.[Bb]1.
        QTest::newRow("two types")
            << U("A|*.a;*.b1|B|*") << QStringList { U("A (*.[Aa] *.[Bb]1)"), U("B (*)") };
    }
    void fileFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, nameFilters);
        QCOMPARE(NameFiltersFrom(filter), nameFilters);
    }

    void paste_replacesCharactersWithoutByte()
    {
        QApplication::clipboard()->setText(U("Žluťoučký кот 中😀"));
        form->RichEdit1->paste();
        // Czech letters keep their own bytes and "кот" is written as "kot". The emoji takes two
        // UTF-16 units but is one character, so it gives a single "?" and the count in the message
        // is 2.
        QCOMPARE(Latin(), QByteArray("\x8elu\x9dou\xe8k\xfd kot ??"));
        // Told where the user looks, without a box in the way of typing.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), U("2 znaky nejdou zapsat latinkou, jsou nahrazeny „?“."));
    }

    void pasteCyrillic_writesItInLatin_asOneEdit_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+V") << U("key");
        QTest::newRow("menu of the editor") << U("menu");
        QTest::newRow("text dropped") << U("drop");
    }
    void pasteCyrillic_writesItInLatin_asOneEdit()
    {
        QFETCH(QString, how);
        form->RichEdit1->SetText("Text: ");
        form->RichEdit1->moveCursor(QTextCursor::End);
        QVERIFY(!form->latinUnsaved());
        const QString pasted = U("Добрый день!\nЩука, йа");
        QApplication::clipboard()->setText(pasted);
        // A tip left over from an earlier paste would spoil the check below that this one shows
        // none.
        QToolTip::hideText();
        if (how == U("key")) {
            QTest::keyClick(form->RichEdit1, Qt::Key_V, Qt::ControlModifier);
        } else if (how == U("menu")) {
            form->RichEdit1->paste(); // what the context menu's Paste runs
        } else {
            QMimeData text;
            text.setText(pasted);
            QWidget* const view = form->RichEdit1->viewport();
            QVERIFY(Drop(view, { view->width() - 2, view->height() - 2 }, text));
        }
        // й before а is written "jh", as "ja" would read back as я. Щ takes two bytes, 8A E8, and
        // the soft sign becomes a star.
        QCOMPARE(Latin(), QByteArray("Text: Dobryj den*!\r\n\x8a\xe8uka, jha"));
        QCOMPARE(Shown(), U("Теxт: ").replace(u'x', u'~') + pasted);
        QVERIFY(form->latinUnsaved());
        QVERIFY(!QToolTip::isVisible()); // every character written

        // One undo has to take back the whole paste, its conversion to Latin included. Nothing
        // more may be left to undo, as SetText() before it was not an edit of the user.
        form->RichEdit1->undo();
        QCOMPARE(Latin(), QByteArray("Text: "));
        QVERIFY(!form->RichEdit1->document()->isUndoAvailable());
        QCOMPARE(Shown(), U("Теxт: ").replace(u'x', u'~'));
    }

    void typingCyrillic_keepsEveryLetter()
    {
        // Each key alone would join its Latin with the letter before: й а into я, ш ч into щ;
        // a sign would take the case of the next letter.
        Type(form->RichEdit1, U("йа шч цх ЛЬВОВ Львов"));
        QCOMPARE(Shown(), U("йа шч цх ЛЬВОВ Львов"));
        // An h is put between letters that would join, in "jha" and in š, h, č. "цх" needs none,
        // because "cch" already reads as c followed by ch.
        QCOMPARE(Latin(), QByteArray("jha \x9ah\xe8 cch L*VOV L*hvov"));
        QVERIFY(form->latinUnsaved());
    }

    void openFileOfAnotherProgram_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("latin");
        QTest::addColumn<QString>("cyrillic");
        QTest::addColumn<QStringList>("said");

        const QString text = U("Čechov: Дама с собачкой\r\nЁж, щи");
        const QByteArray latin("\xc8"
                               "echov: Dama s soba\xe8koj\r\n\xcc\x9e, \x9a\xe8i");
        const QString cyrillic = U("Чехов: Дама с собачкой\nЁж, щи");
        // The encoders write no byte order mark unless told to, so the rows put the mark in front
        // themselves.
        QStringEncoder utf16le(QStringEncoder::Utf16LE), utf16be(QStringEncoder::Utf16BE);
        // What the file was read as is said once, with what the reading cost.
        const auto readAs = [](const char* kind, const QString& more = {}) {
            // The addition goes into the same string, not into another entry of the list. One box
            // tells both what the file was read as and what was lost.
            return QStringList { U("Soubor nebyl ve Windows-1250, byl přečten jako %1 a převeden "
                                   "do latinky.")
                                     .arg(QString::fromLatin1(kind))
                + more };
        };
        QTest::newRow("UTF-8") << text.toUtf8() << latin << cyrillic << readAs("UTF-8");
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xef\xbb\xbf") + text.toUtf8() << latin << cyrillic << readAs("UTF-8");
        QTest::newRow("UTF-16 LE with its mark")
            << QByteArray("\xff\xfe") + QByteArray(utf16le(text)) << latin << cyrillic
            << readAs("UTF-16 LE");
        QTest::newRow("UTF-16 BE with its mark")
            << QByteArray("\xfe\xff") + QByteArray(utf16be(text)) << latin << cyrillic
            << readAs("UTF-16 BE");
        const QString russian = U("Привет из Москвы, Наташа!");
        const QByteArray russianLatin("Privet iz Moskvy, Nata\x9a"
                                      "a!");
        const std::string russianBytes = CodePage::Windows1251().Encode(russian);
        QTest::newRow("Windows-1251")
            << QByteArray(russianBytes.data(), qsizetype(russianBytes.size())) << russianLatin
            << russian << readAs("Windows-1251");
        // The byte 80 cannot begin a character in UTF-8. One such place does not change the
        // decision about the encoding; it is replaced by "?" and counted in the message.
        QTest::newRow("UTF-8 with a stray byte")
            << U("Привет из ").toUtf8() + "\x80" + U("Москвы, Наташа!").toUtf8()
            << QByteArray("Privet iz ?Moskvy, Nata\x9a"
                          "a!")
            << U("Привет из ?Москвы, Наташа!")
            << readAs("UTF-8", U(" Neplatných míst v kódování: 1, jsou nahrazena „?“."));
        // D0 BA alone would be a valid UTF-8 letter, but C8 followed by "e" is not valid. The file
        // is taken as the program's own and its bytes stay untouched, without any message.
        QTest::newRow("the program's own, byte for byte") << QByteArray("\xc8"
                                                                        "echov \xd0\xba")
                                                          << QByteArray("\xc8"
                                                                        "echov \xd0\xba")
                                                          << U("Чехов Рє") << QStringList();
        // CC 9E forms a valid UTF-8 sequence, yet in Windows-1250 it is "Ěž", the beginning of a
        // word. The file must open as it is, with no box.
        QTest::newRow("the program's own, valid UTF-8 by chance")
            << QByteArray("\xcc\x9eik") << QByteArray("\xcc\x9eik") << U("Ёжик") << QStringList();
        QTest::newRow("what Latin cannot write, told after the load")
            << U("Љубав 中 ok").toUtf8() << QByteArray("?ubav ? ok") << U("?убав ? ок")
            << readAs("UTF-8", U(" 2 znaky nejdou zapsat latinkou, jsou nahrazeny „?“."));
        // The ten bytes are the mark and four characters: d, a, NUL, x. The NUL is the third
        // character, and the text ends before it. Two boxes follow, first about the cut, then
        // about the encoding.
        QTest::newRow("UTF-16 with a NUL character")
            << QByteArray("\xff\xfe"
                          "d\0a\0\0\0x\0",
                   10)
            << QByteArray("da") << U("да")
            << QStringList { U("Soubor obsahuje nulový znak (3. znak textu). Text od něj dál "
                               "nebyl načten; uložením by se ztratil.") }
                + readAs("UTF-16 LE");
    }
    void openFileOfAnotherProgram()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, latin);
        QFETCH(QString, cyrillic);
        QFETCH(QStringList, said);
        WriteFile(Path("jiny.txt"), file);
        std::vector<Answers::Answer> answers { Answers::Name(Path("jiny.txt")) };
        // One OK for each expected message. A box too many or too few is then found by the two
        // checks after the command.
        for (qsizetype i = 0; i < said.size(); ++i)
            answers.push_back(Answers::Ok());
        Answers run(std::move(answers));
        Action("Otevtsouborvlatince1")->trigger();
        QVERIFY(run.allUsed());
        QCOMPARE(run.unexpected, 0);
        QCOMPARE(run.said, said);
        QCOMPARE(Latin(), latin);
        QCOMPARE(Shown(), cyrillic);
        QVERIFY(!form->latinUnsaved());
    }

    // "čŠšc" in Windows-1250 is valid UTF-8 too: the open command reads it as such and says
    // so, "Otevřít jako Windows-1250" takes the bytes as they are, silently.
    void openAsWindows1250_takesTheBytes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("latin");
        QTest::addColumn<int>("notes");
        QTest::newRow("decided") << U("Otevtsouborvlatince1") << QByteArray("?c") << 1;
        QTest::newRow("as Windows-1250") << U("OtevritjakoWindows12501")
                                         << QByteArray("\xe8\x8a\x9a"
                                                       "c")
                                         << 0;
    }
    void openAsWindows1250_takesTheBytes()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, latin);
        QFETCH(int, notes);
        WriteFile(Path("kratky.txt"),
            "\xe8\x8a\x9a"
            "c");
        std::vector<Answers::Answer> answers { Answers::Name(Path("kratky.txt")) };
        for (int i = 0; i < notes; ++i)
            answers.push_back(Answers::Ok());
        Answers run(std::move(answers));
        Action(command.toLatin1().constData())->trigger();
        QVERIFY(run.allUsed());
        QCOMPARE(run.unexpected, 0);
        QCOMPARE(Latin(), latin);
        QCOMPARE(form->latinFile(), Path("kratky.txt"));
        QVERIFY(!form->latinUnsaved());
    }

    void dropFile_opensIt_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("on the Latin text") << U("RichEdit1");
        QTest::newRow("on the Cyrillic text") << U("RichEdit2");
        QTest::newRow("on a label") << U("Label2");
    }
    void dropFile_opensIt()
    {
        QFETCH(QString, where);
        WriteFile(Path("pusteny.txt"), "\x9a\xe8uka");
        QWidget* under = form->findChild<QWidget*>(where);
        QVERIFY(under);
        // An editor scrolls its text, so the widget really under the mouse is its viewport. A
        // label takes the drop itself or leaves it to a parent, which Drop() finds.
        if (auto* const editor = qobject_cast<Editor*>(under))
            under = editor->viewport();
        QVERIFY(Drop(under, *Files({ Path("pusteny.txt") })));
        // The file is opened from the event loop after the drop has been accepted, so the result
        // has to be waited for.
        QTRY_COMPARE(Shown(), U("щука"));
        QCOMPARE(Latin(), QByteArray("\x9a\xe8uka"));
        QCOMPARE(form->latinFileName(), Path("pusteny.txt"));
        // A dropped file is remembered like one chosen in the dialog, so the next open starts from
        // it.
        QCOMPARE(form->OpenDialog1.FileName, Path("pusteny.txt"));
        QVERIFY(!form->latinUnsaved());
    }

    void dropFileOverUnsaved_asksFirst_data()
    {
        QTest::addColumn<int>("answer"); // 0 No, 1 Yes and the save cancelled, 3 Esc
        QTest::newRow("not saved, opened") << 0;
        QTest::newRow("save cancelled, not opened") << 1;
        QTest::newRow("question escaped, not opened") << 3;
    }
    void dropFileOverUnsaved_asksFirst()
    {
        QFETCH(int, answer);
        const bool opens = answer == 0;
        WriteFile(Path("novy.txt"), "novy");
        Type(form->RichEdit1, U("ab"));
        QVERIFY(form->latinUnsaved());
        Answers answers = answer == 1 ? Answers { Answers::Yes(), Answers::Cancel() }
            : answer == 3             ? Answers { Answers::Esc() }
                                      : Answers { Answers::No() };
        QVERIFY(Drop(form->RichEdit1->viewport(), *Files({ Path("novy.txt") })));
        QTRY_VERIFY(answers.allUsed());
        QCOMPARE(answers.said.first(), U("Soubor v latince není uložen. Chcete ho uložit?"));
        // When the file is not opened, this holds at once; the answers used up above show that the
        // command had come to its end.
        QTRY_COMPARE(Latin(), opens ? QByteArray("novy") : QByteArray("ab"));
        QCOMPARE(form->latinFileName(), opens ? Path("novy.txt") : QString());
        QCOMPARE(answers.unexpected, 0);
    }

    void dropThatOpensNothing_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("said");
        QTest::newRow("two files")
            << QStringList { U("a.txt"), U("b.txt") } << U("Přetáhněte jen jeden soubor.");
        QTest::newRow("a folder") << QStringList { U("slozka") } << U("Soubor %1 nejde otevřít");
    }
    void dropThatOpensNothing()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, said);
        WriteFile(Path("a.txt"), "a");
        WriteFile(Path("b.txt"), "b");
        QVERIFY(QDir(tmp->path()).mkdir(U("slozka")));
        QStringList paths;
        for (const QString& name : names)
            paths << tmp->filePath(name);
        // Set without a mark, so no question about unsaved text comes first and the single OK
        // belongs to the warning.
        form->RichEdit1->SetText("ja");
        Answers answers { Answers::Ok() };
        QVERIFY(Drop(form->RichEdit1->viewport(), *Files(paths)));
        QTRY_VERIFY(answers.allUsed());
        QCOMPARE(answers.said, QStringList { said.arg(paths.front()) });
        QCOMPARE(Latin(), QByteArray("ja"));
        QCOMPARE(Shown(), U("я"));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The include
// after it is required because a class with Q_OBJECT is defined in this source and not in a
// header.
QTEST_MAIN(TestHlavni)
#include "tst_hlavni.moc"
