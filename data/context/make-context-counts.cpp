// SPDX-License-Identifier: MIT
// Makes data/context-counts.txt: which neighbours the words that a Czech habit confuses
// with another real word take, counted from free Russian text (see data/README.md):
//   kvelora-make-context TEXT.txt NAMES.dic > data/context-counts.txt
// TEXT.txt is UTF-8, a paragraph a line (data/context/extract-text.py writes it). The pairs
// are the words of the text whose own transcription has a habit rewrite the dictionary knows
// (ContextPartners), and those rewrites; their count and how many pairs there are go to the
// standard error. Beside the words, the forms (Morphology): which classes of words stand
// before and after each form, over all the words of the text, so that a pair the text never
// holds is decided by what its words are (an infinitive after a predicative, a noun after an
// adjective).
#include "Bytes.h"
#include "CodePages.h"
#include "Context.h"
#include "Convert.h"
#include "Habits.h"
#include "HunspellSpeller.h"
#include "Morphology.h"
#include "Reverse.h"
#include "Utf8.h"
#include "Words.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

using namespace kvelora;

namespace {

// Neighbours seen fewer times than this beside a word are left out: they would not tip a
// decision, and they are most of the file.
constexpr std::size_t kLeastNeighbour = 2;
// The same for a class beside a form: fractions add up, as a word of several forms counts
// for each in part.
constexpr double kLeastClass = 2;
// A class of words is counted for itself when it stands this often.
constexpr double kLeastClassCounted = 500;

// A token as the counts of forms name it: a class's forms joined by "+", "?" for a word the
// morphology does not know, the signs as they are.
std::string Symbol(const std::string& token)
{
    if (token == "^" || token == "$" || token == ",")
        return token;
    const Morphology& m = Morphology::Shipped();
    const std::uint16_t c = m.ClassOf(token);
    if (c == Morphology::kUnknown)
        return "?";
    std::string name(m.NameOf(c));
    std::replace(name.begin(), name.end(), ' ', '+');
    return name;
}

std::string Code(const WordForm& f)
{
    return { f.pos, f.gender, f.grammaticalCase, f.person };
}

// How often each form stands, and which classes stand beside it: each word counts for its
// forms in proportion to how often each form stands (as a first count, evenly, found); and
// the same for each class of words ("@" and its name), whole.
struct FormCounts {
    std::map<std::string, double> count;
    std::map<std::pair<std::string, std::string>, double> left, right;
    std::map<std::string, double> symbols;
};

FormCounts CountForms(const std::vector<std::vector<std::string>>& paragraphs)
{
    const Morphology& m = Morphology::Shipped();
    FormCounts even;
    for (int round = 0; round < 2; ++round) {
        FormCounts counts;
        for (const std::vector<std::string>& tokens : paragraphs) {
            std::vector<std::string> symbols;
            symbols.reserve(tokens.size());
            for (const std::string& t : tokens)
                symbols.push_back(Symbol(t));
            for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
                counts.symbols[symbols[i]] += 1;
                const auto forms = m.FormsOf(m.ClassOf(tokens[i]));
                // The class itself, where it is seen often enough to speak for its words.
                if (!forms.empty()) {
                    const std::string name = "@" + symbols[i];
                    counts.count[name] += 1;
                    counts.left[{ name, symbols[i - 1] }] += 1;
                    counts.right[{ name, symbols[i + 1] }] += 1;
                }
                double sum = 0;
                for (const WordForm& f : forms)
                    sum += round == 0 ? 1.0 : even.count[Code(f)] + 1;
                for (const WordForm& f : forms) {
                    const std::string code = Code(f);
                    const double share = (round == 0 ? 1.0 : even.count[code] + 1) / sum;
                    counts.count[code] += share;
                    counts.left[{ code, symbols[i - 1] }] += share;
                    counts.right[{ code, symbols[i + 1] }] += share;
                }
            }
        }
        even = std::move(counts);
    }
    return even;
}

std::string Utf8(std::string_view bytes)
{
    std::string out;
    for (const char16_t c : DecodeBytes(CodePageId::Windows1251, bytes))
        AppendUtf8(out, c);
    return out;
}

// A paragraph as the context reads it: small words, "^" and "$" at the ends of sentences,
// "," for any other sign between two words.
std::vector<std::string> Tokens(std::string_view text)
{
    std::vector<std::string> out { "^" };
    std::size_t from = 0;
    for (const WordSpan& w : CyrillicWords(text)) {
        const std::string_view gap = text.substr(from, w.begin - from);
        if (gap.find_first_of(".!?") != std::string_view::npos) {
            out.emplace_back("$");
            out.emplace_back("^");
        } else if (from > 0 && gap.find_first_not_of(' ') != std::string_view::npos) {
            out.emplace_back(",");
        }
        const std::string_view word = text.substr(w.begin, w.end - w.begin);
        from = w.end;
        // A word in capitals, or one joined by a dot to the next or the last (ОКРВВЕРХ.МАТ),
        // names a function or a key of the help, not a word of its prose.
        const bool capitals = word.size() >= 2 && cp1251::Small(word) != word
            && std::none_of(word.begin(), word.end(), [](char c) {
                   const auto b = static_cast<unsigned char>(c);
                   return b >= cp1251::kCapitalA && !cp1251::IsCapital(b);
               });
        const bool dotted = gap == "."
            || (w.end + 1 < text.size() && text[w.end] == '.' && text[w.end + 1] != ' '
                && text[w.end + 1] != '\n');
        if (capitals || dotted) {
            if (out.back() != ",")
                out.emplace_back(",");
            continue;
        }
        out.push_back(CountedSpelling(cp1251::Small(word)));
    }
    out.emplace_back("$");
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: kvelora-make-context TEXT.txt [NAMES.dic]\n", stderr);
        return 2;
    }
    const std::unique_ptr<HunspellSpeller> speller = LoadHunspell();
    if (!speller) {
        std::fputs("the Russian dictionary is not installed\n", stderr);
        return 1;
    }
    if (argc > 2)
        (void)speller->AddWords(argv[2]);
    const KnowsWord knows = [&](std::string_view w) { return speller->Knows(w); };

    std::vector<std::vector<std::string>> paragraphs;
    std::unordered_map<std::string, std::size_t> vocabulary;
    std::ifstream in(argv[1]);
    for (std::string line; std::getline(in, line);) {
        const std::string text = EncodeText(CodePageId::Windows1251, DecodeUtf8(line)).bytes;
        paragraphs.push_back(Tokens(text));
        for (const std::string& t : paragraphs.back())
            ++vocabulary[t];
    }

    // The pairs: a word of the text against each rewrite of its transcription.
    std::set<std::pair<std::string, std::string>> pairs;
    std::set<std::string> inPairs;
    for (const auto& [word, count] : vocabulary) {
        if (!IsCheckedWord(word) || !speller->Knows(word))
            continue;
        const EncodedText latin = CyrillicBytesToLatin(word);
        if (latin.unmappable != 0)
            continue;
        const auto pair = [&](std::string_view typedLatin, const std::string& typed) {
            for (const Suggestion& partner : ContextPartners(typedLatin, typed, knows)) {
                pairs.emplace(cp1251::Small(typed), cp1251::Small(partner.cyrillic));
                inPairs.insert(cp1251::Small(typed));
                inPairs.insert(cp1251::Small(partner.cyrillic));
            }
        };
        pair(latin.bytes, word);
        // The word as a habit would have mistyped it (быть as "byt"), where that gives
        // another real word whose rewrites lead back.
        for (const Habit& h : Habits())
            for (const std::string_view to : h.to) {
                if (to.empty())
                    continue;
                for (std::size_t at = latin.bytes.find(to); at != std::string::npos;
                     at = latin.bytes.find(to, at + 1)) {
                    std::string typedLatin = latin.bytes;
                    typedLatin.replace(at, to.size(), h.from);
                    const std::string typed = LatinToCyrillic(typedLatin);
                    if (typed != word && IsCheckedWord(typed) && speller->Knows(typed))
                        pair(typedLatin, typed);
                }
            }
    }

    struct Counts {
        std::size_t count = 0;
        std::map<std::string, std::size_t> left, right;
    };
    std::map<std::string, Counts> counts;
    for (const std::vector<std::string>& tokens : paragraphs)
        for (std::size_t i = 1; i + 1 < tokens.size(); ++i)
            if (inPairs.contains(tokens[i])) {
                Counts& c = counts[tokens[i]];
                ++c.count;
                ++c.left[tokens[i - 1]];
                ++c.right[tokens[i + 1]];
            }

    std::fprintf(
        stderr, "pairs=%zu words=%zu seen=%zu\n", pairs.size(), inPairs.size(), counts.size());
    std::vector<std::pair<std::size_t, std::string>> often;
    for (const auto& [a, b] : pairs) {
        const auto ca = counts.contains(a) ? counts[a].count : 0;
        const auto cb = counts.contains(b) ? counts[b].count : 0;
        often.emplace_back(std::min(ca, cb),
            Utf8(a) + " " + std::to_string(ca) + " / " + Utf8(b) + " " + std::to_string(cb));
    }
    std::sort(often.rbegin(), often.rend());
    for (std::size_t i = 0; i < often.size(); ++i)
        std::fprintf(stderr, "  %s\n", often[i].second.c_str());

    std::printf(
        "# Neighbours of the words a Czech habit confuses with another real word; made by\n"
        "# data/context/make-context-counts.cpp (see data/README.md). Neighbours seen once\n"
        "# are left out. \"^\" is a sentence's start, \"$\" its end, \",\" another sign.\n"
        "# \"~\" a form of data/morphology.dawg, \"{\" and \"}\" the classes before and after it,\n"
        "# \"&\" how often a class stands (\"?\": a word the morphology does not know).\n");
    std::size_t total = 0;
    std::set<std::string> neighbours;
    for (const auto& [word, c] : counts)
        for (const auto* side : { &c.left, &c.right })
            for (const auto& [n, k] : *side)
                if (k >= kLeastNeighbour)
                    neighbours.insert(n);
    for (const std::vector<std::string>& tokens : paragraphs)
        total += tokens.size();
    std::printf("!total %zu\n", total);
    for (const std::string& n : neighbours)
        std::printf("+%s %zu\n", Utf8(n).c_str(), vocabulary[n]);
    const FormCounts forms = CountForms(paragraphs);
    for (const auto& [symbol, n] : forms.symbols)
        std::printf("&%s %.0f\n", symbol.c_str(), n);
    for (const auto& [form, n] : forms.count) {
        if (form.starts_with('@') && n < kLeastClassCounted)
            continue;
        std::printf("~%s %.1f\n", form.c_str(), n);
        for (const auto* side : { &forms.left, &forms.right })
            for (auto it = side->lower_bound({ form, "" });
                 it != side->end() && it->first.first == form; ++it)
                if (it->second >= kLeastClass)
                    std::printf("%c%s %s %.1f\n", side == &forms.left ? '{' : '}', form.c_str(),
                        it->first.second.c_str(), it->second);
    }
    for (const auto& [word, c] : counts) {
        std::printf("=%s %zu\n", Utf8(word).c_str(), c.count);
        for (const auto& [n, k] : c.left)
            if (k >= kLeastNeighbour)
                std::printf("<%s %zu\n", Utf8(n).c_str(), k);
        for (const auto& [n, k] : c.right)
            if (k >= kLeastNeighbour)
                std::printf(">%s %zu\n", Utf8(n).c_str(), k);
    }
    return 0;
}
