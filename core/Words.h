// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvelora {

/// Whether the dictionary knows a Windows-1251 word.
using KnowsWord = std::function<bool(std::string_view cyrillic1251)>;

/// A word of a paragraph, [begin, end) in bytes.
struct WordSpan {
    std::size_t begin = 0, end = 0;

    bool operator==(const WordSpan&) const = default;
};

/// The words of a Windows-1251 text: runs of letters (Cyrillic, the mark "~", Latin) and
/// digits, with a hyphen inside when letters stand on both sides of it ("кто-нибудь").
/// Never a word of no bytes.
[[nodiscard]] std::vector<WordSpan> CyrillicWords(std::string_view cyrillic1251);

/// The longest word, in bytes, that the dictionary is asked about and the automatic
/// correction takes: no Russian word is this long, and the dictionary takes its time over a
/// run of letters that is. Longer Cyrillic words are not marked (unless IsCheckedWord says
/// they are no words at all); longer Latin words are neither corrected nor offered anything.
inline constexpr std::size_t kLongestCheckedWord = 64;

/// Whether a Latin (Windows-1250) byte stands inside a word of WordsOfLatin though it is no
/// letter, so that typing it does not end the word: the signs the transcription writes for
/// letters ("*" and "'" for ь, "§" for ъ) and the hyphen of "kto-nibuď".
[[nodiscard]] constexpr bool IsSignInsideLatinWord(unsigned char latin1250)
{
    return latin1250 == '*' || latin1250 == 0xA7 || latin1250 == '\'' || latin1250 == '-';
}

/// Whether the dictionary is asked about a word of CyrillicWords or WordsOfLatin: not when it
/// holds a Latin letter, a digit or a Cyrillic letter that Russian does not use (the
/// picker's), nor when it is a single character. An apostrophe (for ь) does not keep it
/// from being asked.
[[nodiscard]] bool IsCheckedWord(std::string_view word1251);

/// A word of a Latin paragraph and the word it converts to.
struct LatinWord {
    WordSpan latin; ///< in the Latin paragraph, with the silent letters at its ends
    WordSpan cyrillic; ///< in the converted paragraph
    bool checked = false; ///< IsCheckedWord of the Cyrillic word
};

/// A Latin (Windows-1250) paragraph converted, with its words found on the Cyrillic side
/// and traced back to the Latin letters that gave them.
struct LatinParagraphWords {
    std::string cyrillic; ///< LatinToCyrillic of the paragraph
    std::vector<LatinWord> words;
};

/// The words of a Latin paragraph; see LatinParagraphWords. Those of CyrillicWords, where an
/// apostrophe after a consonant, which the transcription writes for ь, stays in its word with
/// what follows it ("den'", "sem'ja"), unless it closes a word that an apostrophe opened.
[[nodiscard]] LatinParagraphWords WordsOfLatin(std::string_view latin1250);

/// A wavy line under bytes [begin, end) of one paragraph.
struct ParagraphMark {
    enum class Kind : unsigned char {
        Unconverted, ///< a Latin byte that gave the mark "~" or an unrelated letter
        Misspelt, ///< a checked word that the dictionary does not know
        /// a Latin byte of 128-191 copied into the Cyrillic text as a character other than
        /// the one the Latin text shows (HasTwoReadingsAt): "€" that gives "Ђ"
        TwoReadings,
    };
    std::size_t begin = 0, end = 0;
    Kind kind = Kind::Unconverted;
    unsigned char latin = 0; ///< the Latin byte of an Unconverted or TwoReadings mark
    std::string word; ///< the Windows-1251 word of a Misspelt mark

    bool operator==(const ParagraphMark&) const = default;
};

/// What a Latin paragraph gives: its conversion and the marks on both sides.
struct LatinParagraphMarks {
    std::string cyrillic; ///< LatinToCyrillic of the paragraph
    std::vector<ParagraphMark> latin; ///< in the Latin paragraph
    std::vector<ParagraphMark> converted; ///< the same marks in `cyrillic`
};

/// The marks of a Latin (Windows-1250) paragraph, read in one walk: every byte that did not
/// convert, every byte with two readings (as TwoReadings, after the Unconverted marks), and
/// every checked word that `knows` does not know or whose Latin a Czech habit misreads as
/// another real word (MisreadsSilently: "viďa", вида for видя) where AutoCorrection changes
/// it. With no `knows` (empty), no word is marked. `knows` is asked once a checked word, in
/// the order of the text, and besides about the habit rewrites of a known misread word.
[[nodiscard]] LatinParagraphMarks MarksOfLatin(std::string_view latin1250, const KnowsWord& knows);

/// The Misspelt marks of a Windows-1251 paragraph that is not the conversion of a Latin one:
/// its checked words that `knows` does not know. None with an empty `knows`.
[[nodiscard]] std::vector<ParagraphMark> MarksOfCyrillic(
    std::string_view cyrillic1251, const KnowsWord& knows);

} // namespace kvelora
