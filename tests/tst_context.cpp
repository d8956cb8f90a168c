// SPDX-License-Identifier: MIT
// Context between real words that a Czech habit confuses: each grammar rule deciding both
// ways, the counts of neighbours tipping a word only with evidence, and the counts shipped.
// Words are written here in UTF-8.
#include "CodePageText.h"
#include "Context.h"

#include <QTest>

using namespace kvelora;
using namespace kvelora::test;

namespace {

// The words of the sentences below, both sides of each pair among them.
constexpr const char* kWords
    = "я ты он у меня буду будет быть быт повседневный есть ест Есть Ест учиться учится брат "
      "брать хочу надо мат мать был вес весь день должен не тоже про стал сталь моя мой трудно и "
      "читать читает полный путь пут всякого безумия наука прикладная кошка рыбу отцом любить "
      "любит значит Любить Любит ему эму брошенный ей эй помогаю любимым стат стать хозяйкой пуст "
      "пусть будут семя семья большая большое некому заботиться заботится заставит тебя заплатить "
      "заплатит могу себе представить представит прежде чем говорить говорит неспособные было "
      "приходит уходит уходить тот может наука это бекон Бекон Бэкон "
      "она женщины вечно вед ведь вынужден верить верит накрасить да нарядить нарядит женись "
      "стань стан способ остановить остановит стоит женщине принарядиться принарядится с ней "
      "согласиться согласится сем семь женщин всему границы Лучше лучше кол коль Кол Коль мужа "
      "чтобы внушать внушат что бы сочинить сочинит женщину замолчать замолчат ее можно понять "
      "понят Понять Понят стремясь изменить изменит справиться справится Жениться Женится "
      "жениться женится совсем нетрудно интересно Переместить Переместит курсор вправо "
      "Явиться Явится сомнение Потом мог возразить возразит стал пред ним ходить ходит "
      "перестань уметь умеют Легче пленить пленит отделаться от одной Заводить Заводит друзей "
      "жена должна много как так твой была было пыль пыл вытряхнутая Жена вернется когда курить "
      "вредит вредить "
      "здоровью";

// "word → partner!" for a certain finding, "word → partner?" for one only marked.
QStringList Found(const std::vector<ContextFinding>& findings)
{
    QStringList out;
    for (const ContextFinding& f : findings) {
        out << Show(CodePageId::Windows1251, f.word) + QStringLiteral(" → ")
                + Show(CodePageId::Windows1251, f.partner.cyrillic)
                + (f.certain ? QStringLiteral("!") : QStringLiteral("?"));
        // The tooltip quotes the words it speaks of, never an empty one.
        if (QString::fromStdString(ContextExplanation(f)).contains(QStringLiteral("„“")))
            out.back() += QStringLiteral(" (an empty quotation in the tooltip)");
    }
    return out;
}

} // namespace

class TestContext : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void grammar_data();
    void grammar();
    void counts_data();
    void counts();
    void counts_yoAsYe();
    void finding_spansAndTooltip();
    void shippedCounts();
    void morphology_data();
    void morphology();
    void morphologyOfOtherBytes();
};

void TestContext::grammar_data()
{
    QTest::addColumn<QString>("latin");
    QTest::addColumn<QString>("found"); // Found(), joined by ", "

    // the infinitive after a modal or phasal word, and a noun after an adjective
    QTest::newRow("быть after буду") << "ja budu byt"
                                     << "быт → быть!";
    QTest::newRow("быт after an adjective") << "povsednevnyj byt"
                                            << "";
    QTest::newRow("быть after должен не") << "on dolžen ne byt"
                                          << "быт → быть!";
    QTest::newRow("-ться after хочу") << "ja choču učitsja"
                                      << "учится → учиться!";
    QTest::newRow("-тся after он") << "on učitsja"
                                   << "";
    QTest::newRow("-тся after one who does") << "brat učitsja"
                                             << "";
    QTest::newRow("брать after надо") << "nado brat"
                                      << "брат → брать!";
    QTest::newRow("-ться after некому") << "nekomu zabotitsja"
                                        << "заботится → заботиться!";
    // a noun may follow будет: only a verb form is certainly wrong there
    QTest::newRow("учиться after будет") << "on budet učitsja"
                                         << "учится → учиться!";
    QTest::newRow("брат after будет") << "u menja budet brat"
                                      << "";
    // есть: to have, and at the start of a sentence; ест: eats
    QTest::newRow("есть after у меня") << "u menja jest brat"
                                       << "ест → есть!";
    QTest::newRow("есть after у меня тоже") << "u menja tože jest"
                                            << "ест → есть!";
    QTest::newRow("есть at a sentence's start") << "Brat. Jest den."
                                                << "Ест → Есть!";
    QTest::newRow("есть after я") << "ja jest"
                                  << "ест → есть!";
    QTest::newRow("ест after он") << "on jest"
                                  << "";
    QTest::newRow("ест after меня without у") << "dlja menja jest"
                                              << "";
    QTest::newRow("есть after у and a genitive") << "u vsjakogo bezumija jest"
                                                 << "ест → есть!";
    QTest::newRow("ест after a genitive without у") << "dlja vsjakogo brata jest"
                                                    << "";
    // what ест takes is in the accusative; a name only in the nominative follows есть
    QTest::newRow("есть before a nominative") << "nauka jest prikladnaja"
                                              << "ест → есть!";
    QTest::newRow("ест before an accusative") << "koška jest rybu"
                                              << "";
    QTest::newRow("есть after a dative") << "vsemu jest granicy"
                                         << "ест → есть!";
    QTest::newRow("есть before a nominative after its subject") << "eto ne est nauka"
                                                                << "ест → есть!";
    QTest::newRow("есть after a dash") << "nauka - est"
                                       << "ест → есть!";
    // only the living eat: a thing before ест typed right is marked, not changed
    QTest::newRow("есть after a thing") << "nauka est"
                                        << "ест → есть?";
    QTest::newRow("ест after the living") << "koška est"
                                          << "";
    // what the morphology says: a preposition governs a name, an adjective agrees with its noun
    QTest::newRow("сталь after a preposition") << "pro stal"
                                               << "стал → сталь!";
    QTest::newRow("стал after a preposition kept") << "pro stal*"
                                                   << "";
    QTest::newRow("мать after моя") << "moja mat"
                                    << "мат → мать!";
    QTest::newRow("мат after мой") << "moj mat"
                                   << "";
    QTest::newRow("a pronoun after a participle is its object") << "brošennyj jemu"
                                                                << "";
    // an interjection stands apart
    QTest::newRow("ей before a word") << "i ej pomogaju"
                                      << "";
    QTest::newRow("эй before a comma") << "i ej, brat"
                                       << "ей → эй?";
    // a noun in -ть is no infinitive, which an adjective would keep its partner before
    QTest::newRow("путь after полный") << "polnyj put"
                                       << "пут → путь!";
    QTest::newRow("мать before сказала") << "mat skazala"
                                         << "мат → мать!";
    QTest::newRow("мать before сказала kept") << "mat* skazala"
                                              << "";
    QTest::newRow("семья before большая") << "semja bol*šaja"
                                          << "семя → семья!";
    QTest::newRow("семя before большое kept") << "semja bol*šoe"
                                              << "";
    // быть and стать take the instrumental; a deed opens a sentence before a dash
    QTest::newRow("быть before an instrumental") << "byt otcom"
                                                 << "быт → быть!";
    QTest::newRow("быть before an adjective") << "byt ljubimym"
                                              << "быт → быть!";
    QTest::newRow("быт before a genitive") << "byt otca"
                                           << "";
    QTest::newRow("быт before an adjective in the nominative") << "byt ljubimyj"
                                                               << "";
    QTest::newRow("стать before an instrumental, стат unknown to the forms") << "stat chozjajkoj"
                                                                             << "стат → стать!";
    // a particle, not a short adjective, stands before a verb
    QTest::newRow("пусть before a verb") << "pust budut"
                                         << "пуст → пусть!";
    QTest::newRow("пуст before a noun") << "pust dom"
                                        << "";
    QTest::newRow("пусть before an adverb and a verb") << "pust večno budut"
                                                       << "пуст → пусть!";
    QTest::newRow("пусть before не") << "pust ne"
                                     << "пуст → пусть!";
    QTest::newRow("пусть before a subject пуст cannot agree with") << "pust ona"
                                                                   << "пуст → пусть!";
    QTest::newRow("пусть before a plural subject") << "pust ženščiny"
                                                   << "пуст → пусть!";
    QTest::newRow("быть может between commas") << "On, byt možet, ja"
                                               << "быт → быть!";
    QTest::newRow("быт может, no comma before") << "ja byt možet"
                                                << "";
    QTest::newRow("ведь after a comma") << "budut, ved ona"
                                        << "вед → ведь!";
    QTest::newRow("коль after a comma, a name's letters too") << "muža, kol ne"
                                                              << "кол → коль!";
    QTest::newRow("кол shortened") << "Kol. ne"
                                   << "";
    QTest::newRow("an infinitive after вынужден") << "vynužden verit"
                                                  << "верит → верить!";
    QTest::newRow("любить before a dash") << "Ljubit - značit"
                                          << "Любит → Любить!";
    QTest::newRow("любит before a dash, not first") << "on ljubit - značit"
                                                    << "";
    // two verb forms do not stand side by side: the first governs an infinitive, an object
    // pronoun between; neither does a plural subject take a verb in the singular
    QTest::newRow("an infinitive after a verb form") << "zastavit zaplatit"
                                                     << "заплатит → заплатить!";
    QTest::newRow("an infinitive after a verb and its object") << "zastavit tebja zaplatit"
                                                               << "заплатит → заплатить!";
    QTest::newRow("an infinitive after a modal and себе") << "mogu sebe predstavit"
                                                          << "представит → представить!";
    QTest::newRow("a verb form after a pronoun alone") << "on sebe predstavit"
                                                       << "";
    QTest::newRow("an infinitive after прежде чем") << "prežde čem govorit"
                                                    << "говорит → говорить!";
    QTest::newRow("a verb form after чем alone") << "čem govorit"
                                                 << "";
    QTest::newRow("an infinitive after было") << "bylo govorit"
                                              << "говорит → говорить!";
    QTest::newRow("an infinitive after a plural subject") << "nesposobnye ljubit"
                                                          << "любит → любить!";
    QTest::newRow("a verb form joined by и to a verb form") << "prichodit i uchodit"
                                                            << "";
    QTest::newRow("an infinitive before не and a modal") << "tot ljubit ne možet"
                                                         << "любит → любить!";
    QTest::newRow("a verb form before не and a verb") << "on ljubit ne brata"
                                                      << "";
    // a capital within a sentence, or after an initial, begins a name
    QTest::newRow("a name within a sentence") << "i Bekon"
                                              << "Бекон → Бэкон?";
    QTest::newRow("a name after an initial") << "F. Bekon"
                                             << "Бекон → Бэкон!";
    QTest::newRow("a capital at a sentence's start") << "Bekon."
                                                     << "";
    QTest::newRow("no capital") << "i bekon"
                                << "";
    // a purpose takes an infinitive more often than it is a subject: a mark, no change
    QTest::newRow("an infinitive after способ") << "sposob ostanovit"
                                                << "остановит → остановить?";
    // whom it is for, between a modal and its infinitive
    QTest::newRow("an infinitive after стоит and a dative") << "stoit ženščine prinarjaditsja"
                                                            << "принарядится → принарядиться!";
    QTest::newRow("an infinitive after надо and a preposition's pronoun")
        << "nado s nej soglasitsja"
        << "согласится → согласиться!";
    // да joins as и does; an imperative joins an imperative
    QTest::newRow("an infinitive joined by да") << "nakrasit* da narjadit"
                                                << "нарядит → нарядить!";
    QTest::newRow("an imperative joined to an imperative") << "ženis* i stan"
                                                           << "стан → стань!";
    // a comparative opening a sentence weighs deeds
    QTest::newRow("an infinitive after Лучше at a sentence's start") << "Lučše ljubit"
                                                                     << "любит → любить!";
    QTest::newRow("a verb form after лучше within a sentence") << "on lučše ljubit"
                                                               << "";
    // a noun after a verb in the past agrees with it; one before an adjective after a comma
    // may
    QTest::newRow("семья after была") << "byla semja"
                                      << "семя → семья!";
    QTest::newRow("семя after было") << "bylo semja"
                                     << "";
    QTest::newRow("пыль before a comma and its participle") << "Éto pyl, vytrjachnutaja."
                                                            << "пыл → пыль?";
    // весь goes with the name after it; вес before a genitive
    QTest::newRow("весь before день") << "ves den*"
                                      << "вес → весь!";
    QTest::newRow("весь before твой") << "ja ves tvoj"
                                      << "вес → весь!";
    QTest::newRow("вес before a genitive") << "ves brata"
                                           << "";
    // a numeral counts a name in the genitive
    QTest::newRow("семь before a genitive") << "sem ženščin"
                                            << "сем → семь!";
    QTest::newRow("сем before a nominative") << "sem ženščiny"
                                             << "";
    // after чтобы and бы a verb in the present does not stand; nor does it after a verb and
    // its object, or before its object and a modal
    QTest::newRow("an infinitive after чтобы") << "čtoby vnušat"
                                               << "внушат → внушать!";
    QTest::newRow("an infinitive after бы") << "čto by sočinit"
                                            << "сочинит → сочинить!";
    QTest::newRow("a noun after бы") << "čto by brat"
                                     << "";
    QTest::newRow("an infinitive after a verb and a noun in the accusative")
        << "zastavit ženščinu zamolčat"
        << "замолчат → замолчать!";
    QTest::newRow("a verb form after a noun alone") << "ženščinu zamolčat"
                                                    << "";
    QTest::newRow("an infinitive before its object and a modal") << "ostanovit ee možno"
                                                                 << "остановит → остановить!";
    QTest::newRow("a verb form before its object") << "on ostanovit ee"
                                                   << "";
    QTest::newRow("an infinitive after a gerund of trying") << "stremjas* izmenit"
                                                            << "изменит → изменить!";
    QTest::newRow("an infinitive after трудно") << "trudno spravitsja"
                                                << "справится → справиться!";
    QTest::newRow("an infinitive after вынужден and a dative") << "vynužden vsemu verit"
                                                               << "верит → верить!";
    QTest::newRow("a short participle before a dash") << "Ponjat - značit"
                                                      << "Понят → Понять!";
    // a verb form needs a subject: where its sentence has none, likely an infinitive
    QTest::newRow("a verb form in a sentence with no subject") << "Potom ženitsja."
                                                               << "женится → жениться?";
    QTest::newRow("a sentence opening with a verb form, no subject") << "Ženitsja sovsem netrudno."
                                                                     << "Женится → Жениться!";
    QTest::newRow("a verb form with its subject") << "On ženitsja sovsem netrudno."
                                                  << "";
    QTest::newRow("part of a sentence only") << "ženitsja sovsem netrudno."
                                             << "";
    QTest::newRow("a sentence opening with a verb form, another verb after")
        << "Ženitsja, kogda vernetsja."
        << "Женится → Жениться?";
    QTest::newRow("a sentence opening with a word not checked") << "Ja ženitsja."
                                                                << "женится → жениться?";
    QTest::newRow("a sentence still being typed") << "Ženitsja "
                                                  << "";
    QTest::newRow("a sentence of one word") << "Ženitsja."
                                            << "Женится → Жениться!";
    QTest::newRow("a verb form before its object, a title") << "Peremestit kursor vpravo"
                                                            << "Переместит → Переместить?";
    QTest::newRow("a verb form in -ся before its subject") << "Javitsja somnenie."
                                                           << "";
    // more words between a modal and its infinitive, and modals of other kinds
    QTest::newRow("an infinitive after a modal and an adverb") << "dolžna mnogo učitsja"
                                                               << "учится → учиться!";
    QTest::newRow("a verb form after a modal and a word that joins") << "možet kak učitsja"
                                                                     << "";
    QTest::newRow("an infinitive after a modal and its subject") << "ne mog on vozrazit"
                                                                 << "возразит → возразить!";
    QTest::newRow("an infinitive after стал and a preposition's pronoun") << "stal pred nim chodit"
                                                                          << "ходит → ходить!";
    QTest::newRow("an infinitive after an imperative of going on") << "perestan* govorit"
                                                                   << "говорит → говорить!";
    QTest::newRow("an infinitive after an infinitive of being able") << "umet* zaplatit"
                                                                     << "заплатит → заплатить!";
    QTest::newRow("a verb form after an infinitive, its subject") << "Kurit* vredit zdorov*ju."
                                                                  << "";
    QTest::newRow("a short participle before не and a modal") << "ponjat ne umejut"
                                                              << "понят → понять!";
    QTest::newRow("a modal further off in the clause") << "Zavodit druzej žena ne dolžna."
                                                       << "Заводит → Заводить?";
    QTest::newRow("no modal in the clause") << "Zavodit druzej žena."
                                            << "";
    QTest::newRow("a modal joined by и") << "Žena zavodit druzej i možet."
                                         << "";
    // a comparative and чем weigh a deed against a deed
    QTest::newRow("an infinitive before чем and an infinitive")
        << "Legče sem* ženščin plenit, čem otdelat*sja ot odnoj."
        << "пленит → пленить!";
    QTest::newRow("чем with nothing weighed") << "On plenit, čem otdelat*sja."
                                              << "";
    // words joined by и are of one kind
    QTest::newRow("учиться joined to an infinitive over не") << "čitat* ili ne učitsja"
                                                             << "учится → учиться!";
    QTest::newRow("учиться joined to an infinitive") << "čitat* i učitsja"
                                                     << "учится → учиться!";
    QTest::newRow("учится joined to a verb form") << "on čitaet i učitsja"
                                                  << "";
}

void TestContext::grammar()
{
    QFETCH(QString, latin);
    QFETCH(QString, found);
    // Counts that favour the infinitives everywhere, so that a rule keeping the other word
    // shows (after он, after и).
    const ContextCounts counts(
        "=быть 1000\n<повседневный 900\n=быт 100\n=учиться 1000\n<он 900\n<и 900\n<брат "
        "900\n=учится 100\n=эй 1000\n<и 900\n=ей 100\n");
    QCOMPARE(
        Found(ContextFindings(L(latin), Dictionary(kWords), counts)).join(QStringLiteral(", ")),
        found);
}

void TestContext::counts_data()
{
    QTest::addColumn<QString>("latin");
    QTest::addColumn<QString>("found");

    // вес is rarer than весь, but only a neighbour seen with весь speaks for it
    QTest::newRow("весь before так") << "ves tak"
                                     << "вес → весь?";
    QTest::newRow("вес alone") << "ves"
                               << "";
    QTest::newRow("вес after a neighbour of its own") << "byl ves"
                                                      << "";
    // overwhelming counts are certain
    QTest::newRow("мать before день, overwhelming") << "mat den*"
                                                    << "мат → мать!";
    // words never counted are weighed by their forms: an infinitive after an adverb, a verb
    // after a noun
    QTest::newRow("учиться after an adverb, by forms") << "interesno učitsja"
                                                       << "учится → учиться?";
    QTest::newRow("учится after a noun, by forms") << "brat učitsja"
                                                   << "";
    // a word typed wrong is corrected either way: to its common reading, unless a neighbour
    // speaks against it
    QTest::newRow("a misspelt word, its common reading") << "i jest"
                                                         << "ест → есть!";
    // a word never counted, beside a partner counted often
    QTest::newRow("ест never seen, есть common") << "tam est"
                                                 << "ест → есть?";
}

void TestContext::counts()
{
    QFETCH(QString, latin);
    QFETCH(QString, found);
    const ContextCounts counts("=весь 100\n>так 40\n<был 1\n=вес 20\n<был 15\n>так 0\n=мать "
                               "5000\n>день 4000\n=мат 1000\n=есть 500\n"
                               "&D---+Sn-- 100\n&Nmn- 100\n"
                               "~I--- 100\n{I--- D---+Sn-- 60\n{I--- Nmn- 2\n"
                               "~Vs-3 100\n{Vs-3 D---+Sn-- 2\n{Vs-3 Nmn- 60\n");
    QCOMPARE(
        Found(ContextFindings(L(latin), Dictionary(kWords), counts)).join(QStringLiteral(", ")),
        found);
}

void TestContext::counts_yoAsYe()
{
    // Print writes щёлкнуть as щелкнуть, and a careless writer types it so: one word to the
    // counts, whichever way the file or the text spells it.
    const ContextCounts counts(
        "=щёлкнуть 30\n<дважды 20\n=щелкнуть 10\n<дважды 5\n=щелкнут 10\n<они 5\n");
    QCOMPARE(counts.Count(C("щелкнуть")), 40.0);
    QCOMPARE(counts.Count(C("щёлкнуть")), 40.0);
    double yo = 0, ye = 0;
    const double withYo = counts.Preference(C("щёлкнуть"), C("щелкнут"), C("дважды"), "$", yo);
    QCOMPARE(counts.Preference(C("щелкнуть"), C("щелкнут"), C("дважды"), "$", ye), withYo);
    QVERIFY(ye > 0);
    QCOMPARE(ye, yo);
}

void TestContext::finding_spansAndTooltip()
{
    const std::string latin = L("Ja budu byt doma");
    const std::vector<ContextFinding> found
        = ContextFindings(latin, Dictionary(kWords), ContextCounts(""));
    QCOMPARE(found.size(), std::size_t { 1 });
    const ContextFinding& f = found.front();
    QCOMPARE(latin.substr(f.latin.begin, f.latin.end - f.latin.begin), std::string("byt"));
    QCOMPARE(ShowLatin(f.partner.latin), QStringLiteral("byt*"));
    QCOMPARE(Utf8(ContextExplanation(f)),
        QStringLiteral("Možná jste mysleli „быть“: za „буду“ následuje infinitiv."));
    // without a dictionary nothing is weighed
    QVERIFY(ContextFindings(latin, {}, ContextCounts("")).empty());
}

void TestContext::shippedCounts()
{
    // the file the build embeds is read whole, its pairs among it
    const ContextCounts& shipped = ContextCounts::Shipped();
    QVERIFY2(shipped.size() > 500, qPrintable(QString::number(shipped.size())));
    QVERIFY(shipped.Has(C("быть")));
    double evidence = 0;
    QVERIFY(shipped.Preference(C("быть"), C("быт"), C("должен"), "$", evidence) > 0);
    QVERIFY(evidence > 0);
    // and the counts of forms: a pair the counted text lacks, an infinitive after можно
    QVERIFY(!shipped.Has(C("брат")));
    QVERIFY(shipped.FormPreference(C("брать"), C("брат"), C("можно"), "$") > 1);
    QVERIFY(shipped.FormPreference(C("брат"), C("брать"), C("мой"), "$") > 1);
    // a neighbour the counted text holds a few times says little: мне stands 15 times there,
    // 4 before an infinitive and never before a verb, yet мне нравится is Russian
    QVERIFY(shipped.FormPreference(C("нравиться"), C("нравится"), C("мне"), "$") < 4.6);
}

void TestContext::morphology_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("forms"); // the class's name, empty for a word unknown

    QTest::newRow("an infinitive") << "брать"
                                   << "I---";
    QTest::newRow("a noun or a verb in the past") << "стали"
                                                  << "Nfd- Nfg- Nfl- Npa- Npn- Tp--";
    QTest::newRow("animate: no accusative like the nominative") << "брат"
                                                                << "Nmna";
    QTest::newRow("a pronoun's person") << "я"
                                        << "Psn1";
    QTest::newRow("ё read as е") << "всё"
                                 << "Ana- Ann- Apa- Apn- D---";
    QTest::newRow("not a word") << "бвгджз"
                                << "";
}

void TestContext::morphology()
{
    QFETCH(QString, word);
    QFETCH(QString, forms);
    const Morphology& m = Morphology::Shipped();
    const std::uint16_t c = m.ClassOf(C(word.toUtf8().constData()));
    QCOMPARE(QString::fromLatin1(m.NameOf(c)), forms);
    QCOMPARE(m.FormsOf(c).size(),
        static_cast<std::size_t>(forms.isEmpty() ? 0 : (forms.size() + 1) / 5));
    if (!forms.isEmpty())
        QCOMPARE(m.ClassNamed(m.NameOf(c)), c);
}

void TestContext::morphologyOfOtherBytes()
{
    // bytes that are no morphology know no word, rather than being read past their end
    alignas(4) static const char header[] = "kvelora-morphology 1\nNmn-\n\n\xFF\xFF\xFF\x7F";
    for (const std::string_view bytes : { std::string_view(), std::string_view("text"),
             std::string_view(header, sizeof header - 1) }) {
        const Morphology m(bytes);
        QCOMPARE(m.size(), std::size_t { 0 });
        QCOMPARE(m.ClassOf(C("брат")), Morphology::kUnknown);
        QVERIFY(m.FormsOf(0).empty());
    }
    QVERIFY(Morphology::Shipped().size() > 500);
}

QTEST_GUILESS_MAIN(TestContext)
#include "tst_context.moc"
