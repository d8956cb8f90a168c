// SPDX-License-Identifier: MIT
// What a user expects of any text program, beside the conversion: finding and replacing,
// zoom, printing and PDF, the Cyrillic in UTF-8 and ODT, the files opened last, the icon,
// the handbook and its transcription table, the picker from the keyboard.
#include "CodePage.h"
#include "Convert.h"
#include "Editor.h"
#include "Hlavni.h"
#include "Hledani.h"
#include "Napoveda.h"
#include "Prirucka.h"
#include "Recent.h"
#include "Seznam.h"
#include "helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <QTimer>

#include <functional>
#include <map>
#include <set>

using namespace kvelora;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Runs a reader of another program over a file; its standard output.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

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

std::string Latin1250(const QString& text)
{
    return CodePage::Windows1250().Encode(text);
}

std::string Cyrillic1251(const QString& text)
{
    return text == QStringLiteral("(nic)") ? std::string() : CodePage::Windows1251().Encode(text);
}

} // namespace

class TestFeatures : public QObject {
    Q_OBJECT

private:
    QTemporaryDir state_;
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<TForm2> form;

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
        qputenv("XDG_DATA_HOME", QFile::encodeName(state_.path()));
    }
    void init()
    {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        QFile::remove(StateFolder() + QStringLiteral("/kvelora.ini"));
        form = std::make_unique<TForm2>(nullptr, DictionaryLoader::None());
        Form2 = form.get();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup()
    {
        Form2 = nullptr;
        form.reset();
    }

    // --- Finding and replacing --------------------------------------------------------------

    void find_casesAndWrapping_data()
    {
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("caretAt");
        QTest::addColumn<int>("foundAt"); // -1: not found
        // "Dom doma dom": occurrences of "dom" at 0, 4 (Dom... no: "doma") and 9.
        QTest::newRow("any case, from the start") << false << true << 0 << 0;
        QTest::newRow("case, skips the capital") << true << true << 0 << 4;
        QTest::newRow("past the last, wraps") << false << true << 10 << 0;
        QTest::newRow("past the last, no wrap") << false << false << 10 << -1;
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
        Find().hide();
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
        QCOMPARE(Bytes(form->RichEdit1->Text()), QByteArray("\x9euk i \x9euk\r\n\x9euk\r\nmama"));
        QCOMPARE(Shown(), U("жук и жук\nжук\nмама"));
        QVERIFY(form->latinUnsaved());
        form->RichEdit1->undo();
        QCOMPARE(Bytes(form->RichEdit1->Text()), QByteArray("kot i kot\r\nkot\r\nmama"));
        QCOMPARE(Shown(), U("кот и кот\nкот\nмама"));
    }

    void replace_textHoldingTheSoughtOne_endsAndCyrillicComesInTranscribed()
    {
        form->RichEdit1->SetText("a a");
        Action("Nahradit1")->trigger();
        Find().Hledat->setText(QStringLiteral("a"));
        Find().NahraditCim->setText(U("ая"));
        QCOMPARE(Find().ReplaceAll(), 2);
        QCOMPARE(Shown(), U("ая ая"));
        // One at a time: the selection is replaced, then the next one found.
        Find().Hledat->setText(U("aja"));
        Find().NahraditCim->setText(U("b"));
        form->RichEdit1->moveCursor(QTextCursor::Start);
        QVERIFY(Find().FindNext());
        QTest::mouseClick(Find().Nahradit, Qt::LeftButton);
        QCOMPARE(Bytes(form->RichEdit1->Text()), QByteArray("b aja"));
        QCOMPARE(form->RichEdit1->textCursor().selectionStart(), 2);
    }

    void findInCyrillic_movesLatinCaretToTheParagraph()
    {
        form->RichEdit1->SetText("odin\r\ndva\r\ntri dva");
        Action("Najitvazbuce1")->trigger();
        QVERIFY(!Find().NahraditVse->isVisible()); // the Cyrillic text is not edited
        Find().Hledat->setText(U("ТРИ"));
        QVERIFY(Find().FindNext());
        QCOMPARE(form->RichEdit2->textCursor().selectedText(), U("три"));
        QCOMPARE(form->RichEdit1->textCursor().blockNumber(), 2);
        QCOMPARE(form->RichEdit1->textCursor().positionInBlock(), 0);
        QCOMPARE(Shown(), U("один\nдва\nтри два"));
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
        QCOMPARE(pixels(), 9);
        QTest::keyClick(form->RichEdit1, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(pixels(), 15);
        QCOMPARE(form->size(), size);
        QCOMPARE(form->RichEdit1->geometry(), QRect(8, 16, 601, 193));
    }

    // --- The Cyrillic text out of the program --------------------------------------------

    void exportPdf_textIsTheCyrillic_paragraphsKept_fontsEmbedded()
    {
        form->RichEdit1->SetText(
            Latin1250(U("Dobryj den*!\n\nJa ob§jasnju: ščuka, chorošo.\nČechov")));
        const QString cyrillic = Shown();
        {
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
        const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY2(!lines.isEmpty(), qPrintable(fonts));
        for (const QString& line : lines)
            QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(fonts)); // "emb"
        QVERIFY(form->cyrillicUnsaved()); // the program's own file is still unsaved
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
        QVERIFY(bytes.mid(30, 47) == "mimetypeapplication/vnd.oasis.opendocument.text");
        const QString text = Run(QStringLiteral("odt2txt"), { odt });
        QCOMPARE(
            text.split(u'\n', Qt::SkipEmptyParts), QStringList({ U("Хорошо!"), U("Я объясню.") }));
    }

    void saveIntoMissingFolder_saysSoAndKeepsTheText()
    {
        form->RichEdit1->SetText("da");
        Answers answers { Answers::Name(Path("no/such/folder/x")), Answers::Ok() };
        Action("Ulozitazbukujakotext1")->trigger();
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.said, QStringList({ U("Soubor nejde uložit") }));
        QCOMPARE(Shown(), U("да"));
    }

    // --- Files opened last -----------------------------------------------------------------

    void recentFiles_listOpenedNewestFirst_vanishedOneLeavesWithMessage()
    {
        QMenu* const recent = form->findChild<QMenu*>(QStringLiteral("Naposledyotevrene1"));
        QVERIFY(recent);
        QVERIFY(!recent->isEnabled()); // a fresh state knows no files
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
        QCOMPARE(recent->actions().at(0)->text(), U("&1 druhy.txt"));

        // Kept for the next run.
        form.reset();
        form = std::make_unique<TForm2>(nullptr, DictionaryLoader::None());
        QMenu* const again = form->findChild<QMenu*>(QStringLiteral("Naposledyotevrene1"));
        QCOMPARE(again->actions().size(), 2);
        again->actions().at(1)->trigger();
        QCOMPARE(Bytes(form->RichEdit1->Text()), QByteArray("prvni.txt"));
        QCOMPARE(form->latinFileName(), Path("prvni.txt"));
        QCOMPARE(RecentFiles::List().constFirst(), Path("prvni.txt"));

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
        Action("Prirucka1")->trigger();
        Action("Najit1")->trigger();
        const QList<QWidget*> windows
            = { form.get(), &picker, &help, form->handbook(), form->Hledani1 };
        for (QWidget* const window : windows) {
            QVERIFY(window);
            const QIcon icon = window->windowIcon();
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
        QVERIFY(Action("Npovda1")->menu() == nullptr);
    }

    void handbookTable_holdsEveryRule_andEveryRowConvertsAsItSays()
    {
        Prirucka handbook;
        const auto tables = TablesOf(*handbook.Text->document());
        std::set<std::string> listed; // Latin letters and pairs of the letter tables
        std::map<unsigned char, std::vector<std::pair<std::string, QStringList>>> signs;
        int examples = 0;
        for (const std::vector<QStringList>& table : tables) {
            const QStringList& heading = table.front();
            for (std::size_t r = 1; r < table.size(); ++r) {
                const QStringList& row = table[r];
                if (heading.front() == U("Latinka")) {
                    for (qsizetype c = 0; c + 1 < row.size(); c += 2) {
                        if (row[c].isEmpty())
                            continue;
                        const std::string latin = Latin1250(row[c]);
                        QCOMPARE(Bytes(LatinToCyrillic(latin)), Bytes(Cyrillic1251(row[c + 1])));
                        listed.insert(latin);
                    }
                } else if (heading.front() == U("Znak")) {
                    std::string after;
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
        for (int b = ' '; b < 256; ++b)
            if (!PassesUnchanged(static_cast<unsigned char>(b)))
                QVERIFY2(listed.contains(std::string(1, char(b))) || signs.contains(b),
                    qPrintable(QString::number(b)));
        for (int x = ' '; x < 256; ++x) {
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
                QCOMPARE(gives.size(), 2);
                const auto code = [](const QString& shown) {
                    const std::string byte = Cyrillic1251(shown);
                    return byte == "~" ? ResultCode { 0 }
                                       : ResultCode(static_cast<unsigned char>(byte.at(0)));
                };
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
        connect(&picker, &TForm3::Picked, form.get(), &TForm2::InsertPicked);
        form->RichEdit1->SetText("dom");
        form->RichEdit1->moveCursor(QTextCursor::End);
        picker.ShowBeside(form.get());
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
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
        QCOMPARE(grid.item(170 - 128, 0)->toolTip(), grid.item(170 - 128, 1)->toolTip());
        QCOMPARE(grid.item(185 - 128, 1)->toolTip(), U("NUMERO SIGN"));
        QCOMPARE(grid.item(160 - 128, 1)->toolTip(), U("NO-BREAK SPACE"));
        // The rows of codes the picker leaves out, and the one code without a character.
        QVERIFY(grid.item(138 - 128, 1)->toolTip().startsWith(U("Tento kód")));
        QVERIFY(grid.item(152 - 128, 1)->toolTip().startsWith(U("Ve Windows-1251")));
    }
};

QTEST_MAIN(TestFeatures)
#include "tst_features.moc"
