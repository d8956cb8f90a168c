// SPDX-License-Identifier: MIT
// The rules of Russian grammar the context trusts without counting: what they decide is
// certain, and a correction may follow it unasked.
#pragma once

#include "Morphology.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kvelora::context {

// The word's surroundings: its neighbours as ContextCounts names them.
struct Surroundings {
    std::string left, right; // "^" and "$" at the ends of a sentence, "," at other signs
    std::string afterRight; // the word after `right`, when no sign is between; or empty
    std::vector<std::string> before; // `left` and up to two words before it, no sign between
    bool dashAfter = false; // a dash follows the word: "Любить - значит …"
    bool dashBefore = false; // a dash stands before it: "Наука - есть …"
    // The words of its sentence, up to a full stop, a question or an exclamation mark, with
    // "," where another sign stands between; the word itself at `inSentence`.
    std::span<const std::string> sentence;
    std::size_t inSentence = 0;
    bool wholeSentence = false; // the paragraph holds its sentence whole
};

// Prefer: the partner, certainly; Doubt: the partner, likely enough to mark but not to
// change unasked; Keep: the word.
enum class Verdict : unsigned char { None, Prefer, Doubt, Keep };

struct Rule {
    Verdict verdict = Verdict::None;
    std::string reason;
};

// What governs the word: the word before it, or the one before a particle.
[[nodiscard]] const std::string& Governor(const Surroundings& at);

// What the grammar says of `word` against `partner` (small letters): the rules that Russian
// guarantees, so that a correction may follow them unasked.
[[nodiscard]] Rule Grammar(
    const Morphology& m, const Surroundings& at, std::string_view word, std::string_view partner);

} // namespace kvelora::context
