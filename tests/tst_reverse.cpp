// SPDX-License-Identifier: MIT
// Cyrillic back to Latin, held against the forward rules; the code page tables held against
// Qt's converter; which files of other programs are Unicode text. The texts are written in UTF-8
// for reading; the Latin side is compared as Windows-1250 decoded, so a failure shows letters, not
// codes.
#include "CodePages.h"
#include "Convert.h"
#include "Import.h"
#include "Reverse.h"
#include "WayBack.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace kvelora;
using namespace std::literals;

namespace {

// The view borrows the buffer of the QString, so the string must outlive it. A temporary lasts
// only to the end of the full expression, which is enough when the view is passed straight into a
// call. Surrogate halves pass as they are, since nothing is converted.
std::u16string_view View(const QString& s)
{
    return { reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()) };
}

// Turns result bytes into one character per byte, so a row can state its expected Latin as
// readable letters and a mismatch prints as text.
QString Latin(const std::string& bytes)
{
    const std::u16string text = DecodeBytes(CodePageId::Windows1250, bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The length goes along with the pointer, so NUL and control bytes show up in the dump too.
QByteArray Hex(std::string_view bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex(' ');
}

// Returns an empty string when the way back holds. Otherwise the message gives the text, its Latin
// bytes, the bytes those convert back to, and the reason. Callers therefore test isEmpty() and
// print the result as it is.
QString Broken(std::u16string_view text, const EncodedText& latin)
{
    const std::string broken = wayback::Broken(text, latin);
    if (broken.empty())
        return {};
    // The three values go into one arg() call, which fills the places in a single pass. With
    // chained calls a text that itself holds "%1", which the runs over all byte pairs do produce,
    // would have its own characters replaced.
    return QStringLiteral("%1 -> %2 -> %3: ")
               .arg(QString::fromUtf16(text.data(), qsizetype(text.size())),
                   QString::fromLatin1(Hex(latin.bytes)),
                   QString::fromLatin1(Hex(LatinToCyrillic(latin.bytes))))
        + QString::fromStdString(broken);
}

// The check reads characters, so Windows-1251 bytes are decoded first. This lets the byte
// converter and the Unicode converter be judged by the same rule.
QString Broken(std::string_view windows1251, const EncodedText& latin)
{
    return Broken(DecodeBytes(CodePageId::Windows1251, windows1251), latin);
}

// Every text of `length` characters from `alphabet`, through `check`; false at the first
// that fails.
template<class Char, class Check>
bool EveryText(std::basic_string_view<Char> alphabet, std::size_t length,
    std::basic_string<Char>& text, Check check)
{
    // The recursion depth is the current size of text, so callers pass it in empty. An alphabet of
    // n characters and a length of k gives n to the power of k calls of check. The view handed to
    // check is good only during that call, as the buffer changes right after.
    if (text.size() == length)
        return check(std::basic_string_view<Char>(text));
    for (const Char c : alphabet) {
        text.push_back(c);
        const bool ok = EveryText(alphabet, length, text, check);
        // The character is removed before the result is looked at, so text is back to its former
        // size on failure as well, and one buffer can serve several runs in a row.
        text.pop_back();
        if (!ok)
            return false;
    }
    return true;
}

// The letters whose spelling or separator depends on a neighbour, in both cases, with a
// non-letter, a Ukrainian letter and an unwritable byte: й а у ш ч щ ц х ь ъ я ю л ё; and
// the Latin letters that join with them: h j a c.
constexpr std::string_view kTricky = "\xE9\xC9\xE0\xC0\xF3\xD3\xF8\xD8\xF7\xD7\xF9\xD9\xF6\xD6"
                                     "\xF5\xD5\xFC\xDC\xFA\xDA\xFF\xDF\xFE\xDE\xEB\xCB\xB8 \xBF"
                                     "hHjac";

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it is called first to fill the table for the slot of the same name without that ending, which
// then runs once per row. Renaming one of a pair means renaming the other.
class TestReverse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cyrillicToLatin_data();
    void cyrillicToLatin();
    void cyrillicToLatinBetween_data();
    void cyrillicToLatinBetween();
    void everyShortText_comesBack();
    void randomText_russianComesBackLatinStays();
    void unicodeAndBytes_agree();
    void dictionary_roundTrips();
    void chunked_equalsWhole_atEveryCut();
    void codePages_equalQt_data();
    void codePages_equalQt();
    void encode_data();
    void encode();
    void decodeUnicodeText_data();
    void decodeUnicodeText();
    void importLatinFile_data();
    void importLatinFile();
};

// The last column counts the characters that become "?". In the Latin column, h or H next to a
// letter or sign is mostly a separator: it keeps two spellings from joining, or gives a sign its
// case.
void TestReverse::cyrillicToLatin_data()
{
    QTest::addColumn<QString>("cyrillic");
    QTest::addColumn<QString>("latin");
    QTest::addColumn<int>("unwritable");

    // Built from pointer and length, so that U+0000 inside a row, as in "bytes 0 and 1", does not
    // end the text early.
    const auto text = [](std::u16string_view s) {
        return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
    };
    const auto row = [&](const char* name, std::u16string_view cyrillic, std::u16string_view latin,
                         int unwritable = 0) {
        QTest::newRow(name) << text(cyrillic) << text(latin) << unwritable;
    };
    // No separator where none is needed.
    row("sentence", u"Привет, мир!", u"Privet, mir!");
    // The hard sign is written § and the soft sign *. Both are small here among small letters, so
    // neither needs a separator.
    row("hard sign, ja", u"объяснить", u"ob§jasnit*");
    // Щ takes two Latin letters, and the case of the second comes from the neighbours: a small
    // letter after gives Šč, a capital after gives ŠČ. With nothing after, the letter before
    // decides, so ВОЩ ends in ŠČ; a Щ on its own becomes Šč.
    row("šč title case", u"Щука", u"Ščuka");
    row("šč in capitals", u"ЩУКА", u"ŠČUKA");
    row("šč last in capitals", u"ВОЩ", u"VOŠČ");
    row("šč alone", u"Щ", u"Šč");
    row("soft sign title case", u"Львов", u"L*vov");
    row("soft sign in capitals", u"ЛЬВОВ", u"L*VOV");
    row("ch", u"Хор ХОР", u"Chor CHOR");
    row("ja ju", u"Я люблю ЯЮ", u"Ja ljublju JAJU");
    row("jo", u"ёлка Ёж", u"ělka Ěž");
    row("signs after č š", u"ночь мышь", u"noč* myš*");
    row("sign after digraph", u"Хь ХЬ Щь ЩЬ", u"Ch* CH* Šč* ŠČ*");
    // No separator is due: the first j meets another j, with which it does not join, and only the
    // second j forms ja. In the same way цх gives c followed by ch.
    row("j before ja", u"йя", u"jja");
    row("šč before č", u"щч", u"ščč");
    row("c before ch", u"цх ЦХ Цх", u"cch CCH Cch");

    // Letters the forward rules would join.
    row("j a", u"йа", u"jha");
    // A plain "ju" would read back as ю, so h splits it. The separator takes the case of the
    // letter before it: Йа gives JHa and йА gives jhA.
    row("j u", u"йу", u"jhu");
    row("J A", u"ЙА", u"JHA");
    row("J a", u"Йа", u"JHa");
    row("j A", u"йА", u"jhA");
    row("š č", u"шч", u"šhč");
    row("Š Č", u"ШЧ", u"ŠHČ");
    row("Š č", u"Шч", u"ŠHč");
    row("š Č", u"шЧ", u"šhČ");

    // Signs whose case the forward rules would read otherwise.
    row("capital sign, small after", u"ЛЬв", u"L*Hv");
    // After a capital, a sign reads as small if a small letter follows and as capital if a capital
    // or nothing follows. So L*v is Льв and a final L* is ЛЬ; the small sign in a final Ль has to
    // be spelled out as *h.
    row("small sign after capital, last", u"Ль", u"L*h");
    row("small sign after capital, capital after", u"ЛьВ", u"L*hV");
    // After a small letter a bare * would read as a small sign, so the capital one gets its H in
    // front. Between small letters it needs an H on both sides.
    row("capital sign after small", u"лЬ", u"lH*");
    row("capital sign between small", u"лЬв", u"lH*Hv");
    row("small then capital sign", u"ЛьЬ", u"L*hH*");
    // With no letter before it, a sign has nothing to take its case from, so the case is written
    // out for the small sign as well.
    row("sign after no letter", u"буква Ь, ь", u"bukva H*, h*");

    // Other Windows-1251 characters by the Latin byte of the same code: ї Ї № are 191 175 185.
    row("Ukrainian", u"їЇ№", u"żŻą");
    row("Serbian, 128 and 144", u"Ђђ", u"€\u0090");
    // A question mark in the source is an ordinary character. It looks like the replacement in the
    // output but must not be counted as unwritable.
    row("marks pass", u"~? 1.", u"~? 1.");

    // Latin text is the user's: kept, not counted, whatever the forward rules make of it.
    row("Latin and Czech", u"Nataša, iPhone", u"Nataša, iPhone");
    // The marks * and § stay as typed, although the forward rules would read them as signs. No
    // separator is added to protect them and nothing is counted.
    row("Latin that converts", u"Windows * § €", u"Windows * § €");
    row("Czech outside Windows-1251", u"žé ŘŮ ą", u"žé ŘŮ ą");
    row("mixed", u"Dobrý den, Щука!", u"Dobrý den, Ščuka!");
    // Separators keep a Russian letter from joining a Latin one, on either side.
    row("й then Latin a", u"йa", u"jha");
    row("Й then Latin U", u"ЙU", u"JHU");
    row("Latin j then а", u"jа", u"jha");
    row("ш then Latin č", u"шč", u"šhč");
    row("Latin š then ч", u"šч", u"šhč");
    // The separator after ц is a capital H, because a small h would itself make ch, the spelling
    // of х. A small c followed by a capital H does not join.
    row("ц then Latin h", u"цh", u"cHh");
    row("capital sign then Latin small", u"ЛЬv", u"L*Hv");
    // After a capital C both h and H would join into Х, so no separator can help. Ц is given up as
    // "?" and counted, but only before h: in front of a the same letter is plain C.
    row("Ц then Latin h", u"Цh Цa", u"?h Ca", 1);

    // What the forward rules never give back.

    row("bytes 0 and 1", u"\0\1"sv, u"??", 2);
    // These letters cannot pass by their byte as ї does. Љ, for example, has the code of Š in
    // Windows-1250, which already spells Ш and would come back as that.
    row("own rule codes", u"ЉЌЋљќћ", u"??????", 6);
    row("in neither page", u"a中b ŋ", u"a?b ?", 2);
    // A pair is one character to the reader, so it gives one "?" and counts once. The unpaired
    // halves in the next row count one each.
    row("surrogate pair", u"а\U0001F600б", u"a?b", 1);
    row("lone surrogates", u"\xD800а\xDC00", u"?a?", 2);
}

void TestReverse::cyrillicToLatin()
{
    QFETCH(QString, cyrillic);
    QFETCH(QString, latin);
    QFETCH(int, unwritable);

    const EncodedText got = CyrillicToLatin(View(cyrillic));
    QCOMPARE(Latin(got.bytes), latin);
    QCOMPARE(got.unmappable, std::size_t(unwritable));
    const QString broken = Broken(View(cyrillic), got);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

void TestReverse::cyrillicToLatinBetween_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("cyrillic");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("latin");
    QTest::addColumn<int>("unwritable");

    // These texts are read up to their terminating zero, so unlike the table above this one cannot
    // hold U+0000 in a row.
    const auto row = [](const char* name, const char16_t* before, const char16_t* cyrillic,
                         const char16_t* after, const char16_t* latin, int unwritable = 0) {
        QTest::newRow(name) << QString::fromUtf16(before) << QString::fromUtf16(cyrillic)
                            << QString::fromUtf16(after) << QString::fromUtf16(latin) << unwritable;
    };
    row("nothing", u"", u"", u"", u"");
    row("Latin stays between Latin", u"a", u"Windows", u"b", u"Windows");
    // The expected Latin is only what goes between the neighbours. A separator against the text
    // before comes first in it, as in "ha" after j, and one against the text after comes last, as
    // in "cH" before h.
    row("а after j", u"j", u"а", u"", u"ha");
    row("ч after š", u"š", u"ч", u"", u"hč");
    row("small sign after capital", u"L", u"ь", u"", u"*h");
    row("ц before h", u"", u"ц", u"h", u"cH");
    row("ш before č", u"", u"ш", u"č", u"šh");
    row("Ц before h", u"", u"Ц", u"h", u"?", 1);
    row("lone half before Latin", u"x", u"\xD800", u"y", u"?", 1);
}

void TestReverse::cyrillicToLatinBetween()
{
    QFETCH(QString, before);
    QFETCH(QString, cyrillic);
    QFETCH(QString, after);
    QFETCH(QString, latin);
    QFETCH(int, unwritable);

    // The neighbours are passed as Windows-1250 bytes and their count of unmappable characters is
    // dropped, so rows must use only Latin that this page can write.
    const std::string b = EncodeText(CodePageId::Windows1250, View(before)).bytes;
    const std::string a = EncodeText(CodePageId::Windows1250, View(after)).bytes;
    const EncodedText got = CyrillicToLatinBetween(b, View(cyrillic), a);
    QCOMPARE(Latin(got.bytes), latin);
    QCOMPARE(got.unmappable, std::size_t(unwritable));
    // The neighbours are the user's Latin: the whole keeps the promise.
    const QString broken
        = Broken(View(before + cyrillic + after), { b + got.bytes + a, got.unmappable });
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

void TestReverse::everyShortText_comesBack()
{
    // Separators decide on one byte each side, so all pairs of all bytes and all runs of four
    // of the letters that take part cover every way two spellings can meet.
    std::string all;
    // The counter is an int because an eight-bit one would wrap round before 256 and the loop
    // would not end.
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    QString failure;
    const auto comesBack = [&](std::string_view text) {
        failure = Broken(text, CyrillicBytesToLatin(text));
        return failure.isEmpty();
    };
    std::string text;
    // The three runs make 256, 65,536 and 1,336,336 texts, the last from the 34 characters of
    // kTricky. Each further character in kTricky raises the cost by the fourth power, so add only
    // letters that affect a spelling.
    QVERIFY2(EveryText(std::string_view(all), 1, text, comesBack), qPrintable(failure));
    QVERIFY2(EveryText(std::string_view(all), 2, text, comesBack), qPrintable(failure));
    QVERIFY2(EveryText(kTricky, 4, text, comesBack), qPrintable(failure));

    // The Czech letters that join or give a sign its case, outside Windows-1251, and the
    // Russian letters they meet.
    const std::u16string_view czech = u"шШчЧщйЙцЦхьЬаАуя šŠčČžéhHjJaAuUcC*w";
    // These texts mix characters that no single code page holds, so they go through the Unicode
    // converter and need a char16_t buffer. With 35 characters, runs of three make 42,875 texts.
    std::u16string unicode;
    const auto unicodeComesBack = [&](std::u16string_view t) {
        failure = Broken(t, CyrillicToLatin(t));
        return failure.isEmpty();
    };
    QVERIFY2(EveryText(czech, 3, unicode, unicodeComesBack), qPrintable(failure));
}

void TestReverse::randomText_russianComesBackLatinStays()
{
    // The seed is fixed and the standard fixes the generator's sequence, so a failing text turns
    // up again on the next run.
    std::mt19937 random(20240611);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 59, so the empty text is tried too. About half the characters come
        // from kTricky, which makes neighbours that join frequent, and the rest from all 256
        // bytes.
        std::string text(random() % 60, '\0');
        for (char& c : text)
            c = static_cast<char>(random() % 2 ? kTricky[random() % kTricky.size()]
                                               : static_cast<int>(random() % 256));
        const QString broken = Broken(text, CyrillicBytesToLatin(text));
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }
}

void TestReverse::unicodeAndBytes_agree()
{
    // Every Windows-1251 byte, through its character.
    std::string all;
    // Each byte b goes in as b, а, b, А, space. It is thus seen before a small letter and then
    // between a small letter and a capital, so choices that depend on the neighbours are compared
    // as well.
    for (int b = 0; b < 256; ++b)
        for (int c : { b, 0xE0, b, 0xC0, 0x20 })
            all.push_back(static_cast<char>(c));
    const EncodedText fromBytes = CyrillicBytesToLatin(all);
    const EncodedText fromText = CyrillicToLatin(DecodeBytes(CodePageId::Windows1251, all));
    QCOMPARE(Hex(fromText.bytes), Hex(fromBytes.bytes));
    QCOMPARE(fromText.unmappable, fromBytes.unmappable);
}

void TestReverse::dictionary_roundTrips()
{
    const QString path = QStringLiteral("/usr/share/hunspell/ru_RU.dic");
    QFile dic(path);
    // The test needs a word list installed on the machine. Without one it is reported as skipped,
    // not as passed.
    if (!dic.open(QIODevice::ReadOnly))
        QSKIP("no Russian word list at /usr/share/hunspell/ru_RU.dic");
    // The .aff names the encoding of both files.
    QByteArray encoding = "KOI8-R";
    QFile aff(QStringLiteral("/usr/share/hunspell/ru_RU.aff"));
    // A line such as "SET UTF-8" leaves "UTF-8" after the first four characters. If the file or
    // the line is absent, KOI8-R stays in force.
    if (aff.open(QIODevice::ReadOnly))
        while (!aff.atEnd()) {
            const QByteArray line = aff.readLine().trimmed();
            if (line.startsWith("SET "))
                encoding = line.mid(4).trimmed();
        }
    QStringDecoder decode(encoding.constData());
    QVERIFY2(decode.isValid(), encoding.constData());
    // Assigning to a QString is what runs the decoder, as decode() returns only a proxy object.
    // hasError() has a meaning only after that.
    const QString all = decode.decode(dic.readAll());
    QVERIFY(!decode.hasError());

    std::size_t tried = 0, roundTripped = 0, separated = 0, unwritable = 0, notInPage = 0;
    QStringList failures;
    const QStringList lines = all.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) { // the first line is the count
        // Whatever follows a slash is the word's affix flags, not its text, so only the part
        // before it is converted.
        const QString word = lines[i].section(QLatin1Char('/'), 0, 0).trimmed();
        const EncodedText cyrillic = EncodeText(CodePageId::Windows1251, View(word));
        if (word.isEmpty() || cyrillic.unmappable != 0) {
            notInPage += word.isEmpty() ? 0 : 1;
            continue;
        }
        ++tried;
        const EncodedText latin = CyrillicBytesToLatin(cyrillic.bytes);
        unwritable += latin.unmappable;
        // Adds 0 or 1. Since х is spelled ch, an h proves a separator only in words without х;
        // words with х are left out of this figure even if they hold a separator.
        separated += latin.bytes.find_first_of("hH") != std::string::npos
            && word.indexOf(QChar(u'х'), 0, Qt::CaseInsensitive) < 0;
        // The word must come back byte for byte. Only the first ten failures are kept, so the
        // message stays readable if a rule breaks for thousands of words.
        if (LatinToCyrillic(latin.bytes) == cyrillic.bytes)
            ++roundTripped;
        else if (failures.size() < 10)
            failures << word + QStringLiteral(" -> ") + Latin(latin.bytes);
    }
    qInfo("%zu words tried, %zu round-tripped, %zu characters unwritable, %zu words with a "
          "separator (no х in them), %zu words outside Windows-1251",
        tried, roundTripped, unwritable, separated, notInPage);
    // Guards against an empty pass: a cut or wrongly decoded list would leave few words to try,
    // and those could all succeed.
    QVERIFY(tried > 100000);
    QVERIFY2(roundTripped == tried, qPrintable(failures.join(QStringLiteral(", "))));
}

void TestReverse::chunked_equalsWhole_atEveryCut()
{
    // Texts where a cut can fall inside a digraph, between a letter and its separator, at a
    // sign whose case waits for the next letter, and between the halves of a pair.
    const std::array<const char16_t*, 6> texts {
        u"Щука ЩУКА шч ШЧ йа ЙА ЛЬв Ль лЬ ЛьЬ",
        u"объяснить, Львов: ЛЬВОВ! ХОР Хор цх",
        u"а\U0001F600б\U0001F600",
        u"\xD800\xD800ь\xDC00Ь",
        u"ЬьЪъ ь Windows *§ їЇ№",
        u"",
    };
    ReverseChunkConverter converter; // one throughout: Finish must leave it as new
    for (const char16_t* t : texts) {
        const std::u16string_view text(t);
        const EncodedText whole = CyrillicToLatin(text);
        // A surrogate pair becomes a single "?" here, so the byte text can be shorter than the
        // UTF-16 text it came from.
        const std::string bytes = EncodeText(CodePageId::Windows1251, text).bytes;
        const EncodedText wholeBytes = CyrillicBytesToLatin(bytes);
        // Two cuts make three pieces, so a middle piece of one unit has to carry state across both
        // of its ends. Equal cuts give empty pieces, which must change nothing.
        for (std::size_t a = 0; a <= text.size(); ++a)
            for (std::size_t b = a; b <= text.size(); ++b) {
                std::string out = "kept"; // Feed appends
                converter.Feed(text.substr(0, a), out);
                converter.Feed(text.substr(a, b - a), out);
                converter.Feed(text.substr(b), out);
                // Finish writes out what was held back for a next letter that never came, and
                // returns the count for the whole text. The output can be compared only after it.
                const std::size_t unwritable = converter.Finish(out);
                const QByteArray where
                    = QByteArray::number(qulonglong(a)) + "," + QByteArray::number(qulonglong(b));
                QVERIFY2(out == "kept" + whole.bytes && unwritable == whole.unmappable,
                    where.constData());

                // Cuts past the end of the shorter byte text are left out, as substr throws for a
                // start beyond the size. Since a is never above b, testing b covers both.
                if (b > bytes.size())
                    continue;
                out.clear();
                converter.FeedWindows1251(std::string_view(bytes).substr(0, a), out);
                converter.FeedWindows1251(std::string_view(bytes).substr(a, b - a), out);
                converter.FeedWindows1251(std::string_view(bytes).substr(b), out);
                // The order matters: && evaluates its left side first, so Finish has completed out
                // before out is compared.
                QVERIFY2(converter.Finish(out) == wholeBytes.unmappable && out == wholeBytes.bytes,
                    where.constData());
            }
    }
}

void TestReverse::codePages_equalQt_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("1250") << int(CodePageId::Windows1250) << QByteArray("windows-1250");
    QTest::newRow("1251") << int(CodePageId::Windows1251) << QByteArray("windows-1251");
}

void TestReverse::codePages_equalQt()
{
    QFETCH(int, page);
    QFETCH(QByteArray, name);
    const auto id = static_cast<CodePageId>(page);
    const std::array<char16_t, 256>& chars = CharsOf(id);

    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    QStringDecoder decoder(name.constData());
    QVERIFY(decoder.isValid());
    const QString qt = decoder.decode(all);
    // One character per byte is what lets index b in Qt's text stand for byte b in the loop below.
    QCOMPARE(qt.size(), 256);
    QStringEncoder encoder(name.constData());
    for (int b = 0; b < 256; ++b) {
        // Checks the table against Qt, then the lookup back to the byte, then Qt's encoder. The
        // lookup returning b for all 256 entries also proves that no two bytes share a character.
        QCOMPARE(chars[b], qt.at(b).unicode());
        QCOMPARE(ByteOfChar(id, chars[b]), b);
        QCOMPARE(encoder.encode(QStringView(&chars[b], 1)), all.mid(b, 1));
    }

    // No other character has a byte.
    const std::set<char16_t> inPage(chars.begin(), chars.end());
    // Walks all 65,536 UTF-16 units, surrogates included. The counter is an int because a char16_t
    // would wrap to zero and the loop would not end.
    for (int c = 0; c < 0x10000; ++c)
        if (!inPage.contains(char16_t(c)))
            QCOMPARE(ByteOfChar(id, char16_t(c)), -1);

    // The length is given because the first byte is NUL, which would otherwise end the view at
    // once.
    const std::u16string decoded = DecodeBytes(id, std::string_view(all.constData(), 256));
    // The form with four iterators also compares the lengths, so a decoded text that is too short
    // fails.
    QVERIFY(std::equal(decoded.begin(), decoded.end(), chars.begin(), chars.end()));
}

void TestReverse::encode_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("unmappable");

    const int latin = int(CodePageId::Windows1250), cyrillic = int(CodePageId::Windows1251);
    QTest::newRow("empty") << latin << QString() << QByteArray() << 0;
    QTest::newRow("Czech") << latin << QStringLiteral(u"žluť") << QByteArray("\x9Elu\x9D") << 0;
    QTest::newRow("Cyrillic in Latin") << latin << QStringLiteral(u"aЖb") << QByteArray("a?b") << 1;
    QTest::newRow("Czech in Cyrillic")
        << cyrillic << QStringLiteral(u"Жč") << QByteArray("\xC6?") << 1;
    QTest::newRow("pair is one") << cyrillic << QStringLiteral(u"\U0001F600\U0001F600")
                                 << QByteArray("??") << 2;
    // The halves stand in the wrong order, low before high, so they form no pair and count as two
    // characters.
    QTest::newRow("lone halves") << cyrillic << QStringLiteral(u"\xDC00\xD800") << QByteArray("??")
                                 << 2;
    // The text ends where the second half should be, so the encoder must replace the first half
    // without reading past the end.
    QTest::newRow("high half last")
        << cyrillic << QStringLiteral(u"\xD800") << QByteArray("?") << 1;
}

void TestReverse::encode()
{
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(int, unmappable);
    const EncodedText got = EncodeText(static_cast<CodePageId>(page), View(text));
    // Compared as hex so that a failure shows the codes, whatever the terminal does with bytes
    // above 127.
    QCOMPARE(Hex(got.bytes), bytes.toHex(' '));
    QCOMPARE(got.unmappable, std::size_t(unmappable));
}

void TestReverse::decodeUnicodeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<QString>("text");

    // These rows expect no value at all, so their text column stays empty and is not compared.
    const auto own = [](const char* name, const QByteArray& bytes) {
        QTest::newRow(name) << bytes << false << QString();
    };
    const auto decoded = [](const char* name, const QByteArray& bytes, const QString& text) {
        QTest::newRow(name) << bytes << true << text;
    };
    // The program's own files: Windows-1250, read byte for byte.
    own("empty", QByteArray());
    own("ASCII", QByteArray("ahoj\r\n"));
    own("Czech in Windows-1250", QByteArray("\x8elu\x9dou\xe8k\xfd k\xf9\xf2"));
    // Without a mark one faulty sequence rules out UTF-8 for the whole file. 0xD0 opens a two-byte
    // letter, and here the second byte is absent.
    own("lead byte cut off at the end", QByteArray("ja\xd0"));
    own("overlong", QByteArray("\xc0\xaf"));
    own("surrogate half in UTF-8", QByteArray("\xed\xa0\x80"));
    // The four bytes work out to 0x110000, one above the highest code point, 0x10FFFF.
    own("past the last code point", QByteArray("\xf4\x90\x80\x80"));
    // The first two bytes are a valid к, but the lone 0x9E is not UTF-8, so the file as a whole
    // stays Windows-1250.
    own("a UTF-8 letter among Windows-1250 ones", QByteArray("\xd0\xba \x9e"));

    decoded("UTF-8 Czech and Cyrillic", QStringLiteral(u"Žluťoučký кот\n").toUtf8(),
        QStringLiteral(u"Žluťoučký кот\n"));
    decoded("UTF-8 outside the basic plane", QStringLiteral(u"a😀").toUtf8(), QStringLiteral(u"a😀"));
    decoded("UTF-8 mark, ASCII after it", QByteArray("\xef\xbb\xbfja"), QStringLiteral(u"ja"));
    // A mark settles the encoding, so faults no longer reject the file but become U+FFFD: one for
    // the cut sequence E8 80 and one for FF. The literal is split because a and b are hex digits
    // and would be drawn into the escape before them.
    decoded("UTF-8 mark, broken sequence",
        QByteArray("\xef\xbb\xbf"
                   "a\xe8\x80"
                   "b\xff"),
        QStringLiteral(u"a\uFFFDb\uFFFD"));
    // The length is spelled out because the text holds zero bytes, at which a QByteArray made from
    // a bare pointer would stop. It must be changed along with the literal.
    decoded("UTF-16 LE",
        QByteArray("\xff\xfe"
                   "a\0\x16\x04\r\0\n\0",
            10),
        QStringLiteral(u"aЖ\r\n"));
    decoded("UTF-16 BE", QByteArray("\xfe\xff\x04\x16\0a", 6), QStringLiteral(u"Жa"));
    // The units are D83D and DE00, low byte first, which together make U+1F600.
    decoded("UTF-16 pair", QByteArray("\xff\xfe\x3d\xd8\x00\xde", 6), QStringLiteral(u"😀"));
    // The half D800 is followed by a plain a, so it becomes U+FFFD. The final x has no partner to
    // make a unit and becomes U+FFFD too.
    decoded("UTF-16 lone half and odd byte",
        QByteArray("\xff\xfe\x00\xd8"
                   "a\0x",
            7),
        QStringLiteral(u"\uFFFDa\uFFFD"));
    decoded("UTF-16 NUL is a character",
        QByteArray("\xff\xfe"
                   "a\0\0\0b\0",
            8),
        QString::fromUtf16(u"a\0b", 3));
}

void TestReverse::decodeUnicodeText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, unicode);
    QFETCH(QString, text);

    const std::optional<std::u16string> got
        = DecodeUnicodeText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    QCOMPARE(got.has_value(), unicode);
    if (got)
        QCOMPARE(QString::fromUtf16(got->data(), qsizetype(got->size())), text);
}

void TestReverse::importLatinFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("latin");
    QTest::addColumn<bool>("unicode");
    // Counted in bytes for a Windows-1250 file, but in characters after the mark for a Unicode
    // one: in the UTF-16 row the NUL is at byte 4 and the cut is at 1.
    QTest::addColumn<int>("cutAt"); // -1: not cut
    QTest::addColumn<int>("unwritable");

    QTest::newRow("own, byte for byte") << QByteArray("\xe8"
                                                      "a\x9a\r\n")
                                        << QStringLiteral(u"čaš\r\n") << false << -1 << 0;
    QTest::newRow("own, cut at the NUL byte")
        << QByteArray("ja\0\xe8", 4) << QStringLiteral(u"ja") << false << 2 << 0;
    // Cyrillic in the file is converted while the Czech letters stay, so путь becomes put*. The
    // Chinese character has no spelling and is the one counted.
    QTest::newRow("UTF-8, Cyrillic in Latin")
        << QStringLiteral(u"Šťastný путь 中").toUtf8() << QStringLiteral(u"Šťastný put* ?") << true
        << -1 << 1;
    QTest::newRow("UTF-16, cut at the NUL character")
        << QByteArray("\xff\xfe\x16\x04\0\0\x16\x04", 8) << QStringLiteral(u"Ž") << true << 1 << 0;
}

void TestReverse::importLatinFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, latin);
    QFETCH(bool, unicode);
    QFETCH(int, cutAt);
    QFETCH(int, unwritable);

    // toStdString() copies by size, so the NUL bytes that the cut rows rely on reach the import.
    const LatinImport got = ImportLatinFile(file.toStdString());
    QCOMPARE(Latin(got.latin), latin);
    QCOMPARE(got.unicode, unicode);
    // The missing cut is mapped to -1, which no position can be, so a cut at 0 would still be told
    // apart from none.
    QCOMPARE(got.cutAt.has_value() ? int(*got.cutAt) : -1, cutAt);
    QCOMPARE(got.unwritable, std::size_t(unwritable));
}

QTEST_APPLESS_MAIN(TestReverse)
#include "tst_reverse.moc"
