// SPDX-License-Identifier: MIT
#include "Arguments.h"

#include "Messages.h"

namespace kvelora::prevod {

// Turns the command line into Options and tells the caller whether to run, to show the help or to
// stop. One loop goes through the arguments from left to right, setting a flag for an option and
// gathering the rest as file names in the order given. Combinations are checked after the loop, so
// the order in which options are written does not matter to them. A misuse is told through
// Complain before Usage is returned, which leaves the caller just the exit status to settle. The
// help is text alone here: parsing returns Help and writes nothing.
const std::string_view kUsage
    = "Použití: kvelora-prevod [--utf8 | --cp1250] [--html | --do-latinky] [--opravit] "
      "[SOUBOR...]\n"
      "        kvelora-prevod --kontrola [--utf8 | --cp1250] [SOUBOR...]\n"
      "Převede ruský text psaný českou fonetickou latinkou do azbuky, s --do-latinky\n"
      "naopak azbuku do latinky; s --kontrola text zkontroluje.\n"
      "Soubory čte v daném pořadí jako jeden text; bez souborů, nebo za „-“, čte\n"
      "standardní vstup. Výsledek píše na standardní výstup.\n"
      "\n"
      "  (bez přepínačů)  vstup ve Windows-1250, výstup ve Windows-1251; vstup v UTF-8,\n"
      "                   UTF-16 nebo ruský text ve Windows-1251 či KOI8-R pozná jako okno\n"
      "                   programu, přečte ho do latinky a oznámí to na chybový výstup.\n"
      "                   Rozhoduje podle prvních 64 KiB každého vstupu, i z roury: ta se\n"
      "                   převádí, až jich přijde tolik nebo skončí\n"
      "  --cp1250         vstup čte jako Windows-1250 bajt po bajtu, bez rozhodování:\n"
      "                   pro krátký text ve Windows-1250, který by šel přečíst i jako\n"
      "                   UTF-8 (třeba „čŠšc“), a pro rouru, z níž má převod přicházet\n"
      "                   průběžně; nejde spolu s --utf8 ani s --do-latinky\n"
      "  --utf8           vstup i výstup v UTF-8; znaky, které ve Windows-1250 nejsou,\n"
      "                   a neplatné UTF-8 nahradí otazník a jejich počet se vypíše\n"
      "                   na chybový výstup\n"
      "  --html           výstup jako dokument HTML, odstavec za každý řádek\n"
      "                   (vždy ve Windows-1251, i s --utf8)\n"
      "  --do-latinky     z azbuky do latinky: vstup ve Windows-1251, výstup\n"
      "                   ve Windows-1250, s --utf8 obojí v UTF-8; znaky, které\n"
      "                   latinkou zapsat nejde, nahradí otazník a jejich počet se\n"
      "                   vypíše na chybový výstup; nejde spolu s --html\n"
      "  --opravit        převede text, ale každé slovo nejdřív opraví, jak ho opravuje\n"
      "                   okno při psaní (chybějící měkký znak, ě místo e …); počet\n"
      "                   opravených slov vypíše na chybový výstup\n"
      "  --kontrola       nepřevádí, ale vypíše každé místo, které by označilo okno,\n"
      "                   v pořadí textu, jedno na řádek, vždy v UTF-8:\n"
      "                     SOUBOR:ŘÁDEK:SLOUPEC: DRUH: LATINKA → AZBUKA\n"
      "                   a má-li návrhy, za dvojtečkou nejvýš pět v pořadí nabídky\n"
      "                   okna: AZBUKA (LATINKA, která ji dává), …\n"
      "                   DRUH je „pravopis“ (slovo, které slovník nezná), „převod“\n"
      "                   (co se nepřevedlo) nebo „znak“ (kód, který latinka a azbuka\n"
      "                   čtou jinak: LATINKA a AZBUKA jsou pak tentýž kód v každé\n"
      "                   z nich). Nulový bajt vstupu se píše jako \\x00. SOUBOR je „-“\n"
      "                   pro standardní vstup, ŘÁDEK a SLOUPEC se počítají od 1,\n"
      "                   SLOUPEC ve znacích řádku latinky. Každý soubor se kontroluje\n"
      "                   zvlášť.\n"
      "  --help           vypíše tuto nápovědu\n"
      "\n"
      "Slovník: ruský slovník Hunspellu (/usr/share/hunspell/ru_RU) se slovníkem ruských\n"
      "jmen a se slovy, která uživatel v okně přidal do slovníku (slovnik.txt ve složce\n"
      "$XDG_DATA_HOME/Kvelora, bez ní ~/.local/share/Kvelora). Jiný slovník určí\n"
      "proměnná prostředí KVELORA_DICTIONARY=složka/název (bez přípon .aff a .dic);\n"
      "jména se k němu nepřidávají. Bez slovníku --kontrola hlásí jen převod a znaky,\n"
      "--opravit nic neopraví a oba to oznámí na chybový výstup. Návrhy slovníku pro\n"
      "--kontrola hledá několik vláken zároveň; jejich počet určí KVELORA_GUESSERS\n"
      "(1 až počet jader, nejvýš 8).\n"
      "\n"
      "Příklad: echo 'Chorošo!' | kvelora-prevod --utf8\n"
      "         echo 'Хорошо!' | kvelora-prevod --utf8 --do-latinky\n"
      "         kvelora-prevod --kontrola ukol*.txt\n"
      "Návratový kód: 0 v pořádku, 1 chyba čtení nebo zápisu nebo vynechaný vstup, který\n"
      "je zároveň výstupem, 2 chybné použití. S --kontrola: 0 nic neoznačeno, 1 něco\n"
      "označeno, 2 vstup nejde přečíst, chyba zápisu nebo chybné použití. Když čtenář\n"
      "výstupu skončí dřív (… | head), ukončí převod signál SIGPIPE (v shellu kód 141).\n";

// Fills `options` as it goes and resets nothing first, so the caller passes a fresh one and relies
// on it after Run alone: on Help or Usage it may hold the arguments read up to that point.
Parsed ParseArguments(int argc, char** argv, Options& options)
{
    // Set by "--" and never unset, so that a file whose name looks like an option can be given:
    // "-- --utf8" adds the file "--utf8" and leaves the flag alone.
    bool optionsEnded = false;
    // Starts at 1, as argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" stands for standard input and has to be let through here, or it would fall to
        // the last branch as an unknown option. An empty argument does not start with a dash
        // either and is kept as a file name.
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            options.files.emplace_back(arg);
        } else if (arg == "--") {
            // The "--" itself is not kept. A second one comes after the end of the options and is
            // a file name.
            optionsEnded = true;
        } else if (arg == "--utf8") {
            options.utf8 = true;
        } else if (arg == "--cp1250") {
            options.cp1250 = true;
        } else if (arg == "--html") {
            options.html = true;
        } else if (arg == "--do-latinky") {
            options.reverse = true;
        } else if (arg == "--kontrola") {
            options.check = true;
        } else if (arg == "--opravit") {
            options.correct = true;
        } else if (arg == "--help") {
            // Returns at once, before the later arguments and the checks of combinations: "--html
            // --do-latinky --help" gives the help, while an unknown option written before --help
            // is still a misuse.
            return Parsed::Help;
        } else {
            // The first unknown option ends the parsing, so one message is written however many
            // there are.
            Complain("neznámý přepínač " + Quoted(arg) + "; nápovědu vypíše kvelora-prevod --help");
            return Parsed::Usage;
        }
    }
    // The document is the Cyrillic one, declared Windows-1251; Latin has no such file.
    if (options.html && options.reverse) {
        Complain("--html a --do-latinky nejdou spolu; nápovědu vypíše kvelora-prevod --help");
        return Parsed::Usage;
    }
    // --utf8 and --cp1250 are not refused here, as a check has to know how its input is to be
    // read. Given both together, they pass this test and are stopped by the last one.
    if (options.check && (options.html || options.reverse || options.correct)) {
        Complain("--kontrola nejde spolu s --html, --do-latinky ani --opravit; nápovědu vypíše "
                 "kvelora-prevod --help");
        return Parsed::Usage;
    }
    // The correction is of Latin words, which a Cyrillic input has none of.
    if (options.correct && options.reverse) {
        Complain("--opravit a --do-latinky nejdou spolu; nápovědu vypíše kvelora-prevod --help");
        return Parsed::Usage;
    }
    // Windows-1250 is the Latin input's code page: neither UTF-8 nor the Cyrillic one.
    if (options.cp1250 && (options.utf8 || options.reverse)) {
        Complain("--cp1250 nejde spolu s --utf8 ani s --do-latinky; nápovědu vypíše "
                 "kvelora-prevod --help");
        return Parsed::Usage;
    }
    // The list of files may be empty here. Nothing is put in its place, and the caller takes that
    // as standard input.
    return Parsed::Run;
}

} // namespace kvelora::prevod
