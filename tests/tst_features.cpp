// SPDX-License-Identifier: MIT
// What a user expects of any text program, beside the conversion: finding and replacing,
// zoom, printing and PDF, the Cyrillic in UTF-8 and ODT, the files opened last, the icon,
// the handbook and its transcription table, the picker from the keyboard.
#include "CodePage.h"
#include "Convert.h"
#include "Decode.h"
#include "Dialogs.h"
#include "Editor.h"
#include "Hlavni.h"
#include "Hledani.h"
#include "HunspellSpeller.h"
#include "Napoveda.h"
#include "Prirucka.h"
#include "Recent.h"
#include "Seznam.h"
#include "SpellCheck.h"
#include "TestDictionary.h"
#include "helpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace kvelora;

namespace {

// A file that cannot be opened gives "<missing>", not an empty array, so a comparison with
// expected bytes fails with a telling value and an empty file stays distinct from an absent one.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Runs a reader of another program over a file; its standard output.
QString Run(const QString& program, const QStringList& arguments)
{
    // The call blocks for up to 30 seconds. A program that does not start, does not finish in time
    // or exits with a nonzero code gives a bracketed text with its name and standard error. The
    // caller's comparison then fails and shows that text, so no separate check is needed.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Selects from the first to the last cursor position of the cell, which leaves the cell borders
// out. Several paragraphs in one cell would come back joined by U+2029, as
// QTextCursor::selectedText gives them.
QString CellText(const QTextTable& table, int row, int column)
{
    const QTextTableCell cell = table.cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// The tables of a document, each as rows of cell texts, its heading row first.
std::vector<std::vector<QStringList>> TablesOf(const QTextDocument& document)
{
    // Looks at the direct children of the root frame, so a table nested in another table's cell is
    // not listed by itself. Frames that are not tables fail the cast and are passed over.
    std::vector<std::vector<QStringList>> tables;
    for (QTextFrame* const frame : document.rootFrame()->childFrames()) {
        const auto* const table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        std::vector<QStringList> rows;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c)
                cells << CellText(*table, r, c);
            rows.push_back(cells);
        }
        tables.push_back(rows);
    }
    return tables;
}

// The Latin editor holds Windows-1250 bytes, so test texts written in Unicode go through here
// before SetText or LatinToCyrillic.
std::string Latin1250(const QString& text)
{
    return CodePage::Windows1250().Encode(text);
}

// The handbook's tables write "(nic)" where the conversion yields no character at all. It becomes
// the empty string here, so such a row compares with an empty conversion result like every other
// row compares with its own.
std::string Cyrillic1251(const QString& text)
{
    return text == QStringLiteral("(nic)") ? std::string() : CodePage::Windows1251().Encode(text);
}

} // namespace

class TestFeatures : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run, since the environment variable that points to it is set once.
    // In contrast, tmp is replaced for every row and holds the files a test opens and saves.
    QTemporaryDir state_;
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TForm2> form;

    // Commands are reached by object name, as the form's children. A name that no longer exists
    // gives a null pointer, on which the callers' trigger() would crash, so renaming an action
    // means changing the name here too.
    QAction* Action(const char* name) const
    {
        return form->findChild<QAction*>(QString::fromLatin1(name));
    }
    QString Path(const char* name) const { return tmp->filePath(QString::fromLatin1(name)); }
    QString Shown() const { return form->RichEdit2->ShownText(); }
    Hledani& Find() const { return *form->Hledani1; }

private Q_SLOTS:
    void initTestCase()
    {
        // The files opened last are the user's state: kept in a folder of this test's own.
        QVERIFY(state_.isValid());
        // Set before the first window is made, so that StateFolder() resolves inside the test's
        // folder and the settings of the person running the tests are neither read nor changed.
        qputenv("XDG_DATA_HOME", QFile::encodeName(state_.path()));
    }
    void init()
    {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        // Must go before the window is built, which fills its list of recent files from the stored
        // state. Otherwise files opened by an earlier test would show up in the menu and
        // recentFiles would not begin with a disabled one.
        QFile::remove(StateFolder() + QStringLiteral("/kvelora.ini"));
        form = std::make_unique<TForm2>(nullptr, DictionaryLoader::None());
        Form2 = form.get();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup()
    {
        // The global pointer is cleared before the window is destroyed, so nothing that runs
        // during destruction can reach a half-destroyed form through it.
        Form2 = nullptr;
        form.reset();
    }

    // --- Finding and replacing --------------------------------------------------------------

    void find_casesAndWrapping_data()
    {
        // Each row sets the two boxes and the caret, and foundAt is the offset where the selection
        // should start. The text has 12 characters, so a caret at 10 stands inside the last "dom"
        // and just "om" lies ahead of it.
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("caretAt");
        QTest::addColumn<int>("foundAt"); // -1: not found
        // "Dom doma dom": occurrences of "dom" at 0, 4 (Dom... no: "doma") and 9.
        QTest::newRow("any case, from the start") << false << true << 0 << 0;
        QTest::newRow("case, skips the capital") << true << true << 0 << 4;
        QTest::newRow("past the last, wraps") << false << true << 10 << 0;
        // From 10 there is no further match and the search may not start over, so this row expects
        // FindNext to return false and the dialog to show its message.
        QTest::newRow("past the last, no wrap") << false << false << 10 << -1;
        // The search starts over at 0, but "Dom" differs in case, so the first match after
        // wrapping is the beginning of "doma" at 4.
        QTest::newRow("case, wraps past the capital") << true << true << 10 << 4;
    }
    void find_casesAndWrapping()
    {
        QFETCH(bool, matchCase);
        QFETCH(bool, wrap);
        QFETCH(int, caretAt);
        QFETCH(int, foundAt);
        form->RichEdit1->SetText("Dom doma dom");
        QTextCursor caret = form->RichEdit1->textCursor();
        caret.setPosition(caretAt);
        form->RichEdit1->setTextCursor(caret);
        Action("Najit1")->trigger();
        QVERIFY(Find().isVisible());
        Find().Hledat->setText(QStringLiteral("dom"));
        Find().Velikost->setChecked(matchCase);
        Find().Dokola->setChecked(wrap);
        QCOMPARE(Find().FindNext(), foundAt >= 0);
        // The selected text is lowered before comparing, because a search that ignores case may
        // have selected "Dom". The offset already tells which occurrence it was.
        if (foundAt >= 0) {
            QCOMPARE(form->RichEdit1->textCursor().selectionStart(), foundAt);
            QCOMPARE(form->RichEdit1->textCursor().selectedText().toLower(), U("dom"));
        } else {
            QCOMPARE(Find().Zprava->text(), U("Text „dom“ nebyl nalezen."));
        }
        QVERIFY(!form->latinUnsaved()); // finding is no edit
    }

    void findNext_F3_repeatsTheLastSearch()
    {
        form->RichEdit1->SetText("da da da");
        Action("Najit1")->trigger();
        Find().Hledat->setText(QStringLiteral("da"));
        // The dialog is hidden with its text still in the field, and F3 has to take the sought
        // text from there. The matches in "da da da" start at 0, 3 and 6, one for each of the
        // three key presses.
        Find().hide();
        // Qt delivers a window's shortcuts while that window is active. The dialog had taken the
        // focus, so the main window is activated again before the key is sent.
        form->activateWindow();
        QTest::keyClick(form->RichEdit1, Qt::Key_F3);
        QCOMPARE(form->RichEdit1->textCursor().selectionStart(), 0);
        QTest::keyClick(form->RichEdit1, Qt::Key_F3);
        QCOMPARE(form->RichEdit1->textCursor().selectionStart(), 3);
        // In the dialog, F3 does the same.
        Action("Najit1")->trigger();
        QTest::keyClick(Find().Hledat, Qt::Key_F3);
        QCOMPARE(form->RichEdit1->textCursor().selectionStart(), 6);
    }

    void replaceAll_isOneUndoStep_keepsConversionAndMarksUnsaved()
    {
        form->RichEdit1->SetText("kot i kot\r\nkot\r\nmama");
        QVERIFY(!form->latinUnsaved());
        Action("Nahradit1")->trigger();
        QVERIFY(Find().NahraditVse->isVisible());
        Find().Hledat->setText(QStringLiteral("kot"));
        // A Czech letter goes in as the Latin editor's byte; a Cyrillic one in transcription.
        Find().NahraditCim->setText(U("žuk"));
        QTest::mouseClick(Find().NahraditVse, Qt::LeftButton);
        QCOMPARE(Find().Zprava->text(), U("Nahrazeno výskytů: 3."));
        // Byte 9E is ž in Windows-1250, so the Czech letter is stored as one byte and not as a
        // transcription. Text() gives line breaks as CR LF, while the Cyrillic compared on the
        // next line has a bare LF.
        QCOMPARE(Bytes(form->RichEdit1->Text()), QByteArray("\x9euk i \x9euk\r\n\x9euk\r\nmama"));
        QCOMPARE(Shown(), U("жук и жук\nжук\nмама"));
        QVERIFY(form->latinUnsaved());
        // A single undo must bring back all three words. If the replacements were separate steps,
        // one of them would come back and the other two would stay.
        form->RichEdit1->undo();
        QCOMPARE(Bytes(form->RichEdit1->Text()), QByteArray("kot i kot\r\nkot\r\nmama"));
        QCOMPARE(Shown(), U("кот и кот\nкот\nмама"));
    }

    void replace_textHoldingTheSoughtOne_endsAndCyrillicComesInTranscribed()
    {
        // The Cyrillic replacement is written into the Latin text as "aja", which itself holds the
        // sought "a" twice. The count of 2 shows that inserted text is not searched again, since
        // otherwise the replacing would have no end.
        form->RichEdit1->SetText("a a");
        Action("Nahradit1")->trigger();
        Find().Hledat->setText(QStringLiteral("a"));
        Find().NahraditCim->setText(U("ая"));
        QCOMPARE(Find().ReplaceAll(), 2);
        QCOMPARE(Shown(), U("ая ая"));
        // One at a time: the selection is replaced, then the next one found.
        Find().Hledat->setText(U("aja"));
        Find().NahraditCim->setText(U("b"));
        // The search goes on from the caret, which stands behind the last replacement, so it is
        // put back to the start. FindNext selects the "aja" at 0, the button turns it into "b",
        // and the next "aja" is then selected at 2.
        form->RichEdit1->moveCursor(QTextCursor::Start);
        QVERIFY(Find().FindNext());
        QTest::mouseClick(Find().Nahradit, Qt::LeftButton);
        QCOMPARE(Bytes(form->RichEdit1->Text()), QByteArray("b aja"));
        QCOMPARE(form->RichEdit1->textCursor().selectionStart(), 2);
    }

    // Replacing all at once gives what replacing one at a time does: the same text, the same
    // count, the caret after the last one. A Cyrillic letter comes in written so that it does
    // not join what ends up before it, a replacement before it too.
    void replaceAll_isReplacingOneByOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sought");
        QTest::addColumn<QString>("with");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("count");
        QTest::newRow("any case, paragraphs") << U("Kot kot\nx kot") << U("kot") << U("ež") << false
                                              << QByteArray("e\x9e e\x9e\r\nx e\x9e") << 3;
        QTest::newRow("case") << U("Kot kot") << U("kot") << U("x") << true << QByteArray("Kot x")
                              << 1;
        QTest::newRow("holds the sought")
            << U("a a") << U("a") << U("aa") << false << QByteArray("aa aa") << 2;
        QTest::newRow("removed") << U("abcab") << U("ab") << QString() << false << QByteArray("c")
                                 << 2;
        QTest::newRow("Cyrillic after a replacement")
            << U("jxx") << U("x") << U("аj") << false << QByteArray("jhajhaj") << 2;
        QTest::newRow("Cyrillic before the text")
            << U("xj") << U("x") << U("й") << false << QByteArray() << 1;
        QTest::newRow("no-break space found as a space")
            << U("a\u00a0b a b") << U("a b") << U("c") << false << QByteArray("c c") << 2;
        // A paragraph this long is held in pieces, the first of kPiece letters.
        const QString before(kPiece - 1, u'a'), after(kCutFrom, u'a');
        QTest::newRow("where two pieces of a long paragraph meet")
            << before + U("xy") + after << U("xy") << U("z") << false
            << (before + U("z") + after).toLatin1() << 1;
    }
    void replaceAll_isReplacingOneByOne()
    {
        QFETCH(QString, text);
        QFETCH(QString, sought);
        QFETCH(QString, with);
        QFETCH(bool, matchCase);
        QFETCH(QByteArray, expected);
        QFETCH(int, count);
        const auto prepare = [&] {
            form->RichEdit1->SetText(Latin1250(text));
            form->RichEdit1->moveCursor(QTextCursor::Start);
            Find().Hledat->setText(sought);
            Find().NahraditCim->setText(with);
            Find().Velikost->setChecked(matchCase);
            Find().Dokola->setChecked(false);
        };
        Action("Nahradit1")->trigger();
        prepare();
        int oneByOne = 0;
        // Each replacement selects the next occurrence; after the last, nothing is selected.
        for (Find().FindNext(); form->RichEdit1->textCursor().hasSelection(); ++oneByOne)
            Find().ReplaceOne();
        const std::string byOne = form->RichEdit1->Text();
        const int caret = form->RichEdit1->textCursor().position();

        prepare();
        QCOMPARE(Find().ReplaceAll(), count);
        QCOMPARE(oneByOne, count);
        QCOMPARE(Bytes(form->RichEdit1->Text()), Bytes(byOne));
        if (!expected.isEmpty())
            QCOMPARE(Bytes(form->RichEdit1->Text()), expected);
        QCOMPARE(form->RichEdit1->textCursor().position(), caret);
    }

    // A replacement the text cannot take is refused whole, as a paste is, whether all at once
    // or one by one; the limit itself is taken. The replacement may be longer than a line
    // edit holds by default.
    void replace_pastTheLimitIsRefusedWhole_data()
    {
        // The column taken tells whether the result fits. Replacing all four letters by "aa" gives
        // 8 bytes and a line break of 2, exactly the limit of 10.
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("with");
        QTest::addColumn<bool>("taken");
        // "aaaa" and its line break are 6 bytes of the file; the limit is 10.
        QTest::newRow("all, to the limit") << true << U("aa") << true;
        // Four times "aaa" and the line break make 14 bytes. A replacement that stopped at the
        // limit would have changed some of the letters, and the test asks that none is.
        QTest::newRow("all, past it") << true << U("aaa") << false;
        QTest::newRow("one, to the limit") << false << U("aaaaa") << true;
        // Three letters stay and one becomes six: 3 + 6 + 2 = 11, one byte too many. With five
        // letters in the row above it is exactly 10.
        QTest::newRow("one, past it") << false << U("aaaaaa") << false;
    }
    void replace_pastTheLimitIsRefusedWhole()
    {
        QFETCH(bool, all);
        QFETCH(QString, with);
        QFETCH(bool, taken);
        form->RichEdit1->SetText("aaaa");
        // The limit is lowered to a few bytes after the short text is in, so that the edge can be
        // reached without a text of many megabytes.
        form->RichEdit1->SetLimit(10);
        Action("Nahradit1")->trigger();
        Find().Hledat->setText(QStringLiteral("a"));
        Find().NahraditCim->setText(with);
        form->RichEdit1->moveCursor(QTextCursor::Start);
        QVERIFY(Find().FindNext());
        // A replacement that fits must open no dialog, so no answer is prepared and one that
        // appears is counted as unexpected. A refused one must show exactly one message, which is
        // answered with Ok.
        Answers answers = taken ? Answers {} : Answers { Answers::Ok() };
        if (all)
            Find().ReplaceAll();
        else
            QTest::mouseClick(Find().Nahradit, Qt::LeftButton);
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.unexpected, 0);
        if (taken) {
            QCOMPARE(form->RichEdit1->FileSize(), 10);
            QVERIFY(form->latinUnsaved());
        } else {
            // The message states the limit in megabytes, and the 10 bytes set above come out as 0
            // there.
            QCOMPARE(answers.said,
                QStringList({ U("Text nejde nahradit: v latince lze upravit nejvýš 0 MB a po "
                                "nahrazení by byl větší. Text zůstal, jak byl.") }));
            QCOMPARE(Bytes(form->RichEdit1->Text()), QByteArray("aaaa"));
            QVERIFY(!form->latinUnsaved());
        }
    }
    void replace_longerThanALineEditHolds()
    {
        form->RichEdit1->SetText("a b");
        Action("Nahradit1")->trigger();
        // A QLineEdit takes 32767 characters unless its maximum is raised and cuts longer text
        // silently. With 40000 letters the result would come out shorter if the field still had
        // the default.
        const QString with(40000, u'c');
        Find().Hledat->setText(QStringLiteral("a"));
        Find().NahraditCim->setText(with);
        QCOMPARE(Find().ReplaceAll(), 1);
        QCOMPARE(Bytes(form->RichEdit1->Text()), (with + QStringLiteral(" b")).toLatin1());
    }

    // Each search keeps its own last text: Cyrillic sought in the lower text never matches
    // the Latin one.
    void find_eachTextKeepsItsOwnLastSearch()
    {
        form->RichEdit1->SetText("dom");
        Action("Nahradit1")->trigger();
        Find().Hledat->setText(QStringLiteral("dom"));
        Action("Najitvazbuce1")->trigger();
        // The same dialog serves both texts, and its field changes with the command that opens it.
        // The Cyrillic search has had no text yet, so the field is empty and does not show the
        // Latin "dom".
        QCOMPARE(Find().Hledat->text(), QString());
        Find().Hledat->setText(U("дом"));
        QVERIFY(Find().FindNext());
        Action("Nahradit1")->trigger();
        QCOMPARE(Find().Hledat->text(), U("dom"));
        Action("Najitvazbuce1")->trigger();
        QCOMPARE(Find().Hledat->text(), U("дом"));
    }

    // Alt and a letter reaches one element of a dialog, never two: every dialog of the
    // program, walked through its buttons, boxes and labelled fields.
    void dialogs_haveDistinctAccessKeys_data()
    {
        // The names are object names of commands, apart from "question" and "warning", which stand
        // for the program's two kinds of message box and are opened by direct calls.
        QTest::addColumn<QString>("dialog");
        for (const char* name : { "Najit1", "Nahradit1", "Najitvazbuce1", "question", "warning",
                 "Ulozitazbukujakotext1", "Otevtsouborvlatince1" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void dialogs_haveDistinctAccessKeys()
    {
        QFETCH(QString, dialog);
        QStringList keys;
        const auto walk = [&keys](const QWidget& window) {
            const auto add = [&keys](const QString& text) {
                // Two ampersands in a row are a literal one and no access key. The search goes on
                // two characters later, past the whole pair, so in "A && &B" the pair at 2 is
                // skipped and the key B is found at 5. An ampersand at the very end has no letter
                // and ends the loop.
                for (qsizetype i = text.indexOf(u'&'); i >= 0 && i + 1 < text.size();
                     i = text.indexOf(u'&', i + 2))
                    if (text[i + 1] != u'&')
                        keys << text[i + 1].toUpper();
            };
            // Asks whether an element would be visible within its window, not whether it is on the
            // screen. Parts the dialog hides in its present form, such as the replacing buttons
            // during a plain search, then do not count as taking a key.
            for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
                if (b->isVisibleTo(&window))
                    add(b->text());
            // In a QLabel an ampersand is an access key just when the label has a buddy to pass
            // the focus to. Without one it is plain text.
            for (const QLabel* l : window.findChildren<QLabel*>())
                if (l->buddy() && l->isVisibleTo(&window))
                    add(l->text());
        };
        // The search dialog lets its command return at once, so it can be examined right after
        // trigger(). The other dialogs hold the call until they are closed, so they are walked
        // from inside the prepared answer, which then dismisses them.
        if (dialog.startsWith(U("Najit")) || dialog == U("Nahradit1")) {
            form->findChild<QAction*>(dialog)->trigger();
            walk(Find());
        } else {
            Answers answers { [&](QWidget* w) {
                walk(*w);
                if (auto* const d = qobject_cast<QFileDialog*>(w))
                    d->reject();
                else
                    QTest::keyClick(w, Qt::Key_Escape);
            } };
            if (dialog == U("question"))
                (void)WarningQuestion(U("Otázka?"));
            else if (dialog == U("warning"))
                WarningBox(U("Varování"), WarningButtons::YesNo);
            else
                form->findChild<QAction*>(dialog)->trigger();
            QVERIFY(answers.allUsed());
        }
        // With no keys collected there could be no duplicates either, and the test would pass
        // without having looked at anything.
        QVERIFY(!keys.isEmpty());
        QStringList twice;
        // A key is noted once however often it occurs, and the failure message lists all the keys
        // found, which shows where a free letter remains.
        for (const QString& key : keys)
            if (keys.count(key) > 1 && !twice.contains(key))
                twice << key;
        QVERIFY2(twice.isEmpty(), qPrintable(keys.join(u' ')));
    }

    void findInCyrillic_movesLatinCaretToTheParagraph()
    {
        form->RichEdit1->SetText("odin\r\ndva\r\ntri dva");
        Action("Najitvazbuce1")->trigger();
        QVERIFY(!Find().NahraditVse->isVisible()); // the Cyrillic text is not edited
        // The sought text is in capitals and the text in small letters, so this also checks that
        // Cyrillic is compared without regard to case.
        Find().Hledat->setText(U("ТРИ"));
        QVERIFY(Find().FindNext());
        QCOMPARE(form->RichEdit2->textCursor().selectedText(), U("три"));
        // Paragraphs correspond one to one between the editors, but offsets within them do not, as
        // one Cyrillic letter may take several Latin ones. The Latin caret is therefore placed at
        // the start of block 2, the third line, and not at a matching character.
        QCOMPARE(form->RichEdit1->textCursor().blockNumber(), 2);
        QCOMPARE(form->RichEdit1->textCursor().positionInBlock(), 0);
        QCOMPARE(Shown(), U("один\nдва\nтри два"));
    }

    // The dialog moves off what it found, and off the Latin paragraph the caret went to.
    void findInCyrillic_dialogStandsAsideOfTheFoundText()
    {
        form->RichEdit1->SetText("odin\r\ndva\r\ntri dva");
        Action("Najitvazbuce1")->trigger();
        // Joins the caret rectangles at the start and end of the selection and moves the result
        // from viewport to screen coordinates, the ones frameGeometry() uses. In the Latin editor
        // nothing is selected, so both are the same caret.
        const auto onScreen = [](const Editor& e) {
            QTextCursor start = e.textCursor();
            start.setPosition(start.selectionStart());
            const QRect r = e.cursorRect(start).united(e.cursorRect());
            return QRect(e.viewport()->mapToGlobal(r.topLeft()), r.size());
        };
        // Over the first lines of the Cyrillic text, where the word will be found.
        Find().move(form->RichEdit2->viewport()->mapToGlobal(QPoint(0, 0)));
        Find().Hledat->setText(U("три"));
        QVERIFY(Find().FindNext());
        // The window system may carry out a move later than it was asked for, so the check is
        // repeated until the dialog has left the spot or the time runs out.
        QTRY_VERIFY(!Find().frameGeometry().intersects(onScreen(*form->RichEdit2)));
        QVERIFY(!Find().frameGeometry().intersects(onScreen(*form->RichEdit1)));
    }

    // --- The suggestion menu from the keyboard ------------------------------------------

    // F7 and the context menu open with the first suggestion current, and it stays current
    // while the pointer moves about off the menu: Enter takes it.
    void suggestionMenu_firstSuggestionIsCurrent_enterTakesIt_data()
    {
        QTest::addColumn<bool>("f7");
        QTest::newRow("F7") << true;
        QTest::newRow("context menu") << false;
    }
    void suggestionMenu_firstSuggestionIsCurrent_enterTakesIt()
    {
        QFETCH(bool, f7);
        QTemporaryDir folder;
        // A Hunspell word list begins with the number of its entries, so the 3 has to change when
        // words are added here. The three words cover the test text apart from the one misspelled
        // word.
        QVERIFY(test::WriteDictionary(
            folder, QByteArrayLiteral("SET UTF-8\n"), QByteArrayLiteral("3\nподъезд\nдом\nвот\n")));
        if (!LoadHunspell(folder.path().toStdString(), test::kTestDictionaryName))
            QSKIP("built without the spelling library");
        // The global is cleared first, because the assignment below builds the new window and then
        // destroys the one made by init. This test needs a window with a dictionary, which init
        // does not give it.
        Form2 = nullptr;
        form = std::make_unique<TForm2>(
            nullptr, std::make_shared<DictionaryLoader>([path = folder.path().toStdString()] {
                return LoadHunspell(path, test::kTestDictionaryName);
            }));
        Form2 = form.get();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The dictionary is not ready as soon as the window is, so the test waits for it before it
        // sets the text. Later it waits for the marks too, since they appear some time after the
        // text is in.
        QTRY_VERIFY_WITH_TIMEOUT(form->Spelling->HasDictionary(), 10000);
        Editor& latin = *form->RichEdit1;
        latin.SetText("dom podjezd vot");
        latin.setFocus();
        QTRY_VERIFY(!form->Spelling->ShownMarks(latin).empty());

        QString current;
        // Both ways of opening end here. What is current is read after the pointer event and
        // before Enter, which closes the menu. A failing QVERIFY leaves just this lambda, but
        // current then stays empty and the comparison after both branches fails.
        const auto check = [&current](QMenu* menu) {
            QVERIFY(menu);
            // Off the menu, as a pointer resting where it was when the menu opened.
            QMouseEvent move(QEvent::MouseMove, QPointF(-20, -20), QPointF(-20, -20), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(menu, &move);
            current = menu->activeAction() ? menu->activeAction()->text() : QString();
            QTest::keyClick(menu, Qt::Key_Return);
            menu->close(); // when nothing was current, Enter took nothing
        };
        // F7 returns with the menu already open, so it can be checked directly as the active
        // popup.
        if (f7) {
            QTest::keyClick(form.get(), Qt::Key_F7);
            check(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        } else {
            // The context menu can hold the emitting call until it is closed, so its check is
            // queued beforehand and runs from the menu's own event loop. It waits for the menu and
            // then for a current entry, as neither need be there when the timer fires.
            QTimer::singleShot(0, form.get(), [&] {
                (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; });
                auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu)
                    (void)QTest::qWaitFor([menu] { return menu->activeAction() != nullptr; });
                check(menu);
            });
            // The signal is emitted by hand in place of a right click. The point lies 60 pixels
            // right of the start of the line, which is meant to fall past "dom" and onto
            // "podjezd", the word that has a suggestion.
            latin.customContextMenuRequested(
                latin.cursorRect(QTextCursor(latin.document()->findBlockByNumber(0))).center()
                + QPoint(60, 0));
        }
        QCOMPARE(current, U("подъезд – pod§ezd"));
        QTRY_COMPARE(latin.ShownText(), U("dom pod§ezd vot"));
    }

    // --- Zoom ------------------------------------------------------------------------------

    void zoom_keysAndWheel_bothEditors_withinLimits_windowKeepsSize()
    {
        const QSize size = form->size();
        const auto pixels = [this] {
            const int upper = form->RichEdit1->font().pixelSize();
            // The text laid out in that size, not only the widgets set to it.
            const bool shown = form->RichEdit1->document()->defaultFont().pixelSize() == upper
                && form->RichEdit2->document()->defaultFont().pixelSize() == upper;
            return shown && upper == form->RichEdit2->font().pixelSize() ? upper : -1;
        };
        QCOMPARE(pixels(), 15);
        QTest::keyClick(form->RichEdit1, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(pixels(), 17);
        QTest::keyClick(form->RichEdit1, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(form->RichEdit1, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(pixels(), 13);
        // The wheel over either editor, with Ctrl.
        QWheelEvent wheel(QPointF(10, 10),
            form->RichEdit2->viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120),
            Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->RichEdit2->viewport(), &wheel);
        QCOMPARE(pixels(), 15);
        for (int i = 0; i < 40; ++i)
            Action("Zvetsitpismo1")->trigger();
        QCOMPARE(pixels(), 45);
        for (int i = 0; i < 40; ++i)
            Action("Zmensitpismo1")->trigger();
        QCOMPARE(pixels(), 11);
        QTest::keyClick(form->RichEdit1, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(pixels(), 15);
        QCOMPARE(form->size(), size);
        QCOMPARE(form->RichEdit1->geometry(), QRect(8, 16, 601, 193));
    }

    // A mark must be seen at every size the text can take: Qt leaves out a wavy line under
    // a font too small for it.
    void zoom_marksDrawnAtEverySize_data()
    {
        QTest::addColumn<int>("steps");
        QTest::newRow("smallest") << -40;
        QTest::newRow("unzoomed") << 0;
        QTest::newRow("largest") << 40;
    }
    void zoom_marksDrawnAtEverySize()
    {
        QFETCH(int, steps);
        form->RichEdit1->SetText("wodka wodka wodka");
        for (int i = 0; i < std::abs(steps); ++i)
            Action(steps > 0 ? "Zvetsitpismo1" : "Zmensitpismo1")->trigger();
        const auto markPixels = [](QWidget& view) {
            const QImage shot = view.grab().toImage();
            int marked = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    marked += c.saturation() > 120 && c.hue() >= 20 && c.hue() <= 45; // orange
                }
            return marked;
        };
        QTRY_VERIFY(markPixels(*form->RichEdit1->viewport()) > 0);
        QTRY_VERIFY(markPixels(*form->RichEdit2->viewport()) > 0);
    }

    // --- The Cyrillic text out of the program --------------------------------------------

    void exportPdf_textIsTheCyrillic_paragraphsKept_fontsEmbedded()
    {
        form->RichEdit1->SetText(
            Latin1250(U("Dobryj den*!\n\nJa ob§jasnju: ščuka, chorošo.\nČechov")));
        // Taken before the export, so the PDF is compared with what the editor showed and not with
        // a conversion done anew.
        const QString cyrillic = Shown();
        {
            // The name is given without an extension and the file is then looked for as dopis.pdf,
            // so this also checks that the command adds it.
            Answers answers { Answers::Name(Path("dopis")) };
            Action("Exportovatdopdf1")->trigger();
            QVERIFY(answers.allUsed());
            QCOMPARE(answers.unexpected, 0);
        }
        const QString pdf = Path("dopis.pdf");
        QVERIFY(ReadAll(pdf).startsWith("%PDF-"));
        // The layout mode keeps the blank line that an empty paragraph leaves on the page.
        QString text = Run(
            QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
        // The reader ends each page with a form feed.
        text.remove(u'\f');
        QCOMPARE(text.trimmed(), cyrillic);
        const QString fonts = Run(QStringLiteral("pdffonts"), { pdf });
        // The first two lines of pdffonts are its heading and a rule, so the fonts begin with the
        // third. An empty list fails on the next line, as the loop over it would check nothing.
        const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY2(!lines.isEmpty(), qPrintable(fonts));
        for (const QString& line : lines)
            QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(fonts)); // "emb"
        QVERIFY(form->cyrillicUnsaved()); // the program's own file is still unsaved
    }

    // A save of the Cyrillic text proposes a name beside the Latin file that cannot be its
    // own on a disk that ignores letter case; the original saves go on proposing the name
    // they took last.
    void cyrillicSave_proposesANameOfItsOwn_theOriginalSavesTheirs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("extension");
        QTest::newRow("text") << U("Ulozitazbukujakotext1") << U("txt");
        QTest::newRow("document") << U("Ulozitazbukujakoodt1") << U("odt");
        QTest::newRow("PDF") << U("Exportovatdopdf1") << U("pdf");
    }
    void cyrillicSave_proposesANameOfItsOwn_theOriginalSavesTheirs()
    {
        QFETCH(QString, command);
        QFETCH(QString, extension);
        form->RichEdit1->SetText("da");
        QStringList proposed;
        const auto take = [&proposed](const QString& name) {
            return [&proposed, name](QWidget* w) {
                auto* const dialog = qobject_cast<QFileDialog*>(w);
                QVERIFY(dialog);
                proposed << QFileInfo(dialog->selectedFiles().value(0)).fileName();
                Answers::Name(name)(w);
            };
        };
        const auto look = [&proposed](QWidget* w) {
            auto* const dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            proposed << QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->reject();
        };
        {
            // Both texts saved in the end: no recovery copy is left for the next row.
            Answers answers { Answers::Name(Path("dopis")), take(Path("dopis-azbuka")), look,
                take(Path("dopis")) };
            Action("Uloitsouborvlatince1")->trigger();
            form->findChild<QAction*>(command)->trigger();
            Action("Uloitsouborvlatince1")->trigger();
            Action("Uloitsouborvazbuce1")->trigger();
            QVERIFY(answers.allUsed());
        }
        QVERIFY(QFile::exists(Path("dopis-azbuka.") + extension));
        QCOMPARE(proposed, QStringList({ U("dopis-azbuka"), U("dopis"), U("dopis") }));
    }

    void saveUtf8_isTheTextExactly()
    {
        // The no-break space (160) and the Ukrainian letters are Windows-1251 characters too.
        form->RichEdit1->SetText("Kiev\xa0\xaa\r\n\r\n\xb2ja");
        {
            Answers answers { Answers::Name(Path("azbuka")) };
            Action("Ulozitazbukujakotext1")->trigger();
            QVERIFY(answers.allUsed());
        }
        // Bytes A0, AA and B2 pass through the conversion unchanged and are then read as
        // Windows-1251, which makes them the no-break space, Є and І. An ordinary "ja" after B2
        // still becomes я. Line ends in the file are a bare LF.
        QCOMPARE(QString::fromUtf8(ReadAll(Path("azbuka.txt"))), U("Киев\u00a0Є\n\nІя"));
        QCOMPARE(ReadAll(Path("azbuka.txt")), Shown().toUtf8());
    }

    void saveOdt_isAnOdfPackageWithTheText()
    {
        form->RichEdit1->SetText(Latin1250(U("Chorošo!\nJa ob§jasnju.")));
        {
            Answers answers { Answers::Name(Path("dopis")) };
            Action("Ulozitazbukujakoodt1")->trigger();
            QVERIFY(answers.allUsed());
        }
        const QString odt = Path("dopis.odt");
        const QByteArray bytes = ReadAll(odt);
        // An ODF package opens with its uncompressed "mimetype" member.
        QVERIFY(bytes.startsWith("PK"));
        // A ZIP entry has a header of 30 bytes, followed by its name and its data. The name
        // "mimetype" takes 8 characters and the media type 39, together 47. They stand side by
        // side when the entry is stored uncompressed and without an extra field.
        QVERIFY(bytes.mid(30, 47) == "mimetypeapplication/vnd.oasis.opendocument.text");
        const QString text = Run(QStringLiteral("odt2txt"), { odt });
        // Blank lines are dropped, because how many of them the reader puts between paragraphs is
        // its own affair.
        QCOMPARE(
            text.split(u'\n', Qt::SkipEmptyParts), QStringList({ U("Хорошо!"), U("Я объясню.") }));
    }

    void saveIntoMissingFolder_saysSoAndKeepsTheText()
    {
        form->RichEdit1->SetText("da");
        // The folder in the name does not exist, so the save fails after the file dialog was
        // accepted. The second answer closes the message, and said holds the text of that message
        // alone.
        Answers answers { Answers::Name(Path("no/such/folder/x")), Answers::Ok() };
        Action("Ulozitazbukujakotext1")->trigger();
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.said, QStringList({ U("Soubor nejde uložit") }));
        QCOMPARE(Shown(), U("да"));
    }

    // A save writes regular files only: through a name that is, or links to, a pipe or a
    // device it would put a regular file in the node's place (as root, in the system's).
    void save_toAnythingButARegularFile_saysSoAndChangesNothing_data()
    {
        QTest::addColumn<QString>("node"); // what stands at the name: fifo, device, folder
        QTest::addColumn<bool>("link"); // the name is a link to it
        QTest::addColumn<QString>("command");
        QTest::newRow("pipe, Cyrillic as text") << U("fifo") << false << U("Ulozitazbukujakotext1");
        QTest::newRow("link to a pipe, Latin") << U("fifo") << true << U("Uloitsouborvlatince1");
        QTest::newRow("link to a device, PDF") << U("device") << true << U("Exportovatdopdf1");
        QTest::newRow("device, HTML") << U("device") << false << U("Uloitsouborvazbuce1");
        QTest::newRow("link to a folder, .odt") << U("folder") << true << U("Ulozitazbukujakoodt1");
    }
    void save_toAnythingButARegularFile_saysSoAndChangesNothing()
    {
        QFETCH(QString, node);
        QFETCH(bool, link);
        QFETCH(QString, command);
        // The command adds its extension to the name typed in, and the node has to stand at
        // exactly that name. The letter case matters too: a node at cil.txt would be missed by a
        // command that writes cil.TXT.
        const QMap<QString, QString> extensions { { U("Ulozitazbukujakotext1"), U("txt") },
            { U("Uloitsouborvlatince1"), U("TXT") }, { U("Exportovatdopdf1"), U("pdf") },
            { U("Uloitsouborvazbuce1"), U("HTML") }, { U("Ulozitazbukujakoodt1"), U("odt") } };
        const QString name = tmp->filePath(QStringLiteral("cil.") + extensions.value(command));
        // Without a link the node stands at the chosen name itself. With one it stands beside it
        // as "uzel", and the chosen name points to it.
        const QString target = link ? Path("uzel") : name;
        const QByteArray path = QFile::encodeName(target);
        if (node == U("fifo"))
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        else if (node == U("folder"))
            QVERIFY(QDir().mkdir(target));
        // A node of the null device of the test's own: the system's is never risked.
        else if (::mknod(path.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("making a device node needs the privilege to");
        if (link)
            QVERIFY(QFile::link(target, name));
        struct stat before { };
        // Type, permissions and inode number are recorded before the save. A file written
        // elsewhere and renamed over the node would have another inode even if it looked the same.
        QCOMPARE(::stat(path.constData(), &before), 0);

        form->RichEdit1->SetText("da");
        // Three dialogs are expected: the file name, the question about overwriting, since the
        // name exists, and the message. The question's text is collected too, which is why the
        // last text is compared below and not the whole list.
        Answers answers { Answers::Name(tmp->filePath(QStringLiteral("cil"))), Answers::Yes(),
            Answers::Ok() };
        form->findChild<QAction*>(command)->trigger();
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.unexpected, 0);
        QCOMPARE(answers.said.last(), U("Soubor nejde uložit"));
        struct stat after { };
        QCOMPARE(::stat(path.constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        // A save that replaced the link by a regular file would leave the target's inode as it
        // was, so the link itself is checked separately.
        QCOMPARE(QFileInfo(name).isSymLink(), link);
        // QDir::System is needed for pipes and devices to be listed at all. The count of one
        // entry, or two with a link, shows that no temporary file was left behind.
        QCOMPARE(QDir(tmp->path())
                     .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                     .size(),
            link ? 2 : 1);
        // A failed save must not mark the text as saved, or the window could later be closed
        // without a question.
        QVERIFY(form->latinUnsaved() || form->cyrillicUnsaved());
        QCOMPARE(Shown(), U("да"));
    }

    // A command that reaches the window while one of its modal dialogs is open (the
    // accessibility bus can send one) is ignored; the dialog goes on as if nothing happened.
    void commandWhileADialogIsOpen_isIgnored()
    {
        form->RichEdit1->SetText("da");
        int nested = 0; // dialogs the ignored commands opened all the same
        // While the outer file dialog is open, three commands are triggered and a second, empty
        // set of answers counts the dialogs they open. Its count is copied out because it ends
        // with the lambda. The outer dialog is then given its name as usual.
        Answers answers { [this, &nested](QWidget* dialog) {
            const Answers inner {};
            Action("Exportovatdopdf1")->trigger();
            Action("Ulozitazbukujakotext1")->trigger();
            // Were this command not ignored, the window would close under the open dialog. The
            // visibility check at the end is for this one.
            Action("Konec1")->trigger();
            nested = inner.unexpected;
            Answers::Name(Path("azbuka"))(dialog);
        } };
        Action("Ulozitazbukujakotext1")->trigger();
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.unexpected, 0);
        QCOMPARE(nested, 0);
        QCOMPARE(ReadAll(Path("azbuka.txt")), U("да").toUtf8());
        QVERIFY(!QFile::exists(Path("azbuka.pdf")));
        QVERIFY(form->isVisible());
    }

    // How a file of another program was read is said, the damaged UTF-8 kept byte for byte.
    void open_howTheFileWasReadIsSaid_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("cyrillic");
        QTest::addColumn<QString>("said");
        const QString text = U("Čechov: chorošo, ščuka\r\n");
        // QStringEncoder writes no byte order mark unless asked to, so these bytes have to be
        // recognised by their content alone.
        QStringEncoder utf16le(QStringEncoder::Utf16LE), utf16be(QStringEncoder::Utf16BE);
        const QString read = U("Soubor nebyl ve Windows-1250, byl přečten jako %1 a převeden do "
                               "latinky.");
        QTest::newRow("UTF-16 LE without a mark")
            << QByteArray(utf16le(text)) << U("Чехов: хорошо, щука\n") << read.arg(U("UTF-16 LE"));
        QTest::newRow("UTF-16 BE without a mark")
            << QByteArray(utf16be(text)) << U("Чехов: хорошо, щука\n") << read.arg(U("UTF-16 BE"));
        // Every other letter of "щука" lost its second byte.
        QByteArray damaged = U("щука щука щука щука").toUtf8();
        // The 35 bytes are visited from number 34 down in steps of four. Number 26 is a space and
        // stays, so eight bytes turn into x and the text has too many faults to be read as UTF-8.
        for (qsizetype at = damaged.size() - 1; at > 0; at -= 4)
            if (damaged[at] != ' ')
                damaged[at] = 'x';
        // Read byte by byte, the file is simply Latin text to be converted, so the expected
        // Cyrillic comes from the conversion itself and the number in the message from
        // DamagedUtf8. Changing the damage above needs no new expected values.
        QTest::newRow("UTF-8 with many faults")
            << damaged << CodePage::Windows1251().Decode(LatinToCyrillic(damaged.toStdString()))
            << U("Soubor byl přečten jako Windows-1250, bajt po bajtu: jako UTF-8 má příliš mnoho "
                 "neplatných míst (%1).")
                   .arg(DamagedUtf8(damaged.toStdString()));
    }
    void open_howTheFileWasReadIsSaid()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, cyrillic);
        QFETCH(QString, said);
        QFile f(Path("jiny.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        Answers answers { Answers::Name(Path("jiny.txt")), Answers::Ok() };
        Action("Otevtsouborvlatince1")->trigger();
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.said, QStringList({ said }));
        QCOMPARE(Shown(), cyrillic);
    }

    // --- Files opened last -----------------------------------------------------------------

    void recentFiles_listOpenedNewestFirst_vanishedOneLeavesWithMessage()
    {
        QMenu* const recent = form->findChild<QMenu*>(QStringLiteral("Naposledyotevrene1"));
        QVERIFY(recent);
        QVERIFY(!recent->isEnabled()); // a fresh state knows no files
        // Every file contains its own name, so the text in the editor later tells which of them
        // was opened.
        for (const char* name : { "prvni.txt", "druhy.txt" }) {
            QFile f(Path(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(name);
            f.close();
            Answers answers { Answers::Name(Path(name)) };
            Action("Otevtsouborvlatince1")->trigger();
            QVERIFY(answers.allUsed());
        }
        QCOMPARE(RecentFiles::List(), QStringList({ Path("druhy.txt"), Path("prvni.txt") }));
        QCOMPARE(recent->actions().size(), 2);
        // The entries are numbered from 1, and the ampersand makes the digit the access key.
        QCOMPARE(recent->actions().at(0)->text(), U("&1 druhy.txt"));

        // Kept for the next run.
        form.reset();
        form = std::make_unique<TForm2>(nullptr, DictionaryLoader::None());
        QMenu* const again = form->findChild<QMenu*>(QStringLiteral("Naposledyotevrene1"));
        QCOMPARE(again->actions().size(), 2);
        // Entry 1 is the older file, prvni.txt. Opening it moves it to the front, so druhy.txt
        // takes place 1, and the same index further on means the other file.
        again->actions().at(1)->trigger();
        QCOMPARE(Bytes(form->RichEdit1->Text()), QByteArray("prvni.txt"));
        QCOMPARE(form->latinFileName(), Path("prvni.txt"));
        QCOMPARE(RecentFiles::List().constFirst(), Path("prvni.txt"));

        // Removed behind the program's back. Choosing its entry must then show one message and
        // take the name off both the stored list and the open menu, with the loaded text
        // untouched.
        QVERIFY(QFile::remove(Path("druhy.txt")));
        Answers answers { Answers::Ok() };
        again->actions().at(1)->trigger();
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.said,
            QStringList({ U("Soubor %1 už neexistuje. Ze seznamu naposledy otevřených souborů "
                            "byl odebrán.")
                              .arg(Path("druhy.txt")) }));
        QCOMPARE(RecentFiles::List(), QStringList({ Path("prvni.txt") }));
        QCOMPARE(again->actions().size(), 1);
        QCOMPARE(Bytes(form->RichEdit1->Text()), QByteArray("prvni.txt")); // the text stays
    }

    // --- The icon ------------------------------------------------------------------------

    void everyWindowCarriesTheProgramIcon()
    {
        TForm3 picker;
        TForm4 help;
        // The two commands are triggered before the list of windows is put together, because the
        // handbook's pointer is taken from the form and must not be null by then.
        Action("Prirucka1")->trigger();
        Action("Najit1")->trigger();
        const QList<QWidget*> windows
            = { form.get(), &picker, &help, form->handbook(), form->Hledani1 };
        for (QWidget* const window : windows) {
            QVERIFY(window);
            const QIcon icon = window->windowIcon();
            // A non-null icon can still lack a picture of its own at a given size, so 48 × 48 is
            // asked for expressly. The message names the window that fails.
            QVERIFY2(!icon.isNull() && icon.availableSizes().contains(QSize(48, 48)),
                qPrintable(window->objectName()));
        }
    }

    // --- The handbook --------------------------------------------------------------------

    void handbook_F1_showsIt_andTheSpecHelpStaysItself()
    {
        QTest::keyClick(form->RichEdit1, Qt::Key_F1);
        QVERIFY(form->handbook());
        QVERIFY(form->handbook()->isVisible());
        QCOMPARE(form->handbook()->windowTitle(), U("Příručka"));
        const QString text = form->handbook()->Text->toPlainText();
        for (const char* topic : { "K čemu program je", "Převodní tabulka", "Znaky *, §, é a ě",
                 "Značky pod textem", "Kontrola pravopisu a návrhy", "Vkládání a otevírání azbuky",
                 "Soubory", "Převod z příkazového řádku", "kvelora-prevod --html dopis.txt" })
            QVERIFY2(text.contains(U(topic)), topic);
        QCOMPARE(Action("Npovda1")->text(), U("&Nápověda"));
        // A help item turned into a submenu would no longer open the help on a single click, so it
        // must have no menu of its own.
        QVERIFY(Action("Npovda1")->menu() == nullptr);
    }

    // The handbook names every command of the menus by its caption and every option of the
    // converter, so that a new one cannot be left out of it.
    void handbook_namesEveryCommandAndEveryOption()
    {
        const Prirucka book;
        // Line ends become spaces, so a caption or option next to one can still be found by a
        // plain search for its text.
        const QString handbook = book.Text->toPlainText().replace(u'\n', u' ');
        QStringList missing;
        // Declared before it is defined, because the two lambdas call each other: check goes into
        // an action's submenu through walk, and walk passes every action to check.
        std::function<void(const QMenu&)> walk;
        const auto check = [&](QAction* action) {
            // The handbook gives captions as they are read, so the access key mark and the closing
            // ellipsis are taken off before searching. Separators and captions beginning with an
            // underscore are left out.
            QString caption = action->text().remove(u'&');
            if (caption.endsWith(u'…'))
                caption.chop(1);
            if (!action->isSeparator() && !caption.startsWith(u'_') && !handbook.contains(caption))
                missing << caption;
            if (action->menu())
                walk(*action->menu());
        };
        walk = [&](const QMenu& menu) {
            // The files opened last are the user's, not commands.
            if (menu.objectName() == U("Naposledyotevrene1"))
                return;
            for (QAction* const action : menu.actions())
                check(action);
        };
        for (QAction* const action : form->menuBar()->actions())
            check(action);

        // The converter is run and its own help read, so an option added to it is demanded of the
        // handbook without a list being kept here.
        QProcess prevod;
        prevod.start(QStringLiteral(KVELORA_PREVOD), { QStringLiteral("--help") });
        QVERIFY(prevod.waitForFinished(30000));
        const QString help = QString::fromUtf8(prevod.readAllStandardOutput());
        QStringList options;
        // A letter or digit must follow the two hyphens, so a bare "--" in the help is not taken
        // for an option.
        const QRegularExpression option(QStringLiteral("--[a-z0-9][a-z0-9-]*"));
        for (const QRegularExpressionMatch& m : option.globalMatch(help))
            options << m.captured();
        // Makes sure that the help was really read. From empty output no options would come and
        // none could be missing.
        QVERIFY(options.contains(U("--kontrola")));
        for (const QString& o : options)
            if (!handbook.contains(o))
                missing << o;
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(U(" | "))));
    }

    void handbookTable_holdsEveryRule_andEveryRowConvertsAsItSays()
    {
        Prirucka handbook;
        const auto tables = TablesOf(*handbook.Text->document());
        std::set<std::string> listed; // Latin letters and pairs of the letter tables
        std::map<unsigned char, std::vector<std::pair<std::string, QStringList>>> signs;
        int examples = 0;
        for (const std::vector<QStringList>& table : tables) {
            // The first heading cell decides the kind of table: letters and pairs, signs that
            // depend on their neighbours, or whole examples. A changed heading makes its table be
            // ignored, and the checks of listed, signs and examples further down then fail.
            const QStringList& heading = table.front();
            for (std::size_t r = 1; r < table.size(); ++r) {
                const QStringList& row = table[r];
                if (heading.front() == U("Latinka")) {
                    // A row holds several pairs of columns side by side, Latin and then Cyrillic.
                    // The last row need not be full, so empty Latin cells are passed over.
                    for (qsizetype c = 0; c + 1 < row.size(); c += 2) {
                        if (row[c].isEmpty())
                            continue;
                        const std::string latin = Latin1250(row[c]);
                        QCOMPARE(Bytes(LatinToCyrillic(latin)), Bytes(Cyrillic1251(row[c + 1])));
                        listed.insert(latin);
                    }
                } else if (heading.front() == U("Znak")) {
                    std::string after;
                    // The row for all other characters and the start of the text keeps an empty
                    // string, which givesAfter later takes as the fallback. In the other rows the
                    // cell lists characters separated by spaces, and those spaces are removed so
                    // as not to count as listed.
                    if (row[1] != U("jiných znacích a na začátku textu"))
                        after = Latin1250(QString(row[1]).remove(u' '));
                    signs[static_cast<unsigned char>(Latin1250(row[0]).at(0))].push_back(
                        { after, row.mid(2) });
                } else if (heading.front() == U("Píšete")) {
                    QCOMPARE(
                        Bytes(LatinToCyrillic(Latin1250(row[0]))), Bytes(Cyrillic1251(row[1])));
                    ++examples;
                }
            }
        }
        QVERIFY(examples >= 10);

        // Every byte a rule names is in the tables, and every pair that converts otherwise
        // than its two letters apart, over all 256 × 256 pairs.
        const auto alone = [](int b) { return LatinToCyrillic(std::string(1, char(b))); };
        // A byte that the conversion changes must appear either among the letters or among the
        // signs. Codes below the space are not tried.
        for (int b = ' '; b < 256; ++b)
            if (!PassesUnchanged(static_cast<unsigned char>(b)))
                QVERIFY2(listed.contains(std::string(1, char(b))) || signs.contains(b),
                    qPrintable(QString::number(b)));
        for (int x = ' '; x < 256; ++x) {
            // The result of a sign depends on what stands around it, so it cannot be compared
            // letter by letter. Pairs with a sign in either place are left to the loop over signs.
            if (signs.contains(x))
                continue;
            for (int y = ' '; y < 256; ++y) {
                const std::string pair { char(x), char(y) };
                if (!signs.contains(y) && LatinToCyrillic(pair) != alone(x) + alone(y))
                    QVERIFY2(
                        listed.contains(pair), qPrintable(QStringLiteral("%1 %2").arg(x).arg(y)));
            }
        }

        // The signs: after every byte, before a space and before a small letter, as the table
        // says; the row without letters holds for the rest and for the start of the text.
        QCOMPARE(signs.size(), std::size_t { 2 });
        for (const auto& [sign, rows] : signs) {
            // Finds the table row for the character before the sign. The first loop cannot pick
            // the fallback row, because nothing is found in an empty string. The start of the
            // text, given as -1, goes straight to the fallback.
            const auto givesAfter = [&rows = rows](int prev) {
                for (const auto& [after, gives] : rows)
                    if (prev >= 0 && after.find(char(prev)) != std::string::npos)
                        return gives;
                for (const auto& [after, gives] : rows)
                    if (after.empty())
                        return gives;
                return QStringList();
            };
            for (int prev = -1; prev < 256; ++prev) {
                const QStringList gives = givesAfter(prev);
                // An empty result means that no row covers this character. The check comes before
                // the two cells are read by index.
                QCOMPARE(gives.size(), 2);
                // A "~" in the table is compared as result code 0, and other cells as the single
                // Windows-1251 byte of the letter shown.
                const auto code = [](const QString& shown) {
                    const std::string byte = Cyrillic1251(shown);
                    return byte == "~" ? ResultCode { 0 }
                                       : ResultCode(static_cast<unsigned char>(byte.at(0)));
                };
                // The two result columns stand for a space after the sign and a small letter after
                // it. The letter b serves as the example of a small letter.
                QCOMPARE(CyrillicCodeBetween(prev, sign, ' '), code(gives[0]));
                QCOMPARE(CyrillicCodeBetween(prev, sign, 'b'), code(gives[1]));
            }
        }
    }

    // --- The picker from the keyboard -----------------------------------------------------

    void picker_enterAndSpaceInsertAsDoubleClickDoes_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void picker_enterAndSpaceInsertAsDoubleClickDoes()
    {
        QFETCH(int, key);
        TForm3 picker;
        // This picker is made by the test and not by the form, so its signal has to be connected
        // here for the picked character to reach the text.
        connect(&picker, &TForm3::Picked, form.get(), &TForm2::InsertPicked);
        form->RichEdit1->SetText("dom");
        form->RichEdit1->moveCursor(QTextCursor::End);
        picker.ShowBeside(form.get());
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        // The rows begin with code 128, so code 170 is in row 42. It is byte AA, which the Latin
        // text receives as it is and the Cyrillic one shows as Є.
        picker.StringGrid1->setCurrentCell(170 - 128, 0);
        QTest::keyClick(picker.StringGrid1, Qt::Key(key));
        QCOMPARE(Bytes(form->RichEdit1->Text()), QByteArray("dom\xaa"));
        QCOMPARE(Shown(), U("домЄ"));
        QVERIFY(!picker.isVisible());
        QVERIFY(form->latinUnsaved()); // a picked character is an edit of the text
    }

    void picker_rowsCarryTheCharacterNames()
    {
        TForm3 picker;
        const QTableWidget& grid = *picker.StringGrid1;
        QCOMPARE(grid.item(170 - 128, 1)->toolTip(), U("CYRILLIC CAPITAL LETTER UKRAINIAN IE"));
        // Both columns carry the same name, so the pointer may rest on the code or on the
        // character.
        QCOMPARE(grid.item(170 - 128, 0)->toolTip(), grid.item(170 - 128, 1)->toolTip());
        QCOMPARE(grid.item(185 - 128, 1)->toolTip(), U("NUMERO SIGN"));
        QCOMPARE(grid.item(160 - 128, 1)->toolTip(), U("NO-BREAK SPACE"));
        // The rows of codes the picker leaves out, and the one code without a character.
        QVERIFY(grid.item(138 - 128, 1)->toolTip().startsWith(U("Tento kód")));
        // Code 152 is the one without a character in Windows-1251, so in place of a name its row
        // explains this. The row of code 138 has a different explanation.
        QVERIFY(grid.item(152 - 128, 1)->toolTip().startsWith(U("Ve Windows-1251")));
    }
};

// The test class is declared in this source and not in a header, so the code generated for its
// Q_OBJECT is included right after this line. Without it the program would not link.
QTEST_MAIN(TestFeatures)
#include "tst_features.moc"
