// SPDX-License-Identifier: MIT
#pragma once

#include "Habits.h"
#include "Morphology.h"
#include "Words.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kvelora {

/// A small Windows-1251 word as the counts keep it: ё as е, as most Russian print and a
/// careless writer write it, so that "щёлкнуть" and "щелкнуть" are counted as one.
[[nodiscard]] std::string CountedSpelling(std::string_view small1251);

/// How often the words that a Czech habit confuses with another real word stand beside
/// which neighbours, counted from free Russian text (data/context-counts.txt). Words are
/// small letters, Windows-1251, ё read as е (CountedSpelling); "^" stands for the start of a
/// sentence, "$" for its end.
class ContextCounts {
public:
    /// Reads counts in their file's form (UTF-8): "=word count" opens a word, "<left count"
    /// and ">right count" follow it; "+neighbour count" and "!total count" give how often a
    /// neighbour stands in all the text; "~form count" opens a form of the morphology and
    /// "~@class count" a class of words (its forms joined by "+"), "{class count" and
    /// "}class count" give the classes before and after it, "&class count" how often a class
    /// stands; other lines are ignored.
    explicit ContextCounts(
        std::string_view utf8, const Morphology& morphology = Morphology::Shipped());
    /// The counts shipped with the program.
    [[nodiscard]] static const ContextCounts& Shipped();

    /// True when the word has counts of its own.
    [[nodiscard]] bool Has(std::string_view word1251) const
    {
        return words_.contains(CountedSpelling(word1251));
    }
    /// How much likelier `a` is than `b` between `left` and `right` (natural logarithm); only
    /// neighbours seen beside either word count, so an unseen one says nothing. `evidence` gets
    /// the neighbours' part alone.
    [[nodiscard]] double Preference(std::string_view a, std::string_view b, std::string_view left,
        std::string_view right, double& evidence) const;
    /// The same by what the words are rather than by the words themselves: how much likelier
    /// the forms of `a` are than those of `b` between the classes of `left` and `right`
    /// (natural logarithm), so that a pair the counted text never holds is weighed too; 0
    /// where the morphology knows neither word.
    [[nodiscard]] double FormPreference(std::string_view a, std::string_view b,
        std::string_view left, std::string_view right) const;
    /// How often the word stands in the counted text.
    [[nodiscard]] double Count(std::string_view word1251) const
    {
        const auto it = words_.find(CountedSpelling(word1251));
        return it != words_.end() ? it->second.count : 0;
    }
    /// The morphology whose classes the counts of forms name.
    [[nodiscard]] const Morphology& morphology() const { return *morphology_; }
    /// How many words have counts.
    [[nodiscard]] std::size_t size() const { return words_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept
        {
            return std::hash<std::string_view> {}(s);
        }
    };
    struct Word {
        double count = 0;
        std::unordered_map<std::string, double, Hash, std::equal_to<>> left, right;
    };
    std::unordered_map<std::string, Word, Hash, std::equal_to<>> words_;
    // How often each neighbour stands in all the counted text ("+word count"), of how many
    // ("!total count").
    std::unordered_map<std::string, double, Hash, std::equal_to<>> background_;
    double total_ = 0;

    // The classes of neighbours, by Morphology's class, with the signs after them.
    static constexpr std::uint16_t kStart = 0xFFF0, kEnd = 0xFFF1, kSign = 0xFFF2;
    // The start, the end and a sign, which stand for no class of words; none for a word.
    [[nodiscard]] static std::optional<std::uint16_t> SignOf(std::string_view neighbour);
    [[nodiscard]] std::uint16_t SymbolOf(std::string_view neighbour) const;
    // How likely the neighbour's class is beside a word of the class `wordClass`, each of its
    // forms by how often it stands.
    [[nodiscard]] double FormLikelihood(
        std::uint16_t wordClass, std::uint16_t symbol, bool before) const;
    struct Form {
        double count = 0;
        std::unordered_map<std::uint16_t, double> left, right;
    };
    const Morphology* morphology_;
    std::unordered_map<std::string, Form, Hash, std::equal_to<>> forms_;
    std::unordered_map<std::uint16_t, Form> classes_; // the classes counted for themselves
    std::unordered_map<std::uint16_t, double> symbols_;
    double symbolTotal_ = 0;
};

/// The other real words a Czech habit may have turned the Latin word `latin1250` into
/// `cyrillic1251` (its conversion) from: the habit rewrites of the Latin that `knows` accepts.
/// The pairs that context decides between are these.
[[nodiscard]] std::vector<Suggestion> ContextPartners(
    std::string_view latin1250, std::string_view cyrillic1251, const KnowsWord& knows);

/// A real word whose surroundings prefer another real word that the Czech habits confuse it
/// with: "byt" (быт) after "budu", where быть was meant.
struct ContextFinding {
    WordSpan latin; ///< in the Latin paragraph
    WordSpan cyrillic; ///< in its conversion
    std::string word; ///< the Windows-1251 word as it converted
    Suggestion partner; ///< what the surroundings prefer, in the word's case
    /// The word as typed is not in the dictionary: `word` is its automatic correction, which
    /// the context overrules; the word keeps its spelling mark.
    bool misspelt = false;
    /// A grammar rule decided it, or the counts overwhelmingly: safe to correct unasked.
    bool certain = false;
    /// Why, in Czech (UTF-8), to follow "Možná jste mysleli „…“: ": za „буду“ následuje infinitiv.
    std::string reason;

    bool operator==(const ContextFinding&) const = default;
};

/// The words of a Latin (Windows-1250) paragraph that its context says are the other word of
/// their pair, in the order of the text. A word `knows` accepts is weighed against the habit
/// rewrites of its Latin that it accepts as well; one it does not know, as its automatic
/// correction. None with an empty `knows`.
[[nodiscard]] std::vector<ContextFinding> ContextFindings(std::string_view latin1250,
    const KnowsWord& knows, const ContextCounts& counts = ContextCounts::Shipped());

/// The tooltip of a finding, in Czech (UTF-8): Možná jste mysleli „быть“: za „буду“ …
[[nodiscard]] std::string ContextExplanation(const ContextFinding& finding);

} // namespace kvelora
