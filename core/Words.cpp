// SPDX-License-Identifier: MIT
#include "Words.h"

#include "Bytes.h"
#include "Convert.h"
#include "Habits.h"
#include "Marks.h"

#include <algorithm>

namespace kvelora {
namespace {

bool IsWordByte(unsigned char b)
{
    return cp1251::IsCyrillicLetter(b) || IsAsciiLetterOrDigit(b)
        || b == static_cast<unsigned char>(kUnconvertibleMark);
}

// A Russian letter after which an apostrophe can stand for ь: a consonant other than й.
bool TakesSoftSign(unsigned char b)
{
    if (!cp1251::IsRussianLetter(b) || b == cp1251::kSmallYo || b == cp1251::kCapitalYo)
        return false;
    // А Е И Й О У Ъ Ы Ь Э Ю Я, the small ones 32 above.
    constexpr std::string_view kOthers = "\xC0\xC5\xC8\xC9\xCE\xD3\xDA\xDB\xDC\xDD\xDE\xDF";
    const auto capital = static_cast<char>(b >= 0xE0 ? b - 0x20 : b);
    return kOthers.find(capital) == std::string_view::npos;
}

// The words of a converted Latin paragraph: those of CyrillicWords, where an apostrophe after
// a consonant stands for ь, as the transcription writes it (den', sem'ja), and belongs to the
// word with what follows it. One after a word that an apostrophe opened closes a quotation
// ('dom').
std::vector<WordSpan> WordsWithSoftSigns(std::string_view text)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto quoted = [&](std::size_t begin) {
        return begin > 0 && at(begin - 1) == '\'' && (begin == 1 || !IsWordByte(at(begin - 2)));
    };
    std::vector<WordSpan> words;
    for (const WordSpan& w : CyrillicWords(text)) {
        if (!words.empty() && words.back().end == w.begin)
            words.back().end = w.end;
        else
            words.push_back(w);
        WordSpan& last = words.back();
        if (last.end < text.size() && at(last.end) == '\'' && TakesSoftSign(at(last.end - 1))
            && !quoted(last.begin))
            ++last.end;
    }
    return words;
}

// A Latin paragraph walked once: its conversion, where each Cyrillic byte came from, which
// Latin bytes wrote nothing, and which did not convert.
struct Walk {
    std::string cyrillic;
    std::vector<std::size_t> source; // the Latin position of each Cyrillic byte
    std::vector<bool> silent;
    std::vector<MarkedByte> marked;
    std::vector<MarkedByte> twoReadings;
};

Walk WalkLatin(std::string_view latin)
{
    Walk walk;
    walk.cyrillic.reserve(latin.size());
    walk.source.reserve(latin.size());
    walk.silent.resize(latin.size());
    for (std::size_t i = 0; i < latin.size(); ++i) {
        const ResultCode code = CyrillicCodeAt(latin, i + 1);
        if (GivesMark(code, static_cast<unsigned char>(latin[i])))
            walk.marked.push_back({ i, walk.cyrillic.size() });
        else if (HasTwoReadings(static_cast<unsigned char>(latin[i])))
            walk.twoReadings.push_back({ i, walk.cyrillic.size() });
        if (code == kGivesNothing) {
            walk.silent[i] = true;
            continue;
        }
        walk.cyrillic += code == kGivesMark ? kUnconvertibleMark : static_cast<char>(code);
        walk.source.push_back(i);
    }
    return walk;
}

// The words of a walked paragraph, traced back to the Latin bytes.
std::vector<LatinWord> WordsOf(const Walk& walk)
{
    std::vector<LatinWord> words;
    const std::size_t size = walk.silent.size();
    for (const WordSpan& w : WordsWithSoftSigns(walk.cyrillic)) {
        // The letters that write nothing ("a" of "ja", "h" of "ch", a lone "h") belong to
        // the word they stand in.
        std::size_t begin = walk.source[w.begin], end = walk.source[w.end - 1] + 1;
        while (begin > 0 && walk.silent[begin - 1])
            --begin;
        while (end < size && walk.silent[end])
            ++end;
        const std::string_view word(walk.cyrillic.data() + w.begin, w.end - w.begin);
        words.push_back({ { begin, end }, w, IsCheckedWord(word) });
    }
    return words;
}

// A known word that a habit made of another one (viďa, вида for видя) is as wrong as an
// unknown one, but only where the automatic correction would change it: a mark that the
// correction does not take away would stay on a word the user cannot do better.
bool MisreadWhereKnown(std::string_view latinWord, const KnowsWord& knows)
{
    return MisreadsSilently(latinWord) && AutoCorrection(latinWord, knows).has_value();
}

} // namespace

std::vector<WordSpan> CyrillicWords(std::string_view text)
{
    std::vector<WordSpan> words;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        if (!IsWordByte(at(i))) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < text.size()
            && (IsWordByte(at(i))
                || (at(i) == '-' && i + 1 < text.size() && IsWordByte(at(i + 1)))))
            ++i;
        words.push_back({ begin, i });
    }
    return words;
}

bool IsCheckedWord(std::string_view word)
{
    return word.size() >= 2 && std::all_of(word.begin(), word.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return cp1251::IsRussianLetter(b) || b == '-' || b == '\''
            || b == static_cast<unsigned char>(kUnconvertibleMark);
    });
}

LatinParagraphWords WordsOfLatin(std::string_view latin)
{
    Walk walk = WalkLatin(latin);
    std::vector<LatinWord> words = WordsOf(walk);
    return { std::move(walk.cyrillic), std::move(words) };
}

LatinParagraphMarks MarksOfLatin(std::string_view latin, const KnowsWord& knows)
{
    Walk walk = WalkLatin(latin);
    LatinParagraphMarks marks;
    using enum ParagraphMark::Kind;
    for (const MarkedByte& m : walk.marked) {
        const auto byte = static_cast<unsigned char>(latin[m.latin]);
        marks.latin.push_back({ m.latin, m.latin + 1, Unconverted, byte, {} });
        marks.converted.push_back({ m.cyrillic, m.cyrillic + 1, Unconverted, byte, {} });
    }
    for (const MarkedByte& m : walk.twoReadings) {
        const auto byte = static_cast<unsigned char>(latin[m.latin]);
        marks.latin.push_back({ m.latin, m.latin + 1, TwoReadings, byte, {} });
        marks.converted.push_back({ m.cyrillic, m.cyrillic + 1, TwoReadings, byte, {} });
    }
    if (knows) {
        for (const LatinWord& w : WordsOf(walk)) {
            if (!w.checked)
                continue;
            std::string word
                = walk.cyrillic.substr(w.cyrillic.begin, w.cyrillic.end - w.cyrillic.begin);
            if (knows(word)
                && !MisreadWhereKnown(
                    latin.substr(w.latin.begin, w.latin.end - w.latin.begin), knows))
                continue;
            marks.latin.push_back({ w.latin.begin, w.latin.end, Misspelt, 0, word });
            marks.converted.push_back(
                { w.cyrillic.begin, w.cyrillic.end, Misspelt, 0, std::move(word) });
        }
    }
    marks.cyrillic = std::move(walk.cyrillic);
    return marks;
}

std::vector<ParagraphMark> MarksOfCyrillic(std::string_view cyrillic, const KnowsWord& knows)
{
    std::vector<ParagraphMark> marks;
    if (!knows)
        return marks;
    for (const WordSpan& w : CyrillicWords(cyrillic)) {
        const std::string_view word = cyrillic.substr(w.begin, w.end - w.begin);
        if (IsCheckedWord(word) && !knows(word))
            marks.push_back(
                { w.begin, w.end, ParagraphMark::Kind::Misspelt, 0, std::string(word) });
    }
    return marks;
}

} // namespace kvelora
