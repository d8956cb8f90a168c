// SPDX-License-Identifier: MIT
// The Russian spelling dictionary: what loading it costs in time and memory, how many words
// a second it checks, how long one list of suggestions takes, and how long the suggestion
// menu waits before it opens and until the dictionary's guesses join it. Run by hand:
//   build/bench/kvelora-bench-speller
// The words checked are the dictionary's own stems, and the same with one letter dropped,
// which the dictionary mostly does not know and which therefore take the е/ё retries too.
// Then the suggestion index beside the library's own guesses, on the same words in the same
// run: what making, keeping and reading the index costs, a word's guesses over the menu's
// words, and how often the meant word is among the first five for words of the corpus typed
// with one slip. The lines menu_ms_mean=..., guess_ms_mean=..., top5_pct=... and
// speller_load_ms=... speller_mb=... hold the figures to watch.
#include "Bytes.h"
#include "CodePages.h"
#include "Convert.h"
#include "CzechTranscription.h"
#include "DictionaryForms.h"
#include "Guesser.h"
#include "HunspellSpeller.h"
#include "Import.h"
#include "MarksModel.h"
#include "Reverse.h"
#include "SuggestIndex.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include <unistd.h>

using namespace kvelora;

namespace {

using Clock = std::chrono::steady_clock;

// The best run counts: other work on the machine can only slow a run down.
constexpr int kRepetitions = 5;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ResidentMb()
{
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE))
        / (1024.0 * 1024.0);
}

// UTF-8 of the dictionary file to Windows-1251; words with other characters are skipped.
bool To1251(const std::string& utf8, std::string& out)
{
    std::u16string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            text += static_cast<char16_t>(b);
            ++i;
        } else if ((b >> 5) == 6 && i + 1 < utf8.size()) {
            text += static_cast<char16_t>((b & 0x1F) << 6 | (utf8[i + 1] & 0x3F));
            i += 2;
        } else {
            return false;
        }
    }
    EncodedText e = EncodeText(CodePageId::Windows1251, text);
    out = std::move(e.bytes);
    return e.unmappable == 0;
}

std::vector<std::string> Stems(const std::string& dicPath)
{
    std::vector<std::string> words;
    std::ifstream dic(dicPath);
    std::string line, word;
    std::getline(dic, line); // the count
    while (std::getline(dic, line))
        if (To1251(line.substr(0, line.find('/')), word) && word.size() >= 2)
            words.push_back(word);
    return words;
}

// The distinct words of the Russian corpus, written the Czech way, that the window marks.
std::vector<std::string> MarkedCorpusWords(const Speller& speller)
{
    std::ifstream in(KVELORA_RUSSIAN_TEXT, std::ios::binary);
    std::stringstream utf8;
    utf8 << in.rdbuf();
    const std::string text = EncodeText(CodePageId::Windows1251, DecodeUtf8(utf8.str())).bytes;
    std::vector<std::string> marked;
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < text.size();) {
        if (!cp1251::IsRussianLetter(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < text.size() && cp1251::IsRussianLetter(static_cast<unsigned char>(text[i])))
            ++i;
        std::string typed = czech::Transcribe(text.substr(begin, i - begin));
        if (!seen.insert(typed).second)
            continue;
        if (!speller.Knows(LatinToCyrillic(typed)) || MisreadsSilently(typed))
            marked.push_back(std::move(typed));
    }
    return marked;
}

struct Figures {
    double total = 0, worst = 0;
    std::size_t count = 0;

    void Add(double ms)
    {
        total += ms;
        worst = std::max(worst, ms);
        ++count;
    }
    [[nodiscard]] double Mean() const { return count ? total / static_cast<double>(count) : 0; }
};

double WordsPerSecond(const Speller& speller, const std::vector<std::string>& words, int& known)
{
    double best = 1e300;
    for (int r = 0; r < kRepetitions; ++r) {
        known = 0;
        const auto start = Clock::now();
        for (const std::string& w : words)
            known += speller.Knows(w) ? 1 : 0;
        best = std::min(best, MsSince(start));
    }
    return static_cast<double>(words.size()) / (best / 1000.0);
}

// The words of the corpus the dictionary knows, each typed with one slip a writer of this
// program makes on a Czech keyboard: a neighbouring key, a háček or an accent left out, i for
// y, the soft sign forgotten, a doubled letter typed once or a letter twice, two letters the
// wrong way round, a letter left out. The slips are drawn at random with a fixed seed, so
// every run asks the same words.
struct Typo {
    std::string meant, typed; // Windows-1251
};

std::vector<Typo> Typos(const Speller& speller, std::size_t count)
{
    std::ifstream in(KVELORA_RUSSIAN_TEXT, std::ios::binary);
    std::stringstream utf8;
    utf8 << in.rdbuf();
    const std::string text = EncodeText(CodePageId::Windows1251, DecodeUtf8(utf8.str())).bytes;
    std::vector<std::string> words;
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < text.size();) {
        if (!cp1251::IsRussianLetter(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < text.size() && cp1251::IsRussianLetter(static_cast<unsigned char>(text[i])))
            ++i;
        std::string word = text.substr(begin, i - begin);
        // Small words only: the names the dictionary grows by would change what is measured.
        if (word.size() >= 4
            && cp1251::SmallOf(static_cast<unsigned char>(word[0]))
                == static_cast<unsigned char>(word[0])
            && seen.insert(word).second && speller.Spells(word))
            words.push_back(std::move(word));
    }
    static constexpr std::array<std::string_view, 3> kRows { "qwertzuiop", "asdfghjkl", "yxcvbnm" };
    const auto Neighbour = [&](char c, std::uint32_t pick) -> char {
        for (std::size_t r = 0; r < kRows.size(); ++r) {
            const std::size_t at = kRows[r].find(c);
            if (at == std::string_view::npos)
                continue;
            std::string near;
            if (at > 0)
                near += kRows[r][at - 1];
            if (at + 1 < kRows[r].size())
                near += kRows[r][at + 1];
            return near[pick % near.size()];
        }
        return c;
    };
    std::mt19937 random(20231215);
    std::vector<Typo> typos;
    for (std::size_t attempt = 0; typos.size() < count && attempt < 50 * count; ++attempt) {
        const std::string& meant = words[random() % words.size()];
        std::string latin = CyrillicBytesToLatin(meant).bytes;
        const std::size_t at = random() % latin.size();
        const auto c = static_cast<unsigned char>(latin[at]);
        switch (random() % 7) {
        case 0: // a neighbouring key
            if (c >= 'a' && c <= 'z')
                latin[at] = Neighbour(static_cast<char>(c), random());
            break;
        case 1: { // without the háček or the accent
            static constexpr std::array<std::pair<unsigned char, char>, 5> kPlain {
                { { cp1250::kSmallSCaron, 's' }, { cp1250::kSmallCCaron, 'c' },
                    { cp1250::kSmallZCaron, 'z' }, { cp1250::kSmallECaron, 'e' },
                    { cp1250::kSmallEAcute, 'e' } }
            };
            for (const auto& [with, without] : kPlain)
                if (c == with)
                    latin[at] = without;
            break;
        }
        case 2: // i and y
            if (c == 'i' || c == 'y')
                latin[at] = c == 'i' ? 'y' : 'i';
            break;
        case 3: // the soft sign forgotten
            if (c == cp1250::kSoftSign)
                latin.erase(at, 1);
            break;
        case 4: // a letter doubled, or a doubled one typed once
            if (at + 1 < latin.size() && latin[at + 1] == latin[at])
                latin.erase(at, 1);
            else
                latin.insert(at, 1, latin[at]);
            break;
        case 5: // two letters the wrong way round
            if (at + 1 < latin.size())
                std::swap(latin[at], latin[at + 1]);
            break;
        default: // a letter left out
            latin.erase(at, 1);
            break;
        }
        const std::string typed = LatinToCyrillic(latin);
        if (typed == meant || speller.Knows(typed)
            || std::any_of(typed.begin(), typed.end(),
                [](char b) { return !cp1251::IsRussianLetter(static_cast<unsigned char>(b)); }))
            continue;
        typos.push_back({ meant, typed });
    }
    return typos;
}

// The share of the typos whose meant word is among the first five of `guess`, in per cent.
template<typename Guess> double TopFivePct(const std::vector<Typo>& typos, Guess guess)
{
    std::size_t right = 0;
    for (const Typo& typo : typos) {
        const std::vector<std::string> guesses = guess(typo.typed);
        const auto end = guesses.begin() + std::min<std::ptrdiff_t>(5, std::ssize(guesses));
        right += std::find(guesses.begin(), end, typo.meant) != end ? 1 : 0;
    }
    return 100.0 * static_cast<double>(right) / static_cast<double>(typos.size());
}

} // namespace

int main()
{
    const double before = ResidentMb();
    auto start = Clock::now();
    std::unique_ptr<Speller> speller = LoadHunspell();
    double loadMs = MsSince(start);
    if (!speller) {
        std::puts("the Russian dictionary is not installed (or the build has no spelling library)");
        return 1;
    }
    const double mb = ResidentMb() - before;
    for (int r = 1; r < kRepetitions; ++r) {
        start = Clock::now();
        const std::unique_ptr<Speller> again = LoadHunspell();
        loadMs = std::min(loadMs, MsSince(start));
    }

    const std::string dicPath
        = std::string(kDictionaryDirectory) + "/" + std::string(kDictionaryName) + ".dic";
    const std::vector<std::string> stems = Stems(dicPath);
    std::vector<std::string> misspelt;
    for (std::size_t i = 0; i < stems.size(); i += 7)
        if (stems[i].size() >= 4)
            misspelt.push_back(stems[i].substr(0, 1) + stems[i].substr(2));

    int known = 0;
    const double knownRate = WordsPerSecond(*speller, stems, known);
    std::printf("speller_words=%zu known=%d words_per_s=%.0f\n", stems.size(), known, knownRate);
    const double misspeltRate = WordsPerSecond(*speller, misspelt, known);
    std::printf("speller_misspelt_words=%zu known=%d words_per_s=%.0f\n", misspelt.size(), known,
        misspeltRate);

    // Suggestions: what a context menu waits for, once the index is there.
    (void)speller->Suggest(misspelt.front());
    double total = 0, worst = 0;
    const std::size_t asked = std::min<std::size_t>(misspelt.size(), 40);
    for (std::size_t i = 0; i < asked; ++i) {
        const auto t = Clock::now();
        const std::vector<std::string> s
            = speller->Suggest(misspelt[i * (misspelt.size() / asked)]);
        const double ms = MsSince(t);
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("speller_suggest_ms_mean=%.1f speller_suggest_ms_worst=%.1f\n",
        total / static_cast<double>(asked), worst);

    // The suggestion menu as the window opens it, for the word in Latin: the dictionary's
    // longest words with a letter dropped (long compounds are the slowest to guess), the words
    // of real Russian that the writer's habits get marked, and a run of letters no word is.
    // The menu waits only for the habits' part; the dictionary's guesses join it from a
    // guesser with a copy of the dictionary of its own, as in the window.
    std::vector<std::string> longest = stems;
    std::sort(longest.begin(), longest.end(),
        [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    longest.resize(std::min<std::size_t>(longest.size(), 20));
    std::vector<std::string> menuWords;
    for (const std::string& w : longest)
        menuWords.push_back(
            CyrillicBytesToLatin(w.substr(0, w.size() / 2) + w.substr(w.size() / 2 + 1)).bytes);
    // As the window reads it: with the names, and the index the cache keeps.
    const auto Installed = [] {
        std::unique_ptr<HunspellSpeller> s = LoadHunspell();
        if (s) {
            s->AddWords(KVELORA_NAMES_DIC);
            s->HoldKeptIndex();
        }
        return s;
    };
    const std::shared_ptr<const Speller> shared = Installed();
    const std::vector<std::string> corpus = MarkedCorpusWords(*shared);
    for (std::size_t i = 0; i < corpus.size(); i += std::max<std::size_t>(1, corpus.size() / 200))
        menuWords.push_back(corpus[i]);
    menuWords.push_back(std::string(60, 'z'));

    MarksModel model;
    model.SetSpeller(shared);
    std::mutex mutex;
    std::condition_variable arrived;
    const auto GuessesOf = [&](Guesser& guesser, const std::string& word1251) {
        std::optional<std::vector<std::string>> got;
        guesser.Ask(&model, word1251, [&](std::vector<std::string> guesses) {
            const std::lock_guard lock(mutex);
            got = std::move(guesses);
            arrived.notify_all();
        });
        std::unique_lock lock(mutex);
        arrived.wait(lock, [&] { return got.has_value(); });
        return std::move(*got);
    };
    // The guesser's dictionary is taken at the first word that needs guesses, as in the
    // window: the window's dictionary's GuessingCopy; then, beside it, a guesser with a copy of
    // its own read there, as the window's had before.
    const double beforeGuesser = ResidentMb();
    Guesser guesser([&] { return shared->GuessingCopy(); });
    const auto Guesses = [&](const std::string& word1251) { return GuessesOf(guesser, word1251); };
    (void)Guesses("\xE4\xEC");
    const double guesserMb = ResidentMb() - beforeGuesser;
    double ownCopyMb = 0;
    {
        const double beforeOwn = ResidentMb();
        Guesser own([&] { return std::unique_ptr<Speller>(Installed()); });
        (void)GuessesOf(own, "\xE4\xEC");
        ownCopyMb = ResidentMb() - beforeOwn;
    }

    Figures menu, guessed, waited;
    for (const std::string& w : menuWords) {
        const auto t = Clock::now();
        const MarksModel::Offer offer = model.OfferFor(w);
        menu.Add(MsSince(t));
        if (!offer.guessFor.empty())
            (void)model.WithGuesses(w, Guesses(offer.guessFor));
        guessed.Add(MsSince(t));
    }
    // What the menu waited for when it asked the dictionary itself.
    for (const std::string& w : menuWords) {
        const auto t = Clock::now();
        (void)shared->SuggestForLatin(w, kMenuSuggestions);
        waited.Add(MsSince(t));
    }
    std::printf("menu_words=%zu (longest %zu, marked in the corpus %zu of %zu)\n", menuWords.size(),
        longest.size(), menuWords.size() - longest.size() - 1, corpus.size());
    std::printf("menu_waiting_for_guesses_ms_mean=%.1f menu_waiting_for_guesses_ms_worst=%.1f\n",
        waited.Mean(), waited.worst);
    std::printf("menu_guesses_ms_mean=%.1f menu_guesses_ms_worst=%.1f guesser_mb=%.1f "
                "(with a dictionary of its own: %.1f)\n",
        guessed.Mean(), guessed.worst, guesserMb, ownCopyMb);
    std::printf("menu_ms_mean=%.1f menu_ms_worst=%.1f\n", menu.Mean(), menu.worst);

    // The suggestion index against the library's own search, on the same words in this run:
    // the guesses of each word of the menu that the habits leave room for.
    const auto* const hunspell = dynamic_cast<const HunspellSpeller*>(shared.get());
    const std::string aff
        = std::string(kDictionaryDirectory) + "/" + std::string(kDictionaryName) + ".aff";
    const std::vector<std::filesystem::path> dics { dicPath, KVELORA_NAMES_DIC };
    start = Clock::now();
    std::optional<std::string> forms = ExpandForms(aff, dics);
    const double expandMs = MsSince(start);
    const auto formCount = forms ? std::count(forms->begin(), forms->end(), '\n') : 0;
    start = Clock::now();
    const std::unique_ptr<SuggestIndex> built = SuggestIndex::Build(std::move(*forms));
    const double buildMs = MsSince(start);
    const std::filesystem::path file
        = std::filesystem::temp_directory_path() / ("kvelora-bench-" + std::to_string(getpid()));
    (void)built->Write(file, "bench");
    const double fileMb = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    start = Clock::now();
    const std::unique_ptr<SuggestIndex> index = SuggestIndex::Read(file, "bench");
    const double readMs = MsSince(start);
    const double indexMb = static_cast<double>(index->Bytes()) / (1024.0 * 1024.0);
    std::filesystem::remove(file);
    std::printf("index_forms=%td index_build_ms=%.0f (expanding %.0f) index_read_ms=%.1f "
                "index_file_mb=%.1f index_mb=%.1f\n",
        formCount, expandMs + buildMs, expandMs, readMs, fileMb, indexMb);

    Figures byIndex, byLibrary;
    MarksModel fresh; // the menu's model keeps the guesses it was given
    fresh.SetSpeller(shared);
    for (const std::string& w : menuWords) {
        const MarksModel::Offer offer = fresh.OfferFor(w);
        if (offer.guessFor.empty())
            continue;
        // The best of a few runs for the index, whose millisecond other work on the machine
        // can double; one run of the library's search, a hundred times as long.
        double best = 1e300;
        for (int r = 0; r < kRepetitions; ++r) {
            const auto t = Clock::now();
            (void)index->Suggest(offer.guessFor, 10);
            best = std::min(best, MsSince(t));
        }
        byIndex.Add(best);
        const auto t = Clock::now();
        (void)hunspell->LibrarySuggest(offer.guessFor);
        byLibrary.Add(MsSince(t));
    }
    std::printf(
        "guess_words=%zu guess_ms_mean=%.2f guess_ms_worst=%.2f hunspell_guess_ms_mean=%.1f "
        "hunspell_guess_ms_worst=%.1f\n",
        byIndex.count, byIndex.Mean(), byIndex.worst, byLibrary.Mean(), byLibrary.worst);

    // The library's own guesses as a fallback where the index finds nothing: how often that
    // is, over the menu's words and every marked word of the corpus, what the library takes
    // for those words, and how many it has something for.
    Figures fallback;
    std::size_t wanted = 0, helped = 0;
    std::vector<std::string> fallbackWords = menuWords;
    fallbackWords.insert(fallbackWords.end(), corpus.begin(), corpus.end());
    for (const std::string& w : fallbackWords) {
        const MarksModel::Offer offer = fresh.OfferFor(w);
        if (offer.guessFor.empty())
            continue;
        ++wanted;
        if (!index->Suggest(offer.guessFor, 10).empty())
            continue;
        const auto t = Clock::now();
        const std::vector<std::string> library = hunspell->LibrarySuggest(offer.guessFor);
        fallback.Add(MsSince(t));
        helped += library.empty() ? 0 : 1;
    }
    std::printf("fallback_words=%zu of %zu asked fallback_hunspell_ms_mean=%.1f "
                "fallback_hunspell_ms_worst=%.1f fallback_found=%zu\n",
        fallback.count, wanted, fallback.Mean(), fallback.worst, helped);

    const std::vector<Typo> typos = Typos(*shared, 400);
    const double indexTop5
        = TopFivePct(typos, [&](const std::string& w) { return index->Suggest(w, 10); });
    const double libraryTop5
        = TopFivePct(typos, [&](const std::string& w) { return hunspell->LibrarySuggest(w); });
    std::printf(
        "typos=%zu top5_pct=%.1f hunspell_top5_pct=%.1f\n", typos.size(), indexTop5, libraryTop5);

    std::printf("speller_load_ms=%.0f speller_mb=%.1f\n", loadMs, mb);
    return 0;
}
