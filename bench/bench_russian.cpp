// SPDX-License-Identifier: MIT
// How well the program corrects Russian that a Czech writer types. Real Russian text (see
// data/README.md) is written word by word the way the Czech transcription of Russian writes
// it, and each word is put through what the user would meet: the conversion, the mark of an
// unknown word, the first suggestion and the automatic correction. The same text written
// in this program's own transcription shows what is marked, or changed, that was right. A
// careless writer types the same text once more, with the commonest Czech slips (see
// czech::Writer); as that writer does not tell ё from е, a word of theirs is right with е
// for ё.
// Run by hand:
//   build/bench/kvelora-bench-russian [text.txt]
// The last two lines hold the figures, in per cent of the running words; with
// KVELORA_BENCH_FAILURES=<file> the words that come out wrong are listed there.
#include "Bytes.h"
#include "Convert.h"
#include "CzechTranscription.h"
#include "Habits.h"
#include "HunspellSpeller.h"
#include "Import.h"
#include "Reverse.h"
#include "Words.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

using namespace kvelora;

namespace {

// Runs of Russian letters, with a hyphen inside between letters (кто-нибудь).
std::vector<std::string> RussianWords(std::string_view text1251)
{
    std::vector<std::string> words;
    for (std::size_t i = 0; i < text1251.size();) {
        if (!cp1251::IsRussianLetter(static_cast<unsigned char>(text1251[i]))) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < text1251.size()
            && (cp1251::IsRussianLetter(static_cast<unsigned char>(text1251[i]))
                || (text1251[i] == '-' && i + 1 < text1251.size()
                    && cp1251::IsRussianLetter(static_cast<unsigned char>(text1251[i + 1])))))
            ++i;
        words.emplace_back(text1251.substr(begin, i - begin));
    }
    return words;
}

// What one word meets, typed by the Czech writer and written in the program's transcription.
// What one writer's typing of a word gives.
struct Typing {
    bool exact = false, autoRight = false, top1 = false, silent = false;
    std::string typed, got, firstSuggestion;
};

struct Outcome {
    Typing standard, careless;
    bool falseAlarm = false, harm = false;
    std::string harmedTo; // what the correction made of the word written right
};

// The word with ё as е, for the writer who does not tell them apart.
std::string WithoutYo(std::string word)
{
    for (char& c : word) {
        const auto b = static_cast<unsigned char>(c);
        if (b == cp1251::kSmallYo || b == cp1251::kCapitalYo)
            c = static_cast<char>(b == cp1251::kSmallYo ? cp1251::kSmallYe : cp1251::kCapitalYe);
    }
    return word;
}

// Whether the window and the command-line check mark the Latin word: a misspelt word, or a
// letter that did not convert.
bool Marked(std::string_view latinWord, const KnowsWord& knows)
{
    const LatinParagraphMarks marks = MarksOfLatin(latinWord, knows);
    return std::any_of(marks.latin.begin(), marks.latin.end(),
        [](const ParagraphMark& m) { return m.kind != ParagraphMark::Kind::TwoReadings; });
}

Typing Type(const Speller& speller, const std::string& word, czech::Writer writer)
{
    const KnowsWord knows = [&](std::string_view w) { return speller.Knows(w); };
    const bool careless = writer == czech::Writer::Careless;
    const std::string meant = careless ? WithoutYo(word) : word;
    const auto right = [&](const std::string& cyrillic) {
        return (careless ? WithoutYo(cyrillic) : cyrillic) == meant;
    };
    Typing t;
    t.typed = czech::Transcribe(word, writer);
    t.got = LatinToCyrillic(t.typed);
    t.exact = right(t.got);
    const bool marked = Marked(t.typed, knows);
    t.silent = !t.exact && !marked;
    if (marked) {
        const std::vector<Suggestion> first = speller.SuggestForLatin(t.typed, 1);
        if (!first.empty())
            t.firstSuggestion = first.front().cyrillic;
    }
    t.top1 = t.exact || (!t.firstSuggestion.empty() && right(t.firstSuggestion));
    const std::optional<std::string> corrected = AutoCorrection(t.typed, knows);
    t.autoRight = right(corrected ? LatinToCyrillic(*corrected) : t.got);
    return t;
}

Outcome Measure(const Speller& speller, const std::string& word)
{
    const KnowsWord knows = [&](std::string_view w) { return speller.Knows(w); };
    Outcome o;
    o.standard = Type(speller, word, czech::Writer::Standard);
    o.careless = Type(speller, word, czech::Writer::Careless);
    const std::string own = CyrillicBytesToLatin(word).bytes;
    o.falseAlarm = Marked(own, knows);
    const std::optional<std::string> harmed = AutoCorrection(own, knows);
    o.harm = harmed.has_value();
    if (harmed)
        o.harmedTo = LatinToCyrillic(*harmed);
    return o;
}

// Per writer, how many running words came out which way.
struct Counts {
    std::size_t exact = 0, autoRight = 0, top1 = 0, silent = 0;

    void Add(const Typing& t)
    {
        exact += t.exact;
        autoRight += t.autoRight;
        top1 += t.top1;
        silent += t.silent;
    }
};

std::string Utf8(std::string_view bytes, CodePageId page)
{
    std::string out;
    for (const char16_t c : DecodeBytes(page, bytes))
        AppendUtf8(out, c);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : KVELORA_RUSSIAN_TEXT;
    std::ifstream in(path, std::ios::binary);
    std::stringstream utf8;
    utf8 << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 2;
    }
    const std::string text = EncodeText(CodePageId::Windows1251, DecodeUtf8(utf8.str())).bytes;
    const std::unique_ptr<HunspellSpeller> speller = LoadHunspell();
    if (!speller) {
        std::puts("the Russian dictionary is not installed (or the build has no spelling library)");
        return 1;
    }
    if (!speller->AddWords(KVELORA_NAMES_DIC))
        std::fprintf(stderr, "the names were not added: %s\n", KVELORA_NAMES_DIC);

    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> words = RussianWords(text);
    std::unordered_map<std::string, Outcome> seen;
    Counts standard, careless;
    std::size_t falseAlarm = 0, harm = 0;
    std::map<std::string, std::size_t> failures; // "kind word typed got" and how often
    for (const std::string& word : words) {
        auto it = seen.find(word);
        if (it == seen.end())
            it = seen.emplace(word, Measure(*speller, word)).first;
        const Outcome& o = it->second;
        standard.Add(o.standard);
        careless.Add(o.careless);
        falseAlarm += o.falseAlarm;
        harm += o.harm;
        const auto note = [&](std::string_view writer, const char* kind, const Typing& t,
                              std::string_view other) {
            ++failures[std::string(writer) + kind + " " + Utf8(word, CodePageId::Windows1251) + " "
                + Utf8(t.typed, CodePageId::Windows1250) + " "
                + Utf8(other, CodePageId::Windows1251)];
        };
        for (const auto& [writer, t] :
            { std::pair { "", &o.standard }, std::pair { "careless-", &o.careless } }) {
            if (t->silent)
                note(writer, "silent", *t, t->got);
            else if (!t->top1)
                note(writer, "top1", *t, t->firstSuggestion);
            if (!t->autoRight && !t->silent)
                note(writer, "auto", *t, t->got);
        }
        if (o.falseAlarm)
            note("", "alarm", o.standard, word);
        if (o.harm)
            note("", "harm", o.standard, o.harmedTo);
    }
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (const char* list = std::getenv("KVELORA_BENCH_FAILURES")) {
        std::vector<std::pair<std::size_t, std::string>> sorted;
        for (const auto& [what, count] : failures)
            sorted.emplace_back(count, what);
        std::sort(sorted.rbegin(), sorted.rend());
        std::ofstream out(list);
        for (const auto& [count, what] : sorted)
            out << count << ' ' << what << '\n';
    }

    const auto pct = [&](std::size_t n) {
        return 100.0 * static_cast<double>(n) / static_cast<double>(words.size());
    };
    std::printf(
        "russian_words=%zu distinct=%zu seconds=%.1f\n", words.size(), seen.size(), seconds);
    std::printf("careless_exact_pct=%.1f careless_auto_pct=%.1f careless_top1_pct=%.1f "
                "careless_silent_pct=%.1f\n",
        pct(careless.exact), pct(careless.autoRight), pct(careless.top1), pct(careless.silent));
    std::printf("czech_exact_pct=%.1f czech_auto_pct=%.1f czech_top1_pct=%.1f "
                "czech_silent_pct=%.1f false_alarm_pct=%.2f auto_harm_pct=%.2f\n",
        pct(standard.exact), pct(standard.autoRight), pct(standard.top1), pct(standard.silent),
        pct(falseAlarm), pct(harm));
    return 0;
}
