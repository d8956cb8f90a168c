// SPDX-License-Identifier: MIT
#pragma once

#include "Words.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvelora {

/// What must stand before a habit's letters in the word.
enum class HabitBefore : unsigned char {
    Anywhere,
    Consonant, ///< a letter that is neither a vowel nor a sign
    Softened, ///< d t n, whose softness Czech writes in the vowel after them (ě)
    Open, ///< the start of the word, a vowel or a sign
    AfterVowel, ///< a vowel or a sign, not the start of the word
    Start, ///< the start of the word, or a hyphen within it
    Hushing, ///< š ž č (and so šč)
};

/// What must follow a habit's letters in the word.
enum class HabitAfter : unsigned char {
    Anything,
    BackVowel, ///< a á u ú ů
    FrontVowel, ///< e é ě i í
    NoVowel, ///< a consonant or the end of the word
    End, ///< the end of the word
};

/// One way in which the Czech transcription of Russian writes a letter group differently
/// from this program: the group (small letters, Windows-1250), where it applies, and the
/// groups that write what was meant, most likely first.
struct Habit {
    std::string_view from;
    HabitBefore before;
    HabitAfter after;
    std::array<std::string_view, 4> to; // unused entries empty
    /// How far behind the other habits' rewrites of the same reach this one's come: the
    /// rarer a habit means what it is read as, the higher.
    unsigned char cost = 0;
    /// Rewritten in every candidate, as the letters never mean what they convert to (ě after
    /// a consonant gives ё); where `to` holds the letters themselves, they are the last choice.
    bool always = false;
    /// Its first rewrite is what was meant even where the dictionary knows no word it gives:
    /// no Russian word is written the way the letters convert (д~, зренйе, Монтёнь).
    bool sure = false;
};

/// The habits, in the order they are tried at each position of a word; the first that
/// applies takes its letters, so no two rewrites of one word overlap.
[[nodiscard]] std::span<const Habit> Habits();

/// How many candidates HabitCandidates gives at most unless told otherwise.
inline constexpr std::size_t kMaxHabitCandidates = 256;

/// The Windows-1250 Latin word `latinWord` rewritten by the habits: every combination of
/// its habit sites kept or rewritten, closest to the word first (fewest sites rewritten,
/// then the likelier rewrites), without duplicates or the word itself, at most `limit`.
/// A site whose letters do not convert (see IsMarkedAt), that holds ď or whose habit says
/// `always` is rewritten in every candidate. Capitals carry over: "Jelena" gives "Elena",
/// "ŤUTČEV" gives "TJUTČEV".
[[nodiscard]] std::vector<std::string> HabitCandidates(
    std::string_view latinWord, std::size_t limit = kMaxHabitCandidates);

/// The Latin word `latinWord` (Windows-1250) with the first rewrite of every site whose habit
/// is sure or whose letters do not convert (IsMarkedAt), and no other: "Saljeri" gives
/// "Sal*eri", "Montěň" "Monten*", "Alěna" stays. The word itself when there is no such site.
[[nodiscard]] std::string SureRewrite(std::string_view latinWord);

/// A word offered in place of a misspelt one: the Windows-1251 word and the Latin that
/// gives it.
struct Suggestion {
    std::string cyrillic;
    std::string latin;

    bool operator==(const Suggestion&) const = default;
};

/// The suggestions for the Latin word `latinWord`, best first: its habit rewrites whose
/// conversion `knows` accepts, then `dictionary`'s own suggestions (Windows-1251) with
/// their transcriptions, leaving out any that the transcription cannot give back, any
/// that repeats an earlier one and the word's own conversion; at most `limit`.
[[nodiscard]] std::vector<Suggestion> OrderedSuggestions(std::string_view latinWord,
    const KnowsWord& knows, std::span<const std::string> dictionary, std::size_t limit);
/// The same from the habits' part worked out before: `habits` is what OrderedSuggestions
/// gave for the word with no dictionary suggestions and the same `limit`.
[[nodiscard]] std::vector<Suggestion> WithDictionarySuggestions(std::string_view latinWord,
    std::vector<Suggestion> habits, std::span<const std::string> dictionary, std::size_t limit);

/// True when the Latin word `latinWord` (Windows-1250) holds a letter that converts without a
/// mark but never as the transcription means it (ď gives д, where the writer meant дь or дя;
/// ě before the ending of a short participle gives ё, which Russian never writes before a
/// stressed ending): such a word is wrong even where the dictionary knows its conversion (veď,
/// вед; priveděna, приведёна).
[[nodiscard]] bool MisreadsSilently(std::string_view latinWord);

/// The automatic correction of the Latin word `latinWord` (Windows-1250): its first habit
/// rewrite, in the order of HabitCandidates, whose conversion `knows` accepts; when none is
/// known, the word with only its letters that did not convert and the sure habits' sites
/// rewritten (SureRewrite), a word the dictionary does not know either but no longer misread.
/// Nothing when `knows` accepts the word's own conversion and MisreadsSilently does not hold,
/// or when the word holds a digit or a letter only Latin has (q w x). Never gives the word
/// itself.
[[nodiscard]] std::optional<std::string> AutoCorrection(
    std::string_view latinWord, const KnowsWord& knows);

} // namespace kvelora
