// SPDX-License-Identifier: MIT
// Russian as a Czech writer types it: the transcription the benchmark types with, the habits
// that read it back, the order in which their rewrites are offered and taken, and the
// dictionary's tolerance of a left-out ё. Words are written here in UTF-8.
#include "CodePageText.h"
#include "Convert.h"
#include "CzechTranscription.h"
#include "Habits.h"
#include "HunspellSpeller.h"
#include "Reverse.h"
#include "TestDictionary.h"
#include "Words.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>

using namespace kvelora;
using namespace kvelora::test;

class TestRussian : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void transcription_data();
    void transcription();
    void transcription_careless_data();
    void transcription_careless();
    void habitRules_data();
    void habitRules();
    void autoCorrection_data();
    void autoCorrection();
    void autoCorrection_leavesForeignWords();
    void speller_yoTolerance_data();
    void speller_yoTolerance();
    void speller_namesAreDeclined();
    void speller_shippedNames_data();
    void speller_shippedNames();
};

void TestRussian::transcription_data()
{
    QTest::addColumn<QString>("cyrillic");
    QTest::addColumn<QString>("czech");

    const char* const known[][2] = { { "Чайковский", "Čajkovskij" }, { "Тургенев", "Turgeněv" },
        { "Достоевский", "Dostojevskij" }, { "Пётр", "Pjotr" }, { "Горбачёв", "Gorbačov" },
        { "Хрущёв", "Chruščov" }, { "Ильич", "Iljič" }, { "подъезд", "podjezd" },
        { "Володя", "Voloďa" }, { "Тютчев", "Ťutčev" }, { "Казань", "Kazaň" },
        { "Гоголь", "Gogol" }, { "Менделеев", "Mendělejev" }, { "Юрий", "Jurij" },
        { "семья", "semja" }, { "это", "eto" }, { "щи", "šči" }, { "мы", "my" },
        // and the rest of the rules: ё after a vowel or at the start, ь before o, capitals
        { "её", "jejo" }, { "ёлка", "jolka" }, { "бульон", "buljon" }, { "ЩИ", "ŠČI" },
        { "ДЕНЬ", "DĚŇ" }, { "Дятлов", "Ďatlov" }, { "объём", "objom" } };
    for (const auto& [cyrillic, czech] : known)
        QTest::newRow(czech) << QString::fromUtf8(cyrillic) << QString::fromUtf8(czech);
}

void TestRussian::transcription()
{
    QFETCH(QString, cyrillic);
    QFETCH(QString, czech);
    QCOMPARE(Show(CodePageId::Windows1250, czech::Transcribe(C(cyrillic))), czech);
}

void TestRussian::transcription_careless_data()
{
    QTest::addColumn<QString>("cyrillic");
    QTest::addColumn<QString>("czech");

    const char* const slips[][2]
        = { // the soft sign left out at the end, where д т н are then written hard ...
              { "быть", "byt" }, { "день", "děn" }, { "Гоголь", "Gogol" },
              // ... but kept inside the word
              { "семья", "semja" }, { "только", "tolko" }, { "учиться", "učiťsja" },
              // ё as е
              { "Пётр", "Petr" }, { "идёт", "idět" }, { "её", "jeje" }, { "ещё", "ješče" },
              // -ый as ý, only at the end
              { "новый", "nový" }, { "НОВЫЙ", "NOVÝ" }, { "выйти", "vyjti" }, { "мы", "my" }
          };
    for (const auto& [cyrillic, czech] : slips)
        QTest::newRow(cyrillic) << QString::fromUtf8(cyrillic) << QString::fromUtf8(czech);
}

void TestRussian::transcription_careless()
{
    QFETCH(QString, cyrillic);
    QFETCH(QString, czech);
    QCOMPARE(Show(CodePageId::Windows1250, czech::Transcribe(C(cyrillic), czech::Writer::Careless)),
        czech);
}

void TestRussian::habitRules_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("rewrite"); // the Latin that writes what was meant

    const char* const rules[][3] = {
        // the soft sign, left out after any consonant at the end or before a consonant
        { "ь before a consonant", "tolko", "tol*ko" },
        { "ь before š", "bolše", "bol*še" },
        { "ь at the end", "ljubov", "ljubov*" },
        { "ь after š", "liš", "liš*" },
        { "ь after č", "noč", "noč*" },
        { "ь after šč", "vešč", "vešč*" },
        { "-it for -ить", "objasnit", "objasnit*" },
        // ё after the hushing consonants
        { "o after š", "šol", "šěl" },
        { "o after šč", "ješčo", "eščě" },
        // э in loanwords, after a consonant too
        { "e for э", "mer", "mér" },
        // ě only softens
        { "ě after a consonant", "Turgeněv", "Turgenev" },
        // the apostrophe for ь
        { "apostrophe", "den'", "den*" },
        { "apostrophe inside", "sem'ja", "sem*ja" },
        // ď is never a plain д
        { "ď at the end", "veď", "ved*" },
    };
    for (const auto& [name, word, rewrite] : rules)
        QTest::newRow(name) << QString::fromUtf8(word) << QString::fromUtf8(rewrite);
}

void TestRussian::habitRules()
{
    QFETCH(QString, word);
    QFETCH(QString, rewrite);
    QStringList got;
    for (const std::string& c : HabitCandidates(L(word)))
        got << Show(CodePageId::Windows1250, c);
    QVERIFY2(got.contains(rewrite), qPrintable(got.join(QLatin1Char(','))));
}

void TestRussian::autoCorrection_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QString>("corrected"); // Cyrillic; empty: the word is left as typed

    // The dictionary holds the word meant and words one habit away from the typing.
    QTest::newRow("только") << "tolko"
                            << "только толк"
                            << "только";
    QTest::newRow("больше") << "bolše"
                            << "больше боль"
                            << "больше";
    QTest::newRow("весь: a known word is not touched") << "ves"
                                                       << "вес весь" << QString();
    QTest::newRow("Тургеневу") << "Turgeněvu"
                               << "Тургеневу"
                               << "Тургеневу";
    QTest::newRow("ещё") << "ješčo"
                         << "ещё"
                         << "ещё";
    // The full adjective before the short one.
    QTest::newRow("Белый") << "Belý"
                           << "Белый Белы Белий"
                           << "Белый";
    // ď is corrected though д gives a word.
    QTest::newRow("Володя") << "Voloďa"
                            << "Володя Волода"
                            << "Володя";
    QTest::newRow("день") << "děň"
                          << "день дёнь"
                          << "день";
    // The apostrophe is the writer's own ь, read before the soft sign left out.
    QTest::newRow("день from the apostrophe") << "den'"
                                              << "день ден"
                                              << "день";
    QTest::newRow("семья from the apostrophe") << "sem'ja"
                                               << "семья семя"
                                               << "семья";
    QTest::newRow("nothing known") << "tolko"
                                   << "толк" << QString();
    // ďa is дя where the dictionary knows the soft reading, though да gives a word as well.
    QTest::newRow("исходя") << "ischoďa"
                            << "исходя исхода"
                            << "исходя";
    // ё never stands before the stressed ending of a short participle, though the
    // dictionary builds приведёна from приведённый; the masculine keeps it.
    QTest::newRow("приведена") << "priveděna"
                               << "приведена приведёна"
                               << "приведена";
    QTest::newRow("изменено") << "izměněno"
                              << "изменено изменёно"
                              << "изменено";
    QTest::newRow("приведён: ё in the masculine") << "priveděn"
                                                  << "приведён приведен" << QString();
    // что as Czech hears it; ш before то in a word the dictionary knows stays.
    QTest::newRow("что") << "što"
                         << "что"
                         << "что";
    QTest::newRow("нечто before нешто") << "něšto"
                                        << "нечто нешто"
                                        << "нечто";
    QTest::newRow("штора") << "štora"
                           << "штора чтора" << QString();
    // A Czech place name that Russian does not decline.
    QTest::newRow("Брно") << "Brně"
                          << "Брно"
                          << "Брно";
    // No word known: what the transcription means is still better than "~", йе or a ё
    // written for softness; ё after other consonants may be meant (Алёна).
    QTest::newRow("Сальери, unknown") << "Saljeri"
                                      << ""
                                      << "Сальери";
    QTest::newRow("Монтень, unknown") << "Montěň"
                                      << ""
                                      << "Монтень";
    QTest::newRow("Раневская, unknown") << "Raněvskaja"
                                        << ""
                                        << "Раневская";
    QTest::newRow("Алёна, unknown") << "Alěna"
                                    << "" << QString();
    // ď before y has no soft reading to offer: the known word stays, with no mark either.
    QTest::newRow("дым: no rewrite of ď") << "ďym"
                                          << "дым" << QString();
}

void TestRussian::autoCorrection()
{
    QFETCH(QString, word);
    QFETCH(QString, dictionary);
    QFETCH(QString, corrected);
    const KnowsWord knows = Dictionary(dictionary.toUtf8().constData());
    const std::optional<std::string> got = AutoCorrection(L(word), knows);
    QCOMPARE(got ? Show(CodePageId::Windows1251, LatinToCyrillic(*got)) : QString(), corrected);
    // The first suggestion of the menu is the same word, where the dictionary knows it.
    if (!corrected.isEmpty() && knows(C(corrected))) {
        const std::vector<Suggestion> menu = OrderedSuggestions(L(word), knows, {}, 5);
        QVERIFY(!menu.empty());
        QCOMPARE(Show(CodePageId::Windows1251, menu.front().cyrillic), corrected);
    }
    // Marked as misspelt, the whole word, exactly where it is unknown or the correction
    // changes it: a known word a habit misread (вида, приведёна) as well.
    const LatinParagraphMarks marks = MarksOfLatin(L(word), knows);
    const auto misspelt = std::find_if(marks.latin.begin(), marks.latin.end(),
        [](const ParagraphMark& m) { return m.kind == ParagraphMark::Kind::Misspelt; });
    QCOMPARE(misspelt != marks.latin.end(), !knows(LatinToCyrillic(L(word))) || got.has_value());
    if (misspelt != marks.latin.end())
        QCOMPARE(misspelt->end - misspelt->begin, L(word).size());
}

void TestRussian::autoCorrection_leavesForeignWords()
{
    const KnowsWord knows = Dictionary("только тольк2");
    QVERIFY(!AutoCorrection(L(QStringLiteral("tolk2")), knows));
    QVERIFY(!AutoCorrection(L(QStringLiteral("tolkow")), Dictionary("тольков")));
    QVERIFY(AutoCorrection(L(QStringLiteral("TOLKO")), Dictionary("ТОЛЬКО")));
}

namespace {

std::unique_ptr<HunspellSpeller> SmallSpeller(
    const QTemporaryDir& dir, const QByteArray& aff, const QByteArray& dic)
{
    if (!WriteDictionary(dir, aff, dic))
        return nullptr;
    return LoadHunspell(dir.path().toStdString(), kTestDictionaryName);
}

} // namespace

void TestRussian::speller_yoTolerance_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");

    // е stands for ё, as people leave ё out ...
    QTest::newRow("елка for ёлка") << "елка" << true;
    QTest::newRow("ёлка") << "ёлка" << true;
    // ... but ё never for е
    QTest::newRow("Дёла for Дела") << "Дёла" << false;
    QTest::newRow("тём for тем") << "тём" << false;
    QTest::newRow("мужчинё for мужчине") << "мужчинё" << false;
    QTest::newRow("дела") << "дела" << true;
}

void TestRussian::speller_yoTolerance()
{
    QFETCH(QString, word);
    QFETCH(bool, known);
    const QTemporaryDir dir;
    const auto speller = SmallSpeller(
        dir, QByteArrayLiteral("SET UTF-8\n"), QByteArrayLiteral("4\nёлка\nдела\nтем\nмужчине\n"));
    if (!speller)
        QSKIP("built without the spelling library");
    QCOMPARE(speller->Knows(C(word)), known);
    // The first suggestion does not keep a wrong ё.
    if (!known && word.contains(QStringLiteral("ё"))) {
        const std::vector<Suggestion> s
            = speller->SuggestForLatin(CyrillicBytesToLatin(C(word)).bytes, 1);
        QVERIFY(!s.empty());
        QCOMPARE(Show(CodePageId::Windows1251, s.front().cyrillic),
            QString(word).replace(QStringLiteral("ё"), QStringLiteral("е")));
    }
}

void TestRussian::speller_namesAreDeclined()
{
    // A name takes a dictionary word's affix flag, and with it that word's endings.
    const QTemporaryDir dir;
    const auto speller
        = SmallSpeller(dir, QByteArrayLiteral("SET UTF-8\nSFX G Y 2\nSFX G 0 а .\nSFX G 0 у .\n"),
            QByteArrayLiteral("1\nПушкин/G\n"));
    if (!speller)
        QSKIP("built without the spelling library");
    QFile names(dir.filePath(QStringLiteral("names.dic")));
    QVERIFY(names.open(QIODevice::WriteOnly));
    names.write("1\nТургенев/G\n");
    names.close();
    QVERIFY(!speller->Knows(C(QStringLiteral("Тургеневу"))));
    QVERIFY(!speller->AddWords(dir.filePath(QStringLiteral("missing.dic")).toStdString()));
    QVERIFY(speller->AddWords(names.fileName().toStdString()));
    QVERIFY(speller->Knows(C(QStringLiteral("Тургеневу"))));
    QVERIFY(speller->Knows(C(QStringLiteral("Пушкина"))));
    QVERIFY(!speller->Knows(C(QStringLiteral("Тургеневым"))));
}

void TestRussian::speller_shippedNames_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");

    QTest::newRow("a surname declined as Пушкин") << "Тургеневым" << true;
    QTest::newRow("the woman's surname") << "Ахматовой" << true;
    QTest::newRow("a surname declined as an adjective") << "Белинского" << true;
    QTest::newRow("a foreign name declined as a noun") << "Бальзаком" << true;
    QTest::newRow("е for the name's ё") << "Гете" << true;
    QTest::newRow("an undeclined name gets no endings") << "Гейня" << false;
    QTest::newRow("a name does not make the lower-case word known") << "бальзак" << false;
}

void TestRussian::speller_shippedNames()
{
    QFETCH(QString, word);
    QFETCH(bool, known);
    const QString names = QFINDTESTDATA("../data/russian-names.dic");
    const std::unique_ptr<HunspellSpeller> speller = LoadHunspell();
    if (!speller || names.isEmpty())
        QSKIP("the Russian dictionary is not installed (or the build has no spelling library)");
    QVERIFY(speller->AddWords(names.toStdString()));
    QCOMPARE(speller->Knows(C(word)), known);
}

QTEST_GUILESS_MAIN(TestRussian)
#include "tst_russian.moc"
