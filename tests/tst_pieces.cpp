// SPDX-License-Identifier: MIT
// An editor's very long paragraph, held as pieces: it reads, saves, copies and edits as the
// one paragraph it is, whatever happens where two pieces meet.
#include "Editor.h"
#include "SavedText.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <random>

using namespace kvelora;

namespace {

// Bytes of the Latin code page: `size` letters, a blank after every `word` of them (none for 0).
std::string Letters(int size, int word)
{
    std::string text;
    for (int i = 0; i < size; ++i)
        text += word > 0 && i % (word + 1) == word ? ' ' : static_cast<char>('a' + i % 26);
    return text;
}

// The positions where the blocks after the first begin.
std::vector<int> Seams(const Editor& editor)
{
    std::vector<int> seams;
    for (QTextBlock b = editor.document()->begin().next(); b.isValid(); b = b.next())
        if (Continues(b))
            seams.push_back(b.position());
    return seams;
}

} // namespace

class TestPieces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A long paragraph is several blocks, and reads, counts and saves as one paragraph.
    void longParagraph_readsAsOne_data()
    {
        QTest::addColumn<QByteArray>("text");
        const std::string word(200000, 'a');
        QTest::newRow("one word") << QByteArray::fromStdString(word);
        QTest::newRow("words") << QByteArray::fromStdString(Letters(200000, 7));
        QTest::newRow("among short paragraphs") << QByteArray::fromStdString(
            "ab\r\n" + Letters(100000, 5) + "\r\ncd\r\n\r\n" + std::string(70000, 'x') + "\r\n");
    }
    void longParagraph_readsAsOne()
    {
        QFETCH(QByteArray, text);
        Editor editor(Charset::EastEurope);
        editor.SetText(text.toStdString());
        QCOMPARE(QByteArray::fromStdString(editor.Text()), text);
        QVERIFY(!Seams(editor).empty());
        for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next())
            QVERIFY(b.length() - 1 <= kPiece);
        const QList<QByteArray> lines = text.split('\n');
        QCOMPARE(editor.ParagraphCount(), lines.size());
        for (int i = 0; i < editor.ParagraphCount(); ++i)
            QCOMPARE(QByteArray::fromStdString(editor.Line(i)),
                lines[i].chopped(lines[i].endsWith('\r') ? 1 : 0));
        QCOMPARE(editor.FileSize(), text.size() + (text.endsWith('\n') ? 0 : 2));
        QCOMPARE(editor.ShownText().size(), text.size() - text.count('\r'));
    }

    // Keys, pastes and selections where two pieces meet do to the paragraph what they do
    // anywhere else in it, and one undo takes each back.
    void editAtASeam_isAnEditOfTheParagraph_data()
    {
        QTest::addColumn<int>("column"); // where the caret is, in the paragraph
        QTest::addColumn<bool>(
            "afterSeam"); // at the start of the piece, not the end of the one before
        QTest::addColumn<int>("selectTo"); // the column the selection reaches, or -1
        QTest::addColumn<int>("key"); // or 0 for a paste of `typed`
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("removedAt"); // what changes in the text's bytes
        QTest::addColumn<int>("removed");
        QTest::addColumn<QByteArray>("inserted");
        QTest::addColumn<int>("caretColumn"); // afterwards, in the caret's paragraph
        constexpr int seam = kPiece;
        QTest::newRow("Backspace at a piece's start")
            << seam << true << -1 << int(Qt::Key_Backspace) << 0 << QString() << seam - 1 << 1
            << QByteArray() << seam - 1;
        QTest::newRow("Delete at a piece's end") << seam << false << -1 << int(Qt::Key_Delete) << 0
                                                 << QString() << seam << 1 << QByteArray() << seam;
        QTest::newRow("Ctrl+Backspace at a piece's start: the word before the seam")
            << seam << true << -1 << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << QString()
            << 0 << seam << QByteArray() << 0;
        QTest::newRow("Right over a seam") << seam << false << -1 << int(Qt::Key_Right) << 0
                                           << QString() << 0 << 0 << QByteArray() << seam + 1;
        QTest::newRow("Left over a seam") << seam << true << -1 << int(Qt::Key_Left) << 0
                                          << QString() << 0 << 0 << QByteArray() << seam - 1;
        QTest::newRow("Enter in a later piece")
            << seam + 100 << false << -1 << int(Qt::Key_Return) << 0 << QString() << seam + 100 << 0
            << QByteArray("\r\n") << 0;
        QTest::newRow("Enter at a piece's start")
            << seam << true << -1 << int(Qt::Key_Return) << 0 << QString() << seam << 0
            << QByteArray("\r\n") << 0;
        QTest::newRow("a letter over a selection across a seam")
            << seam - 5 << false << seam + 5 << int(Qt::Key_Q) << 0 << QStringLiteral("q")
            << seam - 5 << 10 << QByteArray("q") << seam - 4;
        QTest::newRow("a paste of two lines into a later piece")
            << seam + 100 << false << -1 << 0 << 0 << QStringLiteral("x\ny") << seam + 100 << 0
            << QByteArray("x\r\ny") << 1;
    }
    void editAtASeam_isAnEditOfTheParagraph()
    {
        QFETCH(int, column);
        QFETCH(bool, afterSeam);
        QFETCH(int, selectTo);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(int, removedAt);
        QFETCH(int, removed);
        QFETCH(QByteArray, inserted);
        QFETCH(int, caretColumn);
        // One word: the pieces meet exactly every kPiece letters.
        const std::string before = Letters(5 * kPiece, 0) + "\r\nend";
        Editor editor(Charset::EastEurope);
        editor.SetText(before);
        QCOMPARE(Seams(editor).front(), kPiece + 1);
        QTextCursor caret(editor.document());
        caret.setPosition(editor.PositionOf(0, column) + (afterSeam ? 1 : 0));
        if (selectTo >= 0)
            caret.setPosition(editor.PositionOf(0, selectTo), QTextCursor::KeepAnchor);
        editor.setTextCursor(caret);
        if (key != 0) {
            QTest::keyClick(&editor, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        } else {
            QApplication::clipboard()->setText(typed);
            editor.paste();
        }
        std::string after = before;
        after.replace(static_cast<std::size_t>(removedAt), static_cast<std::size_t>(removed),
            inserted.toStdString());
        QVERIFY(editor.Text() == after);
        QCOMPARE(editor.CaretPos().column, caretColumn);
        QCOMPARE(editor.LineCount(), 2 + static_cast<int>(inserted.count('\n')));
        if (removed > 0 || !inserted.isEmpty()) {
            editor.undo();
            QVERIFY(editor.Text() == before);
            QCOMPARE(editor.LineCount(), 2);
        }
    }

    // What is copied from across a seam is the paragraph's text, with no line break in it.
    void copyAcrossASeam_isTheParagraphsText()
    {
        Editor editor(Charset::EastEurope);
        const std::string text = Letters(5 * kPiece, 0);
        editor.SetText(text);
        QTextCursor selection(editor.document());
        selection.setPosition(editor.PositionOf(0, kPiece - 3));
        selection.setPosition(editor.PositionOf(0, kPiece + 3), QTextCursor::KeepAnchor);
        editor.setTextCursor(selection);
        editor.copy();
        QCOMPARE(QApplication::clipboard()->text(),
            QString::fromLatin1(text.substr(kPiece - 3, 6).c_str()));
    }

    // A paragraph that a paste or the typing makes too long is cut as it grows, and the pieces
    // go with one undo.
    void paragraphMadeLong_isCut()
    {
        Editor editor(Charset::EastEurope);
        editor.SetText("ab");
        QApplication::clipboard()->setText(QString::fromLatin1(Letters(kCutFrom, 9).c_str()));
        QTextCursor caret(editor.document());
        caret.setPosition(1);
        editor.setTextCursor(caret);
        editor.paste();
        QVERIFY(!Seams(editor).empty());
        QVERIFY(editor.Text() == "a" + Letters(kCutFrom, 9) + "b");
        QCOMPARE(editor.CaretPos().column, kCutFrom + 1);
        editor.undo();
        QVERIFY(editor.Text() == "ab");
        QCOMPARE(editor.document()->blockCount(), 1);
    }

    // Pieces joined by an edit are no change of the text: typed back as it was, it is saved.
    void piecesJoined_textTypedBack_isSaved()
    {
        Editor editor(Charset::EastEurope);
        editor.SetText(Letters(5 * kPiece, 0));
        const SavedText saved(editor, nullptr);
        const std::size_t pieces = Seams(editor).size();
        QTextCursor across(editor.document());
        across.setPosition(editor.PositionOf(0, kPiece - 1));
        across.setPosition(editor.PositionOf(0, kPiece + 1), QTextCursor::KeepAnchor);
        editor.setTextCursor(across);
        const QString typed = editor.SelectedText();
        QCOMPARE(typed.size(), 2);
        QTest::keyClicks(&editor, typed);
        QCOMPARE(Seams(editor).size(), pieces - 1);
        QVERIFY(!saved.differs());
        QTest::keyClicks(&editor, QStringLiteral("x"));
        QVERIFY(saved.differs());
    }

    void replaceParagraphs_inPieces()
    {
        Editor editor(Charset::Russian);
        std::string text(70000, '\xE0');
        editor.SetText(text);
        std::mt19937 random(3);
        for (int round = 0; round < 200; ++round) {
            const auto at = random() % (text.size() + 1);
            const auto removed = std::min<std::size_t>(random() % 3, text.size() - at);
            const std::string added(random() % 3, static_cast<char>('\xE1' + round % 5));
            text.replace(at, removed, added);
            editor.ReplaceParagraphs(0, 1, text);
            QCOMPARE(editor.Text().size(), text.size());
            QVERIFY(editor.Text() == text);
        }
    }
};

QTEST_MAIN(TestPieces)
#include "tst_pieces.moc"
