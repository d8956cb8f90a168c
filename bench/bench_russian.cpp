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
// The last lines hold the figures, in per cent of the running words; with
// KVELORA_BENCH_FAILURES=<file> the words that come out wrong are listed there, and with
// KVELORA_BENCH_CONTEXTS=<file> each wrong word of the paragraphs with the words around it.
#include "BenchText.h"
#include "Bytes.h"
#include "Convert.h"
#include "CzechTranscription.h"
#include "Habits.h"
#include "HunspellSpeller.h"
#include "Import.h"
#include "MarksModel.h"
#include "ParagraphCorrection.h"
#include "Reverse.h"
#include "Words.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

using namespace kvelora;

namespace {

// Runs of Russian letters, with a hyphen inside between letters (кто-нибудь).
std::vector<WordSpan> RussianWordSpans(std::string_view text1251)
{
    std::vector<WordSpan> words;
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
        words.push_back({ begin, i });
    }
    return words;
}

std::vector<std::string> RussianWords(std::string_view text1251)
{
    std::vector<std::string> words;
    for (const WordSpan& w : RussianWordSpans(text1251))
        words.emplace_back(text1251.substr(w.begin, w.end - w.begin));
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

// Where byte `at` of a Latin paragraph stands once `corrections` are made (in the order of
// the text): a word a correction cuts into takes the whole replacement.
std::size_t AfterCorrections(
    std::size_t at, bool isEnd, std::span<const WordCorrection> corrections)
{
    std::ptrdiff_t shift = 0;
    for (const WordCorrection& c : corrections) {
        if (c.latin.begin >= at)
            break;
        if (c.latin.end > at)
            return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(c.latin.begin) + shift)
                + (isEnd ? c.by.size() : 0);
        shift += static_cast<std::ptrdiff_t>(c.by.size())
            - static_cast<std::ptrdiff_t>(c.latin.end - c.latin.begin);
    }
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + shift);
}

// One writer's paragraphs as the user gets them: the whole paragraph typed, corrected with
// the context, and the marks of what remains.
struct ParagraphTyping {
    std::optional<czech::Writer> writer; // none: the program's own transcription
    ParagraphCorrector corrector;
    std::size_t autoRight = 0, silent = 0;
    // The same where ё and е are one letter: a text that never writes ё has е for both.
    std::size_t autoRightYoBlind = 0, silentYoBlind = 0;
};

// How a paragraph typed by `writer` (or written in the program's own transcription, which
// counts the right words the correction changes) comes out word by word.
void TypeParagraph(MarksModel& model, ParagraphTyping& typing, std::string_view paragraph,
    std::map<std::string, std::size_t>& failures, std::string_view name)
{
    const std::vector<WordSpan> words = RussianWordSpans(paragraph);
    if (words.empty())
        return;
    const bool careless = typing.writer == czech::Writer::Careless;
    const auto write = [&](std::string_view cyrillic) {
        return typing.writer ? czech::Transcribe(cyrillic, *typing.writer)
                             : CyrillicBytesToLatin(cyrillic).bytes;
    };
    std::string latin;
    std::vector<WordSpan> latinWords;
    std::size_t copied = 0;
    for (const WordSpan& w : words) {
        const std::string_view between = paragraph.substr(copied, w.begin - copied);
        latin += write(between);
        const std::size_t begin = latin.size();
        latin += write(paragraph.substr(w.begin, w.end - w.begin));
        latinWords.push_back({ begin, latin.size() });
        copied = w.end;
    }
    latin += write(paragraph.substr(copied));

    const std::vector<WordCorrection> corrections = typing.corrector.CorrectionsOf(latin);
    std::string corrected;
    AppendCorrected(latin, corrections, corrected);
    const std::vector<ParagraphMark> marks = model.MarksOnce(corrected).latin;
    const std::vector<ContextFinding>& doubts = model.ContextOf(corrected);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string word(paragraph.substr(words[i].begin, words[i].end - words[i].begin));
        const std::size_t begin = AfterCorrections(latinWords[i].begin, false, corrections);
        const std::size_t end = AfterCorrections(latinWords[i].end, true, corrections);
        const std::string got = LatinToCyrillic(corrected.substr(begin, end - begin));
        const bool right = careless ? WithoutYo(got) == WithoutYo(word) : got == word;
        const bool marked = std::any_of(marks.begin(), marks.end(), [&](const ParagraphMark& m) {
            return m.kind != ParagraphMark::Kind::TwoReadings && m.begin < end && m.end > begin;
        }) || std::any_of(doubts.begin(), doubts.end(), [&](const ContextFinding& f) {
            return f.latin.begin < end && f.latin.end > begin;
        });
        typing.autoRight += right;
        typing.silent += !right && !marked;
        const bool rightYoBlind = WithoutYo(got) == WithoutYo(word);
        typing.autoRightYoBlind += rightYoBlind;
        typing.silentYoBlind += !rightYoBlind && !marked;
        if (!right) {
            ++failures[std::string(name) + (marked ? "auto " : "silent ")
                + Utf8(word, CodePageId::Windows1251) + " "
                + Utf8(latin.substr(latinWords[i].begin, latinWords[i].end - latinWords[i].begin),
                    CodePageId::Windows1250)
                + " " + Utf8(got, CodePageId::Windows1251)];
            // With KVELORA_BENCH_CONTEXTS=<file>, each such word with the words around it.
            if (static const char* contexts = std::getenv("KVELORA_BENCH_CONTEXTS"); contexts) {
                static std::ofstream out(contexts);
                const std::size_t from = words[i >= 3 ? i - 3 : 0].begin;
                const std::size_t to = words[std::min(i + 2, words.size() - 1)].end;
                out << name << (marked ? "auto " : "silent ") << Utf8(got, CodePageId::Windows1251)
                    << " | " << Utf8(paragraph.substr(from, to - from), CodePageId::Windows1251)
                    << '\n';
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : KVELORA_RUSSIAN_TEXT;
    const std::optional<std::string> read = bench::RussianText(path);
    if (!read) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 2;
    }
    const std::string& text = *read;
    const std::shared_ptr<HunspellSpeller> speller = LoadHunspell();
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

    // The same text a paragraph at a time, corrected as the user's text is.
    const auto paragraphStart = std::chrono::steady_clock::now();
    MarksModel model;
    model.SetSpeller(speller);
    ParagraphTyping paraStandard { czech::Writer::Standard, ParagraphCorrector(model) };
    ParagraphTyping paraCareless { czech::Writer::Careless, ParagraphCorrector(model) };
    ParagraphTyping paraOwn { std::nullopt, ParagraphCorrector(model) };
    std::size_t paraWords = 0;
    for (const std::string& paragraph : bench::Paragraphs(text)) {
        paraWords += RussianWordSpans(paragraph).size();
        TypeParagraph(model, paraStandard, paragraph, failures, "para-");
        TypeParagraph(model, paraCareless, paragraph, failures, "careless-para-");
        TypeParagraph(model, paraOwn, paragraph, failures, "para-harm-");
    }
    const double paraSeconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - paragraphStart).count();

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
    const auto paraPct = [&](std::size_t n) {
        return paraWords == 0 ? 0.0
                              : 100.0 * static_cast<double>(n) / static_cast<double>(paraWords);
    };
    std::printf("para_words=%zu para_seconds=%.1f\n", paraWords, paraSeconds);
    std::printf("careless_para_auto_pct=%.1f careless_para_silent_pct=%.1f\n",
        paraPct(paraCareless.autoRight), paraPct(paraCareless.silent));
    std::printf("czech_para_auto_pct=%.1f czech_para_silent_pct=%.1f para_harm_pct=%.2f\n",
        paraPct(paraStandard.autoRight), paraPct(paraStandard.silent),
        paraPct(paraWords - paraOwn.autoRight));
    // A text that never writes ё is wrong to count идёт for its идет: its figures once more
    // with ё read as е.
    if (text.find(static_cast<char>(cp1251::kSmallYo)) == std::string::npos
        && text.find(static_cast<char>(cp1251::kCapitalYo)) == std::string::npos)
        std::printf("czech_para_auto_pct_yo_blind=%.1f czech_para_silent_pct_yo_blind=%.1f "
                    "(the text never writes ё)\n",
            paraPct(paraStandard.autoRightYoBlind), paraPct(paraStandard.silentYoBlind));
    return 0;
}
