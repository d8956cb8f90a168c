// SPDX-License-Identifier: MIT
// The core: transcription rules, chunked conversion, line list and the two file formats.
// Non-ASCII bytes are written as escapes or decimal codes, never as characters, so the
// tests do not depend on the encoding this file is read in.
#include "Convert.h"
#include "Formats.h"
#include "Lines.h"

#include <QByteArrayList>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace kvelora;

namespace {

// A literal with its exact bytes, embedded NULs included.
template<std::size_t N> QByteArray Bytes(const char (&s)[N])
{
    // The terminator the compiler adds is counted in N and dropped here, so "a\0b" has N = 4 and
    // gives three bytes. A constructor that looks for the end of the string would stop at the
    // first NUL.
    return QByteArray(s, N - 1);
}

// Codes are given as 0 to 255, as the Windows-1251 table numbers them. The cast keeps the byte
// even where char is signed, so 245 compares equal to the same byte in converted text.
QByteArray Codes(std::initializer_list<int> codes)
{
    QByteArray out;
    for (const int c : codes)
        out.append(static_cast<char>(c));
    return out;
}

// The view borrows the array's buffer, so the array has to outlive it and stay unmodified. A
// temporary is fine only within the one expression that uses it.
std::string_view View(const QByteArray& bytes)
{
    return { bytes.constData(), static_cast<std::size_t>(bytes.size()) };
}

// Copies the bytes, so the result no longer depends on s. Comparing as QByteArray also lets
// QCOMPARE print both sides when they differ.
QByteArray ToBytes(std::string_view s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// The views point into the elements of the list, which the caller must keep alive and unchanged
// for as long as the views are used.
std::vector<std::string_view> Views(const QByteArrayList& lines)
{
    std::vector<std::string_view> views;
    for (const QByteArray& line : lines)
        views.push_back(View(line));
    return views;
}

// What LatinToCyrillic must give, built position by position from the readable rules.
std::size_t RuleByRule(std::string_view latin, char* out)
{
    // Each position writes at most one byte, so out needs room for latin.size() bytes and no more;
    // the return value is how many were written. Code 0 stands for the mark and code 1 for no
    // output at all. For "ch" the codes are 245 and 1, so one byte is written and n is 1.
    std::size_t n = 0;
    // Positions count from 1, as CyrillicCodeAt takes them.
    for (std::size_t i = 1; i <= latin.size(); ++i) {
        const ResultCode code = CyrillicCodeAt(latin, i);
        if (code == 0)
            out[n++] = kUnconvertibleMark;
        else if (code != 1)
            out[n++] = static_cast<char>(code);
    }
    return n;
}

// Windows-1250 letter -> Windows-1251 letter, whatever the neighbours.
// clang-format off
constexpr std::array<std::pair<int, int>, 44> kFixed {{
    {98, 225},  {66, 193},  {100, 228}, {68, 196},  {239, 228}, {207, 196}, {101, 229},
    {69, 197},  {233, 253}, {201, 221}, {236, 184}, {204, 168}, {102, 244}, {70, 212},
    {103, 227}, {71, 195},  {105, 232}, {73, 200},  {107, 234}, {75, 202},  {108, 235},
    {76, 203},  {109, 236}, {77, 204},  {110, 237}, {78, 205},  {111, 238}, {79, 206},
    {112, 239}, {80, 207},  {114, 240}, {82, 208},  {115, 241}, {83, 209},  {116, 242},
    {84, 210},  {118, 226}, {86, 194},  {121, 251}, {89, 219},  {122, 231}, {90, 199},
    {158, 230}, {142, 198},
}};
// clang-format on

// q w x á í ň ó ř ť ú ů, both cases: always the mark.
// clang-format off
constexpr std::array<int, 22> kNoCounterpart {
    113, 81, 119, 87, 120, 88, 225, 193, 237, 205, 242,
    210, 243, 211, 248, 216, 157, 141, 250, 218, 249, 217,
};
// clang-format on

// c C j J š Š a A u U č Č * §: these depend on a neighbour.
constexpr std::array<int, 14> kContextual { 99, 67, 106, 74, 154, 138, 97, 65, 117, 85, 232, 200,
    42, 167 };

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table of its namesake,
// which then runs once for each row, while a slot without such a partner runs once and makes its
// own input. The helpers above keep expected values in bytes, so that no text encoding enters a
// comparison.
class TestCore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void latinToCyrillic_data();
    void latinToCyrillic();
    void codeAt_data();
    void codeAt();
    void contextFreeBytes_ignoreNeighbours_data();
    void contextFreeBytes_ignoreNeighbours();
    void fastPass_equalsRuleByRule_forEveryTextUpToThreeBytes();
    void fastPass_equalsRuleByRule_onLongRandomTexts();
    void chunked_equalsWhole_atEveryCut();
    void passesUnchanged_agreesWithEveryNeighbour();
    void findLineBreak_data();
    void findLineBreak();
    void linesOf_data();
    void linesOf();
    void firstNul_data();
    void firstNul();
    void latinFile_data();
    void latinFile();
    void latinFileSize_data();
    void latinFileSize();
    void html_data();
    void html();
    void html_lengthIsFixedPartPlusLines();
    void htmlDocumentWriter_equalsWholeDocument_atEveryCut();
};

// Each row pairs a whole Windows-1250 input with the exact Windows-1251 bytes expected. A length
// that differs between the two columns is deliberate: pairs of letters merge, some bytes vanish,
// and none yields more than one byte.
void TestCore::latinToCyrillic_data()
{
    QTest::addColumn<QByteArray>("latin");
    QTest::addColumn<QByteArray>("cyrillic");

    // Whole texts.
    QTest::newRow("chorosho") << Bytes("choro\x9Ao") << Codes({ 245, 238, 240, 238, 248, 238 });
    // The j and the a merge into the single byte 255, so seven letters give six bytes.
    QTest::newRow("jabloko") << Bytes("jabloko") << Codes({ 255, 225, 235, 238, 234, 238 });
    // Two letters again make one byte: the pair at the start gives 249, where 248 and 247 would
    // come of them apart.
    QTest::newRow("shchuka") << Bytes("\x9A\xE8uka") << Codes({ 249, 243, 234, 224 });
    QTest::newRow("ob-hard-jasnit-soft")
        << Bytes("ob\xA7jasnit*") << Codes({ 238, 225, 250, 255, 241, 237, 232, 242, 252 });
    QTest::newRow("e-acute-to") << Bytes("\xE9to") << Codes({ 253, 242, 238 });
    // The literal is split because a hex escape swallows every hex digit after it. Unsplit, the e
    // and c of the name would be read as part of the escape. The other split literals in this
    // table have the same reason.
    QTest::newRow("Chechov") << Bytes("\xC8"
                                      "echov")
                             << Codes({ 215, 229, 245, 238, 226 });
    QTest::newRow("devushka") << Bytes("d\xECvu\x9Aka")
                              << Codes({ 228, 184, 226, 243, 248, 234, 224 });
    QTest::newRow("JASHCHIK") << Bytes("JA\x8A\xC8IK") << Codes({ 223, 217, 200, 202 });
    QTest::newRow("Moskva 12!") << Bytes("Moskva 12!")
                                << Codes({ 204, 238, 241, 234, 226, 224, 32, 49, 50, 33 });

    // Edge cases.
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("hhh") << Bytes("hhh") << QByteArray();
    // A small j does not merge with a capital A, yet the A is dropped all the same. What remains
    // is 233, the code j also has before an o.
    QTest::newRow("jA") << Bytes("jA") << Codes({ 233 });
    QTest::newRow("jU") << Bytes("jU") << Codes({ 233 });
    // The case of the J decides the case of the merged letter: a small a after it still gives the
    // capital 223, as JA does.
    QTest::newRow("Ja") << Bytes("Ja") << Codes({ 223 });
    QTest::newRow("JU") << Bytes("JU") << Codes({ 222 });
    // Mixed case falls back like jA: the first letter keeps its own code 248 and the capital after
    // it yields nothing, while two capitals merge into 217 in the next row.
    QTest::newRow("sh-CH") << Bytes("\x9A\xC8") << Codes({ 248 });
    QTest::newRow("SH-CH") << Bytes("\x8A\xC8") << Codes({ 217 });
    // The H is silent here and c keeps the code it has alone, 246. Only a matching pair changes
    // it, as CH does with 213.
    QTest::newRow("cH") << Bytes("cH") << Codes({ 246 });
    QTest::newRow("CH") << Bytes("CH") << Codes({ 213 });
    QTest::newRow("muzh*") << Bytes("mu\x9E*") << Codes({ 236, 243, 230, 252 });
    // q has no counterpart and comes out as the mark, 126, but it still counts as a letter for the
    // sign after it, which becomes 252.
    QTest::newRow("q*") << Bytes("q*") << Codes({ 126, 252 });
    // The first sign follows a letter and gives 252. The second follows a sign, which is no
    // letter, and so becomes the mark.
    QTest::newRow("t**") << Bytes("t**") << Codes({ 242, 252, 126 });
    QTest::newRow("a space *") << Bytes("a *") << Codes({ 224, 32, 126 });
    QTest::newRow("y-acute copied") << Bytes("\xFD") << Codes({ 253 });
    QTest::newRow("picker byte") << Bytes("\xB3") << Codes({ 179 });
    QTest::newRow("ja CRLF *") << Bytes("ja\r\n*") << Codes({ 255, 13, 10, 126 });
    // A line break separates like any other non-letter: c gets the code it has at the end of a
    // text, and a the one it has at the start.
    QTest::newRow("c CRLF a") << Bytes("c\r\na") << Codes({ 246, 13, 10, 224 });
    // Byte 1 is dropped, because its own value is also the code for no output. The literal is
    // split since b is a hex digit.
    QTest::newRow("a SOH b") << Bytes("a\x01"
                                      "b")
                             << Codes({ 224, 225 });
    // Byte 0 comes out as the mark for the like reason: its value is the code that stands for the
    // mark.
    QTest::newRow("a NUL b") << Bytes("a\0b") << Codes({ 224, 126, 225 });
    QTest::newRow("ej") << Bytes("ej") << Codes({ 229, 233 });
    QTest::newRow("c last") << Bytes("c") << Codes({ 246 });
    QTest::newRow("sh last") << Bytes("\x9A") << Codes({ 248 });
    QTest::newRow("a first") << Bytes("a") << Codes({ 224 });
    QTest::newRow("ch first") << Bytes("\xE8") << Codes({ 247 });
    QTest::newRow("ahoj") << Bytes("ahoj") << Codes({ 224, 238, 233 });
    // A j followed by another j stands alone as 233. The second one is still free to merge with
    // the a into 255.
    QTest::newRow("jja") << Bytes("jja") << Codes({ 233, 255 });
    // The first two letters merge into 249. The second of them is then used up and does not affect
    // the third, which gives its plain 247.
    QTest::newRow("sh-ch-ch") << Bytes("\x9A\xE8\xE8") << Codes({ 249, 247 });
    QTest::newRow("mama") << Bytes("m\xE1ma") << Codes({ 236, 126, 236, 224 });
    QTest::newRow("Pjotr") << Bytes("Pjotr") << Codes({ 207, 233, 238, 242, 240 });
    QTest::newRow("ZH-hard") << Bytes("\x8E\xA7") << Codes({ 198, 218 });
    QTest::newRow("brat TAB 1") << Bytes("brat\t1") << Codes({ 225, 240, 224, 242, 9, 49 });

    // The signs at the start of the text behave as after a non-letter.
    QTest::newRow("* first") << Bytes("*") << Codes({ 126 });
    QTest::newRow("hard first") << Bytes("\xA7") << Codes({ 126 });
    QTest::newRow("* first, letter after") << Bytes("*a") << Codes({ 126, 224 });
    QTest::newRow("hard first, letter after") << Bytes("\xA7"
                                                       "a")
                                              << Codes({ 126, 224 });

    // The Czech letters with a counterpart count as letters before a sign.
    QTest::newRow("noch*") << Bytes("no\xE8*") << Codes({ 237, 238, 247, 252 });
    QTest::newRow("mysh*") << Bytes("my\x9A*") << Codes({ 236, 251, 248, 252 });
    QTest::newRow("vesh-ch*") << Bytes("ve\x9A\xE8*") << Codes({ 226, 229, 249, 252 });
    QTest::newRow("vesh-hard") << Bytes("ve\x9A\xA7") << Codes({ 226, 229, 248, 250 });
    QTest::newRow("pishesh*") << Bytes("pi\x9A"
                                       "e\x9A*")
                              << Codes({ 239, 232, 248, 229, 248, 252 });
    QTest::newRow("ch*ja") << Bytes("\xE8*ja") << Codes({ 247, 252, 255 });
    QTest::newRow("d-caron*") << Bytes("\xEF*") << Codes({ 228, 252 });
    // The output byte 253 is the same as for y-acute below, but the sign after it differs: the
    // Latin letter before the sign decides, not the byte it was turned into.
    QTest::newRow("e-acute*") << Bytes("\xE9*") << Codes({ 253, 252 });
    QTest::newRow("e-caron hard") << Bytes("\xEC\xA7") << Codes({ 184, 250 });
    QTest::newRow("D-caron*") << Bytes("\xCF*") << Codes({ 196, 220 });
    QTest::newRow("E-acute hard") << Bytes("\xC9\xA7") << Codes({ 221, 218 });
    QTest::newRow("E-caron*") << Bytes("\xCC*") << Codes({ 168, 220 });
    QTest::newRow("ZH*") << Bytes("\x8E*") << Codes({ 198, 220 });
    QTest::newRow("SH hard") << Bytes("\x8A\xA7") << Codes({ 216, 218 });
    QTest::newRow("CH-caron*") << Bytes("\xC8*") << Codes({ 215, 220 });
    // Letters without a counterpart, or without a rule, still do not count.
    QTest::newRow("a-acute*") << Bytes("\xE1*") << Codes({ 126, 126 });
    // Byte 253 passes through as itself without being taken for a letter, so the sign after it
    // becomes the mark.
    QTest::newRow("y-acute*") << Bytes("\xFD*") << Codes({ 253, 126 });
    QTest::newRow("digit*") << Bytes("1*") << Codes({ 49, 126 });

    // After a capital the sign is small in a title-case word, capital otherwise.
    QTest::newRow("L*vov") << Bytes("L*vov") << Codes({ 203, 252, 226, 238, 226 });
    QTest::newRow("L*VOV") << Bytes("L*VOV") << Codes({ 203, 220, 194, 206, 194 });
    // With nothing after the sign there is no small letter to make the word title case, so the
    // capital 220 is chosen.
    QTest::newRow("NOCH*") << Bytes("NO\xC8*") << Codes({ 205, 206, 215, 220 });
    QTest::newRow("S-hard-ezd") << Bytes("S\xA7"
                                         "ezd")
                                << Codes({ 209, 250, 229, 231, 228 });
    QTest::newRow("S-hard-EZD") << Bytes("S\xA7"
                                         "EZD")
                                << Codes({ 209, 218, 197, 199, 196 });
    QTest::newRow("T* before e-acute") << Bytes("T*\xE9") << Codes({ 210, 252, 253 });
    QTest::newRow("T* before E-acute") << Bytes("T*\xC9") << Codes({ 210, 220, 221 });
    // The h yields no byte of its own but is still a small letter following the sign, which is
    // enough to choose 252.
    QTest::newRow("L* before silent h") << Bytes("L*h") << Codes({ 203, 252 });
    QTest::newRow("L* before space") << Bytes("L* ") << Codes({ 203, 220, 32 });
    // A digit has no case and so is not a small letter; the sign stays capital, as before a space.
    QTest::newRow("L* before digit") << Bytes("L*1") << Codes({ 203, 220, 49 });
    // After a small letter the sign is small whatever follows. The next byte is looked at only
    // after a capital.
    QTest::newRow("l* before capital") << Bytes("l*V") << Codes({ 235, 252, 194 });
    // Q gives only the mark, yet its being a capital still counts: the small a after the sign
    // makes it 252.
    QTest::newRow("Q* title case") << Bytes("Q*a") << Codes({ 126, 252, 224 });
}

void TestCore::latinToCyrillic()
{
    QFETCH(QByteArray, latin);
    QFETCH(QByteArray, cyrillic);
    QCOMPARE(ToBytes(LatinToCyrillic(View(latin))), cyrillic);
}

// These rows ask for the code of one position, which tells apart what the converted text cannot: a
// letter that yields nothing, and a mark that is not a tilde in the input.
void TestCore::codeAt_data()
{
    QTest::addColumn<QByteArray>("latin");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code");

    QTest::newRow("c before h") << Bytes("ch") << 1 << 245;
    QTest::newRow("h is nothing") << Bytes("ch") << 2 << 1;
    QTest::newRow("a after j is nothing") << Bytes("ja") << 2 << 1;
    QTest::newRow("j before o") << Bytes("jo") << 1 << 233;
    QTest::newRow("q is the mark") << Bytes("q") << 1 << 0;
    QTest::newRow("a-acute is the mark") << Bytes("\xE1") << 1 << 0;
    QTest::newRow("* first is the mark") << Bytes("*") << 1 << 0;
    QTest::newRow("* after a") << Bytes("a*") << 2 << 252;
    // h yields nothing itself but counts as a letter, so the sign after it is converted.
    QTest::newRow("* after h") << Bytes("h*") << 2 << 252;
    QTest::newRow("NUL is the mark") << Bytes("\0") << 1 << 0;
    QTest::newRow("SOH is nothing") << Bytes("\x01") << 1 << 1;
    // The mark is also byte 126. A tilde in the input has code 126, while a byte that cannot be
    // converted has code 0, and both look the same in the output.
    QTest::newRow("tilde is itself") << Bytes("~") << 1 << 126;
    QTest::newRow("last of three") << Bytes("xyz") << 3 << 231;
    QTest::newRow("byte 255") << Bytes("\xFF") << 1 << 255;
}

void TestCore::codeAt()
{
    QFETCH(QByteArray, latin);
    QFETCH(int, position);
    QFETCH(int, code);
    // The braces turn the code into an int without narrowing, so both sides of QCOMPARE have one
    // type and a mismatch is printed as numbers.
    QCOMPARE(int { CyrillicCodeAt(View(latin), static_cast<std::size_t>(position)) }, code);
}

// Each row packs many bytes into one array, and the byte at index k of the second column is the
// code wanted for the byte at index k of the first. The two have to be filled in step.
void TestCore::contextFreeBytes_ignoreNeighbours_data()
{
    QTest::addColumn<QByteArray>("latin");
    QTest::addColumn<QByteArray>("codes");

    QByteArray latin, codes;
    for (const auto& [from, to] : kFixed) {
        latin.append(static_cast<char>(from));
        codes.append(static_cast<char>(to));
    }
    QTest::newRow("44 fixed counterparts") << latin << codes;

    latin.clear();
    for (const int b : kNoCounterpart)
        latin.append(static_cast<char>(b));
    // The wanted codes are all 0, the code of the mark, rather than the byte 126 that the mark
    // becomes in the output.
    QTest::newRow("22 without counterpart") << latin << QByteArray(latin.size(), '\0');

    QTest::newRow("h and H") << Bytes("hH") << Codes({ 1, 1 });

    // Every byte that no rule names is its own code: 0 is the mark and 1 is nothing.
    std::array<bool, 256> named {};
    for (const auto& fixed : kFixed)
        named[fixed.first] = true;
    for (const int b : kNoCounterpart)
        named[b] = true;
    for (const int b : kContextual)
        named[b] = true;
    // h and H are in none of the three tables, having code 1 of their own, so they are named here
    // to keep them out of the remainder.
    named['h'] = named['H'] = true;
    latin.clear();
    for (int b = 0; b < 256; ++b)
        if (!named[b])
            latin.append(static_cast<char>(b));
    // This comes to 174 and holds only if no byte is listed twice, within a table or across them.
    // A byte moved from one table to another keeps the sum; one added or removed has to be
    // balanced here.
    QCOMPARE(latin.size(), 256 - 44 - 22 - 14 - 2);
    // The same array serves as input and as wanted codes. It contains bytes 0 and 1 too, whose
    // values happen to be the codes for the mark and for no output.
    QTest::newRow("bytes without a rule") << latin << latin;
}

// Tries each byte between 257 values on either side, 66049 surroundings in all, so a context rule
// that wrongly takes in one of these bytes is caught whichever neighbour triggers it.
void TestCore::contextFreeBytes_ignoreNeighbours()
{
    QFETCH(QByteArray, latin);
    QFETCH(QByteArray, codes);

    // Every neighbour on either side, and none (-1).
    for (qsizetype k = 0; k < latin.size(); ++k) {
        // Through unsigned char, since a plain char may be negative from 128 up and would never
        // equal a code.
        const int want = static_cast<unsigned char>(codes[k]);
        for (int prev = -1; prev < 256; ++prev)
            for (int next = -1; next < 256; ++next) {
                char text[3];
                std::size_t n = 0;
                if (prev >= 0)
                    text[n++] = static_cast<char>(prev);
                text[n++] = latin[k];
                // Taken right after the byte is appended, n is its position counted from 1: 1 when
                // nothing precedes it, 2 when a neighbour does.
                const std::size_t pos = n;
                if (next >= 0)
                    text[n++] = static_cast<char>(next);
                const int got = CyrillicCodeAt(std::string_view(text, n), pos);
                if (got != want)
                    QFAIL(qPrintable(QStringLiteral("byte %1 between %2 and %3 gives %4, not %5")
                                         .arg(static_cast<unsigned char>(latin[k]))
                                         .arg(prev)
                                         .arg(next)
                                         .arg(got)
                                         .arg(want)));
            }
    }
}

void TestCore::fastPass_equalsRuleByRule_forEveryTextUpToThreeBytes()
{
    // Three bytes hold every (previous, current, next) triple and both ends of the text, so
    // this covers every decision the fast pass can take.
    std::uint64_t checked = 0, mismatches = 0;
    QByteArray first;
    char text[3];
    // Three bytes are enough, because RuleByRule never writes more bytes than the text has.
    char expected[3];
    for (std::size_t length = 1; length <= 3; ++length) {
        // 256 to the power of length, at most 16777216, which fits the 32-bit counter.
        const std::uint32_t count = 1u << (8 * length);
        for (std::uint32_t v = 0; v < count; ++v) {
            // The lowest byte of v becomes the first of the text: v = 0x6261 at length 2 is "ab".
            // Counting v up to count therefore forms every text of that length exactly once.
            for (std::size_t k = 0; k < length; ++k)
                text[k] = static_cast<char>(v >> (8 * k));
            const std::string_view latin(text, length);
            // RuleByRule cuts a code down to a char, so a code of 256 would pass there for byte 0.
            // Checking the range here keeps such a code from going unnoticed.
            bool codesInRange = true;
            for (std::size_t i = 1; i <= length; ++i)
                codesInRange = codesInRange && CyrillicCodeAt(latin, i) <= 255;
            const std::size_t n = RuleByRule(latin, expected);
            const std::string got = LatinToCyrillic(latin);
            ++checked;
            // The sizes are compared before the bytes, so that memcmp reads no further than either
            // result reaches.
            if (codesInRange && got.size() == n && std::memcmp(got.data(), expected, n) == 0)
                continue;
            // All mismatches are counted but only the first is described, which keeps the report
            // short when one broken rule spoils millions of texts.
            if (mismatches++ == 0)
                first = ToBytes(latin).toHex(' ') + " gives " + ToBytes(got).toHex(' ')
                    + ", rule by rule "
                    + QByteArray(expected, static_cast<qsizetype>(n)).toHex(' ');
        }
    }
    // Proves that the loops ran over the whole space, 16843008 texts; a counter that wrapped or a
    // wrong bound would otherwise pass as success.
    QCOMPARE(checked, std::uint64_t { 256 + 65536 + 16777216 });
    QVERIFY2(mismatches == 0,
        qPrintable(QStringLiteral("%1 mismatches; first: %2")
                       .arg(mismatches)
                       .arg(QString::fromLatin1(first))));
}

void TestCore::fastPass_equalsRuleByRule_onLongRandomTexts()
{
    // Long texts take the 32-byte vector blocks where the CPU has them, which three bytes
    // never reach. Bytes that some rule looks at make up most of the text, so that every
    // context falls on every lane of a block and across the edges between blocks; now and
    // then any byte at all.
    using namespace std::literals;
    // The sv suffix takes the length from the literal, which matters because the alphabet contains
    // a NUL: built from a plain pointer, the view would end there and lose the last two bytes. The
    // breaks between the pieces also end hex escapes, as before the b.
    static constexpr std::string_view rich
        = "jJaAuUcChH\x9A\x8A\xE8\xC8*\xA7" // the context rules
          "\xEF\xCF\xE9\xC9\xEC\xCC\x9E\x8E" // other Czech letters
          "bBqQyYzZ" // more letters, some without a counterpart
          "\r\n 1~\xE1\xFF\x80\0\x01"sv;
    // A fixed seed makes each run test the same texts, so a failure can be repeated.
    std::mt19937 random(20261216);
    // Gives 0 to bound - 1; bound must not be 0.
    const auto pick = [&](std::size_t bound) { return static_cast<std::size_t>(random() % bound); };

    // 3000 short texts of 0 to 300 bytes bring varied lengths and leftovers at the end, and four
    // of 500000 bytes or more give long unbroken runs.
    std::vector<std::size_t> lengths;
    for (int k = 0; k < 3000; ++k)
        lengths.push_back(pick(301));
    for (int k = 0; k < 4; ++k)
        lengths.push_back(500000 + pick(500000));

    std::string text, expected;
    std::vector<std::size_t> source; // the text position of each expected byte
    for (const std::size_t length : lengths) {
        text.resize(length);
        // One byte in eight is drawn from all 256 values, the others from the alphabet above.
        for (char& c : text)
            c = pick(8) == 0 ? static_cast<char>(pick(256)) : rich[pick(rich.size())];
        expected.clear();
        source.clear();
        for (std::size_t i = 1; i <= length; ++i) {
            const ResultCode code = CyrillicCodeAt(text, i);
            if (code == 1)
                continue;
            expected += code == 0 ? kUnconvertibleMark : static_cast<char>(code);
            // Grows in step with expected, so an index into the output leads back to the input.
            // Dropped bytes get no entry: "cho" yields two bytes, with source positions 0 and 2.
            source.push_back(i - 1);
        }

        const std::string got = LatinToCyrillic(text);
        if (got == expected)
            continue;
        // With both ends given, mismatch stops at the end of the shorter string. If one output is
        // merely a prefix of the other, differs is the length of that prefix.
        const auto differs = static_cast<std::size_t>(
            std::mismatch(got.begin(), got.end(), expected.begin(), expected.end()).first
            - got.begin());
        // An output longer than expected first differs past the last entry of source, and the end
        // of the text is reported instead.
        const std::size_t at = differs < source.size() ? source[differs] : length;
        // Starts the excerpt eight bytes before the difference. The test for at < 8 prevents the
        // unsigned subtraction from wrapping near the start.
        const std::size_t from = at < 8 ? 0 : at - 8;
        QFAIL(qPrintable(QStringLiteral("text of %1 bytes, output differs from text position %2: "
                                        "text from %3: %4")
                             .arg(length)
                             .arg(at)
                             .arg(from)
                             .arg(QString::fromLatin1(
                                 ToBytes(std::string_view(text).substr(from, 16)).toHex(' ')))));
    }
}

// The code of a byte can depend on the one after it, so a cut between c and h must still give 245,
// although the first piece ends before the h is known. Each text is therefore fed in pieces and
// compared with its conversion in one go.
void TestCore::chunked_equalsWhole_atEveryCut()
{
    // Rich in the letters whose neighbours matter, in both cases, and in line breaks.
    static constexpr std::string_view alphabet = "jJaAuUcChH\x9A\x8A\xE8\xC8*\xA7\r\n"
                                                 "bB \x9E\x8E"
                                                 "q0\x01";
    std::mt19937 random(20261215);
    const auto pick = [&](std::size_t bound) { return static_cast<std::size_t>(random() % bound); };

    // One converter throughout: Finish must leave it as new.
    ChunkConverter converter;
    // The cuts must be in ascending order and no greater than the text's length; each is the
    // offset at which one piece ends and the next begins. N cuts make N + 1 pieces, some perhaps
    // empty.
    const auto convert = [&](std::string_view text, const std::vector<std::size_t>& cuts) {
        std::string out = "kept"; // Feed appends
        std::size_t from = 0;
        for (const std::size_t cut : cuts) {
            converter.Feed(text.substr(from, cut - from), out);
            from = cut;
        }
        converter.Feed(text.substr(from), out);
        // Only here does the converter learn that nothing follows the last byte, so output still
        // owed for it can appear only now. The call also ends the text, so that the next one
        // starts without a previous letter.
        converter.Finish(out);
        return out;
    };
    const auto describe = [](std::string_view text, const std::vector<std::size_t>& cuts) {
        QStringList at;
        for (const std::size_t cut : cuts)
            at << QString::number(cut);
        return QStringLiteral("text %1 cut at %2")
            .arg(QString::fromLatin1(ToBytes(text).toHex(' ')), at.join(QLatin1Char(',')));
    };

    for (int round = 0; round < 300; ++round) {
        // Lengths run from 0 to 39, so the empty text is tried as well.
        std::string text(pick(40), '\0');
        for (char& c : text)
            c = alphabet[pick(alphabet.size())];
        const std::string whole = "kept" + LatinToCyrillic(text);

        // Cuts at 0 and at the very end are included; they feed an empty piece before or after the
        // whole text, which must change nothing.
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            const std::vector<std::size_t> cuts { cut };
            if (convert(text, cuts) != whole)
                QFAIL(qPrintable(describe(text, cuts)));
        }
        for (int k = 0; k < 5; ++k) {
            std::vector<std::size_t> cuts(1 + pick(6));
            // The + 1 lets a cut fall at the end of the text, and keeps the bound above 0 when the
            // text is empty.
            for (std::size_t& cut : cuts)
                cut = pick(text.size() + 1);
            // Sorting is required, not cosmetic: with a cut below the previous one, cut - from in
            // convert would wrap around.
            std::sort(cuts.begin(), cuts.end()); // equal cuts make empty pieces
            if (convert(text, cuts) != whole)
                QFAIL(qPrintable(describe(text, cuts)));
        }
    }

    // Byte by byte, through a whole long text.
    std::string text(5000, '\0');
    for (char& c : text)
        c = alphabet[pick(alphabet.size())];
    std::vector<std::size_t> everyByte(text.size());
    // The cuts are 0 to 4999. The first makes an empty piece, each later one a piece of a single
    // byte, and the Feed after the loop in convert brings the last byte.
    for (std::size_t i = 0; i < everyByte.size(); ++i)
        everyByte[i] = i;
    QCOMPARE(ToBytes(convert(text, everyByte)), ToBytes("kept" + LatinToCyrillic(text)));
}

void TestCore::passesUnchanged_agreesWithEveryNeighbour()
{
    // The picker leaves out what this calls ruled; a byte wrongly called unchanged would be
    // offered and then come out as another character.
    std::vector<int> ruledPickerCodes;
    for (int b = 0; b < 256; ++b) {
        // Equal code and byte would be misleading for 0 and 1: CyrillicCodeAt gives them their own
        // values, but those mean the mark and no output, so neither byte passes unchanged.
        bool unchanged = b > 1; // 0 gives the mark, 1 gives nothing
        // Both loops end as soon as one pair of neighbours changes the byte, since a single
        // counterexample settles it.
        for (int prev = 0; prev < 256 && unchanged; ++prev)
            for (int next = 0; next < 256 && unchanged; ++next) {
                const std::string text { char(prev), char(b), char(next) };
                // Position 2 is the middle byte, the one with a neighbour on both sides.
                unchanged = CyrillicCodeAt(text, 2) == b;
            }
        QCOMPARE(PassesUnchanged(static_cast<unsigned char>(b)), unchanged);
        if (b >= 128 && b <= 191 && !unchanged)
            ruledPickerCodes.push_back(b);
    }
    // These are the bytes from 128 to 191 that the three tables above name, in ascending order.
    // The parentheses around the vector keep the preprocessor from splitting the macro's arguments
    // at the commas within the braces.
    QCOMPARE(ruledPickerCodes, (std::vector<int> { 138, 141, 142, 154, 157, 158, 167 }));
}

// from is the offset the search starts at, at the offset of the first byte of the break, and
// length is 2 for CR LF and 1 for a CR or LF alone.
void TestCore::findLineBreak_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("at"); // -1: none
    QTest::addColumn<int>("length");

    QTest::newRow("empty") << QByteArray() << 0 << -1 << 0;
    QTest::newRow("no break") << Bytes("abc") << 0 << -1 << 0;
    QTest::newRow("CR LF") << Bytes("ab\r\ncd") << 0 << 2 << 2;
    QTest::newRow("lone CR") << Bytes("ab\rcd") << 0 << 2 << 1;
    QTest::newRow("lone LF") << Bytes("ab\ncd") << 0 << 2 << 1;
    QTest::newRow("LF CR is the LF alone") << Bytes("a\n\rb") << 0 << 1 << 1;
    // A CR joins only with an LF directly after it. The first CR is followed by another CR, so it
    // is a break of its own, and the CR LF is left for the next search.
    QTest::newRow("CR CR LF is the CR alone") << Bytes("a\r\r\nb") << 0 << 1 << 1;
    QTest::newRow("CR as the last byte") << Bytes("ab\r") << 0 << 2 << 1;
    QTest::newRow("CR LF as the last bytes") << Bytes("ab\r\n") << 0 << 2 << 2;
    QTest::newRow("from skips an earlier break") << Bytes("a\nb\r\nc") << 2 << 3 << 2;
    QTest::newRow("from at a break") << Bytes("a\nb") << 1 << 1 << 1;
    // The search does not look back before from, so the LF counts as a break of length 1 here.
    // Anyone resuming in the middle of a CR LF would get an extra empty line.
    QTest::newRow("from on the LF of a CR LF") << Bytes("a\r\nb") << 2 << 2 << 1;
    // An offset equal to the text's length is allowed and finds nothing.
    QTest::newRow("from at the end") << Bytes("a\n") << 2 << -1 << 0;
    // Bytes next to CR and LF, and those with their low seven bits.
    QTest::newRow("no break among look-alikes")
        << Bytes("\x0b\x0c\x0e\x09\x8a\x8d\xff\0") << 0 << -1 << 0;
}

void TestCore::findLineBreak()
{
    QFETCH(QByteArray, text);
    QFETCH(int, from);
    QFETCH(int, at);
    QFETCH(int, length);

    const LineBreak found = FindLineBreak(View(text), static_cast<std::size_t>(from));
    // Without a break, at is the length of the text rather than a special value, so the bytes from
    // the start up to at are the line in either case.
    QCOMPARE(found.at, at < 0 ? static_cast<std::size_t>(text.size()) : std::size_t(at));
    QCOMPARE(found.length, std::size_t(length));
    QCOMPARE(found.Found(), at >= 0);
}

// A break ends a line rather than separating two: "abc" and "abc\r\n" both have one line, an empty
// text has none, and a text that is just one break has a single empty line.
void TestCore::linesOf_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("lines");

    QTest::newRow("empty") << QByteArray() << QByteArrayList();
    QTest::newRow("abc") << Bytes("abc") << QByteArrayList { "abc" };
    QTest::newRow("abc CRLF") << Bytes("abc\r\n") << QByteArrayList { "abc" };
    QTest::newRow("abc CRLF CRLF") << Bytes("abc\r\n\r\n") << QByteArrayList { "abc", "" };
    QTest::newRow("empty middle line") << Bytes("a\r\n\r\nb") << QByteArrayList { "a", "", "b" };
    QTest::newRow("lone CR") << Bytes("a\rb") << QByteArrayList { "a", "b" };
    QTest::newRow("lone LF") << Bytes("a\nb") << QByteArrayList { "a", "b" };
    QTest::newRow("final lone CR") << Bytes("a\r") << QByteArrayList { "a" };
    QTest::newRow("CRLF only") << Bytes("\r\n") << QByteArrayList { "" };
    QTest::newRow("CR only") << Bytes("\r") << QByteArrayList { "" };
    QTest::newRow("LF LF") << Bytes("\n\n") << QByteArrayList { "", "" };
    QTest::newRow("CRLF CRLF") << Bytes("\r\n\r\n") << QByteArrayList { "", "" };
    QTest::newRow("CR CRLF") << Bytes("a\r\r\nb") << QByteArrayList { "a", "", "b" };
    QTest::newRow("LF CR is two breaks") << Bytes("a\n\rb") << QByteArrayList { "a", "", "b" };
    // The CR takes the first LF with it, and the second LF then ends an empty line.
    QTest::newRow("CR LF LF") << Bytes("a\r\n\nb") << QByteArrayList { "a", "", "b" };
    QTest::newRow("blanks and bytes kept")
        << Bytes(" \t~\0\xFF \r\nx ") << QByteArrayList { Bytes(" \t~\0\xFF "), "x " };
}

void TestCore::linesOf()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, lines);

    const std::string_view whole = View(text);
    const auto got = LinesOf(whole);
    QByteArrayList gotLines;
    for (const std::string_view line : got) {
        // The lines have to be views into the text itself, not into some copy. An empty line is
        // exempt, as its pointer is never read through.
        QVERIFY(line.empty()
            || (line.data() >= whole.data()
                && line.data() + line.size() <= whole.data() + whole.size()));
        gotLines << ToBytes(line);
    }
    QCOMPARE(gotLines, lines);

    // A reader that gets the text in two pieces finds the same lines wherever the cut falls,
    // holding back no byte: it ends a line at a CR that ends a piece and lets ContinuedBreak
    // take an LF that starts the next.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        QByteArrayList streamed;
        // Holds the part of a line that the first piece leaves without a break, until the second
        // piece completes it.
        QByteArray partial;
        // Any byte but CR would do: nothing precedes the text, so an LF at its very start must
        // count as a break and not as the rest of one.
        char before = '\n';
        for (const std::string_view piece : { whole.substr(0, cut), whole.substr(cut) }) {
            // An empty piece has no last byte to take, and before must keep its value across it.
            if (piece.empty())
                continue;
            // For "a\r\nb" cut after the CR, the first piece already ends line a. The second
            // starts with LF after a CR, so start is 1 and the LF does not add an empty line.
            std::size_t start = ContinuedBreak(before, piece);
            before = piece.back();
            for (LineBreak b = FindLineBreak(piece, start); b.Found();
                 b = FindLineBreak(piece, start)) {
                streamed << partial + ToBytes(piece.substr(start, b.at - start));
                partial.clear();
                start = b.End();
            }
            partial += ToBytes(piece.substr(start));
        }
        // A text ending in a break leaves partial empty and adds no line, in keeping with LinesOf;
        // an unfinished last line is added here.
        if (!partial.isEmpty())
            streamed << partial;
        QVERIFY2(streamed == lines, QByteArray::number(qulonglong(cut)).constData());
    }
}

void TestCore::firstNul_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("nul"); // -1: none

    QTest::newRow("empty") << QByteArray() << -1;
    QTest::newRow("none") << Bytes("abc\r\n\xff") << -1;
    QTest::newRow("first byte") << Bytes("\0abc") << 0;
    QTest::newRow("the first of several") << Bytes("ab\0c\0") << 2;
    QTest::newRow("last byte") << Bytes("abc\0") << 3;
}

void TestCore::firstNul()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, nul);

    const std::optional<std::size_t> found = FirstNul(View(bytes));
    QCOMPARE(found.has_value(), nul >= 0);
    if (found)
        QCOMPARE(*found, std::size_t(nul));
    // The text before the NUL excludes the NUL itself, and is the whole input when there is none.
    QCOMPARE(ToBytes(TextBeforeNul(View(bytes))), nul < 0 ? bytes : bytes.left(nul));
}

// Each line is written with CR LF after it, the last one too, so one empty line gives two bytes
// and no lines give an empty file.
void TestCore::latinFile_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("no lines") << QByteArrayList() << QByteArray();
    QTest::newRow("one empty line") << QByteArrayList { "" } << Bytes("\r\n");
    QTest::newRow("one line") << QByteArrayList { "abc" } << Bytes("abc\r\n");
    QTest::newRow("empty middle line")
        << QByteArrayList { "a", "", "b" } << Bytes("a\r\n\r\nb\r\n");
    QTest::newRow("bytes unchanged")
        << QByteArrayList { Bytes("<&>\"\t~\0\x9A\xFF ") } << Bytes("<&>\"\t~\0\x9A\xFF \r\n");
}

void TestCore::latinFile()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, file);
    const auto views = Views(lines);
    QCOMPARE(ToBytes(LatinFileFromLines(views)), file);
}

// The size is that of the file to be written, not of the text: each line counts its bytes plus 2,
// whatever break it had and even if it had none.
void TestCore::latinFileSize_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("size");

    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("a line without a break gets one") << QByteArray("abc") << 5;
    QTest::newRow("CR LF as it is") << QByteArray("abc\r\n") << 5;
    // Three lines of one byte each make 3 * (1 + 2) = 9, though the text itself has 5 bytes.
    QTest::newRow("a lone CR and a lone LF grow") << QByteArray("a\rb\nc") << 9;
    // The breaks are LF, CR LF and CR, which end three empty lines of 2 bytes each.
    QTest::newRow("empty lines") << QByteArray("\n\r\n\r") << 6;
    QTest::newRow("a NUL is a byte") << Bytes("a\0b") << 5;
}

void TestCore::latinFileSize()
{
    QFETCH(QByteArray, text);
    QFETCH(int, size);
    // The size is checked twice, against the number worked out by hand and against the file
    // actually built, so that the two functions cannot drift apart together unnoticed.
    QCOMPARE(LatinFileSize(View(text)), std::int64_t(size));
    // What the file written of it holds.
    QCOMPARE(
        LatinFileSize(View(text)), std::int64_t(LatinFileFromLines(LinesOf(View(text))).size()));
}

void TestCore::html_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArray>("paragraphs");

    QTest::newRow("no lines") << QByteArrayList() << QByteArray();
    QTest::newRow("one line") << QByteArrayList { Codes({ 239, 240, 232, 226, 229, 242 }) }
                              << "<P>" + Codes({ 239, 240, 232, 226, 229, 242 }) + "</P>\r\n";
    QTest::newRow("empty middle line")
        << QByteArrayList { "a", "", "b" } << Bytes("<P>a</P>\r\n<P>&nbsp;</P>\r\n<P>b</P>\r\n");
    QTest::newRow("only empty lines, each keeps its height")
        << QByteArrayList { "", "" } << Bytes("<P>&nbsp;</P>\r\n<P>&nbsp;</P>\r\n");
    // Each ampersand is escaped, even one that already begins an entity: "&amp;" becomes
    // "&amp;amp;" and so is shown as it was typed.
    QTest::newRow("markup escaped") << QByteArrayList { "x<y", "a&b>c", "&amp;", "<P></P>" }
                                    << Bytes("<P>x&lt;y</P>\r\n<P>a&amp;b&gt;c</P>\r\n"
                                             "<P>&amp;amp;</P>\r\n<P>&lt;P&gt;&lt;/P&gt;</P>\r\n");
    QTest::newRow("other bytes unchanged") << QByteArrayList { Bytes("\"'~\t\0\xE0\xFF ;#") }
                                           << Bytes("<P>\"'~\t\0\xE0\xFF ;#</P>\r\n");
}

void TestCore::html()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, paragraphs);

    const QByteArray head = Bytes("<HTML>\r\n"
                                  "<HEAD>\r\n"
                                  "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                                  "charset=windows-1251\">\r\n"
                                  "</HEAD>\r\n"
                                  "<BODY>\r\n");
    const QByteArray tail = Bytes("</BODY>\r\n</HTML>\r\n");
    // The fixed part is 127 bytes. html_lengthIsFixedPartPlusLines relies on that number, so a
    // change to the head or tail has to be made there as well.
    QCOMPARE(head.size() + tail.size(), 127);

    const auto views = Views(lines);
    QCOMPARE(ToBytes(HtmlFromLines(views)), head + paragraphs + tail);

    // The streaming writer appends the same paragraphs.
    std::string streamed = "kept";
    for (const std::string_view line : views)
        AppendHtmlParagraph(line, streamed);
    // The text already in the string must survive, as the function appends; the fixed head and
    // tail are not its concern.
    QCOMPARE(ToBytes(streamed), "kept" + paragraphs);
}

void TestCore::htmlDocumentWriter_equalsWholeDocument_atEveryCut()
{
    // Every kind of line break, empty lines among them, one cut in two, and markup.
    const std::string_view text = "a<b\r\n\r\nc\rd\n\n&\r\r\ne\r\n";
    // The text has eight lines: "a<b", an empty one, "c", "d", an empty one, "&", an empty one and
    // "e".
    const std::string whole = HtmlFromLines(LinesOf(text));
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        // second starts at cut, so the three pieces are in order and any of them may be empty.
        // Equal offsets cover the cases of one and two pieces.
        for (std::size_t second = cut; second <= text.size(); ++second) {
            HtmlDocumentWriter writer;
            std::string out;
            writer.Feed(text.substr(0, cut), out);
            writer.Feed(text.substr(cut, second - cut), out);
            writer.Feed(text.substr(second), out);
            writer.Finish(out);
            QCOMPARE(ToBytes(out), ToBytes(whole));
        }
    }
    // A writer that was never fed must still produce the whole frame, the same document as for no
    // lines.
    HtmlDocumentWriter empty;
    std::string out;
    empty.Finish(out);
    QCOMPARE(ToBytes(out), ToBytes(HtmlFromLines({})));
}

void TestCore::html_lengthIsFixedPartPlusLines()
{
    std::mt19937 random(1251);
    for (int n = 0; n < 40; ++n) {
        std::vector<std::string> lines(static_cast<std::size_t>(n));
        std::size_t sum = 0;
        for (std::string& line : lines) {
            line.resize(random() % 30);
            // An empty line is written as &nbsp;, which adds 6 bytes to its paragraph though the
            // line itself has none.
            if (line.empty())
                sum += std::string_view("&nbsp;").size();
            for (char& c : line) {
                c = static_cast<char>(random() % 256);
                // These three characters would grow when escaped, an ampersand to 5 bytes, and the
                // sum of the line lengths would no longer fit. They are replaced by one that stays
                // a single byte.
                if (c == '&' || c == '<' || c == '>')
                    c = '~';
            }
            sum += line.size();
        }
        const std::vector<std::string_view> views(lines.begin(), lines.end());
        // The 9 bytes for each line are its <P>, </P> and CR LF. The lines "ab" and "" give 127 +
        // 18 + 2 + 6 = 153.
        QCOMPARE(HtmlFromLines(views).size(), 127 + 9 * lines.size() + sum);
    }
}

// The tests need no application object or event loop, so this main creates none. The moc output is
// included below because a class with Q_OBJECT declared in a source file needs it in the same
// file.
QTEST_APPLESS_MAIN(TestCore)
#include "tst_core.moc"
