// SPDX-License-Identifier: MIT
#include "Habits.h"

#include "Bytes.h"
#include "Convert.h"
#include "Marks.h"
#include "Reverse.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace kvelora {
namespace {

using enum HabitBefore;
using enum HabitAfter;
using namespace cp1250;

// The habit with its flags set, so that the table reads as a list.
constexpr Habit Always(Habit h)
{
    h.always = true;
    return h;
}

constexpr Habit Sure(Habit h)
{
    h.sure = true;
    return h;
}

// Windows-1250 bytes written as escapes; a literal is split where a letter follows an escape,
// as it would otherwise be read as part of the number.
// clang-format off
constexpr Habit kHabits[] = {
    // ď ť ň before o: дё тё нё, as the Czech soft letter with o stands for ё
    Sure({"\xEF" "o", Anywhere, Anything, {"d\xEC"}}), Sure({"\xEF\xF3", Anywhere, Anything, {"d\xEC"}}),
    Sure({"\x9D" "o", Anywhere, Anything, {"t\xEC"}}), Sure({"\x9D\xF3", Anywhere, Anything, {"t\xEC"}}),
    Sure({"\xF2" "o", Anywhere, Anything, {"n\xEC"}}), Sure({"\xF2\xF3", Anywhere, Anything, {"n\xEC"}}),
    // ď ť ň before a or u: дя тю ню
    Sure({"\xEF", Anywhere, BackVowel, {"dj"}}), Sure({"\x9D", Anywhere, BackVowel, {"tj"}}),
    Sure({"\xF2", Anywhere, BackVowel, {"nj"}}),
    // before e or i the softness is in the vowel already
    Sure({"\xEF", Anywhere, FrontVowel, {"d"}}), Sure({"\x9D", Anywhere, FrontVowel, {"t"}}),
    Sure({"\xF2", Anywhere, FrontVowel, {"n"}}),
    // at the end or before a consonant: the soft sign
    Sure({"\xEF", Anywhere, NoVowel, {"d*"}}), Sure({"\x9D", Anywhere, NoVowel, {"t*"}}),
    Sure({"\xF2", Anywhere, NoVowel, {"n*"}}),
    Sure({"\x9D", Anywhere, Anything, {"t"}}), Sure({"\xF2", Anywhere, Anything, {"n"}}),
    // j and a vowel after a consonant: a sign parts them (подъезд, вьюга, Ильич); "jo" is
    // more often ё alone (Пётр), or ьо in loanwords (бульон). No Russian word has й between a
    // consonant and е, ё or и; я and ю after a consonant are this program's own "ja", "ju".
    Sure({"je", Consonant, Anything, {"*e", "\xA7" "e", "e"}}),
    Sure({"jo", Consonant, Anything, {"\xEC", "\xA7\xEC", "*\xEC", "*o"}}),
    {"ja", Consonant, Anything, {"*ja", "\xA7ja"}},
    {"ju", Consonant, Anything, {"*ju", "\xA7ju"}},
    Sure({"ji", Consonant, Anything, {"*i"}}),
    // at the start or after a vowel the vowel letter itself has the j sound; "jo" there is
    // also this program's own йо (район), and so is "jer" after a vowel, in the names of
    // other languages (Мейер, Фейербах)
    {"jer", AfterVowel, Anything, {"er"}},
    Sure({"je", Open, Anything, {"e"}}), {"jo", Open, Anything, {"\xEC"}},
    Sure({"ji", Open, Anything, {"i"}}),
    // ě after a consonant only softens it: е, not ё; the transcription writes it after д т н,
    // where ё is written "o" (ťoplyj). At the end of a word it may be the Czech case ending
    // of a name that Russian leaves as it is (v Brně, в Брно).
    Sure(Always({"\xEC", Softened, End, {"e", "o"}})), Always({"\xEC", Consonant, End, {"e", "o"}}),
    Sure(Always({"\xEC", Softened, Anything, {"e"}})), Always({"\xEC", Consonant, Anything, {"e"}}),
    // Czech writes что as it is heard (što, štoby, něšto); "што" begins no Russian word but
    // loanwords (штора)
    Always({"\x9Ato", Open, Anything, {"\xE8to", "\x9Ato"}}),
    // šč at the end or before a consonant: щь (вещь, помощь); elsewhere сч (счастье)
    {"\x9A\xE8", Anywhere, NoVowel, {"\x9A\xE8*", "s\xE8"}, 4},
    {"\x9A\xE8", Anywhere, Anything, {"s\xE8"}},
    // o after a hushing consonant is ё (ещё, шёл, чём)
    {"o", Hushing, Anything, {"\xEC"}, 4},
    // the transcription leaves ь out after any consonant at the end of a word or before
    // another consonant (только, больше, лишь, любовь, ночь, мысль): the dictionary decides
    {"b", Anywhere, NoVowel, {"b*"}, 4}, {"v", Anywhere, NoVowel, {"v*"}, 4},
    {"z", Anywhere, NoVowel, {"z*"}, 4}, {"l", Anywhere, NoVowel, {"l*"}, 4},
    {"m", Anywhere, NoVowel, {"m*"}, 4}, {"n", Anywhere, NoVowel, {"n*"}, 4},
    {"p", Anywhere, NoVowel, {"p*"}, 4}, {"r", Anywhere, NoVowel, {"r*"}, 4},
    {"s", Anywhere, NoVowel, {"s*"}, 4}, {"f", Anywhere, NoVowel, {"f*"}, 4},
    {"d", Anywhere, NoVowel, {"d*"}, 4}, {"t", Anywhere, NoVowel, {"t*"}, 4},
    {"\xE8", Anywhere, NoVowel, {"\xE8*"}, 4}, {"\x9A", Anywhere, NoVowel, {"\x9A*"}, 4},
    {"\x9E", Anywhere, NoVowel, {"\x9E*"}, 4},
    // an apostrophe for the soft sign (den')
    {"'", Consonant, Anything, {"*"}},
    // the transcription writes э as e where it is not after a consonant, and loanwords keep
    // э after one too (мэр, Бэкон); at the start of a word, where it writes е as "je", e is э
    // even in a word the dictionary does not know (Emerson, Эмерсон)
    Sure({"e", Start, Anything, {"\xE9"}}),
    {"e", Open, Anything, {"\xE9"}},
    {"e", Consonant, Anything, {"\xE9"}, 5},
    // long vowels, which the transcription does not know; ý at the end for the ending ый/ий
    {"\xE1", Anywhere, Anything, {"a"}}, {"\xED", Anywhere, Anything, {"i"}},
    {"\xF3", Anywhere, Anything, {"o"}}, {"\xFA", Anywhere, Anything, {"u"}},
    {"\xF9", Anywhere, Anything, {"u"}},
    {"\xFD", Anywhere, End, {"yj", "ij", "y"}},
    {"\xFD", Anywhere, Anything, {"y", "yj", "ij"}},
    // letters of other languages
    {"w", Anywhere, Anything, {"v"}}, {"q", Anywhere, Anything, {"k"}},
    {"x", Anywhere, Anything, {"ks"}}, {"\xF8", Anywhere, Anything, {"r"}},
};
// clang-format on

constexpr bool IsBackVowel(unsigned char small)
{
    return small == 'a' || small == 'u' || small == 225 || small == 250 || small == 249;
}

constexpr bool IsFrontVowel(unsigned char small)
{
    return small == 'e' || small == 'i' || small == 233 || small == 236 || small == 237;
}

constexpr bool IsVowel(unsigned char small)
{
    return IsBackVowel(small) || IsFrontVowel(small) || small == 'o' || small == 'y' || small == 243
        || small == 253;
}

unsigned char ByteAt(std::string_view s, std::size_t i)
{
    return static_cast<unsigned char>(s[i]);
}

bool BeforeFits(HabitBefore before, std::string_view word, std::size_t at)
{
    if (before == Anywhere)
        return true;
    const unsigned char previous = at > 0 ? SmallOf(ByteAt(word, at - 1)) : 0;
    if (before == Hushing)
        return previous == kSmallSCaron || previous == kSmallZCaron || previous == kSmallCCaron;
    if (before == Softened)
        return previous == 'd' || previous == 't' || previous == 'n';
    if (before == Start)
        return at == 0 || previous == '-';
    const bool consonant = at > 0 && IsLetter(ByteAt(word, at - 1))
        && !IsVowel(SmallOf(ByteAt(word, at - 1))) && !IsSign(ByteAt(word, at - 1));
    if (before == AfterVowel)
        return at > 0 && !consonant
            && (IsLetter(ByteAt(word, at - 1)) || IsSign(ByteAt(word, at - 1)));
    return consonant == (before == Consonant);
}

bool AfterFits(HabitAfter after, std::string_view word, std::size_t at)
{
    if (after == Anything)
        return true;
    // A hyphen or any other byte that is not a letter ends the word as well.
    const bool end
        = at >= word.size() || (!IsLetter(ByteAt(word, at)) && !IsSign(ByteAt(word, at)));
    const unsigned char next = end ? 0 : SmallOf(ByteAt(word, at));
    switch (after) {
    case BackVowel: return !end && IsBackVowel(next);
    case FrontVowel: return !end && IsFrontVowel(next);
    // j after a consonant is the habits' own (je, ja ...), never a consonant of its own
    case NoVowel: return end || (IsLetter(next) && !IsVowel(next) && next != 'j');
    case End: return end;
    case Anything: break;
    }
    return true;
}

bool Matches(const Habit& h, std::string_view word, std::size_t at)
{
    if (at + h.from.size() > word.size())
        return false;
    for (std::size_t k = 0; k < h.from.size(); ++k)
        if (SmallOf(ByteAt(word, at + k)) != static_cast<unsigned char>(h.from[k]))
            return false;
    return BeforeFits(h.before, word, at) && AfterFits(h.after, word, at + h.from.size());
}

// A place in the word where a habit applies, with its rewrites already in the word's case.
struct Site {
    std::size_t at = 0, length = 0;
    std::vector<std::string> options;
    std::size_t cost = 0; // of its habit
    bool mandatory = false; // its letters do not convert as written, or ď, which does silently
    bool sure = false; // rewritten even where no rewrite gives a known word (SureRewrite)
};

// A rewrite takes the case of the letters it replaces: all capitals in a word of capitals,
// a capital first where the replaced letters began with one.
std::string InCase(std::string_view rewrite, std::string_view replaced, bool wordInCapitals)
{
    std::string out(rewrite);
    if (replaced.empty() || !IsCapital(ByteAt(replaced, 0)))
        return out;
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if (!IsLetter(b))
            continue;
        c = static_cast<char>(CapitalOf(b));
        if (!wordInCapitals)
            break;
    }
    return out;
}

std::vector<Site> SitesOf(std::string_view word)
{
    std::size_t letters = 0, capitals = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        letters += IsLetter(ByteAt(word, i));
        capitals += IsCapital(ByteAt(word, i));
    }
    const bool inCapitals = letters >= 2 && capitals == letters;

    std::vector<Site> sites;
    for (std::size_t at = 0; at < word.size();) {
        const auto* habit = std::find_if(std::begin(kHabits), std::end(kHabits),
            [&](const Habit& h) { return Matches(h, word, at); });
        if (habit == std::end(kHabits)) {
            ++at;
            continue;
        }
        Site site { at, habit->from.size(), {}, habit->cost, habit->always, false };
        const std::string_view replaced = word.substr(at, site.length);
        for (const std::string_view to : habit->to)
            if (!to.empty())
                site.options.push_back(InCase(to, replaced, inCapitals));
        bool marked = false;
        for (std::size_t k = at; k < at + site.length; ++k)
            marked = marked || IsMarkedAt(word, k);
        // ď gives д without a mark, though the transcription never means a plain д by it.
        const bool softD = std::any_of(replaced.begin(), replaced.end(),
            [](char c) { return SmallOf(static_cast<unsigned char>(c)) == kSmallDCaron; });
        site.sure = habit->sure || marked;
        site.mandatory = site.mandatory || marked || softD;
        at += site.length;
        sites.push_back(std::move(site));
    }
    return sites;
}

// The word with the sites in `changed` rewritten by the options `choice` names.
std::string Rewrite(std::string_view word, const std::vector<Site>& sites,
    const std::vector<std::size_t>& changed, const std::vector<std::size_t>& choice)
{
    std::string out;
    std::size_t from = 0;
    for (std::size_t k = 0; k < changed.size(); ++k) {
        const Site& s = sites[changed[k]];
        out.append(word.substr(from, s.at - from));
        out.append(s.options[choice[k]]);
        from = s.at + s.length;
    }
    out.append(word.substr(from));
    return out;
}

// Steps `choice` to the next combination of options, the last site fastest; false after
// the last one.
bool NextChoice(std::vector<std::size_t>& choice, const std::vector<Site>& sites,
    const std::vector<std::size_t>& changed)
{
    for (std::size_t k = choice.size(); k-- > 0;) {
        if (++choice[k] < sites[changed[k]].options.size())
            return true;
        choice[k] = 0;
    }
    return false;
}

// Steps `pick` (indices into a list of n, increasing) to the next k-subset in order.
bool NextSubset(std::vector<std::size_t>& pick, std::size_t n)
{
    const std::size_t k = pick.size();
    for (std::size_t i = k; i-- > 0;) {
        if (pick[i] < n - k + i) {
            ++pick[i];
            for (std::size_t j = i + 1; j < k; ++j)
                pick[j] = pick[j - 1] + 1;
            return true;
        }
    }
    return false;
}

} // namespace

std::span<const Habit> Habits()
{
    return kHabits;
}

std::vector<std::string> HabitCandidates(std::string_view latinWord, std::size_t limit)
{
    const std::vector<Site> sites = SitesOf(latinWord);
    std::vector<std::size_t> mandatory, optional;
    for (std::size_t i = 0; i < sites.size(); ++i)
        (sites[i].mandatory ? mandatory : optional).push_back(i);

    std::vector<std::string> out;
    std::unordered_set<std::string> seen { std::string(latinWord) };
    // Each level, the same number of optional sites rewritten, is gathered whole (up to a
    // bound, so that a long word stays quick) and ordered by how far down their lists the
    // rewrites reach.
    const std::size_t levelBound = std::max<std::size_t>(limit, 1) * 16;
    for (std::size_t k = 0; k <= optional.size() && out.size() < limit; ++k) {
        struct Entry {
            std::string latin;
            std::size_t rank;
        };
        std::vector<Entry> level;
        std::vector<std::size_t> pick(k);
        std::iota(pick.begin(), pick.end(), std::size_t { 0 });
        do {
            std::vector<std::size_t> changed = mandatory;
            for (const std::size_t p : pick)
                changed.push_back(optional[p]);
            std::sort(changed.begin(), changed.end());
            std::vector<std::size_t> choice(changed.size(), 0);
            do {
                std::size_t rank = std::accumulate(choice.begin(), choice.end(), std::size_t { 0 });
                for (const std::size_t c : changed)
                    rank += sites[c].cost;
                level.push_back({ Rewrite(latinWord, sites, changed, choice), rank });
            } while (level.size() < levelBound && NextChoice(choice, sites, changed));
        } while (level.size() < levelBound && NextSubset(pick, optional.size()));
        std::stable_sort(level.begin(), level.end(),
            [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
        for (Entry& e : level) {
            if (out.size() >= limit)
                break;
            if (seen.insert(e.latin).second)
                out.push_back(std::move(e.latin));
        }
    }
    return out;
}

std::vector<Suggestion> OrderedSuggestions(std::string_view latinWord, const KnowsWord& knows,
    std::span<const std::string> dictionary, std::size_t limit)
{
    std::vector<Suggestion> out;
    std::unordered_set<std::string> seen { LatinToCyrillic(latinWord) }; // offered, or the word
    std::unordered_set<std::string> tried; // habit rewrites already put to the dictionary
    for (std::string& latin : HabitCandidates(latinWord)) {
        if (out.size() >= limit)
            return out;
        std::string cyrillic = LatinToCyrillic(latin);
        if (!seen.contains(cyrillic) && tried.insert(cyrillic).second && knows(cyrillic)) {
            seen.insert(cyrillic);
            out.push_back({ std::move(cyrillic), std::move(latin) });
        }
    }
    return WithDictionarySuggestions(latinWord, std::move(out), dictionary, limit);
}

std::vector<Suggestion> WithDictionarySuggestions(std::string_view latinWord,
    std::vector<Suggestion> habits, std::span<const std::string> dictionary, std::size_t limit)
{
    std::vector<Suggestion> out = std::move(habits);
    std::unordered_set<std::string> seen { LatinToCyrillic(latinWord) }; // offered, or the word
    for (const Suggestion& s : out)
        seen.insert(s.cyrillic);
    for (const std::string& cyrillic : dictionary) {
        if (out.size() >= limit)
            return out;
        EncodedText latin = CyrillicBytesToLatin(cyrillic);
        // A word the transcription cannot write would not be what the user gets.
        if (latin.unmappable != 0 || LatinToCyrillic(latin.bytes) != cyrillic)
            continue;
        if (seen.insert(cyrillic).second)
            out.push_back({ cyrillic, std::move(latin.bytes) });
    }
    return out;
}

std::string SureRewrite(std::string_view latinWord)
{
    const std::vector<Site> sites = SitesOf(latinWord);
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < sites.size(); ++i)
        if (sites[i].sure)
            changed.push_back(i);
    return Rewrite(latinWord, sites, changed, std::vector<std::size_t>(changed.size(), 0));
}

bool MisreadsSilently(std::string_view latinWord)
{
    const auto small
        = [&](std::size_t i) { return i < latinWord.size() ? SmallOf(ByteAt(latinWord, i)) : 0; };
    const auto ends = [&](std::size_t i) { return i >= latinWord.size() || !IsLetter(small(i)); };
    for (std::size_t i = 0; i < latinWord.size(); ++i) {
        if (small(i) == kSmallDCaron)
            return true;
        // The short participle takes the stress on its ending (приведена, изменено), and ё is
        // never unstressed, though the dictionary builds приведёна from приведённый.
        const unsigned char before = i > 0 ? small(i - 1) : 0;
        if (small(i) == kSmallECaron && (before == 'd' || before == 't' || before == 'n')
            && small(i + 1) == 'n'
            && (small(i + 2) == 'a' || small(i + 2) == 'o' || small(i + 2) == 'y') && ends(i + 3))
            return true;
    }
    return false;
}

std::optional<std::string> AutoCorrection(std::string_view latinWord, const KnowsWord& knows)
{
    const bool foreign = std::any_of(latinWord.begin(), latinWord.end(), [](char c) {
        const unsigned char small = SmallOf(static_cast<unsigned char>(c));
        return (small >= '0' && small <= '9') || small == 'q' || small == 'w' || small == 'x';
    });
    if (foreign || (!MisreadsSilently(latinWord) && knows(LatinToCyrillic(latinWord))))
        return std::nullopt;
    std::unordered_set<std::string> tried;
    for (std::string& latin : HabitCandidates(latinWord)) {
        std::string cyrillic = LatinToCyrillic(latin);
        if (tried.insert(cyrillic).second && knows(cyrillic))
            return std::move(latin);
    }
    // A word the dictionary does not know, a name most often, is still better read as the
    // transcription means it than left with "~" or with a ё that softness was written for.
    std::string sure = SureRewrite(latinWord);
    if (sure != latinWord)
        return sure;
    return std::nullopt;
}

} // namespace kvelora
