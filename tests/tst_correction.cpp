// SPDX-License-Identifier: MIT
// The corrections of Russian spelt from Czech habits in the real main window: while typing,
// over the whole text, the keyboard's way to the next marked word, and the user's own words.
#include "Editor.h"
#include "Hlavni.h"
#include "HunspellSpeller.h"
#include "SpellCheck.h"
#include "TestDictionary.h"
#include "UserWords.h"
#include "helpers.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace kvelora;

namespace {

// A word of the tests that is not here is misspelt; the first line is the count.
const QByteArray kWords
    = QByteArrayLiteral("13\nтолько\nдом\nдень\nвот\nи\nхорошо\nподъезд\nя\nбуду\nбыть\nбыт\n"
                        "говорит\nговорить\n");

} // namespace

class TestCorrection : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm2> form;
    QTemporaryDir folder;

    SpellCheck& spelling() { return *form->Spelling; }
    Editor& latin() { return *form->RichEdit1; }
    QString Latin() { return latin().ShownText(); }
    QAction* Action(const char* name)
    {
        return form->findChild<QAction*>(QString::fromLatin1(name));
    }

    void Open()
    {
        Form2 = nullptr;
        form.reset();
        form = std::make_unique<TForm2>(
            nullptr, std::make_shared<DictionaryLoader>([path = folder.path().toStdString()] {
                return LoadHunspell(path, test::kTestDictionaryName);
            }));
        Form2 = form.get();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        latin().setFocus();
        if (!LoadHunspell(folder.path().toStdString(), test::kTestDictionaryName))
            QSKIP("built without the spelling library");
        QTRY_VERIFY_WITH_TIMEOUT(spelling().HasDictionary(), 10000);
    }
    // The misspelt Latin words shown, joined by "|".
    QString Misspelt()
    {
        QStringList words;
        for (const TextMark& m : spelling().ShownMarks(latin()))
            if (m.kind == TextMark::Kind::Misspelt)
                words << Latin().mid(m.begin, m.end - m.begin);
        return words.join(u'|');
    }
    void Undo() { QTest::keyClick(&latin(), Qt::Key_Z, Qt::ControlModifier); }

private Q_SLOTS:
    void initTestCase()
    {
        // The user's word list goes to a folder of the tests' own.
        QVERIFY(folder.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
        QFile::remove(UserWords::FilePath());
        QVERIFY(test::WriteDictionary(folder, QByteArrayLiteral("SET UTF-8\n"), kWords));
    }
    void init() { Open(); }
    void cleanup()
    {
        Form2 = nullptr;
        form.reset();
        QFile::remove(UserWords::FilePath());
    }

    void typing_correctsTheWordItEndsAsAStepOfItsOwn()
    {
        QVERIFY(Action("Opravovatpripsani1")->isChecked());
        QVERIFY(Action("Opravovatpripsani1")->isEnabled());
        Type(&latin(), U("tolko "));
        QTRY_COMPARE(Latin(), U("tol*ko "));
        QCOMPARE(form->RichEdit2->ShownText(), U("только "));
        QCOMPARE(spelling().CorrectionNote(), U("„tolko“ → „tol*ko“"));
        QVERIFY(form->latinUnsaved());

        // One undo gives the word back as typed, the space stays, and the word is left alone.
        Undo();
        QCOMPARE(Latin(), U("tolko "));
        QCOMPARE(form->RichEdit2->ShownText(), U("толко "));
        QTRY_COMPARE(latin().textCursor().position(), 6); // typing goes on after the space
        Type(&latin(), U("dom"));
        QTextCursor caret = latin().textCursor();
        caret.setPosition(5); // just after "tolko"
        latin().setTextCursor(caret);
        Type(&latin(), U(","));
        Flush();
        QCOMPARE(Latin(), U("tolko, dom"));
        QTRY_COMPARE(Misspelt(), U("tolko"));

        // Edited, it is a new word: corrected as it ends.
        latin().moveCursor(QTextCursor::End);
        Type(&latin(), U("\nja tolko\n"));
        QTRY_COMPARE(Latin(), U("tolko, dom\nja tol*ko\n"));
    }

    // The apostrophe the writer typed for ь is part of the word, so the word corrected is
    // "den'" and not "den" before an apostrophe left over.
    void typing_takesTheApostropheForTheSoftSignAsPartOfTheWord()
    {
        Type(&latin(), U("den' ja"));
        QTRY_COMPARE(Latin(), U("den* ja"));
        QCOMPARE(form->RichEdit2->ShownText(), U("день я"));
    }

    void typing_leavesAloneWhatItMustNot_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("known word") << U("dom i chorošo. ");
        QTest::newRow("unknown, no known rewrite") << U("gogol ");
        QTest::newRow("digit") << U("tolko2 ");
        QTest::newRow("letter only Latin has") << U("wtolko ");
        QTest::newRow("not yet ended") << U("tolko");
        QTest::newRow("soft sign's apostrophe does not end it") << U("tolko'");
        // A sentence without a subject yet is still being typed: Говорит Москва.
        QTest::newRow("a verb form, its subject still to come") << U("Govorit ");
    }
    void typing_leavesAloneWhatItMustNot()
    {
        QFETCH(QString, typed);
        Type(&latin(), typed);
        Flush();
        QCOMPARE(Latin(), typed);
    }

    void typing_switchedOffOrIgnored_leavesTheWord()
    {
        Action("Opravovatpripsani1")->trigger();
        QVERIFY(!Action("Opravovatpripsani1")->isChecked());
        Type(&latin(), U("tolko "));
        Flush();
        QCOMPARE(Latin(), U("tolko "));
        Action("Opravovatpripsani1")->trigger();
        QTRY_COMPARE(Misspelt(), U("tolko"));
        spelling().ContextMenu(2)->findChild<QAction*>(U("Ignorovat"))->trigger();
        Type(&latin(), U("tolko "));
        Flush();
        QCOMPARE(Latin(), U("tolko tolko "));
    }

    void correctAll_isOneStepAndSaysHowMany()
    {
        latin().SetText("tolko dom\r\nvot tolko, podjezd");
        Action("Opravitcelytext1")->trigger();
        QCOMPARE(Latin(), U("tol*ko dom\nvot tol*ko, pod§ezd"));
        QCOMPARE(form->RichEdit2->ShownText(), U("только дом\nвот только, подъезд"));
        QCOMPARE(spelling().CorrectionNote(), U("Opravena 3 slova."));
        QVERIFY(form->latinUnsaved());
        Undo();
        QCOMPARE(Latin(), U("tolko dom\nvot tolko, podjezd"));
        Action("Opravitcelytext1")->trigger();
        Action("Opravitcelytext1")->trigger();
        QCOMPARE(spelling().CorrectionNote(), U("Žádné slovo nebylo třeba opravit."));
    }

    void f7_reachesTheNextMarkAndEnterTakesTheFirstSuggestion()
    {
        latin().SetText("podjezd dom\r\nvot gogol i podjezd");
        QTextCursor caret = latin().textCursor();
        caret.setPosition(9); // after the first mark
        latin().setTextCursor(caret);
        QTest::keyClick(form.get(), Qt::Key_F7);
        QCOMPARE(latin().textCursor().position(), 21); // the end of "gogol"
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        menu->close();
        QTest::keyClick(form.get(), Qt::Key_F7);
        QCOMPARE(latin().textCursor().position(), 31);
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->activeAction()->text(), U("подъезд – pod§ezd"));
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(Latin(), U("podjezd dom\nvot gogol i pod§ezd"));
        // From the last mark round to the first.
        QTest::keyClick(form.get(), Qt::Key_F7);
        QCOMPARE(latin().textCursor().position(), 7);
        QApplication::activePopupWidget()->close();
    }

    // A real word its context doubts: corrected where the grammar is sure, and once taken
    // back, marked in blue with the reason, its partner first in the menu and at F7.
    void context_correctsWhenSureAndMarksTheWordTakenBack()
    {
        latin().SetText("ja budu byt\r\nja byt");
        Action("Opravitcelytext1")->trigger();
        QCOMPARE(Latin(), U("ja budu byt*\nja byt"));
        latin().SetText("");

        Type(&latin(), U("ja budu byt "));
        QTRY_COMPARE(Latin(), U("ja budu byt* "));
        QCOMPARE(form->RichEdit2->ShownText(), U("я буду быть "));
        Undo();
        QCOMPARE(Latin(), U("ja budu byt "));
        QTRY_COMPARE(Misspelt(), U("byt"));
        QCOMPARE(spelling().ToolTipAt(latin(), 9),
            U("Možná jste mysleli „быть“: za „буду“ následuje infinitiv."));
        QCOMPARE(spelling().ToolTipAt(*form->RichEdit2, 9), spelling().ToolTipAt(latin(), 9));
        const auto formats = latin().document()->firstBlock().layout()->formats();
        QCOMPARE(formats.size(), 1);
        QCOMPARE(formats.front().start, 8);
        QCOMPARE(formats.front().format.underlineColor(), QColor(0x2F, 0x6F, 0xD0));
        Type(&latin(), U("ja"));
        QTest::qWait(30);
        QCOMPARE(Latin(), U("ja budu byt ja")); // the word taken back stays

        QTextCursor caret = latin().textCursor();
        caret.setPosition(0);
        latin().setTextCursor(caret);
        QTest::keyClick(form.get(), Qt::Key_F7);
        QCOMPARE(latin().textCursor().position(), 11);
        auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->activeAction()->text(), U("быть – byt*"));
        QVERIFY(!menu->findChild<QAction*>(U("Pridatdoslovniku")));
        menu->findChild<QAction*>(U("Ignorovat"))->trigger();
        menu->close();
        QTRY_COMPARE(Misspelt(), QString()); // and "Opravit celý text" leaves it now
        Action("Opravitcelytext1")->trigger();
        QCOMPARE(Latin(), U("ja budu byt ja"));
    }

    void addedWord_survivesARestartAndIsNeverCorrected()
    {
        Type(&latin(), U("tolko"));
        QTRY_COMPARE(Misspelt(), U("tolko"));
        spelling().ContextMenu(5)->findChild<QAction*>(U("Pridatdoslovniku"))->trigger();
        QTRY_COMPARE(Misspelt(), QString());
        QFile list(UserWords::FilePath());
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(list.readAll()), U("толко\n"));
        list.close();

        Open();
        Type(&latin(), U("tolko gogol "));
        QTRY_COMPARE(Misspelt(), U("gogol"));
        QCOMPARE(Latin(), U("tolko gogol "));
    }
};

QTEST_MAIN(TestCorrection)
#include "tst_correction.moc"
