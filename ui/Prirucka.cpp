// SPDX-License-Identifier: MIT
#include "Prirucka.h"

#include "CodePage.h"
#include "Convert.h"
#include "Transcription.h"

#include <QAction>
#include <QEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kvelora {
namespace {

QString Latin(std::string_view bytes)
{
    return CodePage::Windows1250().Decode(bytes).toHtmlEscaped();
}

QString Cyrillic(std::string_view bytes)
{
    return bytes.empty() ? QStringLiteral("(nic)") : CodePage::Windows1251().Decode(bytes);
}

QString Cell(const QString& text, bool heading = false)
{
    return heading ? QStringLiteral("<th>%1</th>").arg(text)
                   : QStringLiteral("<td>%1</td>").arg(text);
}

// Pairs of columns, `across` pairs to a row, so that a long list fits on a screen.
QString PairTable(const std::vector<TranscriptionRow>& rows, int across)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>");
    for (int i = 0; i < across; ++i)
        html += Cell(QStringLiteral("Latinka"), true) + Cell(QStringLiteral("Azbuka"), true);
    html += QStringLiteral("</tr>");
    for (std::size_t i = 0; i < rows.size(); i += static_cast<std::size_t>(across)) {
        html += QStringLiteral("<tr>");
        for (std::size_t j = i; j < i + static_cast<std::size_t>(across); ++j)
            html += j < rows.size() ? Cell(QStringLiteral("<b>%1</b>").arg(Latin(rows[j].latin)))
                    + Cell(Cyrillic(rows[j].cyrillic))
                                    : Cell({}) + Cell({});
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString LetterTables()
{
    std::vector<TranscriptionRow> letters, pairs, missing;
    for (TranscriptionRow& row : TranscriptionTable()) {
        if (row.latin.size() > 1)
            pairs.push_back(std::move(row));
        else if (row.cyrillic == std::string(1, kUnconvertibleMark))
            missing.push_back(std::move(row));
        else
            letters.push_back(std::move(row));
    }
    return QStringLiteral("<h3>Písmena</h3>") + PairTable(letters, 4)
        + QStringLiteral("<h3>Dvojice písmen</h3><p>Některá písmena se řídí písmenem, které stojí "
                         "za nimi nebo před nimi. Taková dvojice dá jedno písmeno azbuky; "
                         "velikost písmen ve dvojici rozhoduje:</p>")
        + PairTable(pairs, 4)
        + QStringLiteral("<h3>Písmena, která ruština nemá</h3><p>Za tato písmena program napíše "
                         "značku ~ a podtrhne je (viz Značky pod textem):</p>")
        + PairTable(missing, 4);
}

QString SignsHtml()
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>")
        + Cell(QStringLiteral("Znak"), true) + Cell(QStringLiteral("Po písmenech"), true)
        + Cell(QStringLiteral("Dává"), true)
        + Cell(QStringLiteral("Před malým písmenem dává"), true) + QStringLiteral("</tr>");
    for (const SignRow& row : kvelora::SignTable()) {
        QStringList after;
        for (const char b : row.after)
            after << Latin(std::string_view(&b, 1));
        html += QStringLiteral("<tr>")
            + Cell(Latin(std::string_view(reinterpret_cast<const char*>(&row.sign), 1)))
            + Cell(after.isEmpty() ? QStringLiteral("jiných znacích a na začátku textu")
                                   : after.join(u' '))
            + Cell(Cyrillic(row.gives)) + Cell(Cyrillic(row.givesBeforeSmall))
            + QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// The examples are written out as a reader checks them: Latin, and what it gives.
QString Examples()
{
    const struct {
        const char* latin;
        const char* cyrillic;
    } examples[] = {
        { "chorošo", "хорошо" },
        { "jabloko", "яблоко" },
        { "ščuka", "щука" },
        { "Čechov", "Чехов" },
        { "pjat*", "пять" },
        { "noč*", "ночь" },
        { "L*vov", "Львов" },
        { "ob§jasnit*", "объяснить" },
        { "éto", "это" },
        { "eščě", "ещё" },
        { "JAŠČIK", "ЯЩИК" },
        { "Moskva 12!", "Москва 12!" },
        { "máma", "м~ма" },
    };
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>")
        + Cell(QStringLiteral("Píšete"), true) + Cell(QStringLiteral("Dostanete"), true)
        + QStringLiteral("</tr>");
    for (const auto& example : examples)
        html += QStringLiteral("<tr>") + Cell(QString::fromUtf8(example.latin).toHtmlEscaped())
            + Cell(QString::fromUtf8(example.cyrillic)) + QStringLiteral("</tr>");
    return html + QStringLiteral("</table>");
}

} // namespace

QString HandbookHtml()
{
    return QStringLiteral(
               "<h1>Příručka programu Kvelora</h1>"
               "<h2>K čemu program je</h2>"
               "<p>Kvelora převádí ruský text napsaný českou fonetickou latinkou do azbuky. Do "
               "horního okna (<i>Latinka</i>) píšete ruštinu tak, jak ji vyslovujete, českými "
               "písmeny; v dolním okně (<i>Azbuka</i>) se při každé změně objeví tentýž text "
               "v azbuce. Program je určen pro krátké texty: dopisy, vzkazy, několik stran. "
               "Převádění při psaní lze vypnout v menu <i>Převod → Převádět průběžně</i>; "
               "<i>Převést teď</i> (Ctrl+P) pak převede text na požádání. Okno převádí "
               "jedním směrem, <i>Převod Latinka - Azbuka</i>; položka <i>Převod Latinka - "
               "Cyrilice</i> se zvolit nedá. Azbuku do latinky přepíše okno samo, když ji "
               "vložíte (viz níže), a příkaz <b>kvelora-prevod --do-latinky</b>.</p>"
               "<p><i>Vložit znak</i> otevře vedle okna seznam znaků, které transkripce napsat "
               "nedokáže (ukrajinská, běloruská a srbská písmena, typografické znaky); dvojklik, "
               "Enter nebo mezerník vloží znak do latinky. <i>Nápověda</i> ukáže krátkou "
               "nápovědu, <i>Příručka</i> (F1) tuto příručku.</p>"
               "<h2>Převodní tabulka</h2>"
               "<p>Tabulky v této kapitole sestavuje program sám z pravidel, podle kterých "
               "převádí, takže vždy odpovídají tomu, co skutečně dělá. Znak, který v nich není "
               "(číslice, interpunkce, mezera, konec řádku), se opíše beze změny. Písmeno "
               "<b>h</b> samo nedává nic: slouží jen jako druhé písmeno dvojice <b>ch</b>.</p>")
        + LetterTables()
        + QStringLiteral(
            "<h2>Znaky *, §, é a ě</h2>"
            "<p><b>*</b> (hvězdička) za písmenem dává měkký znak <b>ь</b>, <b>§</b> (paragraf) "
            "tvrdý znak <b>ъ</b>. Velikost znaku se řídí písmenem před ním; ve slově s velkým "
            "jen prvním písmenem (L*vov) je znak malý. Na začátku textu a za mezerou, "
            "číslicí nebo jiným znakem dává hvězdička i paragraf značku ~.</p>")
        + SignsHtml()
        + QStringLiteral(
            "<p><b>é</b> dává tvrdé <b>э</b> (éto → это), <b>e</b> měkké <b>е</b> a <b>ě</b> "
            "přehlasované <b>ё</b> (eščě → ещё). Velká písmena É a Ě dávají Э a Ё.</p>"
            "<h3>Příklady</h3>")
        + Examples()
        + QStringLiteral(
            "<h2>Značky pod textem</h2>"
            "<p>Program podtrhává vlnovkou místa, která stojí za pozornost:</p><ul>"
            "<li><span style=\"color:#e67e00\"><b>oranžově</b></span> písmeno latinky, které "
            "v azbuce protějšek nemá, v horním okně i to, co z něj vzniklo v dolním (značku ~ "
            "nebo nečekané písmeno);</li>"
            "<li><span style=\"color:#ff0000\"><b>červeně</b></span> slovo, které ruský slovník "
            "nezná;</li>"
            "<li><span style=\"color:#2f6fd0\"><b>modře</b></span> skutečné ruské slovo, "
            "za kterým okolní slova tuší jiné (viz Slova, která rozhodne okolí);</li>"
            "<li>tečkovanou čarou znak, který latinka a azbuka čtou každá jinak (například "
            "€ v latince dává v azbuce Ђ, protože oba mají v souboru týž kód); bublina ukáže "
            "obě čtení. Není to chyba, jen upozornění.</li></ul>"
            "<p>Když nad podtržené místo najedete myší, bublina řekne, co se děje. Značky jsou "
            "jen na obrazovce: do souborů se neukládají a text nemění.</p>"
            "<h2>Kontrola pravopisu a návrhy</h2>"
            "<p>Je-li v systému nainstalován ruský slovník (balíček <i>hunspell-ru</i>), "
            "program kontroluje každé slovo azbuky. Klepnete-li na červeně podtržené slovo "
            "v horním okně pravým tlačítkem myši, nabídka ukáže nejprve návrhy oprav – "
            "v azbuce a v latince, jak se píší – a po klepnutí na návrh program slovo "
            "v latince opraví. Položka <i>Ignorovat</i> přestane slovo podtrhávat až do konce "
            "práce s programem. Kontrolu vypnete i zapnete v menu <i>Převod → Kontrola "
            "pravopisu</i>. Slovník zná i ruská jména.</p>"
            "<p><i>Převod → Další chyba</i> (F7) přesune kurzor na další červeně podtržené "
            "slovo a otevře u něj tutéž nabídku; první návrh je vybraný, Enter ho vezme, Esc "
            "nabídku zavře a další F7 jde na další slovo.</p>"
            "<p><i>Přidat do slovníku</i> slovo přestane podtrhávat natrvalo: uloží ho do "
            "souboru <b>slovnik.txt</b> ve složce dat programu (~/.local/share/Kvelora). Je to "
            "prostý text v UTF-8, jedno slovo azbukou na řádek; lze ho upravit i v textovém "
            "editoru. Slova z něj zná i <b>kvelora-prevod</b>.</p>"
            "<h2>Opravy při psaní</h2>"
            "<p>Kdo se učil rusky v české škole, píše některá slova po česku: <i>tolko</i> "
            "místo <i>tol*ko</i> (только), <i>podjezd</i> místo <i>pod§ezd</i>. Je-li zapnuto "
            "<i>Převod → Opravovat při psaní</i>, program takové slovo opraví, jakmile ho "
            "dopíšete (mezerou, čárkou, koncem řádku), a opravu krátce ukáže u kurzoru. Ctrl+Z "
            "hned poté opravu vrátí a slovo pak nechá, jak jste ho napsali. Opravuje jen "
            "slova, která slovník nezná, a slova, o kterých rozhodne okolí (viz níže).</p>"
            "<p><i>Převod → Opravit celý text</i> opraví stejně najednou celý text, třeba "
            "vložený nebo otevřený ze souboru, a řekne, kolik slov opravil; jedno Ctrl+Z "
            "vrátí všechny opravy.</p>"
            "<h2>Slova, která rozhodne okolí</h2>"
            "<p>Česká zvyklost někdy z jednoho ruského slova udělá jiné, které slovník zná: "
            "„byt“ dá „быт“ (domácnost), i když jste mysleli „быть“ (být). Takové slovo "
            "program posoudí podle slov kolem něj a podtrhne je klidnou modrou vlnovkou; "
            "bublina řekne, co asi mělo stát a proč („za „буду“ následuje infinitiv“), "
            "a nabídka i klávesa F7 je nabídnou jako první. Je-li si program jistý (pravidlo "
            "ruské gramatiky), opraví slovo už při psaní; Ctrl+Z opravu vrátí a slovo pak "
            "nechá být. <i>Ignorovat</i> modrou značku skryje. Některá pravidla čtou celou "
            "větu (má-li sloveso podmět, stojí-li dál ve větě „надо“ či „может“); ta se "
            "ozvou, až větu ukončíte tečkou, otazníkem nebo vykřičníkem.</p>"
            "<h2>Vkládání a otevírání azbuky</h2>"
            "<p>Text v azbuce, který vložíte do horního okna (Ctrl+V nebo přetažením myší), "
            "program sám přepíše do latinky podle stejných pravidel, takže v dolním okně "
            "dostanete tentýž text. Znaky, které latinkou napsat nejdou, nahradí otazníkem "
            "a řekne, kolik jich bylo. Stejně otevře soubor v Unicode (UTF-8 nebo UTF-16, "
            "např. z jiného textového editoru): azbuku přepíše do latinky, ostatní znaky "
            "ponechá, pokud je latinka (Windows-1250) má, a jinak je nahradí otazníkem. Soubor "
            "lze také přetáhnout myší na okno programu.</p>"
            "<p>Program pozná i ruský text ve starších kódováních <b>Windows-1251</b> a "
            "<b>KOI8-R</b> a text v UTF-16 i bez značky pořadí bajtů; přečte ho a přepíše do "
            "latinky stejně. Jak soubor přečetl, vždy řekne; soubor v UTF-8 s mnoha chybami "
            "přečte bajt po bajtu jako Windows-1250, takže se uložením nezmění.</p>"
            "<h2>Soubory</h2><ul>"
            "<li><i>Soubor → Otevřít soubor v latince</i> (Ctrl+O) otevře text ve "
            "Windows-1250 (vlastní soubory programu) nebo v jiném kódování (viz výše).</li>"
            "<li><i>Otevřít jako Windows-1250</i> otevře soubor jako vlastní soubor programu, "
            "bajt po bajtu, bez rozhodování o kódování: pro krátký text ve Windows-1250, který "
            "program omylem přečetl jako UTF-8.</li>"
            "<li><i>Uložit</i> (Ctrl+S) uloží latinku bez dialogu do souboru, ze kterého byla "
            "otevřena nebo do kterého byla naposledy uložena; nový text uloží jako "
            "<i>Uložit soubor v latince</i>.</li>"
            "<li><i>Uložit soubor v latince</i> uloží latinku ve Windows-1250; ke jménu "
            "připojí „.TXT“.</li>"
            "<li><i>Uložit soubor v azbuce</i> uloží azbuku jako malý dokument HTML ve "
            "Windows-1251; ke jménu připojí „.HTML“. Ten otevře textový editor i poštovní "
            "program.</li>"
            "<li><i>Uložit azbuku jako text (UTF-8)</i> uloží azbuku jako prostý text "
            "v UTF-8 (přípona „.txt“).</li>"
            "<li><i>Uložit azbuku jako dokument (.odt)</i> uloží dokument pro textové "
            "editory jako LibreOffice Writer nebo Microsoft Word.</li>"
            "<li><i>Exportovat do PDF</i> uloží azbuku jako PDF s vloženými písmy; "
            "<i>Tisk</i> (Ctrl+Shift+P) ji vytiskne.</li>"
            "<li>Naposledy otevřené soubory nabízí <i>Soubor → Naposledy otevřené</i>.</li>"
            "<li><i>Konec</i> ukončí program; neuložený text nejdřív nabídne uložit.</li>"
            "</ul><p>Program nahradí starý soubor teprve tehdy, když je nový celý zapsaný: "
            "při chybě (plný disk, zakázaný zápis) zůstane starý soubor i text v okně, jak "
            "byly. Zapisuje jen do obyčejných souborů, nikdy do zařízení nebo roury.</p>"
            "<h2>Záložní kopie</h2>"
            "<p>Neuložený text program chvíli poté, co přestanete psát, uloží do záložní kopie "
            "ve složce dat programu (~/.local/share/Kvelora). Spadne-li program nebo je-li "
            "ukončen násilím, při dalším spuštění text nabídne obnovit. Po uložení nebo "
            "řádném ukončení kopii smaže.</p>"
            "<h2>Schránka, hledání a velikost písma</h2><ul>"
            "<li><i>Úpravy → Zkopírovat vše do schránky</i> zkopíruje celou azbuku, jako "
            "text i jako HTML pro textový editor nebo poštovní program.</li>"
            "<li><i>Úpravy → Najít…</i> (Ctrl+F), <i>Najít další</i> (F3) a "
            "<i>Nahradit…</i> (Ctrl+H) hledají a nahrazují v latince; <i>Nahradit vše</i> "
            "vrátí jedno Ctrl+Z celé. Nahrazení, po kterém by text přesáhl 20 MB, program "
            "odmítne celé.</li>"
            "<li><i>Najít v azbuce…</i> hledá v dolním okně a kurzor latinky přesune na "
            "stejný odstavec.</li>"
            "<li><i>Zvětšit písmo</i> a <i>Zmenšit písmo</i> (Ctrl++ a Ctrl+-, nebo Ctrl "
            "a kolečko myši) mění písmo obou oken, <i>Původní velikost písma</i> (Ctrl+0) ho "
            "vrátí.</li></ul>"
            "<h2>Převod z příkazového řádku</h2>"
            "<p>Program <b>kvelora-prevod</b> převádí stejně jako okno, i dlouhé soubory. "
            "Čte soubory nebo standardní vstup a výsledek píše na standardní výstup:</p>"
            "<pre>kvelora-prevod dopis.txt &gt; dopis-azbuka.txt\n"
            "echo 'Chorošo!' | kvelora-prevod --utf8\n"
            "kvelora-prevod --html dopis.txt &gt; dopis.html\n"
            "echo 'Хорошо!' | kvelora-prevod --utf8 --do-latinky</pre>"
            "<p>Bez přepínačů čte Windows-1250 a píše Windows-1251; soubor v jiném kódování "
            "pozná jako okno a oznámí to. <b>--utf8</b> čte i píše UTF-8, <b>--html</b> píše "
            "dokument HTML, <b>--do-latinky</b> převádí z azbuky do latinky. <b>--cp1250</b> "
            "čte vstup jako Windows-1250 bajt po bajtu, aniž by zjišťoval, jaký je to soubor: "
            "pro krátký vstup, který by se dal omylem přečíst jako UTF-8.</p>"
            "<p><b>--opravit</b> převede text, ale každé slovo nejdřív opraví jako okno při "
            "psaní. <b>--kontrola</b> nepřevádí, ale vypíše každé místo, které by okno "
            "označilo, jedno na řádek:</p>"
            "<pre>kvelora-prevod --kontrola ukoly/*.txt\n"
            "ukol1.txt:3:7: pravopis: tolko → толко: только (tol*ko)</pre>"
            "<p>Když něco označí, skončí s kódem 1. Všechny přepínače vypíše "
            "<b>kvelora-prevod --help</b>.</p>");
}

Prirucka::Prirucka(QWidget* parent)
    : SideWindow(parent)
    , Text(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("Prirucka"));
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("Příručka"));
    resize(720, 640);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setOpenLinks(false);
    Text->setHtml(HandbookHtml());
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text);
    setFocusProxy(Text);
    WatchKeysOf(Text);
    CentreOnFirstShow();
    // The same keys as the editors' zoom; Ctrl+wheel the browser does itself.
    const struct {
        QKeySequence keys;
        int step;
    } zooms[] = {
        { QKeySequence(Qt::CTRL | Qt::Key_Plus), 1 },
        { QKeySequence(Qt::CTRL | Qt::Key_Equal), 1 },
        { QKeySequence(Qt::CTRL | Qt::Key_Minus), -1 },
    };
    for (const auto& zoom : zooms) {
        auto* const action = new QAction(this);
        action->setShortcut(zoom.keys);
        connect(action, &QAction::triggered, Text,
            [this, step = zoom.step] { step > 0 ? Text->zoomIn(1) : Text->zoomOut(1); });
        addAction(action);
    }
}

} // namespace kvelora
