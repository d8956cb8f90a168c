// SPDX-License-Identifier: MIT
// How well the context tells apart real words that a Czech habit confuses, on text the counts
// were not made from (see data/README.md and bench/data/README.md): each paragraph (a wrapped
// quotation joined, as bench_russian reads it) written in
// the program's own transcription, then
// - false alarms: the correct words that get a context mark, and those a correction would
//   change, per cent of the running words;
// - the pair test: each word of a pair, once at a time, swapped for its partner as a Czech
//   habit writes it (быть as "byt"): the share marked, and the share a correction puts right;
// - the time of the context of a paragraph, which a keystroke adds to its paragraph's marks,
//   and of the longest paragraph it is weighed in when that is one sentence.
// Run by hand:
//   build/bench/kvelora-bench-context [text.txt ...]
// With KVELORA_BENCH_FAILURES=<file> the false alarms, the missed swaps and those marked but
// not put right are listed there.
#include "BenchText.h"
#include "Bytes.h"
#include "CodePages.h"
#include "Context.h"
#include "Convert.h"
#include "Habits.h"
#include "HunspellSpeller.h"
#include "Reverse.h"
#include "Utf8.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

using namespace kvelora;

namespace {

std::string Utf8(std::string_view bytes, CodePageId page)
{
    std::string out;
    for (const char16_t c : DecodeBytes(page, bytes))
        AppendUtf8(out, c);
    return out;
}

struct Figures {
    std::size_t words = 0, alarms = 0, harm = 0, swaps = 0, flagged = 0, putRight = 0;
    std::size_t paragraphs = 0;
    double seconds = 0, slowest = 0;
};

// A correct Latin word as a habit would mistype it into another real word whose context
// partners lead back to it ("byt*" as "byt"): the first such typing, or nothing.
std::optional<std::string> Swapped(
    const std::string& latin, const std::string& cyrillic, const KnowsWord& knows)
{
    for (const Habit& h : Habits())
        for (const std::string_view to : h.to) {
            if (to.empty())
                continue;
            for (std::size_t at = latin.find(to); at != std::string::npos;
                 at = latin.find(to, at + 1)) {
                std::string typed = latin;
                typed.replace(at, to.size(), h.from);
                const std::string other = LatinToCyrillic(typed);
                if (cp1251::Small(other) == cp1251::Small(cyrillic) || !IsCheckedWord(other)
                    || !knows(other))
                    continue;
                for (const Suggestion& p : ContextPartners(typed, other, knows))
                    if (cp1251::Small(p.cyrillic) == cp1251::Small(cyrillic))
                        return typed;
            }
        }
    return std::nullopt;
}

void Measure(const std::string& path, const std::string& text, const KnowsWord& knows,
    const ContextCounts& counts, std::ofstream* failures)
{
    Figures f;
    // A paragraph as it is typed: a quotation wrapped over lines is one.
    for (const std::string& cyrillic : bench::Paragraphs(text)) {
        const std::string line = Utf8(cyrillic, CodePageId::Windows1251);
        const EncodedText latin = CyrillicBytesToLatin(cyrillic);
        if (latin.unmappable != 0 || LatinToCyrillic(latin.bytes) != cyrillic)
            continue; // a paragraph the transcription cannot write as it is
        const LatinParagraphWords words = WordsOfLatin(latin.bytes);
        f.words += words.words.size();
        ++f.paragraphs;
        const auto start = std::chrono::steady_clock::now();
        const std::vector<ContextFinding> found = ContextFindings(latin.bytes, knows, counts);
        const double took
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        f.seconds += took;
        f.slowest = std::max(f.slowest, took);
        for (const ContextFinding& c : found) {
            ++f.alarms;
            f.harm += c.certain;
            if (failures)
                *failures << "alarm " << Utf8(c.word, CodePageId::Windows1251) << " → "
                          << Utf8(c.partner.cyrillic, CodePageId::Windows1251) << " | "
                          << ContextExplanation(c) << " | " << line << '\n';
        }
        // The pair test: every word of a pair, swapped alone.
        for (const LatinWord& w : words.words) {
            if (!w.checked)
                continue;
            const std::string word
                = words.cyrillic.substr(w.cyrillic.begin, w.cyrillic.end - w.cyrillic.begin);
            const std::string own = latin.bytes.substr(w.latin.begin, w.latin.end - w.latin.begin);
            if (!knows(word))
                continue;
            const std::optional<std::string> typed = Swapped(own, word, knows);
            if (!typed)
                continue;
            ++f.swaps;
            std::string paragraph = latin.bytes;
            paragraph.replace(w.latin.begin, own.size(), *typed);
            bool flagged = false, right = false;
            std::string why;
            for (const ContextFinding& c : ContextFindings(paragraph, knows, counts))
                if (c.latin.begin == w.latin.begin) {
                    flagged = true;
                    right = c.certain && cp1251::Small(c.partner.cyrillic) == cp1251::Small(word);
                    why = c.reason;
                }
            if (failures && flagged && !right)
                *failures << "unsure " << Utf8(word, CodePageId::Windows1251) << " typed "
                          << Utf8(*typed, CodePageId::Windows1250) << " | " << why << " | " << line
                          << '\n';
            f.flagged += flagged;
            f.putRight += right;
            if (failures && !flagged)
                *failures << "missed " << Utf8(word, CodePageId::Windows1251) << " typed "
                          << Utf8(*typed, CodePageId::Windows1250) << " | " << line << '\n';
        }
    }
    const auto pct = [](std::size_t n, std::size_t of) {
        return of == 0 ? 0.0 : 100.0 * static_cast<double>(n) / static_cast<double>(of);
    };
    const std::string name = path.substr(path.find_last_of('/') + 1);
    std::printf("%s: words=%zu context_alarm_pct=%.2f context_harm_pct=%.3f pair_swaps=%zu "
                "pair_flagged_pct=%.1f pair_put_right_pct=%.1f context_us_per_paragraph=%.1f "
                "context_us_slowest=%.0f\n",
        name.c_str(), f.words, pct(f.alarms, f.words), pct(f.harm, f.words), f.swaps,
        pct(f.flagged, f.swaps), pct(f.putRight, f.swaps),
        f.paragraphs ? 1e6 * f.seconds / static_cast<double>(f.paragraphs) : 0.0, 1e6 * f.slowest);
}

// The context of the longest paragraph it is weighed in (the marks' 20,000 bytes) that is
// one sentence: the quotations' words with no sign between them, as a list pasted without a
// full stop is. Its rules read the sentence, which must not cost every word the whole of it.
void MeasureOneSentence(
    const std::string& text, const KnowsWord& knows, const ContextCounts& counts)
{
    const EncodedText latin = CyrillicBytesToLatin(text);
    std::string sentence = "On";
    for (const LatinWord& w : WordsOfLatin(latin.bytes).words) {
        if (sentence.size() + (w.latin.end - w.latin.begin) + 1 >= 20000)
            break;
        sentence.append(" ").append(latin.bytes, w.latin.begin, w.latin.end - w.latin.begin);
    }
    const auto start = std::chrono::steady_clock::now();
    const std::size_t found = ContextFindings(sentence, knows, counts).size();
    const double ms
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
    std::printf("context_ms_20kb_one_sentence=%.1f (%zu findings)\n", ms, found);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> paths(argv + 1, argv + argc);
    if (paths.empty())
        paths = { KVELORA_RUSSIAN_TEXT, KVELORA_HELD_OUT_HELP };
    const std::unique_ptr<HunspellSpeller> speller = LoadHunspell();
    if (!speller) {
        std::puts("the Russian dictionary is not installed (or the build has no spelling library)");
        return 1;
    }
    if (!speller->AddWords(KVELORA_NAMES_DIC))
        std::fprintf(stderr, "the names were not added: %s\n", KVELORA_NAMES_DIC);
    std::unordered_map<std::string, bool> known;
    const KnowsWord knows = [&](std::string_view w) {
        const auto [it, added] = known.try_emplace(std::string(w), false);
        if (added)
            it->second = speller->Knows(w);
        return it->second;
    };
    std::unique_ptr<std::ofstream> failures;
    if (const char* list = std::getenv("KVELORA_BENCH_FAILURES"))
        failures = std::make_unique<std::ofstream>(list);
    // KVELORA_CONTEXT_COUNTS=<file>: counts of other text than the shipped ones, to try
    // them on text held out from them.
    std::unique_ptr<ContextCounts> other;
    if (const char* file = std::getenv("KVELORA_CONTEXT_COUNTS")) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        other = std::make_unique<ContextCounts>(text.str());
    }
    const ContextCounts& counts = other ? *other : ContextCounts::Shipped();
    std::printf("context_pairs_words=%zu\n", counts.size());
    std::optional<std::string> first;
    for (const std::string& path : paths) {
        std::optional<std::string> text = bench::RussianText(path);
        if (!text) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            continue;
        }
        Measure(path, *text, knows, counts, failures.get());
        if (!first)
            first = std::move(text);
    }
    if (first)
        MeasureOneSentence(*first, knows, counts);
    return 0;
}
