// SPDX-License-Identifier: MIT
// An editor's very long paragraph, held as pieces: it reads, saves, copies and edits as the
// one paragraph it is, whatever happens where two pieces meet.
#include "Editor.h"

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
