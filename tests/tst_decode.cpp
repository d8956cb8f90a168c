// SPDX-License-Identifier: MIT
// What a file is: the UTF-8 rule, the decoders of every kind, and the one decision of what
// an opened file holds, on real files and on the short texts that fool a detector.
#include "Convert.h"
#include "Decode.h"
#include "Import.h"
#include "Utf8.h"

#include <QFile>
#include <QTest>

#include <string>
#include <string_view>

using namespace kvelora;

// Lets TextKind be a column type of the data tables, whose cells are stored and fetched by type.
// It stands outside every namespace because the macro specializes a template in Qt's own.
Q_DECLARE_METATYPE(kvelora::TextKind)

namespace {

// Borrows the bytes without copying, so the array must outlive the view; a temporary does until
// the end of the full expression. The size is passed along, so NULs inside count as data.
std::string_view View(const QByteArray& bytes)
{
    return { bytes.constData(), static_cast<std::size_t>(bytes.size()) };
}

QByteArray ToBytes(std::string_view s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

QString ToString(const std::u16string& s)
{
    // Not fromUtf16, which takes a mark at the start for no part of the text.
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

// Returns a value, so QVERIFY, which leaves by a bare return, cannot be used here. A missing file
// ends the whole run instead of passing for an empty text.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(KVELORA_TEST_FILES "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test file %s", name);
    // Opened without the Text flag, so line ends come as they are on disk; the one-line row below
    // looks for the '\r'.
    return file.readAll();
}

} // namespace

// The decoders are tested first, alone and fed in pieces, then the decision that picks one of
// them. Each function with a _data partner runs once per row of its table. The expected texts of
// the import are mostly one Windows-1251 file, against which the same text in other encodings is
// compared.
class TestDecode : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void utf8_data();
    void utf8();
    void utf8_sameAtEveryCut();
    void textDecoder_sameAtEveryCut_data();
    void textDecoder_sameAtEveryCut();
    void importLatinFile_data();
    void importLatinFile();
    void damagedUtf8_isOwnText_withItsFaultsCounted();
};

void TestDecode::utf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("malformed");

    const QString r(QChar(0xFFFD));
    QTest::newRow("well-formed, up to four bytes")
        << QByteArray("a\xc5\xbe\xd0\x96\xe2\x80\x9e\xf0\x9f\x98\x80") << QStringLiteral(u"ažЖ„😀")
        << 0;
    // No lead byte claims them, so each is a fault of its own. The literal is split because "b" is
    // a hex digit and would be read into the escape before it.
    QTest::newRow("two lone continuation bytes: two")
        << QByteArray("a\x80\x80"
                      "b")
        << QStringLiteral("a") + r + r + QStringLiteral("b") << 2;
    // 0xF8 starts no UTF-8 sequence, which leaves its four continuation bytes without a lead: 1 +
    // 4 = 5.
    QTest::newRow("a five-byte form: five")
        << QByteArray("a\xf8\x88\x80\x80\x80"
                      "b")
        << QStringLiteral("a") + r + r + r + r + r + QStringLiteral("b") << 5;
    // E2 82 is a good beginning of a three-byte letter, so both bytes together give one mark, and
    // the "b" that breaks it off is kept.
    QTest::newRow("a sequence cut by a letter: one")
        << QByteArray("a\xe2\x82"
                      "b")
        << QStringLiteral("a") + r + QStringLiteral("b") << 1;
    // C0 is never valid and AF is then alone: two. After E0 the next byte must be at least A0, so
    // 80 is refused and E0, 80 and AF fall singly: three more.
    QTest::newRow("overlong: each byte")
        << QByteArray("\xc0\xaf\xe0\x80\xaf") << r + r + r + r + r << 5;
    QTest::newRow("surrogate: each byte") << QByteArray("\xed\xa0\x80") << r + r + r << 3;
    QTest::newRow("past U+10FFFF: each byte")
        << QByteArray("\xf4\x90\x80\x80") << r + r + r + r << 4;
    QTest::newRow("cut by the end: one")
        << QByteArray("ja\xf0\x9f\x98") << QStringLiteral("ja") + r << 1;
    // DecodeUtf8 leaves the byte-order mark in the text, unlike the decoder made with Mark::Drop
    // in the next test.
    QTest::newRow("a mark is kept") << QByteArray("\xef\xbb\xbf"
                                                  "a")
                                    << QStringLiteral(u"\uFEFFa") << 0;
}

void TestDecode::utf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, malformed);
    std::size_t got = 0;
    QCOMPARE(ToString(DecodeUtf8(View(bytes), &got)), text);
    QCOMPARE(got, std::size_t(malformed));
}

void TestDecode::utf8_sameAtEveryCut()
{
    // Broken and whole sequences of every length side by side, a mark first.
    const QByteArray bytes("\xef\xbb\xbf"
                           "a\x80\xe2\x82\xf0\x9f\x98\x80\xd0\x96\xf8\x88\xe2\x82\xac\xc3");
    // The reference: the same bytes in a single Feed. The mark is dropped, so the text has to
    // begin with "a".
    const std::u16string whole = [&] {
        Utf8Decoder decoder(Utf8Decoder::Mark::Drop);
        std::u16string out;
        decoder.Feed(View(bytes), out);
        decoder.Finish(out);
        return out;
    }();
    QCOMPARE(whole.front(), u'a');
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        // Two cuts make three pieces, some of them empty, so a four-byte letter can arrive in
        // three parts. The 19 bytes give 210 pairs of cuts.
        for (qsizetype second = cut; second <= bytes.size(); ++second) {
            Utf8Decoder decoder(Utf8Decoder::Mark::Drop);
            std::u16string out;
            decoder.Feed(View(bytes.first(cut)), out);
            decoder.Feed(View(bytes.sliced(cut, second - cut)), out);
            decoder.Feed(View(bytes.sliced(second)), out);
            // The last byte, C3, waits for a continuation; only Finish can tell that none will
            // come, so the count is read after it.
            decoder.Finish(out);
            QCOMPARE(ToString(out), ToString(whole));
            // One for 80, one for E2 82 cut off by F0, two for F8 and 88, one for the final C3.
            QCOMPARE(decoder.Malformed(), std::size_t(5));
        }
    }
}

void TestDecode::textDecoder_sameAtEveryCut_data()
{
    QTest::addColumn<TextKind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("malformed");

    // The length is given because the data holds NULs. 3D D8 00 DE is the pair D83D DE00; D800 has
    // no partner before "b", and "x" is half a unit: two faults. The mark at the start is not in
    // the text.
    QTest::newRow("UTF-16 LE, a pair, a lone half, an odd byte")
        << TextKind::Utf16Le
        << QByteArray("\xff\xfe"
                      "a\0\x3d\xd8\x00\xde\x00\xd8"
                      "b\0x",
               13)
        << QStringLiteral(u"a😀\uFFFDb\uFFFD") << 2;
    QTest::newRow("UTF-16 BE") << TextKind::Utf16Be << QByteArray("\xfe\xff\x04\x16\0a", 6)
                               << QStringLiteral(u"Жa") << 0;
    QTest::newRow("Windows-1251") << TextKind::Windows1251 << QByteArray("\xc6\xb8 \x85")
                                  << QStringLiteral(u"Жё …") << 0;
    QTest::newRow("KOI8-R") << TextKind::Koi8R << QByteArray("\xf6\xa3 \x9a")
                            << QStringLiteral(u"Жё \u00A0") << 0;
}

void TestDecode::textDecoder_sameAtEveryCut()
{
    QFETCH(TextKind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, malformed);
    // A decoder carries unfinished bytes from one Feed to the next, so each cut needs a new one.
    // Cuts at 0 and at the end feed everything at once beside an empty piece.
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        TextDecoder decoder(kind);
        std::u16string out;
        decoder.Feed(View(bytes.first(cut)), out);
        decoder.Feed(View(bytes.sliced(cut)), out);
        decoder.Finish(out);
        QCOMPARE(ToString(out), text);
        QCOMPARE(decoder.Malformed(), std::size_t(malformed));
    }
}

void TestDecode::importLatinFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<TextKind>("kind");
    // What the Latin text converts to, in Windows-1251; empty: the file's own bytes are the
    // Latin text.
    QTest::addColumn<QByteArray>("cyrillic");
    QTest::addColumn<int>("malformed");

    const QByteArray russian = Fixture("ru-windows1251.txt");
    const auto own = [](const char* name, const QByteArray& bytes) {
        QTest::newRow(name) << bytes << TextKind::Own << QByteArray() << 0;
    };
    // Without a cyrillic argument the row expects the whole Russian file. An empty expected text
    // therefore cannot be asked for through this helper.
    const auto read = [&](const char* name, const QByteArray& bytes, TextKind kind,
                          int malformed = 0, const QByteArray& cyrillic = {}) {
        QTest::newRow(name) << bytes << kind << (cyrillic.isEmpty() ? russian : cyrillic)
                            << malformed;
    };

    own("empty file", QByteArray());
    own("one byte, ASCII", QByteArray("a"));
    own("one byte, a Czech letter", QByteArray("\xe8"));
    // CC 9E is also a well-formed UTF-8 letter, U+031E, so validity alone must not decide for
    // UTF-8.
    own("Windows-1250 that is UTF-8 by chance: \xc4\x9a\xc5\xbeik", QByteArray("\xcc\x9eik"));
    own("the same in capitals", QByteArray("\xcc\x8eIK"));
    own("the same, a sentence", QByteArray("Ja vid\xecl \xcc\x9eika v tuman\xec."));
    own("capitals with hooks",
        QByteArray("\xc8TO D\xccLA\x8d? \xcc\x8eIK V TUMAN\xcc. \x8a\xc8I!"));
    // All six pairs are well-formed two-byte UTF-8, so the text has no fault at all and still has
    // to be read as the program's own.
    own("a capital before a hook, twice",
        QByteArray("\xdd\x8a \xc8\x8a \xcf\x8a \xd8\x9e \xcd\x9a \xcc\x8a"));
    own("a Czech sentence",
        QByteArray("\x8elu\x9dou\xe8k\xfd k\xf9\xf2 \xfap\xecl \xef\xe1"
                   "belsk\xe9 \xf3"
                   "dy"));
    own("transcription with every hook", Fixture("latin-letters-windows1250.txt"));
    own("transcription of a poem", Fixture("latin-windows1250.txt"));
    own("a lone lead byte at the end", QByteArray("ja\xd0"));
    // D0 BA is a whole UTF-8 letter, but the lone 9E is a fault: one good letter does not outweigh
    // it.
    own("one UTF-8 letter among Windows-1250 ones", QByteArray("\xd0\xba \x9e"));

    read("UTF-8", Fixture("ru-utf8.txt"), TextKind::Utf8);
    read("UTF-8 with its mark", Fixture("ru-utf8-bom.txt"), TextKind::Utf8);
    read("UTF-16 LE", Fixture("ru-utf16le.txt"), TextKind::Utf16Le);
    read("UTF-16 BE", Fixture("ru-utf16be.txt"), TextKind::Utf16Be);
    // Written without a byte-order mark: the NULs of every other byte are the high bytes.
    read("UTF-16 LE without a mark", Fixture("ru-utf16le-nobom.txt"), TextKind::Utf16Le);
    read("UTF-16 BE without a mark", Fixture("ru-utf16be-nobom.txt"), TextKind::Utf16Be);
    const QByteArray latin = Fixture("latin-windows1250.txt");
    // The expected text goes through the same converter as the imported one, so a difference here
    // comes from the decoding.
    read("UTF-16 LE without a mark, transcription", Fixture("latin-utf16le-nobom.txt"),
        TextKind::Utf16Le, 0, ToBytes(LatinToCyrillic(View(latin))));
    // The last letter keeps only its first byte: one fault, shown as "?" in the Cyrillic.
    read("UTF-16 BE without a mark, cut in a letter", Fixture("ru-utf16be-nobom.txt").chopped(1),
        TextKind::Utf16Be, 1, russian.first(russian.size() - 1) + '?');
    own("a NUL in a Windows-1250 text", QByteArray("ja vid\xecl\0 \x9eika", 13));
    // NULs in every second place look like UTF-16 LE, but 9E and 9A would then be control
    // characters.
    own("NULs among bytes that read as no text", QByteArray("\xe8\0\xf8\0\x9e\0\x9a\0", 8));
    read("Windows-1251", russian, TextKind::Windows1251);
    read("Windows-1251, one line", russian.first(russian.indexOf('\r')), TextKind::Windows1251, 0,
        russian.first(russian.indexOf('\r')));
    // 0x97 is the em dash of Windows-1251, which KOI8-R lacks, so a hyphen is expected. The change
    // is made on a copy, as later rows still use the original.
    read("KOI8-R", Fixture("ru-koi8r.txt"), TextKind::Koi8R, 0,
        QByteArray(russian).replace('\x97', '-'));

    // A stray byte or a download cut inside a letter spoils one place, not the file.
    QByteArray stray = Fixture("ru-utf8.txt");
    // Put between two letters, the byte breaks neither of them. The "?" goes to the same place in
    // the Windows-1251 text.
    stray.insert(stray.indexOf("\xd1\x83\xd0\xb4\xd0\xb5\xd1\x81"), '\x9e'); // ч|удесный
    QByteArray strayCyrillic = russian;
    strayCyrillic.insert(russian.indexOf("\xf3\xe4\xe5\xf1"), '?');
    read("UTF-8 with a stray byte", stray, TextKind::Utf8, 1, strayCyrillic);
    const QByteArray utf8 = Fixture("ru-utf8.txt");
    // The pattern is four letters in eight bytes; adding 7 keeps the lead D1 of the last and cuts
    // off its 8C. The expected text loses the "ь" and the three bytes after it, then gains "?".
    const qsizetype cut = utf8.indexOf("\xd0\xb2\xd0\xb8\xd1\x81\xd1\x8c") + 7; // in "ь"
    read("UTF-8 cut inside its last letter", utf8.first(cut), TextKind::Utf8, 1,
        russian.first(russian.size() - 4) + '?');
    // Here "ť" comes out as "~" and "ý" as "э".
    read("UTF-8 Czech", QByteArray("\xc5\xbdlu\xc5\xa5ou\xc4\x8dk\xc3\xbd"), TextKind::Utf8, 0,
        QByteArray("\xc6\xeb\xf3~\xee\xf3\xf7\xea\xfd"));
}

void TestDecode::importLatinFile()
{
    QFETCH(QByteArray, file);
    QFETCH(TextKind, kind);
    QFETCH(QByteArray, cyrillic);
    QFETCH(int, malformed);

    QCOMPARE(DecideTextKind(View(file)), kind);
    // Zero even for the rows with a fault: those are still read as UTF-8, and their faults are
    // reported in imported.malformed.
    QCOMPARE(DamagedUtf8(View(file)), std::size_t(0));
    const LatinImport imported = ImportLatinFile(file.toStdString());
    QCOMPARE(imported.kind, kind);
    QCOMPARE(imported.malformed, std::size_t(malformed));
    if (kind == TextKind::Own) // up to a NUL, which no editor holds
        QCOMPARE(ToBytes(imported.latin),
            file.first(file.contains('\0') ? file.indexOf('\0') : file.size()));
    else
        QCOMPARE(ToBytes(LatinToCyrillic(imported.latin)), cyrillic);
}

// UTF-8 with more faults than a stray byte or two is read as the program's own text, which
// keeps its bytes; the user is told how many faults the UTF-8 had.
void TestDecode::damagedUtf8_isOwnText_withItsFaultsCounted()
{
    QByteArray damaged = Fixture("ru-utf8.txt");
    // Only continuation bytes are overwritten, which leaves a two-byte letter's lead alone before
    // an "x": one fault each. The untouched letters keep the text recognizable as UTF-8.
    for (qsizetype at = 5; at + 1 < damaged.size(); at += 6)
        if ((damaged[at] & 0xC0) == 0x80)
            damaged[at] = 'x';
    QCOMPARE(DecideTextKind(View(damaged)), TextKind::Own);
    QVERIFY(DamagedUtf8(View(damaged)) > 8);
    // Many faults among few letters are no UTF-8 at all: a Windows-1250 text.
    QCOMPARE(DamagedUtf8(View(Fixture("latin-windows1250.txt"))), std::size_t(0));
}

// No application object is made; the tests need only files and values, no event loop.
QTEST_APPLESS_MAIN(TestDecode)
#include "tst_decode.moc"
