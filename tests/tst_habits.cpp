// SPDX-License-Identifier: MIT
// The Czech-school habits turned into suggestions, and their order against the dictionary's.
#include "CodePageText.h"
#include "Convert.h"
#include "Habits.h"

#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

using namespace kvelora;
using namespace kvelora::test;

Q_DECLARE_METATYPE(std::vector<std::size_t>)

class TestHabits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void habitCandidates_data();
    void habitCandidates();
    void habitCandidates_areBounded();
    void sureRewrite_data();
    void sureRewrite();
    void suggestions_habits_data();
    void suggestions_habits();
    void suggestions_order();
};

void TestHabits::habitCandidates_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("candidates"); // the first ones, in order

    // The habits one by one, each with the rewrite that writes what was meant.
    QTest::newRow("ě after a consonant")
        << QStringLiteral("Turgeněv") << QStringList { QStringLiteral("Turgenev") };
    QTest::newRow("jo after a consonant")
        << QStringLiteral("Pjotr")
        << QStringList { QStringLiteral("Pětr"), QStringLiteral("P§ětr"), QStringLiteral("P*ětr"),
               QStringLiteral("P*otr") };
    QTest::newRow("jo after a vowel")
        << QStringLiteral("tvojo") << QStringList { QStringLiteral("tvoě") };
    QTest::newRow("jo first") << QStringLiteral("Jolka") << QStringList { QStringLiteral("Ělka") };
    QTest::newRow("je first") << QStringLiteral("Jelena")
                              << QStringList { QStringLiteral("Elena") };
    QTest::newRow("je after a vowel")
        << QStringLiteral("Dostojevskij") << QStringList { QStringLiteral("Dostoevskij") };
    QTest::newRow("je after a consonant")
        << QStringLiteral("podjezd")
        << QStringList { QStringLiteral("pod*ezd"), QStringLiteral("pod§ezd"),
               QStringLiteral("podezd") };
    QTest::newRow("ji after a consonant")
        << QStringLiteral("Iljič") << QStringList { QStringLiteral("Il*ič") };
    QTest::newRow("ju after a consonant") << QStringLiteral(
        "vjuga") << QStringList { QStringLiteral("v*juga"), QStringLiteral("v§juga") };
    QTest::newRow("ď before a") << QStringLiteral("Voloďa")
                                << QStringList { QStringLiteral("Volodja") };
    QTest::newRow("Ť before u") << QStringLiteral("Ťutčev")
                                << QStringList { QStringLiteral("Tjutčev") };
    QTest::newRow("ň at the end") << QStringLiteral("koň")
                                  << QStringList { QStringLiteral("kon*") };
    QTest::newRow("ť before a consonant")
        << QStringLiteral("ťma") << QStringList { QStringLiteral("t*ma") };
    QTest::newRow("ň before o") << QStringLiteral("ňoňa")
                                << QStringList { QStringLiteral("něnja") };
    QTest::newRow("ď before e") << QStringLiteral("ďeň") << QStringList { QStringLiteral("den*") };
    QTest::newRow("šč for сч") << QStringLiteral("ščast*e")
                               << QStringList { QStringLiteral("sčast*e") };
    QTest::newRow("e for э") << QStringLiteral("poet") << QStringList { QStringLiteral("poét") };
    QTest::newRow("ji after a vowel")
        << QStringLiteral("Ukrajina") << QStringList { QStringLiteral("Ukraina") };
    QTest::newRow("long vowels") << QStringLiteral("mámů")
                                 << QStringList { QStringLiteral("mamu") };
    QTest::newRow("ý and the ending") << QStringLiteral("bývšij")
                                      << QStringList { QStringLiteral("byvšij"),
                                             QStringLiteral("byjvšij"), QStringLiteral("bijvšij") };
    QTest::newRow("w q x ř") << QStringLiteral("wqxř") << QStringList { QStringLiteral("vkksr") };
    // что as Czech hears it, in every rewrite, the letters as typed last
    QTest::newRow("što") << QStringLiteral("štob")
                         << QStringList { QStringLiteral("čtob"), QStringLiteral("čtob*"),
                                QStringLiteral("štob*") };
    QTest::newRow("što after a vowel") << QStringLiteral(
        "něšto") << QStringList { QStringLiteral("nečto"), QStringLiteral("nešto") };
    // ě at the end: the softness, then the Czech case ending of an undeclined name
    QTest::newRow("ě at the end") << QStringLiteral("Brně")
                                  << QStringList { QStringLiteral("Brne"), QStringLiteral("Brno") };

    // Words needing two habits get them both; those that do not convert come first.
    QTest::newRow("two marked sites")
        << QStringLiteral("Ťumeň") << QStringList { QStringLiteral("Tjumen*") };
    QTest::newRow("an optional site after a marked one")
        << QStringLiteral("Dostojevský")
        << QStringList { QStringLiteral("Dostojevskyj"), QStringLiteral("Dostojevskij"),
               QStringLiteral("Dostojevsky"), QStringLiteral("Dostoevskyj"),
               QStringLiteral("Dostoevskij"), QStringLiteral("Dostoevsky") };
    QTest::newRow("fewest rewrites first")
        << QStringLiteral("podjom")
        << QStringList { QStringLiteral("poděm"), QStringLiteral("pod§ěm"),
               QStringLiteral("pod*ěm"), QStringLiteral("pod*om") };

    // Capitals carry over.
    QTest::newRow("capitals") << QStringLiteral("ŤUTČEV")
                              << QStringList { QStringLiteral("TJUTČEV") };
    QTest::newRow("capitals je") << QStringLiteral("JELENA")
                                 << QStringList { QStringLiteral("ELENA") };
    QTest::newRow("capital in the word")
        << QStringLiteral("PODJEZD")
        << QStringList { QStringLiteral("POD*EZD"), QStringLiteral("POD§EZD"),
               QStringLiteral("PODEZD") };

    // Nothing to rewrite.
    QTest::newRow("nothing") << QStringLiteral("Moskva") << QStringList {};
    QTest::newRow("empty") << QString() << QStringList {};
}

void TestHabits::habitCandidates()
{
    QFETCH(QString, word);
    QFETCH(QStringList, candidates);
    const QStringList got = ShowLatin(HabitCandidates(L(word)));
    QCOMPARE(got.mid(0, candidates.size()), candidates);
    QVERIFY(!got.contains(word));
    QCOMPARE(QSet<QString>(got.begin(), got.end()).size(), got.size());
}

void TestHabits::habitCandidates_areBounded()
{
    // Twelve places where "je" may be a sign and e, e or ě: far more combinations than asked.
    const std::string word = L("podjezdpodjezdpodjezdpodjezdpodjezdpodjezd"
                               "podjezdpodjezdpodjezdpodjezdpodjezdpodjezd");
    QCOMPARE(HabitCandidates(word, 40).size(), std::size_t { 40 });
    QCOMPARE(HabitCandidates(word).size(), kMaxHabitCandidates);
    // All 36 single rewrites come before any pair.
    for (const std::string& c : HabitCandidates(word, 36))
        QCOMPARE(QString::fromLatin1(c).count(QStringLiteral("je")), 11);
}

void TestHabits::sureRewrite_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("rewrite");

    // What no Russian word is written as, read the way the transcription means it.
    QTest::newRow("je after a consonant") << QStringLiteral("Saljeri") << QStringLiteral("Sal*eri");
    QTest::newRow("je after a vowel")
        << QStringLiteral("vyčiščajetsja") << QStringLiteral("vyčiščaetsja");
    QTest::newRow("je first") << QStringLiteral("Jevtušenko") << QStringLiteral("Evtušenko");
    QTest::newRow("jo after a consonant")
        << QStringLiteral("Artjomovič") << QStringLiteral("Artěmovič");
    QTest::newRow("ě after n") << QStringLiteral("Raněvskaja") << QStringLiteral("Ranevskaja");
    QTest::newRow("ě after t") << QStringLiteral("architěkturach")
                               << QStringLiteral("architekturach");
    QTest::newRow("ť at the end") << QStringLiteral("atomarnosť") << QStringLiteral("atomarnost*");
    QTest::newRow("ň before a consonant")
        << QStringLiteral("Bloňskaja") << QStringLiteral("Blon*skaja");
    QTest::newRow("ě and ň") << QStringLiteral("Montěň") << QStringLiteral("Monten*");
    QTest::newRow("ď before a") << QStringLiteral("ischoďa") << QStringLiteral("ischodja");
    QTest::newRow("long vowels") << QStringLiteral("Dvořák") << QStringLiteral("Dvorak");
    QTest::newRow("capitals") << QStringLiteral("SALJERI") << QStringLiteral("SAL*ERI");
    QTest::newRow("e first") << QStringLiteral("Emerson") << QStringLiteral("Émerson");
    QTest::newRow("e after a hyphen")
        << QStringLiteral("Ebner-Ešenbach") << QStringLiteral("Ébner-Éšenbach");

    // Letters that Russian does write as they convert stay: ё after other consonants (Алёна),
    // я and ю after one (мясо), йо at the start (йод), йер after a vowel (Мейер), ш before то
    // (Штокгаузен), the soft sign where the transcription leaves it out.
    QTest::newRow("ě after l") << QStringLiteral("Alěna") << QStringLiteral("Alěna");
    QTest::newRow("ja after a consonant")
        << QStringLiteral("Mjasnikov") << QStringLiteral("Mjasnikov");
    QTest::newRow("jo first") << QStringLiteral("Jordan") << QStringLiteral("Jordan");
    QTest::newRow("jer after a vowel")
        << QStringLiteral("Fejerbach") << QStringLiteral("Fejerbach");
    QTest::newRow("što") << QStringLiteral("Štokgauzen") << QStringLiteral("Štokgauzen");
    QTest::newRow("soft sign left out") << QStringLiteral("Stendal") << QStringLiteral("Stendal");
    QTest::newRow("e after a vowel") << QStringLiteral("Gaeta") << QStringLiteral("Gaeta");
}

void TestHabits::sureRewrite()
{
    QFETCH(QString, word);
    QFETCH(QString, rewrite);
    QCOMPARE(ShowLatin(SureRewrite(L(word))), rewrite);
}

void TestHabits::suggestions_habits_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QStringList>("suggestions");

    // The dictionary holds the word meant and some of the wrong rewrites' neighbours.
    const auto row
        = [](const char* name, const char* word, const char* dictionary, const char* suggestion) {
              QTest::newRow(name) << QString::fromUtf8(word) << QString::fromUtf8(dictionary)
                                  << QStringList { QString::fromUtf8(suggestion) };
          };
    row("Turgeněv", "Turgeněv", "Тургенев", "Тургенев – Turgenev");
    row("Pjotr", "Pjotr", "Пётр Петр", "Пётр – Pětr");
    row("tvojo", "tvojo", "твоё", "твоё – tvoě");
    row("Jolka", "Jolka", "Ёлка", "Ёлка – Ělka");
    row("Jelena", "Jelena", "Елена", "Елена – Elena");
    row("Dostojevskij", "Dostojevskij", "Достоевский", "Достоевский – Dostoevskij");
    row("podjezd", "podjezd", "подъезд", "подъезд – pod§ezd");
    row("Iljič", "Iljič", "Ильич", "Ильич – Il*ič");
    row("vjuga", "vjuga", "вьюга", "вьюга – v*juga");
    row("Voloďa", "Voloďa", "Володя", "Володя – Volodja");
    row("Ťutčev", "Ťutčev", "Тютчев", "Тютчев – Tjutčev");
    row("koň", "koň", "конь", "конь – kon*");
    row("ščast*e", "ščast*e", "счастье", "счастье – sčast*e");
    row("podjom", "podjom", "подъём", "подъём – pod§ěm");
    row("buljon", "buljon", "бульон", "бульон – bul*on");
    row("eto", "eto", "это", "это – éto");
    row("Dostojevský", "Dostojevský", "Достоевский", "Достоевский – Dostoevskij");
    row("Ťumeň", "Ťumeň", "Тюмень", "Тюмень – Tjumen*");
    row("Wolga", "Wolga", "Волга", "Волга – Volga");
    row("što", "što", "что што", "что – čto");
    row("v Brně", "Brně", "Брно", "Брно – Brno");
}

void TestHabits::suggestions_habits()
{
    QFETCH(QString, word);
    QFETCH(QString, dictionary);
    QFETCH(QStringList, suggestions);
    const QByteArray words = dictionary.toUtf8();
    QCOMPARE(Show(OrderedSuggestions(L(word), Dictionary(words.constData()), {}, 10)), suggestions);
}

void TestHabits::suggestions_order()
{
    // "podjezd" as the dictionary would answer it: its own list, with the word the habit
    // finds somewhere inside it.
    const std::vector<std::string> fromDictionary { C("подъезды"), C("подъезд"), C("подйезд"),
        C("под-езд"), C("подъезда") };
    const KnowsWord knows = Dictionary("подъезд подъезды подъезда под-езд");

    QCOMPARE(Show(OrderedSuggestions(L("podjezd"), knows, fromDictionary, 10)),
        (QStringList {
            // the habit's rewrite first, though the dictionary lists it second
            QStringLiteral("подъезд – pod§ezd"),
            // then the dictionary's, in its order, transcribed; "подйезд" is the word itself
            QStringLiteral("подъезды – pod§ezdy"),
            QStringLiteral("под-езд – pod-ezd"),
            QStringLiteral("подъезда – pod§ezda"),
        }));

    // At most as many as asked for, the best kept.
    QCOMPARE(Show(OrderedSuggestions(L("podjezd"), knows, fromDictionary, 2)),
        (QStringList {
            QStringLiteral("подъезд – pod§ezd"), QStringLiteral("подъезды – pod§ezdy") }));

    // A suggestion with a letter that the Latin side cannot give (љ is š there) is left out.
    const std::vector<std::string> withSerbian { C("дљм"), C("дом"), C("дым") };
    QCOMPARE(Show(OrderedSuggestions(L("dom"), knows, withSerbian, 10)),
        (QStringList { QStringLiteral("дым – dym") }));
}

QTEST_GUILESS_MAIN(TestHabits)
#include "tst_habits.moc"
