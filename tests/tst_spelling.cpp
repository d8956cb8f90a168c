// SPDX-License-Identifier: MIT
// The spelling library: a dictionary of its own written into a temporary folder, the
// system's Russian one where it is installed, and the marks model that asks them.
#include "CodePageText.h"
#include "Convert.h"
#include "Guesser.h"
#include "HunspellSpeller.h"
#include "MarksModel.h"
#include "SlowSpeller.h"
#include "Speller.h"
#include "TestDictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

using namespace kvelora;
using namespace kvelora::test;

Q_DECLARE_METATYPE(std::vector<std::size_t>)

class TestSpelling : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void speller_load_data();
    void speller_load();
    void speller_knows_data();
    void speller_knows();
    void speller_russianDictionary_data();
    void speller_russianDictionary();

    void marksModel_asksTheDictionaryItIsGiven();
    void marksModel_misreadWord_markedAsCorrectedUntilIgnored();
    void guesser_answersTheLatestWordOfWhoeverStillWaits();
    void guesser_stopsWithoutWaitingForTheWordUnderWay();
    void clock_countsTheTimeOfTheAskingThreadOnly();
};

namespace {

// Any word list can stand behind the checker: the model never sees which.
class WordList final : public Speller {
public:
    explicit WordList(const char* utf8)
        : knows_(Dictionary(utf8))
    {
    }
    [[nodiscard]] bool Spells(std::string_view word) const override
    {
        ++asked;
        return knows_(word);
    }
    [[nodiscard]] std::vector<std::string> Suggest(std::string_view) const override { return {}; }

    mutable int asked = 0;

private:
    KnowsWord knows_;
};

std::unique_ptr<Speller> LoadFrom(const QTemporaryDir& dir)
{
    return LoadHunspell(dir.path().toStdString(), kTestDictionaryName);
}

// ёлка only with ё, Петр only with е.
const QByteArray kSmallDic = QByteArrayLiteral("3\nёлка\nПетр\nподъезд\n");

} // namespace

void TestSpelling::speller_load_data()
{
    QTest::addColumn<QByteArray>("aff");
    QTest::addColumn<QByteArray>("dic");
    QTest::addColumn<bool>("loads");

    QTest::newRow("UTF-8") << QByteArrayLiteral("SET UTF-8\n") << kSmallDic << true;
    QTest::newRow("no .dic") << QByteArrayLiteral("SET UTF-8\n") << QByteArray() << false;
    QTest::newRow("an encoding not read")
        << QByteArrayLiteral("SET KOI8-R\n") << kSmallDic << false;
}

void TestSpelling::speller_load()
{
    QFETCH(QByteArray, aff);
    QFETCH(QByteArray, dic);
    QFETCH(bool, loads);
    QVERIFY(LoadHunspell("/nonexistent/directory") == nullptr);
    const QTemporaryDir dir;
    QVERIFY(WriteDictionary(dir, aff, dic));
    if (loads && !LoadFrom(dir))
        QSKIP("built without the spelling library");
    QCOMPARE(LoadFrom(dir) != nullptr, loads);
}

void TestSpelling::speller_knows_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");

    QTest::newRow("as written") << QStringLiteral("подъезд") << true;
    QTest::newRow("misspelt") << QStringLiteral("подьезд") << false;
    QTest::newRow("capital first") << QStringLiteral("Подъезд") << true;
    QTest::newRow("unknown") << QStringLiteral("кот") << false;
    // е stands for ё, capitals too, as people leave ё out;
    QTest::newRow("е for ё") << QStringLiteral("елка") << true;
    QTest::newRow("Е for Ё") << QStringLiteral("Елка") << true;
    QTest::newRow("ё as written") << QStringLiteral("ёлка") << true;
    // but ё never stands for е: "Дёла" is no way to write дела
    QTest::newRow("ё for е") << QStringLiteral("Пётр") << false;
    QTest::newRow("ё elsewhere") << QStringLiteral("Петё") << false;
    // Not checked, so never underlined.
    QTest::newRow("Latin letter") << QStringLiteral("кoт") << true; // Latin o
    QTest::newRow("digit") << QStringLiteral("кот2") << true;
    QTest::newRow("single letter") << QStringLiteral("ж") << true;
    QTest::newRow("picker letter") << QStringLiteral("кіт") << true;
    QTest::newRow("unconvertible mark") << QStringLiteral("п~дъезд") << false;
}

void TestSpelling::speller_knows()
{
    QFETCH(QString, word);
    QFETCH(bool, known);
    const QTemporaryDir dir;
    QVERIFY(WriteDictionary(dir, QByteArrayLiteral("SET UTF-8\n"), kSmallDic));
    const std::unique_ptr<Speller> speller = LoadFrom(dir);
    if (!speller)
        QSKIP("built without the spelling library");
    QCOMPARE(speller->Knows(Encode(CodePageId::Windows1251, word)), known);
}

void TestSpelling::speller_russianDictionary_data()
{
    QTest::addColumn<QString>("latin");
    QTest::addColumn<QString>("first"); // suggestion

    QTest::newRow("habit") << QStringLiteral("podjezd") << QStringLiteral("подъезд – pod§ezd");
    QTest::newRow("habit jo") << QStringLiteral("Pjotr") << QStringLiteral("Пётр – Pětr");
    QTest::newRow("habit ť") << QStringLiteral("ťma") << QStringLiteral("тьма – t*ma");
    QTest::newRow("known") << QStringLiteral("moloko") << QString();
    // No habit fits: the dictionary's own suggestion, transcribed.
    QTest::newRow("typo") << QStringLiteral("sposibo") << QStringLiteral("спасибо – spasibo");
    QTest::newRow("letter left out")
        << QStringLiteral("zdrastvujte") << QStringLiteral("здравствуйте – zdravstvujte");
}

void TestSpelling::speller_russianDictionary()
{
    QFETCH(QString, latin);
    QFETCH(QString, first);
    const std::unique_ptr<Speller> speller = LoadHunspell();
    if (!speller)
        QSKIP("the Russian dictionary is not installed");
    const std::string word = L(latin);
    const std::string cyrillic = LatinToCyrillic(word);
    // A word the dictionary knows needs no suggestion; the others get one.
    QCOMPARE(speller->Knows(cyrillic), first.isEmpty());
    if (first.isEmpty())
        return;
    const QStringList got = Show(speller->SuggestForLatin(word, 5));
    QVERIFY2(!got.isEmpty() && got.size() <= 5, qPrintable(got.join(QLatin1Char(','))));
    QCOMPARE(got.first(), first);
}

void TestSpelling::marksModel_asksTheDictionaryItIsGiven()
{
    using Kind = ParagraphMark::Kind;
    const auto kinds = [](const std::vector<ParagraphMark>& marks) {
        QString out;
        for (const ParagraphMark& m : marks)
            out += m.kind == Kind::Misspelt ? u'M' : u'U';
        return out;
    };
    MarksModel model;
    const std::string latin = L("Ja pod§ezd, podjezd i wodka");
    // Without a dictionary: what did not convert, and no suggestions.
    QCOMPARE(kinds(model.OfLatin(latin).latin), QStringLiteral("U"));
    QVERIFY(model.OfferFor(L("podjezd")).suggestions.empty());

    auto words = std::make_shared<WordList>("я подъезд водка");
    const WordList& list = *words;
    model.SetSpeller(words);
    QVERIFY(model.KeptLatin(latin) == nullptr); // worked out again with the dictionary
    const LatinParagraphMarks& marks = model.OfLatin(latin);
    QCOMPARE(kinds(marks.latin), QStringLiteral("UMM"));
    QCOMPARE(marks.converted[1].word, C("подйезд"));
    // Kept by the text: asked again, the dictionary is not.
    const int asked = list.asked;
    QCOMPARE(&model.OfLatin(latin), &marks);
    QCOMPARE(list.asked, asked);
    // The habits find the word the dictionary knows.
    const std::vector<Suggestion> offered = model.OfferFor(L("podjezd")).suggestions;
    QVERIFY(!offered.empty());
    QCOMPARE(offered.front().latin, L("pod§ezd"));

    model.Ignore(C("подйезд"));
    QCOMPARE(kinds(model.OfLatin(latin).latin), QStringLiteral("UM"));
    QCOMPARE(kinds(model.OfCyrillic(C("подйезд и ~одка"))), QStringLiteral("M"));
}

// вида is a word, but the ď that gave it never means a plain д.
void TestSpelling::marksModel_misreadWord_markedAsCorrectedUntilIgnored()
{
    MarksModel model;
    model.SetSpeller(std::make_shared<WordList>("я вида видя подъезд"));
    const std::string latin = L("Ja viďa, pod§ezd");
    const LatinParagraphMarks& marks = model.OfLatin(latin);
    QCOMPARE(marks.latin.size(), std::size_t { 1 });
    QCOMPARE(marks.latin[0].kind, ParagraphMark::Kind::Misspelt);
    QCOMPARE(marks.latin[0].begin, std::size_t { 3 });
    QCOMPARE(marks.latin[0].end, std::size_t { 7 });
    QCOMPARE(marks.latin[0].word, C("вида"));
    QCOMPARE(marks.converted[0].word, C("вида"));
    QCOMPARE(model.CorrectionFor(L("viďa")), std::optional { L("vidja") });
    const std::vector<Suggestion> offered = model.OfferFor(L("viďa")).suggestions;
    QVERIFY(!offered.empty());
    QCOMPARE(offered.front().latin, L("vidja"));

    // Let stand: neither marked nor corrected from now on.
    model.Ignore(C("вида"));
    QVERIFY(model.OfLatin(latin).latin.empty());
    QVERIFY(model.MarksOnce(latin).latin.empty());
    QVERIFY(!model.CorrectionFor(L("viďa")));
}

void TestSpelling::guesser_answersTheLatestWordOfWhoeverStillWaits()
{
    std::mutex mutex;
    QStringList answered;
    const auto answer = [&](const char* name) {
        return [&, name](std::vector<std::string> guesses) {
            QStringList words;
            for (const std::string& g : guesses)
                words << Show(CodePageId::Windows1251, g);
            const std::lock_guard lock(mutex);
            answered << QString::fromUtf8(name) + u' ' + words.join(u',');
        };
    };
    const auto Answered = [&] {
        const std::lock_guard lock(mutex);
        return answered;
    };

    const auto gate = std::make_shared<SlowSpeller::Gate>();
    int loads = 0;
    {
        Guesser guesser([&] {
            ++loads;
            return std::make_unique<SlowSpeller>("дом дым",
                std::map<QString, const char*> {
                    { QStringLiteral("дм"), "дом дым" }, { QStringLiteral("домм"), "дом" } },
                gate);
        });
        const int a = 0, b = 0;
        guesser.Ask(&a, C("дм"), answer("a1"));
        QTRY_COMPARE(gate->guessed.load(), 1); // begun: it is answered
        guesser.Ask(&a, C("ом"), answer("a2")); // not begun: the next of a's drops it
        guesser.Ask(&b, C("домм"), answer("b"));
        guesser.Ask(&a, C("домм"), answer("a3"));
        guesser.Forget(&b);
        gate->open.release(3);
        QTRY_COMPARE(
            Answered(), QStringList({ QStringLiteral("a1 дом,дым"), QStringLiteral("a3 дом") }));
        QCOMPARE(gate->guessed.load(), 2);
    }
    QCOMPARE(loads, 1); // one copy of the dictionary, read once

    // Without a dictionary every word is answered, with nothing.
    Guesser none({});
    const int c = 0;
    none.Ask(&c, C("дм"), answer("c"));
    QTRY_COMPARE(Answered().size(), 3);
    QCOMPARE(Answered().last(), QStringLiteral("c "));
}

// The program's end stops the guesser: a word under way is not waited for, nothing is
// answered after the stop, and nothing asked later is begun; once idle, the thread ends.
void TestSpelling::guesser_stopsWithoutWaitingForTheWordUnderWay()
{
    const auto gate = std::make_shared<SlowSpeller::Gate>();
    std::atomic<int> answers = 0;
    const auto answer = [&](std::vector<std::string>) { ++answers; };
    // Let go however the test ends: the destructor waits for the word.
    const auto letGo = std::shared_ptr<void>(nullptr, [gate](void*) { gate->open.release(3); });
    Guesser guesser([&] {
        return std::make_unique<SlowSpeller>(
            "дом", std::map<QString, const char*> { { QStringLiteral("домм"), "дом" } }, gate);
    });
    const int a = 0, b = 0;
    guesser.Ask(&a, C("домм"), answer);
    QTRY_COMPARE(gate->guessed.load(), 1);
    guesser.Ask(&b, C("домм"), answer);
    QVERIFY(!guesser.Stop(std::chrono::milliseconds(0)));
    guesser.Ask(&a, C("домм"), answer);
    gate->open.release(3);
    QVERIFY(guesser.Stop(std::chrono::hours(1)));
    QCOMPARE(gate->guessed.load(), 1);
    QCOMPARE(answers.load(), 0);

    // Never asked, there is nothing to wait for.
    Guesser idle({});
    QVERIFY(idle.Stop(std::chrono::milliseconds(0)));
}

// The dictionary's time limits read clock(): in whatever links the spelling, it counts the
// thread that asks, not the other threads busy meanwhile.
void TestSpelling::clock_countsTheTimeOfTheAskingThreadOnly()
{
    const std::clock_t before = std::clock();
    std::thread busy([] {
        const std::clock_t start = std::clock();
        while (std::clock() - start < CLOCKS_PER_SEC / 5) { }
    });
    busy.join();
    QVERIFY(std::clock() - before < CLOCKS_PER_SEC / 20);
}

QTEST_GUILESS_MAIN(TestSpelling)
#include "tst_spelling.moc"
