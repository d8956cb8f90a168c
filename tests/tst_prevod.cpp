// SPDX-License-Identifier: MIT
// The command-line converter, run as the real program. Windows-1250 and Windows-1251 bytes
// are written as escapes; the UTF-8 literals are UTF-8 as this file is.
#include "CodePage.h"
#include "Convert.h"
#include "FedChild.h"
#include "Formats.h"
#include "Import.h"
#include "Lines.h"
#include "Reverse.h"
#include "TestDictionary.h"
#include "Utf8.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
#include <csignal>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace kvelora;

namespace {

struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the converter in `folder` with `input` on standard input; with `outFile`, standard
// output goes there instead of being captured.
Result Run(const QStringList& args, const QByteArray& input, const QString& folder = {},
    const QString& outFile = {})
{
    QProcess process;
    process.setProgram(QStringLiteral(KVELORA_PREVOD));
    process.setArguments(args);
    process.setWorkingDirectory(folder);
    if (!outFile.isEmpty())
        process.setStandardOutputFile(outFile);
    process.start();
    Result result;
    if (!process.waitForStarted())
        return result;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// The exact document, head and tail spelled out here rather than taken from the core.
QByteArray Html(const QByteArray& paragraphs)
{
    return QByteArray("<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                      "charset=windows-1251\">\r\n</HEAD>\r\n<BODY>\r\n")
        + paragraphs + QByteArray("</BODY>\r\n</HTML>\r\n");
}

QByteArray ToBytes(std::string_view s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr std::size_t kToolChunk = 64 * 1024; // how much the tool reads from a file at once

// A Latin text dense in what decides across a cut: digraphs, "šč", the signs after a
// letter, the three kinds of line break and the bytes HTML escapes.
std::string GeneratedLatin(std::size_t size)
{
    static constexpr std::array<std::string_view, 28> kPieces { "cha", "Ch", "ja", "JU", "\x9a\xe8",
        "\x8a\xc8", "no\xe8*", "L*vov", "\x8e\xa7", "ob\xa7jom", "\xe9", "\xef", "\xec", "x<y", "&",
        ">", " ", ", ", "\r\n", "\r", "\n", "\r\n\r\n", "c", "h", "j", "u", "\x9a", "*" };
    std::mt19937 random(20240611);
    std::string text;
    while (text.size() < size)
        text += kPieces[random() % kPieces.size()];
    text.resize(size);
    // Read from a file, the pieces are cut exactly here; a pipe cuts anywhere.
    constexpr std::array<std::string_view, 4> kAcross { "ch", "ja", "\x9a\xe8", "\r\n" };
    for (std::size_t k = 1; (k + 1) * kToolChunk < size; ++k) {
        const std::string_view pair = kAcross[k % kAcross.size()];
        text.replace(k * kToolChunk - 1, 2, pair);
        // A CR LF whose CR ends one converted piece and whose LF starts the next: the
        // converter holds back the last byte of every piece.
        if (k % 3 == 0)
            text.replace(k * kToolChunk - 2, 2, "\r\n");
    }
    return text;
}

// The same text as UTF-8, with broken sequences and characters outside both code pages
// strewn through it and put across the cuts of the file reads.
QByteArray GeneratedUtf8(const QString& text)
{
    static constexpr std::array<std::string_view, 6> kJunk { "\xff", "\xe2\x82", "\xed\xa0\x80",
        "\xf0\x9f\x98\x80", "\xf0\x9f\x98", "\xc3(" };
    std::mt19937 random(7);
    QByteArray utf8;
    for (qsizetype i = 0; i < text.size(); i += 64) {
        utf8 += text.mid(i, 64).toUtf8();
        if (random() % 4 == 0)
            utf8 += ToBytes(kJunk[random() % kJunk.size()]);
    }
    constexpr std::array<std::string_view, 3> kAcross { "\xc4\x8d", "\xe2\x82\xac",
        "\xf0\x9f\x98\x80" };
    for (qsizetype k = 1; (k + 1) * qsizetype { kToolChunk } < utf8.size(); ++k) {
        const std::string_view seq = kAcross[k % kAcross.size()];
        utf8.replace(k * kToolChunk - 1, qsizetype(seq.size()), ToBytes(seq));
    }
    return utf8;
}

using Files = QMap<QString, QByteArray>; // name: contents

bool WriteFiles(const QTemporaryDir& dir, const Files& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(dir.filePath(it.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

// The words the checker knows in these tests, whatever the installed dictionary has.
const QByteArray kWords("19\nя\nтолько\nтолк\nтолок\nтолков\nтолки\nтолку\nводку\nпью\nТургенев\n"
                        "больше\nвес\nещё\nдень\nи\nщи\nхорошо\nвида\nвидя\n");

// A block of the tool's read size: the same text in one line, or broken into short lines.
std::string Block(std::string_view pattern, bool shortLines)
{
    std::string block;
    while (block.size() < kToolChunk) {
        block += pattern;
        if (shortLines)
            block.replace(block.size() - 2, 2, "\r\n");
    }
    block.resize(kToolChunk);
    return block;
}

} // namespace

class TestPrevod : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dictionary_.isValid());
        // The letters the dictionary tries in its own guesses, as a full one lists them.
        QVERIFY(test::WriteDictionary(dictionary_,
            QByteArrayLiteral("SET UTF-8\nTRY оаеитнрсклвдмпуяыьгзбчйхжшюцщэфъё\n"), kWords));
        // The user's words live here, none unless a test writes them.
        qputenv("XDG_DATA_HOME", dictionary_.filePath(QStringLiteral("data")).toUtf8());
    }
    void conversion_data();
    void conversion();
    void help();
    void fullDisk_exitsOneWithMessage();
    void readErrorMidway_exitsOneWithMessage();
    void closedPipe_data();
    void closedPipe();
    void inputThatIsTheOutput_skipped_data();
    void inputThatIsTheOutput_skipped();
    void brokenUtf8_sameCountInWindowAndTool_data();
    void brokenUtf8_sameCountInWindowAndTool();
    void fileOfAnotherKind_readAsTheWindowReadsIt_data();
    void fileOfAnotherKind_readAsTheWindowReadsIt();
    void largeInput_sameAsWholeConversion_data();
    void largeInput_sameAsWholeConversion();
    void backward_roundTrip_data();
    void backward_roundTrip();
    void backward_largeInput_sameAsWholeConversion_data();
    void backward_largeInput_sameAsWholeConversion();
    void memory_flatWhateverTheLineLength_data();
    void memory_flatWhateverTheLineLength();
    void spelling_data();
    void spelling();
    void spelling_userWords_neitherMarkedNorCorrectedButGuessed();
    void spelling_context_reportedAndSureOnesCorrected();
    void spelling_misreadWordOffersWhatTheContextPrefersFirst();
    void spelling_longLine_cutBetweenWords_data();
    void spelling_longLine_cutBetweenWords();
    void spelling_manyGuessesAtOnce_sameReportAsOneAtATime();
    void spelling_guessingThreads_keptInRange_data();
    void spelling_guessingThreads_keptInRange();
    void spelling_userWordsNoRegularFile_notReadAndTold_data();
    void spelling_userWordsNoRegularFile_notReadAndTold();
    void pipe_decidesOnItsFirst64KiBAsAFile_data();
    void pipe_decidesOnItsFirst64KiBAsAFile();

private:
    // The test dictionary, or none, for the runs that follow.
    void UseDictionary(bool use)
    {
        qputenv("KVELORA_DICTIONARY",
            (use ? dictionary_.filePath(QString::fromUtf8(test::kTestDictionaryName))
                 : dictionary_.filePath(QStringLiteral("chybi/xx_XX")))
                .toUtf8());
    }

    // A dictionary of just `dic`'s words in `folder`, for the runs that follow.
    static bool UseWords(const QTemporaryDir& folder, const QByteArray& dic)
    {
        if (!test::WriteDictionary(folder, QByteArrayLiteral("SET UTF-8\n"), dic))
            return false;
        qputenv("KVELORA_DICTIONARY",
            folder.filePath(QString::fromUtf8(test::kTestDictionaryName)).toUtf8());
        return true;
    }

    QTemporaryDir dictionary_;
};

void TestPrevod::conversion_data()
{
    // The program runs in a folder that holds just the files of the row.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Files>("files");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // must occur in standard error; empty: nothing there

    const QStringList none;
    const Files noFiles;
    const auto s = [](const char* arg) { return QString::fromUtf8(arg); };

    QTest::newRow("Windows-1250 in, Windows-1251 out")
        << none << noFiles << QByteArray("Choro\x9ao, ja\x9a\xe8ik!\r\nno\xe8*") << 0
        << QByteArray("\xd5\xee\xf0\xee\xf8\xee, \xff\xf9\xe8\xea!\r\n\xed\xee\xf7\xfc")
        << QByteArray();
    QTest::newRow("no input, no output")
        << none << noFiles << QByteArray() << 0 << QByteArray() << QByteArray();

    QTest::newRow("UTF-8") << QStringList { s("--utf8") } << noFiles
                           << QByteArray("chorošo, L*vov\n") << 0 << QByteArray("хорошо, Львов\n")
                           << QByteArray();
    QTest::newRow("UTF-8: characters without a Windows-1250 byte")
        << QStringList { s("--utf8") } << noFiles << QByteArray("a😀b ñ") << 0 << QByteArray("а?б ?")
        << QByteArray("znaků: 2");
    QTest::newRow("UTF-8: broken sequences") << QStringList { s("--utf8") } << noFiles
                                             << QByteArray("a\xff"
                                                           "b\xc3(")
                                             << 0 << QByteArray("а?б?(") << QByteArray("znaků: 2");
    QTest::newRow("UTF-8: sequence cut off by the end")
        << QStringList { s("--utf8") } << noFiles << QByteArray("ja\xe2\x82") << 0
        << QByteArray("я?") << QByteArray("znaků: 1");
    QTest::newRow("UTF-8: the undefined Windows-1251 byte as U+0098")
        << QStringList { s("--utf8") } << noFiles << QByteArray("\xc2\x98") << 0
        << QByteArray("\xc2\x98") << QByteArray();
    QTest::newRow("UTF-8: byte-order mark dropped") << QStringList { s("--utf8") } << noFiles
                                                    << QByteArray("\xef\xbb\xbf"
                                                                  "da")
                                                    << 0 << QByteArray("да") << QByteArray();

    QTest::newRow("HTML: two lines, escaped")
        << QStringList { s("--html") } << noFiles << QByteArray("a<b\r\nx&y>") << 0
        << Html("<P>\xe0&lt;\xe1</P>\r\n<P>~&amp;\xfb&gt;</P>\r\n") << QByteArray();
    QTest::newRow("HTML: lone CR, lone LF, final empty line")
        << QStringList { s("--html") } << noFiles << QByteArray("a\rb\n\nc\r\n") << 0
        << Html("<P>\xe0</P>\r\n<P>\xe1</P>\r\n<P>&nbsp;</P>\r\n<P>\xf6</P>\r\n") << QByteArray();
    QTest::newRow("HTML: no input, empty document")
        << QStringList { s("--html") } << noFiles << QByteArray() << 0 << Html({}) << QByteArray();
    QTest::newRow("HTML from UTF-8 stays Windows-1251")
        << QStringList { s("--utf8"), s("--html") } << noFiles << QByteArray("ďa&") << 0
        << Html("<P>\xe4\xe0&amp;</P>\r\n") << QByteArray();

    // Converted as any byte without a counterpart, and pointed out, by the bytes before it,
    // once per input.
    QTest::newRow("NUL bytes") << none << noFiles << QByteArray("da\0ja\0", 6) << 0
                               << QByteArray("\xe4\xe0~\xff~")
                               << QByteArray("kvelora-prevod: „standardní vstup“: nulový bajt "
                                             "zapsán jako „~“ (bajtů před prvním: 2)\n");
    QTest::newRow("NUL bytes: counted within the file")
        << QStringList { s("1"), s("2") }
        << Files { { s("1"), "ab" }, { s("2"), QByteArray("c\0\0", 3) } } << QByteArray() << 0
        << QByteArray("\xe0\xe1\xf6~~")
        << QByteArray("„2“: nulový bajt zapsán jako „~“ (bajtů před prvním: 1)\n");
    QTest::newRow("NUL byte: counted across reads")
        << none << noFiles << QByteArray(100000, 'd') + '\0' << 0
        << QByteArray(100000, '\xe4') + '~' << QByteArray("(bajtů před prvním: 100000)\n");
    QTest::newRow("NUL byte: counted in UTF-8 bytes")
        << QStringList { s("--utf8") } << noFiles << QByteArray("č\0", 3) << 0 << QByteArray("ч~")
        << QByteArray("(bajtů před prvním: 2)\n");

    QTest::newRow("files as one text: digraph across the files")
        << QStringList { s("1"), s("2") } << Files { { s("1"), "c" }, { s("2"), "h" } }
        << QByteArray() << 0 << QByteArray("\xf5") << QByteArray();
    QTest::newRow("standard input named by a dash, between files")
        << QStringList { s("1"), s("-"), s("2") } << Files { { s("1"), "\x9a" }, { s("2"), "i" } }
        << QByteArray("\xe8") << 0 << QByteArray("\xf9\xe8") << QByteArray();
    QTest::newRow("after --, a dash begins a file name")
        << QStringList { s("--"), s("-x") } << Files { { s("-x"), "da" } } << QByteArray() << 0
        << QByteArray("\xe4\xe0") << QByteArray();

    QTest::newRow("missing file among others writes nothing")
        << QStringList { s("--html"), s("1"), s("chybi.txt"), s("2") }
        << Files { { s("1"), "a" }, { s("2"), "b" } } << QByteArray() << 1 << QByteArray()
        << QByteArray("kvelora-prevod: soubor „chybi.txt“ nelze otevřít: neexistuje");
    QTest::newRow("folder among files writes nothing")
        << QStringList { s("1"), s(".") } << Files { { s("1"), "a" } } << QByteArray() << 1
        << QByteArray() << QByteArray("kvelora-prevod: soubor „.“ nelze otevřít: je to složka");
    QTest::newRow("unknown option")
        << QStringList { s("--utf8"), s("--bogus") } << noFiles << QByteArray() << 2 << QByteArray()
        << QByteArray("kvelora-prevod: neznámý přepínač „--bogus“");
    QTest::newRow("HTML of Latin is no document of the program")
        << QStringList { s("--do-latinky"), s("--html") } << noFiles << QByteArray("\xe4\xe0") << 2
        << QByteArray() << QByteArray("kvelora-prevod: --html a --do-latinky nejdou spolu");

    QTest::newRow("the check converts nothing")
        << QStringList { s("--kontrola"), s("--html") } << noFiles << QByteArray("da") << 2
        << QByteArray() << QByteArray("kvelora-prevod: --kontrola nejde spolu s --html");
    QTest::newRow("Cyrillic has no Latin words to correct")
        << QStringList { s("--opravit"), s("--do-latinky") } << noFiles << QByteArray("\xe4\xe0")
        << 2 << QByteArray() << QByteArray("kvelora-prevod: --opravit a --do-latinky nejdou spolu");

    // The program's own Windows-1250, byte for byte, with no decision: "čŠšc" is valid UTF-8
    // too (E8 8A 9A is U+829A).
    QTest::newRow("--cp1250: Windows-1250 that is valid UTF-8 by chance")
        << QStringList { s("--cp1250") } << noFiles
        << QByteArray("\xe8\x8a\x9a"
                      "c")
        << 0 << QByteArray("\xf7\xd8\xf8\xf6") << QByteArray();
    QTest::newRow("--cp1250: a UTF-8 mark read as the three letters it is in Windows-1250")
        << QStringList { s("--cp1250") } << noFiles
        << QByteArray("\xef\xbb\xbf"
                      "da")
        << 0 << QByteArray("\xe4\xbb\xbf\xe4\xe0") << QByteArray();
    QTest::newRow("--cp1250 with --html")
        << QStringList { s("--cp1250"), s("--html") } << noFiles << QByteArray("a<b") << 0
        << Html("<P>\xe0&lt;\xe1</P>\r\n") << QByteArray();
    QTest::newRow("--cp1250 and --utf8 name two code pages")
        << QStringList { s("--cp1250"), s("--utf8") } << noFiles << QByteArray("da") << 2
        << QByteArray()
        << QByteArray("kvelora-prevod: --cp1250 nejde spolu s --utf8 ani s --do-latinky");
    QTest::newRow("--cp1250 is no Cyrillic code page")
        << QStringList { s("--do-latinky"), s("--cp1250") } << noFiles << QByteArray("da") << 2
        << QByteArray()
        << QByteArray("kvelora-prevod: --cp1250 nejde spolu s --utf8 ani s --do-latinky");

    QTest::newRow("Cyrillic to Latin: Windows-1251 in, Windows-1250 out")
        << QStringList { s("--do-latinky") } << noFiles
        << QByteArray("\xd5\xee\xf0\xee\xf8\xee, \xff\xf9\xe8\xea!\r\n") << 0
        << QByteArray("Choro\x9ao, ja\x9a\xe8ik!\r\n") << QByteArray();
    QTest::newRow("Cyrillic to Latin: Latin kept, what Latin cannot write counted")
        << QStringList { s("--do-latinky") } << noFiles
        << QByteArray("\xe4\xe0 ok* \xa7 \x8a\x9a\xbd") << 0 << QByteArray("da ok* \xa7 ??\xbd")
        << QByteArray("znaků: 2 (nejdou zapsat latinkou)");
    QTest::newRow("Cyrillic to Latin in UTF-8: broken and foreign counted together")
        << QStringList { s("--do-latinky"), s("--utf8") } << noFiles << QByteArray("щ😀\xff ё") << 0
        << QByteArray("šč?? ě") << QByteArray("znaků: 2 (nejdou zapsat latinkou nebo");
}

void TestPrevod::conversion()
{
    QFETCH(QStringList, args);
    QFETCH(Files, files);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteFiles(dir, files));

    // Standard error first: when the code is wrong, it says why.
    const Result result = Run(args, input, dir.path());
    if (err.isEmpty())
        QCOMPARE(result.err, QByteArray());
    else
        QVERIFY2(result.err.contains(err), result.err.constData());
    QCOMPARE(result.err.count('\n'), qsizetype(err.isEmpty() ? 0 : 1));
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, out);
}

void TestPrevod::help()
{
    const Result result = Run({ QStringLiteral("--help"), QStringLiteral("chybi.txt") }, {});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QByteArray());
    QVERIFY(result.out.startsWith("Použití: kvelora-prevod"));
    QVERIFY(result.out.contains("--utf8"));
    QVERIFY(result.out.contains("--html"));
    // When to use it, too.
    QVERIFY(result.out.contains("  --cp1250         vstup čte jako Windows-1250 bajt po bajtu"));
    QVERIFY(result.out.contains("UTF-8 (třeba „čŠšc“)"));
}

void TestPrevod::fullDisk_exitsOneWithMessage()
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    const Result result = Run({}, QByteArray("da"), {}, QStringLiteral("/dev/full"));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith("kvelora-prevod: zápis na standardní výstup selhal"),
        result.err.constData());
}

void TestPrevod::readErrorMidway_exitsOneWithMessage()
{
    // A folder as standard input opens, and fails only when read: after the first file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("1")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("da"), 2);
    file.close();
    QProcess process;
    process.setStandardInputFile(dir.path());
    process.start(QStringLiteral(KVELORA_PREVOD), { file.fileName(), QStringLiteral("-") });
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.startsWith("kvelora-prevod: chyba při čtení „standardní vstup“: je to složka\n"),
        err.constData());
    QCOMPARE(process.exitCode(), 1);
}

void TestPrevod::closedPipe_data()
{
    QTest::addColumn<bool>("ignoreSigpipe");
    QTest::addColumn<int>("signal"); // that ended the tool, 0: none
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");

    // Like any filter in `... | head -c 10`: the signal ends it, quietly.
    QTest::newRow("SIGPIPE at its default") << false << int(SIGPIPE) << 0 << QByteArray();
    QTest::newRow("SIGPIPE ignored")
        << true << 0 << 1
        << QByteArray("kvelora-prevod: zápis na standardní výstup selhal: druhá strana roury je "
                      "zavřená\n");
}

void TestPrevod::closedPipe()
{
    QFETCH(bool, ignoreSigpipe);
    QFETCH(int, signal);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString errPath = dir.filePath(QStringLiteral("err"));
    const std::string block = Block("da ", false);
    test::FedChildOptions options;
    options.output = test::ChildOutput::ClosedPipe;
    options.ignoreSigpipe = ignoreSigpipe;
    options.errorFile = errPath.toStdString();
    const auto run = test::RunFedChild(
        KVELORA_PREVOD, {}, 16, [&](std::size_t) { return std::string_view(block); }, options);
    QVERIFY(run.started);
    QCOMPARE(WIFSIGNALED(run.status) ? WTERMSIG(run.status) : 0, signal);
    if (signal == 0)
        QCOMPARE(WEXITSTATUS(run.status), exitCode);
    QFile file(errPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), err);
}

void TestPrevod::inputThatIsTheOutput_skipped_data()
{
    // Standard output is appended to the file "f", which holds "da" at the start.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("inputFromF"); // standard input redirected from "f"
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("f"); // afterwards
    QTest::addColumn<QByteArray>("err");

    const auto s = [](const char* arg) { return QString::fromUtf8(arg); };
    const QByteArray skipped("se nečte: je zároveň standardním výstupem\n");
    QTest::newRow("the only file") << QStringList { s("f") } << false << 1 << QByteArray("da")
                                   << "kvelora-prevod: „f“ " + skipped;
    // Left out, "f" does not come between the "c" and "h" of the files around it.
    QTest::newRow("among others, which are converted") << QStringList { s("1"), s("f"),
        s("2") } << false << 1 << QByteArray("da\xf5") << "kvelora-prevod: „f“ " + skipped;
    QTest::newRow("the same file by another path")
        << QStringList { s("./sub/../f") } << false << 1 << QByteArray("da")
        << "kvelora-prevod: „./sub/../f“ " + skipped;
    QTest::newRow("standard input") << QStringList() << true << 1 << QByteArray("da")
                                    << "kvelora-prevod: „standardní vstup“ " + skipped;
    QTest::newRow("standard input named by a dash")
        << QStringList { s("1"), s("-") } << true << 1 << QByteArray("da\xf6")
        << "kvelora-prevod: „standardní vstup“ " + skipped;
    QTest::newRow("other files into a file")
        << QStringList { s("1"), s("2") } << false << 0 << QByteArray("da\xf5") << QByteArray();
}

void TestPrevod::inputThatIsTheOutput_skipped()
{
    QFETCH(QStringList, args);
    QFETCH(bool, inputFromF);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, f);
    QFETCH(QByteArray, err);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    for (const auto& [name, bytes] : { std::pair { "f", "da" }, { "1", "c" }, { "2", "h" } }) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(bytes) > 0);
    }
    const QString fPath = dir.filePath(QStringLiteral("f"));

    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.setStandardOutputFile(fPath, QIODevice::Append);
    if (inputFromF)
        process.setStandardInputFile(fPath);
    // Should the tool read its own output after all, it fails at a megabyte, not a full disk.
    process.setChildProcessModifier([] {
        const rlimit limit { 1024 * 1024, 1024 * 1024 };
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(QStringLiteral(KVELORA_PREVOD), args);
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.readAllStandardError(), err);
    QCOMPARE(process.exitCode(), exitCode);
    QFile file(fPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), f);
}

void TestPrevod::brokenUtf8_sameCountInWindowAndTool_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    // One "?" for each maximal ill-formed subpart.
    QTest::newRow("two lone continuation bytes") << QByteArray("a\x80\x80"
                                                               "b")
                                                 << 2;
    QTest::newRow("a five-byte form") << QByteArray("a\xf8\x88\x80\x80\x80"
                                                    "b")
                                      << 5;
    QTest::newRow("a sequence cut by a letter") << QByteArray("a\xe2\x82"
                                                              "b")
                                                << 1;
    QTest::newRow("a sequence cut by the end") << QByteArray("a\xe2\x82") << 1;
    QTest::newRow("a surrogate") << QByteArray("a\xed\xa0\x80") << 3;
}

void TestPrevod::brokenUtf8_sameCountInWindowAndTool()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    // With a mark in front, so that the window too reads the bytes as UTF-8.
    const QByteArray file = "\xef\xbb\xbf" + bytes;
    const LatinImport window = ImportLatinFile(file.toStdString());
    QCOMPARE(window.unwritable, std::size_t(count));
    QCOMPARE(window.malformed, std::size_t(count));
    const QByteArray said = "znaků: " + QByteArray::number(count) + " (";
    const auto s = [](const char* arg) { return QString::fromUtf8(arg); };
    for (const QStringList& args : { QStringList(), QStringList { s("--utf8") },
             QStringList { s("--utf8"), s("--do-latinky") } }) {
        const Result result = Run(args, file);
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(
            result.err.contains(said), (args.join(u' ').toUtf8() + ' ' + result.err).constData());
        QCOMPARE(result.out.count('?'), count);
    }
}

void TestPrevod::fileOfAnotherKind_readAsTheWindowReadsIt_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("note");

    const QString russian = QStringLiteral(u"Привет из Москвы! Как дела, Наташа?\r\n");
    QTest::newRow("UTF-8") << russian.toUtf8() << QByteArray("UTF-8");
    QTest::newRow("Windows-1251") << ToBytes(CodePage::Windows1251().Encode(russian))
                                  << QByteArray("Windows-1251");
    QTest::newRow("own, valid UTF-8 by chance")
        << QByteArray("\xcc\x9eik v tuman\xec\r\n") << QByteArray();
}

void TestPrevod::fileOfAnotherKind_readAsTheWindowReadsIt()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, note);
    const LatinImport window = ImportLatinFile(file.toStdString());
    const QByteArray expected = ToBytes(LatinToCyrillic(window.latin));
    const QString name = QStringLiteral("jiny.txt");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile input(dir.filePath(name));
    QVERIFY(input.open(QIODevice::WriteOnly));
    QCOMPARE(input.write(file), file.size());
    input.close();
    // The same from a file and from standard input, and the same as the window.
    for (const QString& arg : { dir.filePath(name), QStringLiteral("-") }) {
        const Result result = Run({ arg }, file);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, expected);
        if (note.isEmpty())
            QCOMPARE(result.err, QByteArray());
        else
            QVERIFY2(
                result.err.contains("čteno jako text v kódování " + note), result.err.constData());
    }
}

void TestPrevod::largeInput_sameAsWholeConversion_data()
{
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<bool>("html");
    QTest::newRow("Windows-1250") << false << false;
    QTest::newRow("UTF-8") << true << false;
    QTest::newRow("HTML") << false << true;
    QTest::newRow("UTF-8 to HTML") << true << true;
}

void TestPrevod::largeInput_sameAsWholeConversion()
{
    QFETCH(bool, utf8);
    QFETCH(bool, html);

    const std::string generated = GeneratedLatin(3 * 1024 * 1024 + 123);
    QByteArray input = ToBytes(generated);
    std::string latin = generated;
    QByteArray err;
    QStringList args;
    if (utf8) {
        args << QStringLiteral("--utf8");
        input = GeneratedUtf8(CodePage::Windows1250().Decode(generated));
        // The whole input decoded at once is what the pieces must add up to.
        const std::u16string text = DecodeUtf8({ input.constData(), std::size_t(input.size()) });
        EncodedText encoded = EncodeText(CodePageId::Windows1250, text);
        latin = std::move(encoded.bytes);
        const std::size_t replaced = encoded.unmappable;
        QVERIFY(replaced > 1000);
        err = "znaků: " + QByteArray::number(qulonglong(replaced)) + " ";
    }
    if (html)
        args << QStringLiteral("--html");

    const std::string cyrillic = LatinToCyrillic(latin);
    QByteArray expected;
    if (html) {
        const auto lines = LinesOf(cyrillic);
        expected = ToBytes(HtmlFromLines(lines));
    } else if (utf8) {
        expected = CodePage::Windows1251().Decode(cyrillic).toUtf8();
    } else {
        expected = ToBytes(cyrillic);
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("vstup.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(input), input.size());
    file.close();

    // From a file the tool reads full pieces; through a pipe, whatever the pipe holds.
    for (const bool fromFile : { true, false }) {
        const Result result = fromFile ? Run(args + QStringList { path }, {}) : Run(args, input);
        QCOMPARE(result.exitCode, 0);
        if (err.isEmpty())
            QCOMPARE(result.err, QByteArray());
        else
            QVERIFY2(result.err.contains(err), (result.err + err).constData());
        QCOMPARE(result.out.size(), expected.size());
        QVERIFY2(result.out == expected, fromFile ? "read from a file" : "read from a pipe");
    }
}

void TestPrevod::backward_roundTrip_data()
{
    QTest::addColumn<bool>("utf8");
    QTest::newRow("Windows-1251 and Windows-1250") << false;
    QTest::newRow("UTF-8") << true;
}

void TestPrevod::backward_roundTrip()
{
    QFETCH(bool, utf8);

    // Letters that are two in Latin next to those that would join with them: "šč" is щ, so
    // the ш ч of "веснушчатый" must stay apart, as must the й а of "Майами" and the ц х of
    // "Цхинвали"; the signs, ё and capitals; the last line without a break.
    const QString russian = QStringLiteral(
        "Ещё в сентябре Юля написала из Майами: «Приезжай, погода хорошая, объём работы "
        "небольшой.»\n"
        "Щука плыла под мостом; ЯЩИК с яблоками стоял у подъезда. Веснушчатый мальчик съел "
        "всё мороженое!\n"
        "\n"
        "ЁЛКА, Ёжик и Эхо. До Цхинвали далеко? Нет: 120 км, а не 12. Льву — льдинку, ей — "
        "чай; Йошкар-Ола, ЙОД, подъём.\r\n"
        "Шёл, шёпот, шьёт, вьюга, пьяный, семья, статья, «ура!» — сказал Илья Ильич");
    const QByteArray cyrillic
        = utf8 ? russian.toUtf8() : ToBytes(CodePage::Windows1251().Encode(russian));
    const QStringList args = utf8 ? QStringList { QStringLiteral("--utf8") } : QStringList();

    QProcess toLatin;
    QProcess back;
    toLatin.setStandardOutputProcess(&back);
    toLatin.start(
        QStringLiteral(KVELORA_PREVOD), args + QStringList { QStringLiteral("--do-latinky") });
    back.start(QStringLiteral(KVELORA_PREVOD), args);
    QVERIFY(toLatin.waitForStarted());
    toLatin.write(cyrillic);
    toLatin.closeWriteChannel();
    QVERIFY(toLatin.waitForFinished());
    QVERIFY(back.waitForFinished());
    QCOMPARE(toLatin.readAllStandardError(), QByteArray());
    QCOMPARE(back.readAllStandardError(), QByteArray());
    QCOMPARE(toLatin.exitCode(), 0);
    QCOMPARE(back.exitCode(), 0);
    QCOMPARE(back.readAllStandardOutput(), cyrillic);
}

void TestPrevod::backward_largeInput_sameAsWholeConversion_data()
{
    QTest::addColumn<bool>("utf8");
    QTest::newRow("Windows-1251") << false;
    QTest::newRow("UTF-8") << true;
}

void TestPrevod::backward_largeInput_sameAsWholeConversion()
{
    QFETCH(bool, utf8);

    // Any Cyrillic will do, and the forward conversion of a Latin text dense in letters that
    // join is one, dense in letters that must be kept apart.
    std::string generated = LatinToCyrillic(GeneratedLatin(3 * 1024 * 1024 + 77));
    for (std::size_t i = 500; i < generated.size(); i += 997)
        generated[i] = '\x8a'; // Љ: its code in Latin is Š, a letter of its own
    const QString text = CodePage::Windows1251().Decode(generated);
    QByteArray input;
    EncodedText expected;
    if (utf8) {
        input = GeneratedUtf8(text);
        expected = CyrillicToLatin(DecodeUtf8({ input.constData(), std::size_t(input.size()) }));
    } else {
        input = ToBytes(generated);
        expected = CyrillicBytesToLatin(generated);
    }
    QVERIFY(expected.unmappable >= generated.size() / 997);
    const QByteArray out
        = utf8 ? CodePage::Windows1250().Decode(expected.bytes).toUtf8() : ToBytes(expected.bytes);
    const QByteArray err
        = "znaků: " + QByteArray::number(qulonglong(expected.unmappable)) + " (nejdou";

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("vstup.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(input), input.size());
    file.close();

    QStringList args { QStringLiteral("--do-latinky") };
    if (utf8)
        args << QStringLiteral("--utf8");
    for (const bool fromFile : { true, false }) {
        const Result result = fromFile ? Run(args + QStringList { path }, {}) : Run(args, input);
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.err.contains(err), (result.err + err).constData());
        QCOMPARE(result.out.size(), out.size());
        QVERIFY2(result.out == out, fromFile ? "read from a file" : "read from a pipe");
    }
}

void TestPrevod::memory_flatWhateverTheLineLength_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("pattern"); // repeated without a break, or as short lines
    QTest::addColumn<int>("exitCode");

    const auto s = [](const char* arg) { return QString::fromUtf8(arg); };
    const QByteArray letters("chorosho & <ja> \x9a\xe8 no\xe8* ~ ab\xa7 ");
    QTest::newRow("HTML") << QStringList { s("--html") } << letters << 0;
    QTest::newRow("HTML of NUL bytes") << QStringList { s("--html") } << QByteArray(36, '\0') << 0;
    QTest::newRow("UTF-8 to HTML") << QStringList { s("--utf8"), s("--html") }
                                   << QByteArray("chorošo & <ja> ščuka no*č L*vov ~ ") << 0;
    QTest::newRow("Windows-1251") << QStringList() << letters << 0;
    QTest::newRow("UTF-8") << QStringList { s("--utf8") } << QByteArray("chorošo ščuka L*vov ")
                           << 0;
    QTest::newRow("Cyrillic to Latin")
        << QStringList { s("--do-latinky") }
        << QByteArray("\xd5\xee\xf0\xee\xf8\xee, \xff\xf9\xe8\xea \xf9\xf3\xea\xe0 \xb8\xe6 ") << 0;
    QTest::newRow("UTF-8 Cyrillic to Latin")
        << QStringList { s("--utf8"), s("--do-latinky") }
        << QByteArray("Хорошо, ящик, щука, ёж, подъезд, Майами ") << 0;
    // Words unknown and known, a letter that does not convert: marks on every line.
    QTest::newRow("check") << QStringList { s("--kontrola") }
                           << letters
            + "tolko bol\x9a"
              "e " << 1;
    QTest::newRow("correction") << QStringList { s("--opravit") }
                                << letters
            + "tolko bol\x9a"
              "e " << 0;
}

void TestPrevod::memory_flatWhateverTheLineLength()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, pattern);
    QFETCH(int, exitCode);
    UseDictionary(true);

    // 16 MB: one line held whole would take three times that, far above the 4 MB allowed
    // (and the bytes of the line alone four times it), whereas the streams hold 64 KiB.
    constexpr std::size_t kBlocks = 256;
    std::vector<std::string> arguments;
    for (const QString& arg : args)
        arguments.push_back(arg.toStdString());
    const std::string_view text(pattern.constData(), static_cast<std::size_t>(pattern.size()));
    const std::string oneLine = Block(text, false);
    const std::string shortLines = Block(text, true);
    const auto peakKb = [&](const std::string& block) {
        const auto run = test::RunFedChild(KVELORA_PREVOD, arguments, kBlocks,
            [&](std::size_t) { return std::string_view(block); });
        return run.started && WIFEXITED(run.status) && WEXITSTATUS(run.status) == exitCode
            ? run.peakRssKb
            : -1L;
    };
    const long lines = peakKb(shortLines);
    const long line = peakKb(oneLine);
    QVERIFY(lines > 0);
    QVERIFY(line > 0);
    qInfo("peak RSS: %ld KB in one line, %ld KB in short lines", line, lines);
    QVERIFY2(line < lines + 4 * 1024, "one long line costs more memory than many short ones");
}

void TestPrevod::spelling_data()
{
    // As conversion_data, with the test dictionary or none.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Files>("files");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("dictionary");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // must occur in standard error; empty: nothing there

    const auto s = [](const char* arg) { return QString::fromUtf8(arg); };
    const QStringList check { s("--kontrola") };
    const QStringList checkUtf8 { s("--kontrola"), s("--utf8") };
    const QStringList correct { s("--opravit") };
    const QStringList correctUtf8 { s("--opravit"), s("--utf8") };
    const Files noFiles;

    QTest::newRow("check: nothing marked")
        << checkUtf8 << noFiles << QByteArray("Ja tol*ko p*ju.\n") << true << 0 << QByteArray()
        << QByteArray();
    // The habit's rewrite first, then the dictionary's own guesses; five of the window's six.
    QTest::newRow("check: the menu's first five suggestions")
        << checkUtf8 << noFiles << QByteArray("Ja tolko") << true << 1
        << QByteArray("-:1:4: pravopis: tolko → толко: только (tol*ko), толки (tolki), "
                      "толок (tolok), толк (tolk), толков (tolkov)\n")
        << QByteArray();
    // вида is a word, but ď never means a plain д: marked as the correction changes it.
    QTest::newRow("check: a real word a habit misread")
        << checkUtf8 << noFiles << QByteArray("Ja viďa, vidja") << true << 1
        << QByteArray("-:1:4: pravopis: viďa → вида: видя (vidja)\n") << QByteArray();
    QTest::newRow("check: a word before the letter in it that did not convert")
        << checkUtf8 << noFiles << QByteArray("wodku w") << true << 1
        << QByteArray("-:1:1: pravopis: wodku → ~одку: водку (vodku)\n"
                      "-:1:1: převod: w → ~\n"
                      "-:1:7: převod: w → ~\n")
        << QByteArray();
    // A code the Latin editor shows as one character and the Cyrillic gets as another.
    QTest::newRow("check: a code with two readings")
        << checkUtf8 << noFiles << QByteArray("5€ ja") << true << 1
        << QByteArray("-:1:2: znak: € → Ђ\n") << QByteArray();
    QTest::newRow("check: a code with two readings in Windows-1250")
        << check << noFiles << QByteArray("a\xb3") << true << 1
        << QByteArray("-:1:2: znak: ł → і\n") << QByteArray();
    // A NUL is no text: written escaped, the report stays one.
    QTest::newRow("check: a NUL byte written escaped")
        << checkUtf8 << noFiles << QByteArray("ja\0ja", 5) << true << 1
        << QByteArray("-:1:1: pravopis: ja\\x00ja → я~я\n"
                      "-:1:3: převod: \\x00 → ~\n")
        << QByteArray("kvelora-prevod: „standardní vstup“: nulový bajt zapsán jako „~“ (bajtů "
                      "před prvním: 2)\n");
    QTest::newRow("check: --cp1250, the bytes as they are")
        << QStringList { s("--kontrola"), s("--cp1250") } << noFiles
        << QByteArray("\xcc\x9eik bol\x9a"
                      "e")
        << true << 1
        << QByteArray(
               "-:1:1: pravopis: Ěžik → Ёжик\n-:1:6: pravopis: bolše → болше: больше (bol*še)\n")
        << QByteArray();
    QTest::newRow("check: lines of every break, columns in characters")
        << checkUtf8 << noFiles << QByteArray("— tolk\r\n\r— den\n\nTurgeněv") << true << 1
        << QByteArray("-:3:3: pravopis: den → ден: день (den*)\n"
                      "-:5:1: pravopis: Turgeněv → Тургенёв: Тургенев (Turgenev)\n")
        << QByteArray();
    QTest::newRow("check: Windows-1250")
        << check << noFiles
        << QByteArray("\x9a\xe8i bol\x9a"
                      "e\r\n")
        << true << 1 << QByteArray("-:1:5: pravopis: bolše → болше: больше (bol*še)\n")
        << QByteArray();
    QTest::newRow("check: UTF-8 found as the window finds it")
        << check << noFiles << QByteArray("— bolše") << true << 1
        << QByteArray("-:1:3: pravopis: bolše → болше: больше (bol*še)\n")
        << QByteArray("kvelora-prevod: „standardní vstup“: čteno jako text v kódování UTF-8\n");
    QTest::newRow("check: each file on its own, standard input as a dash")
        << QStringList { s("--kontrola"), s("1"), s("-"), s("2") }
        << Files { { s("1"), "tolko" }, { s("2"), "ja\nden" } } << QByteArray("\nx") << true << 1
        << QByteArray("1:1:1: pravopis: tolko → толко: только (tol*ko), толки (tolki), "
                      "толок (tolok), толк (tolk), толков (tolkov)\n"
                      "-:2:1: převod: x → ~\n"
                      "2:2:1: pravopis: den → ден: день (den*)\n")
        << QByteArray();
    QTest::newRow("check: a missing file told, the others checked")
        << QStringList { s("--kontrola"), s("chybi.txt"), s("1") } << Files { { s("1"), "ja" } }
        << QByteArray() << true << 2 << QByteArray()
        << QByteArray("kvelora-prevod: soubor „chybi.txt“ nelze otevřít: neexistuje\n");
    QTest::newRow("check: a folder cannot be read, even with marks elsewhere")
        << QStringList { s("--kontrola"), s("1"), s(".") } << Files { { s("1"), "w" } }
        << QByteArray() << true << 2 << QByteArray("1:1:1: převod: w → ~\n")
        << QByteArray("kvelora-prevod: soubor „.“ nelze otevřít: je to složka\n");
    QTest::newRow("check: without a dictionary, what did not convert")
        << checkUtf8 << noFiles << QByteArray("tolko w") << false << 1
        << QByteArray("-:1:7: převod: w → ~\n") << QByteArray("pravopis se nekontroluje");

    // Only what is unknown and has a known rewrite changes; a known word that the Czech writer
    // may have meant otherwise (вес, весь) and a word with a Latin-only letter stay.
    QTest::newRow("correction: UTF-8")
        << correctUtf8 << noFiles << QByteArray("Ja tolko wodku, ves den.\r\nbolše\rTurgeněv\n")
        << true << 0 << QByteArray("Я только ~одку, вес день.\r\nбольше\rТургенев\n")
        << QByteArray("kvelora-prevod: opraveno slov: 4\n");
    QTest::newRow("correction: Windows-1250 into HTML")
        << QStringList { s("--opravit"), s("--html") } << noFiles
        << QByteArray("bol\x9a"
                      "e")
        << true << 0 << Html("<P>\xe1\xee\xeb\xfc\xf8\xe5</P>\r\n")
        << QByteArray("opraveno slov: 1");
    QTest::newRow("correction: files as one text")
        << QStringList { s("--opravit"), s("--utf8"), s("1"), s("2") }
        << Files { { s("1"), "tol" }, { s("2"), "ko" } } << QByteArray() << true << 0
        << QByteArray("только") << QByteArray("opraveno slov: 1");
    QTest::newRow("correction: without a dictionary, the plain conversion")
        << correctUtf8 << noFiles << QByteArray("tolko") << false << 0 << QByteArray("толко")
        << QByteArray("nic se neopravuje");
}

void TestPrevod::spelling()
{
    QFETCH(bool, dictionary);
    UseDictionary(dictionary);
    conversion();
}

void TestPrevod::spelling_userWords_neitherMarkedNorCorrectedButGuessed()
{
    // As the window's "Přidat do slovníku" keeps them.
    QVERIFY(QDir(dictionary_.path()).mkpath(QStringLiteral("data/Kvelora")));
    QFile list(dictionary_.filePath(QStringLiteral("data/Kvelora/slovnik.txt")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("толко\r\n\n  Ден \n");
    list.close();
    UseDictionary(true);
    const QStringList utf8 { QStringLiteral("--utf8") };
    const Result check = Run(utf8 + QStringList { QStringLiteral("--kontrola") }, "tolko Den den");
    const Result correction
        = Run(utf8 + QStringList { QStringLiteral("--opravit") }, "tolko bolše");
    QVERIFY(list.remove());
    // Written small, ден is no word of the user's; their Ден is guessed for it.
    QCOMPARE(check.out, QByteArray("-:1:11: pravopis: den → ден: день (den*), Ден (Den)\n"));
    QCOMPARE(correction.out, QByteArray("толко больше"));
}

void TestPrevod::spelling_context_reportedAndSureOnesCorrected()
{
    // Real words both: only the words around them tell быть from быт.
    QTemporaryDir pair;
    QVERIFY(UseWords(pair, QByteArrayLiteral("6\nя\nбуду\nбыть\nбыт\nдома\nповседневный\n")));
    const QStringList utf8 { QStringLiteral("--utf8") };
    const Result check = Run(
        utf8 + QStringList { QStringLiteral("--kontrola") }, "Povsednevnyj byt.\nJa budu byt");
    const Result correction
        = Run(utf8 + QStringList { QStringLiteral("--opravit") }, "Povsednevnyj byt.\nJa budu byt");
    UseDictionary(true);
    QCOMPARE(check.out, QByteArray("-:2:9: kontext: byt → быт: быть (byt*)\n"));
    QCOMPARE(check.exitCode, 1);
    QCOMPARE(correction.out, QByteArray("Повседневный быт.\nЯ буду быть"));
}

void TestPrevod::spelling_misreadWordOffersWhatTheContextPrefersFirst()
{
    // "jest" is no word; of what its habits give, "u menja" asks for есть, as in the window.
    QTemporaryDir pair;
    QVERIFY(UseWords(pair, QByteArrayLiteral("5\nу\nменя\nесть\nест\nбрат\n")));
    const Result check = Run(QStringList { QStringLiteral("--utf8"), QStringLiteral("--kontrola") },
        "U menja jest brat");
    UseDictionary(true);
    QCOMPARE(check.out, QByteArray("-:1:9: pravopis: jest → йест: есть (est*), ест (est)\n"));
    QCOMPARE(check.exitCode, 1);
}

void TestPrevod::spelling_longLine_cutBetweenWords_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("pipe") << false;
    QTest::newRow("file") << true;
}

void TestPrevod::spelling_longLine_cutBetweenWords()
{
    QFETCH(bool, fromFile);

    // One line of many reads, held in parts: no word is cut, no column lost. "ja" and "ju"
    // join with what stands before them, so a cut in the wrong place would show.
    constexpr int kWords = 60000;
    QByteArray line;
    QByteArray checked;
    QByteArray corrected;
    for (int i = 0; i < kWords; ++i) {
        const QByteArray word = i % 3 == 0 ? "tolko" : i % 3 == 1 ? "ja" : "pju";
        if (word != "ja")
            checked += "-:1:" + QByteArray::number(line.size() + 1) + ": pravopis: " + word;
        line += word + ' ';
    }
    for (int i = 0; i < kWords; ++i)
        corrected += i % 3 == 0 ? "только " : i % 3 == 1 ? "я " : "пью ";
    line += "\r\nden";

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteFiles(dir, { { QStringLiteral("1"), line } }));
    UseDictionary(true);
    const auto run = [&](const QString& mode) {
        const QStringList args { mode, QStringLiteral("--utf8") };
        return fromFile ? Run(args + QStringList { QStringLiteral("1") }, {}, dir.path())
                        : Run(args, line);
    };
    const QByteArray name = fromFile ? "1" : "-";

    const Result check = run(QStringLiteral("--kontrola"));
    QCOMPARE(check.exitCode, 1);
    QByteArray marks;
    for (const QByteArray& mark : check.out.split('\n'))
        marks += mark.left(mark.indexOf(" → ")); // the place and the word
    checked.replace("-:", name + ':');
    QCOMPARE(marks, checked + name + ":2:1: pravopis: den");

    const Result correction = run(QStringLiteral("--opravit"));
    QCOMPARE(correction.exitCode, 0);
    QCOMPARE(correction.out, corrected + "\r\nдень");
}

void TestPrevod::spelling_manyGuessesAtOnce_sameReportAsOneAtATime()
{
    // Thousands of words the dictionary lacks, each but a few asked about a second time
    // further on, spread over three files, so that the guesses come in any order.
    static constexpr std::array<std::string_view, 8> kBases { "tolk", "vodku", "bolse", "Turgenev",
        "chorosho", "jesco", "pju", "den" };
    static constexpr std::string_view kLetters = "abvgdeziklmnoprstu";
    std::mt19937 random(16);
    QSet<QByteArray> distinct;
    std::vector<QByteArray> words;
    while (words.size() < 3000) {
        std::string word(kBases[random() % kBases.size()]);
        for (int letters = 1 + int(random() % 2); letters > 0; --letters)
            word.insert(1 + random() % word.size(), 1, kLetters[random() % kLetters.size()]);
        const QByteArray bytes = ToBytes(word);
        if (!distinct.contains(bytes)) {
            distinct.insert(bytes);
            words.push_back(bytes);
        }
    }
    for (std::size_t i = 0; i < 3000; i += 3)
        words.push_back(words[i]);
    Files files;
    for (std::size_t i = 0; i < words.size(); ++i)
        files[QString::number(i % 3)] += words[i] + (i % 7 == 0 ? "\n" : " ja ");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteFiles(dir, files));
    UseDictionary(true);

    const QStringList args { QStringLiteral("--kontrola"), QStringLiteral("--utf8"),
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2") };
    qputenv("KVELORA_GUESSERS", "1");
    const Result one = Run(args, {}, dir.path());
    qputenv("KVELORA_GUESSERS", "3");
    const Result three = Run(args, {}, dir.path());
    qunsetenv("KVELORA_GUESSERS");
    QCOMPARE(one.exitCode, 1);
    QCOMPARE(three.exitCode, 1);
    QCOMPARE(three.out, one.out);

    // The lines in the order of the text, each with its own word's suggestions: every line
    // of a word says the same of it, and most have the dictionary's guesses.
    QMap<QByteArray, QByteArray> said;
    QByteArrayList marked;
    qsizetype suggested = 0;
    for (const QByteArray& line : one.out.trimmed().split('\n')) {
        const qsizetype kind = line.indexOf(": pravopis: ");
        QVERIFY2(kind > 0, line.constData());
        const QByteArray mark = line.mid(kind + 12);
        const QByteArray word = mark.left(mark.indexOf(" → "));
        QCOMPARE(said.value(word, mark), mark);
        said[word] = mark;
        marked += word;
        suggested += mark.contains(": ") ? 1 : 0;
    }
    QByteArrayList inOrder;
    for (QByteArray text : files) // in the order of their names
        for (const QByteArray& word : text.replace('\n', ' ').split(' '))
            if (said.contains(word))
                inOrder += word;
    QCOMPARE(marked, inOrder);
    QVERIFY(said.size() > 2500);
    QVERIFY(suggested > 2000);
}

void TestPrevod::spelling_guessingThreads_keptInRange_data()
{
    // Each thread holds a dictionary of its own: a thousand of them held 1.5 GB.
    QTest::addColumn<QByteArray>("value"); // of KVELORA_GUESSERS; "-": unset
    QTest::addColumn<int>("used"); // 0: no note; -1: as many as the cores, at most 8

    QTest::newRow("unset") << QByteArray("-") << 0;
    QTest::newRow("one") << QByteArray("1") << 0;
    QTest::newRow("a thousand") << QByteArray("1000") << -1;
    QTest::newRow("minus one") << QByteArray("-1") << 1;
    QTest::newRow("none") << QByteArray("0") << 1;
    QTest::newRow("no number") << QByteArray("dva") << 1;
    QTest::newRow("a number and more") << QByteArray("2x") << 1;
}

void TestPrevod::spelling_guessingThreads_keptInRange()
{
    QFETCH(QByteArray, value);
    QFETCH(int, used);
    UseDictionary(true);
    if (value == "-")
        qunsetenv("KVELORA_GUESSERS");
    else
        qputenv("KVELORA_GUESSERS", value);
    const Result result
        = Run({ QStringLiteral("--kontrola"), QStringLiteral("--utf8") }, "Ja tolko");
    qunsetenv("KVELORA_GUESSERS");
    const int most = std::min(QThread::idealThreadCount(), 8);
    if (used == -1)
        used = most;
    const QByteArray note = used == 0 ? QByteArray()
                                      : "kvelora-prevod: KVELORA_GUESSERS=" + value
            + " není počet od 1 do " + QByteArray::number(most)
            + "; návrhy hledá vláken: " + QByteArray::number(used) + "\n";
    QCOMPARE(result.err, note);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.out.startsWith("-:1:4: pravopis: tolko → толко: только (tol*ko)"),
        result.out.constData());
}

void TestPrevod::spelling_userWordsNoRegularFile_notReadAndTold_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("reason");

    // Read, a FIFO held the start up for ever, and /dev/zero ended in std::bad_alloc.
    QTest::newRow("a FIFO") << QStringLiteral("fifo") << QByteArray("není to obyčejný soubor");
    QTest::newRow("a link to /dev/zero")
        << QStringLiteral("zero") << QByteArray("není to obyčejný soubor");
    QTest::newRow("a folder") << QStringLiteral("folder") << QByteArray("není to obyčejný soubor");
    QTest::newRow("larger than 16 MB")
        << QStringLiteral("large") << QByteArray("je větší než 16 MB");
}

void TestPrevod::spelling_userWordsNoRegularFile_notReadAndTold()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, reason);
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("Kvelora")));
    const QString list = data.filePath(QStringLiteral("Kvelora/slovnik.txt"));
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(list).constData(), 0600), 0);
    } else if (kind == u"zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), list));
    } else if (kind == u"folder") {
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("Kvelora/slovnik.txt")));
    } else {
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("толко\n");
        QVERIFY(file.resize(16 * 1024 * 1024 + 1));
    }
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    UseDictionary(true);
    // The run goes on without the list: "tolko" is marked and corrected.
    const Result check = Run({ QStringLiteral("--kontrola"), QStringLiteral("--utf8") }, "tolko");
    const Result correction
        = Run({ QStringLiteral("--opravit"), QStringLiteral("--utf8") }, "tolko");
    qputenv("XDG_DATA_HOME", dataHome);
    const QByteArray note = "kvelora-prevod: vlastní slovník „" + QFile::encodeName(list)
        + "“ se nečte: " + reason + "\n";
    QCOMPARE(check.err, note);
    QCOMPARE(check.exitCode, 1);
    QVERIFY2(check.out.startsWith("-:1:1: pravopis: tolko"), check.out.constData());
    QCOMPARE(correction.err, note + "kvelora-prevod: opraveno slov: 1\n");
    QCOMPARE(correction.out, QByteArray("только"));
}

void TestPrevod::pipe_decidesOnItsFirst64KiBAsAFile_data()
{
    // Written into the pipe in two parts, the second only once the tool waits for more: it
    // decides on what the first 64 KiB hold all the same, as it does for a file.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("note"); // in standard error; empty: nothing there

    const QByteArray ascii = QByteArray("Moskva ").repeated(100);
    const QByteArray russian = QStringLiteral(u"Привет из Москвы!\r\n").toUtf8();
    QTest::newRow("UTF-8 after a start of ASCII")
        << QStringList() << ascii << russian << QByteArray("čteno jako text v kódování UTF-8");
    QTest::newRow("UTF-8 past the first 64 KiB: the program's own text")
        << QStringList() << QByteArray("Moskva ").repeated(10000) << russian << QByteArray();
    QTest::newRow("--cp1250: no decision")
        << QStringList { QStringLiteral("--cp1250") } << ascii << russian << QByteArray();
    QTest::newRow("--kontrola too") << QStringList { QStringLiteral("--kontrola") } << ascii
                                    << russian << QByteArray("čteno jako text v kódování UTF-8");
}

void TestPrevod::pipe_decidesOnItsFirst64KiBAsAFile()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, note);
    UseDictionary(false);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("vstup.txt"));
    QVERIFY(WriteFiles(dir, { { QStringLiteral("vstup.txt"), first + second } }));
    const Result fromFile = Run(args + QStringList { path }, {});

    std::vector<std::string> arguments;
    for (const QString& arg : args)
        arguments.push_back(arg.toStdString());
    test::FedChildOptions options;
    options.blockAtATime = true;
    options.outputFile = dir.filePath(QStringLiteral("out")).toStdString();
    options.errorFile = dir.filePath(QStringLiteral("err")).toStdString();
    const std::array<QByteArray, 2> parts { first, second };
    const auto run = test::RunFedChild(
        KVELORA_PREVOD, arguments, 2,
        [&](std::size_t i) {
            return std::string_view(parts[i].constData(), std::size_t(parts[i].size()));
        },
        options);
    QVERIFY(run.started);
    QVERIFY(WIFEXITED(run.status));
    QCOMPARE(WEXITSTATUS(run.status), fromFile.exitCode);
    QFile out(QString::fromStdString(options.outputFile));
    QFile err(QString::fromStdString(options.errorFile));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QVERIFY(err.open(QIODevice::ReadOnly));
    const QByteArray said = err.readAll();
    QCOMPARE(said.isEmpty(), note.isEmpty());
    QVERIFY2(said.contains(note), said.constData());
    QVERIFY2(fromFile.err.contains(note), fromFile.err.constData());
    QCOMPARE(out.readAll().replace("-:", "?:"),
        QByteArray(fromFile.out).replace(path.toUtf8() + ':', "?:"));
}

QTEST_GUILESS_MAIN(TestPrevod)
#include "tst_prevod.moc"
