// SPDX-License-Identifier: MIT
// The findings of the context: the pairs a habit confuses, each weighed by the grammar first
// (ContextGrammar.h) and by the counts (ContextCounts.cpp) where the grammar says nothing.
#include "Context.h"

#include "Bytes.h"
#include "ContextGrammar.h"
#include "ContextSentence.h"
#include "ContextText.h"
#include "ContextWords.h"
#include "Convert.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace kvelora {

using namespace context;

namespace {

std::string YoAsYe(std::string word)
{
    std::replace(word.begin(), word.end(), static_cast<char>(cp1251::kSmallYo),
        static_cast<char>(cp1251::kSmallYe));
    return word;
}

std::string Between(std::string_view gap, bool atEnd, const char* end)
{
    if (atEnd || gap.find_first_of(".!?") != std::string_view::npos)
        return end;
    if (gap.find_first_not_of(' ') != std::string_view::npos)
        return ",";
    return {};
}

// The most words of a sentence the rules read whole; few sentences have more than forty.
constexpr std::size_t kLongestSentence = 80;

// The longest misspelt Latin word whose correction the context weighs.
constexpr std::size_t kLongestMisspelt = 6;

// How far the counts must lean to the partner before a word is marked, and before it is
// changed unasked (natural logarithms: 10 and 1000 times likelier); the neighbours' own part
// must lean so as well, so that a word's frequency alone never marks it.
constexpr double kMarkAt = 2.3, kMarkEvidence = 1.0;
constexpr double kCertainAt = 6.9, kCertainEvidence = 4.6;
// How often a partner must stand in the counted text to mark a word never seen there.
constexpr double kCommon = 50;

// A paragraph's words as the rules read them: each word's neighbours and its sentence.
class Reading {
public:
    explicit Reading(const LatinParagraphWords& paragraph)
        : text_(paragraph.cyrillic)
        , words_(paragraph.words)
    {
    }

    // The surroundings of word i; its sentence stays valid until a word of another one is
    // asked for.
    Surroundings At(std::size_t i)
    {
        Surroundings at;
        const std::string_view text = text_;
        const WordSpan& w = words_[i].cyrillic;
        const std::size_t gapBegin = i > 0 ? words_[i - 1].cyrillic.end : 0;
        const std::string_view before = text.substr(gapBegin, w.begin - gapBegin);
        at.left = Between(before, i == 0, "^");
        at.dashBefore = i > 0 && Dash(before) && before.back() == ' ';
        if (at.left.empty()) {
            at.left = Small(i - 1);
            // The words before it within the same stretch of words, nearest first.
            for (std::size_t k = i - 1; at.before.size() < 3; --k) {
                at.before.push_back(Small(k));
                if (k == 0 || !SignBefore(k).empty())
                    break;
            }
        }
        const std::size_t gapEnd
            = i + 1 < words_.size() ? words_[i + 1].cyrillic.begin : text.size();
        const std::string_view after = text.substr(w.end, gapEnd - w.end);
        at.right = Between(after, i + 1 == words_.size(), "$");
        at.dashAfter = Dash(after) && after.front() == ' ';
        if (at.right.empty()) {
            at.right = Small(i + 1);
            if (i + 2 < words_.size() && SignBefore(i + 2).empty())
                at.afterRight = Small(i + 2);
        }
        if (i == 0 || i > sentence_.last)
            sentence_ = SentenceFrom(i);
        at.wholeSentence = sentence_.whole;
        if (sentence_.whole) {
            at.sentence = sentence_.words;
            at.inSentence = sentence_.at[i - sentence_.first];
        }
        return at;
    }

private:
    // A hyphen, an en dash or an em dash between blanks, within a sentence.
    static bool Dash(std::string_view gap)
    {
        return gap.size() >= 2 && gap.find_first_of("-\x96\x97") != std::string_view::npos
            && gap.find_first_of(".!?") == std::string_view::npos;
    }

    std::string Small(std::size_t i) const
    {
        const WordSpan& w = words_[i].cyrillic;
        return cp1251::Small(std::string_view(text_).substr(w.begin, w.end - w.begin));
    }

    // What stands between word k - 1 and word k.
    std::string SignBefore(std::size_t k) const
    {
        const std::size_t b = words_[k - 1].cyrillic.end;
        return Between(std::string_view(text_).substr(b, words_[k].cyrillic.begin - b), false, "^");
    }

    // The sentence of word i, both ways to a sign that ends one. A paragraph may hold part of
    // a sentence only (a line of verse, a text broken into lines): one that does not begin
    // with a capital, or ends with no sign, is not read whole; nor is one so long that no
    // sentence is (a list without a full stop), which would cost a keystroke its time.
    struct Sentence {
        std::size_t first = 0, last = 0;
        bool whole = false;
        std::vector<std::string> words; // with "," where another sign stands between
        std::vector<std::size_t> at; // where in `words` each word stands
    };
    Sentence SentenceFrom(std::size_t i) const
    {
        Sentence out { i, i, false, {}, {} };
        // Words before it that are not checked (numbers) may have begun it.
        while (out.first > 0 && SignBefore(out.first) != "^")
            --out.first;
        while (out.last + 1 < words_.size() && SignBefore(out.last + 1) != "^")
            ++out.last;
        const bool begins = out.first > 0
            || cp1251::IsCapital(static_cast<unsigned char>(text_[words_[0].cyrillic.begin]));
        // A paragraph that ends in a letter is a sentence of its own (a title, a command's
        // name); one that ends in a comma or a dash goes on, and so does one that ends in a
        // blank: the rest of it is being typed.
        const std::string_view tail = std::string_view(text_).substr(words_[out.last].cyrillic.end);
        const bool ends = out.last + 1 < words_.size()
            || tail.find_first_of(".!?") != std::string_view::npos || tail.empty();
        out.whole = begins && ends && out.last - out.first < kLongestSentence;
        for (std::size_t k = out.first; out.whole && k <= out.last; ++k) {
            if (k > out.first && !SignBefore(k).empty())
                out.words.emplace_back(",");
            out.at.push_back(out.words.size());
            out.words.push_back(Small(k));
        }
        return out;
    }

    const std::string& text_;
    const std::vector<LatinWord>& words_;
    Sentence sentence_;
};

} // namespace

std::vector<Suggestion> ContextPartners(
    std::string_view latin, std::string_view cyrillic, const KnowsWord& knows)
{
    std::vector<Suggestion> out;
    // ё and е spell one word to the dictionary, and to most Russian print.
    std::unordered_set<std::string> seen { YoAsYe(cp1251::Small(cyrillic)) };
    // Short: the pairs are a letter or two apart.
    for (std::string& rewrite : HabitCandidates(latin, 8)) {
        std::string partner = LatinToCyrillic(rewrite);
        if (seen.insert(YoAsYe(cp1251::Small(partner))).second && knows(partner))
            out.push_back({ std::move(partner), std::move(rewrite) });
    }
    return out;
}

std::string CountedSpelling(std::string_view word)
{
    return YoAsYe(std::string(word));
}

std::vector<ContextFinding> ContextFindings(
    std::string_view latin, const KnowsWord& knows, const ContextCounts& counts)
{
    std::vector<ContextFinding> findings;
    if (!knows)
        return findings;
    const LatinParagraphWords paragraph = WordsOfLatin(latin);
    const std::string& text = paragraph.cyrillic;
    const auto& words = paragraph.words;
    Reading reading(paragraph);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const LatinWord& w = words[i];
        if (!w.checked)
            continue;
        const std::string typed = text.substr(w.cyrillic.begin, w.cyrillic.end - w.cyrillic.begin);
        const Surroundings at = reading.At(i);

        std::string_view latinWord = latin.substr(w.latin.begin, w.latin.end - w.latin.begin);
        // A word the dictionary does not know is weighed as its automatic correction would
        // make it ("jest", ест), so that the context picks among the habit's readings.
        std::string word = typed;
        std::optional<std::string> corrected;
        if (!knows(word)) {
            // The pairs are short words (ест, быт); a long misspelt word is left to the
            // spelling alone, as its correction is worth a keystroke's time.
            if (latinWord.size() > kLongestMisspelt)
                continue;
            corrected = AutoCorrection(latinWord, knows);
            if (!corrected)
                continue;
            latinWord = *corrected;
            word = LatinToCyrillic(*corrected);
        }
        const std::string lower = cp1251::Small(word);
        // The partners are looked for only where something could speak for one: a word that
        // governs it, its counts, or the forms the morphology knows it in. A word of two
        // letters is looked at always, as its partners are few (сё: со), and one in -т, which
        // may be an infinitive that lost its soft sign (стат: стать).
        if (!Modal().contains(Governor(at)) && !WeakModal().contains(Governor(at))
            && !counts.Has(lower) && lower != W("ест") && lower.size() > 2
            && counts.morphology().ClassOf(lower) == Morphology::kUnknown
            && lower.back() != W("т").front())
            continue;
        // A capital within a sentence, or after an initial (Ф. Бекон), begins a name.
        const auto capital = [&](std::size_t offset) {
            return cp1251::IsCapital(static_cast<unsigned char>(text[offset]));
        };
        const bool initialBefore = i > 0
            && words[i - 1].cyrillic.end - words[i - 1].cyrillic.begin == 1
            && capital(words[i - 1].cyrillic.begin)
            && text.compare(words[i - 1].cyrillic.end, 1, ".") == 0;
        // Not a unit of two letters (4700 Ом), which a name rarely is.
        const bool nameHere = cp1251::IsCapital(static_cast<unsigned char>(word.front()))
            && lower.size() > 2 && (at.left != "^" || initialBefore);
        // After an initial or a first name (Жан Поль), a surname stands for certain.
        const bool surname = nameHere
            && (initialBefore
                || (!at.before.empty() && capital(words[i - 1].cyrillic.begin) && !knows(at.left)));
        std::optional<ContextFinding> best;
        double bestScore = 0;
        for (Suggestion& partner : ContextPartners(latinWord, word, knows)) {
            const std::string other = cp1251::Small(partner.cyrillic);
            Rule rule = Grammar(counts.morphology(), at, lower, other);
            // Where the partner is only a name (Бэкон) and the word a common one (бекон).
            if (rule.verdict == Verdict::None && nameHere && knows(lower) && !knows(other))
                rule = surname
                    ? Rule { Verdict::Prefer, "za křestním jménem či iniciálou stojí příjmení." }
                    : Rule { Verdict::Doubt,
                          "slovo s velkým písmenem uprostřed věty je nejspíš jméno." };
            if (rule.verdict == Verdict::Keep)
                continue;
            ContextFinding f { w.latin, w.cyrillic, word, std::move(partner), corrected.has_value(),
                false, rule.reason };
            double score = 0;
            if (rule.verdict == Verdict::Prefer) {
                f.certain = true;
                score = 1e9;
            } else if (rule.verdict == Verdict::Doubt) {
                // A word typed wrong is corrected either way, to the likelier reading.
                f.certain = corrected.has_value();
                score = 1e6;
            } else {
                double evidence = 0;
                score = counts.Preference(other, lower, at.left, at.right, evidence);
                // The forms speak where the words were not counted, and add to them where
                // they were.
                const double forms = counts.FormPreference(other, lower, at.left, at.right);
                score += forms;
                evidence += forms;
                // A word typed wrong is corrected either way: of its readings the one far
                // more common wins where the neighbours do not speak against it.
                if (score >= kMarkAt
                    && (evidence >= kMarkEvidence || (corrected && evidence > -kMarkEvidence))) {
                    f.certain = corrected || (score >= kCertainAt && evidence >= kCertainEvidence);
                    f.reason = "v této souvislosti je mnohem častější.";
                } else if (counts.Count(lower) == 0 && counts.Count(other) >= kCommon
                    && evidence >= 0) {
                    // Never seen in all the counted text, beside a partner seen often there:
                    // a slip more likely than not, unless a neighbour speaks for the word.
                    f.reason = Quoted(word) + " je vzácné slovo, " + Quoted(f.partner.cyrillic)
                        + " běžné.";
                } else if (Rule r = Leaning(counts.morphology(), at, lower, other);
                           r.verdict != Verdict::None) {
                    f.certain = r.verdict == Verdict::Prefer || corrected.has_value();
                    f.reason = std::move(r.reason);
                } else {
                    continue;
                }
            }
            if (!best || score > bestScore) {
                best = std::move(f);
                bestScore = score;
            }
        }
        if (best)
            findings.push_back(std::move(*best));
    }
    return findings;
}

std::string ContextExplanation(const ContextFinding& finding)
{
    return "Možná jste mysleli " + Quoted(finding.partner.cyrillic) + ": " + finding.reason;
}

} // namespace kvelora
