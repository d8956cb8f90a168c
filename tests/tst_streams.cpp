// SPDX-License-Identifier: MIT
// The core's text streams, the pieces of the converter for scripts, tested without a process:
// the three decoders, the reader of a stream of inputs, the cutter of long lines and the
// line reader. Each must give the same bytes wherever its pieces are cut. Windows-1250 and
// Windows-1251 bytes are written as escapes; the UTF-8 literals are UTF-8 as this file is.
#include "Convert.h"
#include "TextStreams.h"

#include <QByteArrayList>
#include <QList>
#include <QTest>

#include <random>
#include <string>
#include <string_view>
#include <utility>

using namespace kvelora;

namespace {

// The view borrows the array's memory, so the array has to outlive it. The length is passed
// explicitly, which keeps NUL bytes inside the text.
std::string_view View(const QByteArray& bytes)
{
    return { bytes.constData(), static_cast<std::size_t>(bytes.size()) };
}

// Copies the bytes by length, NULs included, so the result does not depend on the memory that `s`
// points to.
QByteArray ToBytes(std::string_view s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// A piece of a stream of inputs for LatinReader.
struct Piece {
    // True on the piece that opens a new input, false on one that goes on with the same input. Two
    // neighbouring pieces of one kind are told apart as inputs only by this.
    bool first = false;
    TextKind kind = TextKind::Own;
    QByteArray bytes;
};
using Pieces = QList<Piece>;

// A part that LatinLines gives, written "text|break|ends" (ends: 1 or 0).
QByteArray Written(const LatinLines::Part& part)
{
    // The text "ab" with the break CR LF that ends its line gives "ab|\r\n|1". A part cut out of a
    // long line has nothing between the bars and ends in 0.
    return ToBytes(part.text) + '|' + ToBytes(part.lineBreak) + '|' + (part.endsLine ? '1' : '0');
}

// Every way to cut `text` in two and in three pieces, short texts only.
QList<QByteArrayList> Cuts(const QByteArray& text)
{
    QList<QByteArrayList> cuts { { text } };
    // Both bounds include text.size(), so empty pieces occur at the start, in the middle and at
    // the end. A text of 3 bytes gives 1 whole + 4 cuts in two + 10 cuts in three = 15 lists. The
    // number grows with the square of the length, hence the short texts.
    for (qsizetype a = 0; a <= text.size(); ++a) {
        cuts.append({ text.left(a), text.mid(a) });
        for (qsizetype b = a; b <= text.size(); ++b)
            cuts.append({ text.left(a), text.mid(a, b - a), text.mid(b) });
    }
    return cuts;
}

} // namespace

// Lets Qt Test store the list in a data column and fetch it again. The macro specialises a
// template of Qt's, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Pieces)

class TestStreams : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a `_data` slot with the slot of the same name and runs that one once for each
    // row. The column names and types here have to match its QFETCH lines.
    void utf8ToLatin_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("latin");
        QTest::addColumn<int>("replaced");

        QTest::newRow("Czech letters")
            << QByteArray("chorošo, ťuk") << QByteArray("choro\x9ao, \x9duk") << 0;
        // The literal is split because a hex escape takes every hex digit after it: written
        // together, "da" would be read as part of \xbf. The row with \xff before "b" is split for
        // the same reason.
        QTest::newRow("the mark at the start dropped") << QByteArray("\xef\xbb\xbf"
                                                                     "da")
                                                       << QByteArray("da") << 0;
        QTest::newRow("a mark further on kept, as a character Windows-1250 lacks")
            << QByteArray("a\xef\xbb\xbf") << QByteArray("a?") << 1;
        // What is counted is characters, not bytes: the four bytes of 😀 and the two of ñ give one
        // question mark each, so 2.
        QTest::newRow("characters Windows-1250 lacks")
            << QByteArray("a😀b ñ") << QByteArray("a?b ?") << 2;
        // \xff can start no UTF-8 sequence. \xc3 opens one of two bytes, but "(" does not continue
        // it, so only \xc3 is replaced and "(" stays in the text.
        QTest::newRow("broken sequences") << QByteArray("a\xff"
                                                        "b\xc3(")
                                          << QByteArray("a?b?(") << 2;
        // \xe2\x82 are the first two of three bytes. Until the end is known a further piece could
        // complete them, so the question mark, one for both bytes, is settled by Finish.
        QTest::newRow("a sequence cut off by the end")
            << QByteArray("ja\xe2\x82") << QByteArray("ja?") << 1;
        // The length 3 is needed: without it QByteArray would stop at the NUL and the row would
        // test only "a".
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray("a\0b", 3) << 0;
        QTest::newRow("empty") << QByteArray() << QByteArray() << 0;
    }
    void utf8ToLatin()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, latin);
        QFETCH(int, replaced);
        for (const QByteArrayList& pieces : Cuts(utf8)) {
            // A new decoder for each cut, since it carries the beginning of an unfinished
            // sequence, and its count, from one Feed to the next. Finish has to come before both
            // comparisons, as it can add a last question mark and raise the count.
            Utf8ToLatin decoder;
            std::string out;
            for (const QByteArray& piece : pieces)
                decoder.Feed(View(piece), out);
            decoder.Finish(out);
            QCOMPARE(ToBytes(out), latin);
            QCOMPARE(decoder.Replaced(), std::size_t(replaced));
        }
    }

    void utf8FromBytes_data()
    {
        QTest::addColumn<bool>("cyrillic"); // Windows-1251, else Windows-1250
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("utf8");

        QTest::newRow("Cyrillic") << true << QByteArray("\xd5\xee\xf0\xee\xf8\xee!")
                                  << QByteArray("Хорошо!");
        // Byte 0x98 becomes U+0098, which UTF-8 writes as C2 98. No question mark is given, so the
        // byte is not lost.
        QTest::newRow("the undefined Windows-1251 byte as its C1 control")
            << true << QByteArray("\x98") << QByteArray("\xc2\x98");
        QTest::newRow("ё and the mark") << true << QByteArray("\xb8~") << QByteArray("ё~");
        QTest::newRow("Latin") << false << QByteArray("no\xe8* \x9a\xe8 \xa7")
                               << QByteArray("noč* šč §");
        // One byte can grow to three: 0x80 is U+20AC, in UTF-8 E2 82 AC.
        QTest::newRow("the euro, three bytes") << false << QByteArray("5\x80") << QByteArray("5€");
        QTest::newRow("NUL as it is") << false << QByteArray("a\0", 2) << QByteArray("a\0", 2);
    }
    void utf8FromBytes()
    {
        QFETCH(bool, cyrillic);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, utf8);
        // One const table serves all the cuts: each byte is a whole character, so nothing is
        // carried between pieces and there is no Finish to call.
        const Utf8FromBytes table(cyrillic ? CodePageId::Windows1251 : CodePageId::Windows1250);
        for (const QByteArrayList& pieces : Cuts(bytes)) {
            std::string out;
            for (const QByteArray& piece : pieces)
                table.Append(View(piece), out);
            QCOMPARE(ToBytes(out), utf8);
        }
    }

    void foreignToLatin_data()
    {
        QTest::addColumn<TextKind>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("latin");
        QTest::addColumn<int>("replaced");

        // One Cyrillic letter can give two Latin ones: Щ becomes 8A E8, "Šč", while ё becomes the
        // single byte EC, "ě".
        QTest::newRow("UTF-8") << TextKind::Utf8 << QByteArray("Щука, ёж!")
                               << QByteArray("\x8a\xe8uka, \xec\x9e!") << 0;
        QTest::newRow("UTF-8 with its mark and a character Latin lacks")
            << TextKind::Utf8
            << QByteArray("\xef\xbb\xbf"
                          "я😀")
            << QByteArray("ja?") << 1;
        QTest::newRow("Windows-1251") << TextKind::Windows1251 << QByteArray("\xdf\xf9\xe8\xea")
                                      << QByteArray("Ja\x9a\xe8ik") << 0;
        // The same word as in the row above, ящик with a capital, in other bytes. Both rows must
        // give the same Latin text.
        QTest::newRow("KOI8-R") << TextKind::Koi8R << QByteArray("\xf1\xdd\xc9\xcb")
                                << QByteArray("Ja\x9a\xe8ik") << 0;
        // After the mark FF FE come the units 2F 04, which is U+042F (Я), and 21 00, which is "!".
        // The length 6 keeps the closing NUL byte.
        QTest::newRow("UTF-16 LE") << TextKind::Utf16Le << QByteArray("\xff\xfe\x2f\x04\x21\x00", 6)
                                   << QByteArray("Ja!") << 0;
        // 04 2F is Я with the high byte first. The single 00 left over is half a unit and gives
        // one question mark, counted once.
        QTest::newRow("UTF-16 BE, an odd last byte")
            << TextKind::Utf16Be << QByteArray("\xfe\xff\x04\x2f\x00", 5) << QByteArray("Ja?") << 1;
        // Plain "ja" would read as я, so an h is put between й and а. The cut can fall between the
        // two letters, so the decoder has to remember й from one Feed to the next.
        QTest::newRow("letters kept apart: й а")
            << TextKind::Utf8 << QByteArray("Майами") << QByteArray("Majhami") << 0;
    }
    void foreignToLatin()
    {
        QFETCH(TextKind, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, latin);
        QFETCH(int, replaced);
        for (const QByteArrayList& pieces : Cuts(bytes)) {
            ForeignToLatin decoder(kind);
            std::string out;
            for (const QByteArray& piece : pieces)
                decoder.Feed(View(piece), out);
            // Finish returns the count and can still append to `out`, so it has to run before
            // `out` is compared.
            QCOMPARE(decoder.Finish(out), std::size_t(replaced));
            QCOMPARE(ToBytes(out), latin);
        }
    }

    void latinReader_data()
    {
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<Pieces>("pieces");
        QTest::addColumn<QByteArray>("latin");
        QTest::addColumn<int>("replacedFromUtf8");
        QTest::addColumn<int>("undecodable");

        using enum TextKind;
        QTest::newRow("the program's own bytes, as they are")
            << false
            << Pieces { { true, Own, "ch" }, { false, Own, QByteArray("\x9a\0", 2) },
                   { true, Own, "x" } }
            << QByteArray("ch\x9a\0x", 5) << 0 << 0;
        // C4 and 8D arrive in two pieces and together are č, byte E8. The C3 that opens the next
        // input is not completed, so it ends as one question mark, in the count for UTF-8 and not
        // in the other.
        QTest::newRow("UTF-8 named: a sequence across pieces and inputs")
            << true
            << Pieces { { true, Own, "\xc4" }, { false, Own, "\x8d" }, { true, Own, "\xc3" } }
            << QByteArray("\xe8?") << 1 << 0;
        // The first input gives я and, from D0 and AF in two pieces, Я: "jaJa". Then "x" passes as
        // it is, and E0 is а in Windows-1251: "jaJaxa".
        QTest::newRow("inputs of their own kinds, each ended on its own")
            << false
            << Pieces { { true, Utf8, "я\xd0" }, { false, Utf8, "\xaf" }, { true, Own, "x" },
                   { true, Windows1251, "\xe0" } }
            << QByteArray("jaJaxa") << 0 << 0;
        // The first question mark stands for 😀, the second for D1, a sequence without its second
        // byte. Both go to Undecodable, since the inputs were of another kind and UTF-8 was not
        // named for the reader.
        QTest::newRow("what an input of another kind cannot give, counted at its end")
            << false << Pieces { { true, Utf8, "a😀" }, { true, Utf8, "\xd1" } } << QByteArray("a??")
            << 0 << 2;
        QTest::newRow("nothing") << false << Pieces {} << QByteArray() << 0 << 0;
    }
    void latinReader()
    {
        QFETCH(bool, utf8);
        QFETCH(Pieces, pieces);
        QFETCH(QByteArray, latin);
        QFETCH(int, replacedFromUtf8);
        QFETCH(int, undecodable);
        LatinReader reader(utf8);
        QByteArray out;
        for (const Piece& piece : pieces)
            out += ToBytes(reader.Feed(piece.first, piece.kind, View(piece.bytes)));
        out += ToBytes(reader.Finish());
        QCOMPARE(out, latin);
        QCOMPARE(reader.ReplacedFromUtf8(), std::size_t(replacedFromUtf8));
        QCOMPARE(reader.Undecodable(), std::size_t(undecodable));
    }

    void cutsNothing_data()
    {
        QTest::addColumn<QByteArray>("line");
        // The index of the space in `line`. The cut falls behind it, so the space stays with the
        // first half: "ja ty" with 2 gives "ja " and "ty".
        QTest::addColumn<int>("space");
        QTest::addColumn<bool>("cuts");

        QTest::newRow("between two words") << QByteArray("ja ty") << 2 << true;
        QTest::newRow("before a sign that the space turns into a mark")
            << QByteArray("ja *ty") << 2 << true;
        QTest::newRow("at the start of the line") << QByteArray(" ja") << 0 << true;
        QTest::newRow("the last space before the end") << QByteArray("ja  ") << 2 << true;
    }
    void cutsNothing()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, space);
        QFETCH(bool, cuts);
        const std::string_view text = View(line);
        const auto at = std::size_t(space);
        QCOMPARE(CutsNothing(text, at), cuts);
        // What it promises: the two halves converted apart give the whole.
        if (cuts)
            QCOMPARE(LatinToCyrillic(text.substr(0, at + 1)) + LatinToCyrillic(text.substr(at + 1)),
                LatinToCyrillic(text));
    }

    // Every space of a text dense in what joins across a space: where CutsNothing allows a
    // cut, the halves convert as the whole; and it allows most. (Today's rules read every
    // space as a space and no letter after one otherwise than at the start of a text, so it
    // allows every cut; it stands guard for a rule that would read across a space.)
    void cutsNothing_keepsItsPromiseEverywhere()
    {
        // Groups of five characters: one of 15, a space, one of 16, one of 9, and an x. That makes
        // 15 * 16 * 9 = 2160 groups, or 10800 bytes. Some of the listed characters are spaces
        // themselves, so runs of spaces occur too.
        std::string text;
        for (const unsigned char a : std::string_view("ajchJC*'\xa7\x9a\xe8-h \r"))
            for (const unsigned char b : std::string_view("ajchJC*'\xa7\x9a\xe8-hu e"))
                for (const unsigned char c : std::string_view("ajhuJ*'\xa7 "))
                    text.append({ char(a), ' ', char(b), char(c), 'x' });
        std::size_t allowed = 0, spaces = 0;
        for (std::size_t space = 0; space + 1 < text.size(); ++space) {
            if (text[space] != ' ')
                continue;
            ++spaces;
            if (!CutsNothing(text, space))
                continue;
            ++allowed;
            const std::string_view line(text);
            QCOMPARE(ToBytes(LatinToCyrillic(line.substr(0, space + 1))
                         + LatinToCyrillic(line.substr(space + 1))),
                ToBytes(LatinToCyrillic(line)));
        }
        // Without this a CutsNothing that refused every space would pass, as the loop would then
        // compare nothing.
        QVERIFY(allowed > spaces / 2);
    }

    void latinLines_data()
    {
        QTest::addColumn<int>("longLine");
        QTest::addColumn<int>("longestRun");
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::addColumn<QByteArrayList>("parts"); // as Written gives them

        const int kLong = int(LatinLines::kLongLine);
        const int kRun = int(LatinLines::kLongestRun);
        QTest::newRow("the three breaks, the last line without one")
            << kLong << kRun << QByteArrayList { "a\r\nb\rc\nd" }
            << QByteArrayList { "a|\r\n|1", "b|\r|1", "c|\n|1", "d||1" };
        QTest::newRow("a line across pieces")
            << kLong << kRun << QByteArrayList { "ab", "c", "d\n" }
            << QByteArrayList { "abcd|\n|1" };
        // The CR at the end of a piece ends its line at once, without waiting for what follows. An
        // LF that opens the next piece then comes as a part without text that ends no line: the
        // bytes stay complete and the line is not counted twice.
        QTest::newRow("a CR LF cut in two: the LF a break of no line")
            << kLong << kRun << QByteArrayList { "a\r", "\nb" }
            << QByteArrayList { "a|\r|1", "|\n|0", "b||1" };
        QTest::newRow("a CR, then an LF later on is a line of its own")
            << kLong << kRun << QByteArrayList { "a\r", "b", "\n" }
            << QByteArrayList { "a|\r|1", "b|\n|1" };
        QTest::newRow("empty lines") << kLong << kRun << QByteArrayList { "\n\r\n" }
                                     << QByteArrayList { "|\n|1", "|\r\n|1" };
        // The 11 bytes exceed the limit of 8, and the cut goes behind the last space held, at
        // index 8. The part is thus 9 bytes long: the limit says when to cut, not how long a part
        // may be.
        QTest::newRow("a long line cut after its last space that cuts nothing")
            << 8 << 64 << QByteArrayList { "ab cd ef gh" }
            << QByteArrayList { "ab cd ef ||0", "gh||1" };
        // With no space to cut at, the second limit decides: 10 bytes exceed the run of 8, the
        // last two are held back, and 10 - 2 = 8 are given.
        QTest::newRow("a long line with no space cut before its last two bytes")
            << 4 << 8 << QByteArrayList { "abcdefghij" }
            << QByteArrayList { "abcdefgh||0", "ij||1" };
        // 10 bytes are over the long line of 4 but under the run of 64, and there is no space. So
        // nothing is given until the LF comes in the next piece.
        QTest::newRow("no cut before the longest run: held whole")
            << 4 << 64 << QByteArrayList { "abcdefghij", "\n" }
            << QByteArrayList { "abcdefghij|\n|1" };
    }
    void latinLines()
    {
        QFETCH(int, longLine);
        QFETCH(int, longestRun);
        QFETCH(QByteArrayList, pieces);
        QFETCH(QByteArrayList, parts);
        LatinLines lines { std::size_t(longLine), std::size_t(longestRun) };
        QByteArrayList given;
        const LatinLines::Take take = [&](const LatinLines::Part& part) { given += Written(part); };
        for (const QByteArray& piece : pieces)
            lines.Feed(View(piece), take);
        lines.Finish(take);
        QCOMPARE(given, parts);
    }

    // A long text in pieces of every size: the parts are the text, and a line cut in parts
    // converts as the whole line, but where it ran on without a space.
    void latinLines_partsAreTheText()
    {
        // A fixed seed, and the raw numbers taken with % instead of through a distribution: the
        // standard fixes the output of mt19937 but not that of the distributions, so the text is
        // the same with every library.
        std::mt19937 random(1250);
        static constexpr std::string_view kWords[] = { "ja", "chorosho", "\x9a\xe8uka", "no\xe8*",
            " ", "  ", "\r\n", "\r", "\n", "ch", "L*vov" };
        std::string text;
        while (text.size() < 20000)
            text += kWords[random() % std::size(kWords)];
        for (const std::size_t size : { 1, 2, 7, 64, 4096 }) {
            // Lines over 16 bytes are common in this text. A run of 256 bytes without a space or a
            // break would take at least 32 words in a row, the longest having 8 bytes, so cuts
            // fall behind spaces in practice.
            LatinLines lines(16, 256);
            std::string joined, line, converted;
            // A failed QCOMPARE in here returns from the lambda, not from the test, so the lambda
            // has to return void. Qt Test records the failure all the same.
            const LatinLines::Take take = [&](const LatinLines::Part& part) {
                joined.append(part.text).append(part.lineBreak);
                line.append(part.text);
                converted += LatinToCyrillic(part.text);
                // Parts are converted one by one and compared with the whole line only when it
                // ends. The LF of a divided CR LF has no text and ends no line, so it leaves both
                // strings as they are.
                if (part.endsLine) {
                    QCOMPARE(ToBytes(converted), ToBytes(LatinToCyrillic(line)));
                    line.clear();
                    converted.clear();
                }
            };
            for (std::size_t from = 0; from < text.size(); from += size)
                lines.Feed(std::string_view(text).substr(from, size), take);
            lines.Finish(take);
            QCOMPARE(ToBytes(joined), ToBytes(text));
        }
    }
};

QTEST_GUILESS_MAIN(TestStreams)
#include "tst_streams.moc"
