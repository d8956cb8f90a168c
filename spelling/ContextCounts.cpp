// SPDX-License-Identifier: MIT
// The statistics read from the counts of free text, apart from the grammar: they only lean,
// so what they say is weighed and never trusted alone.
#include "Context.h"

#include "ContextText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace kvelora {

using context::W;

// The shipped counts, embedded at build time (ContextCountsData.cpp).
extern const char kContextCountsUtf8[];

ContextCounts::ContextCounts(std::string_view utf8, const Morphology& morphology)
    : morphology_(&morphology)
{
    Word* current = nullptr;
    Form* form = nullptr;
    const auto symbol = [&](std::string_view name) {
        if (const std::optional<std::uint16_t> sign = SignOf(name))
            return *sign;
        std::string spaced(name);
        std::replace(spaced.begin(), spaced.end(), '+', ' ');
        return morphology.ClassNamed(spaced);
    };
    while (!utf8.empty()) {
        const std::size_t eol = utf8.find('\n');
        const std::string_view line = utf8.substr(0, eol);
        utf8 = eol == std::string_view::npos ? std::string_view {} : utf8.substr(eol + 1);
        const std::size_t space = line.rfind(' ');
        if (line.size() < 3 || space == std::string_view::npos || space < 2)
            continue;
        double count = 0;
        if (std::from_chars(line.data() + space + 1, line.data() + line.size(), count).ec
            != std::errc {})
            continue;
        const std::string_view field = line.substr(1, space - 1);
        switch (line.front()) {
        case '~':
            // "~@class" counts a class of words itself, "~form" a form.
            form = field.starts_with('@') ? &classes_[symbol(field.substr(1))]
                                          : &forms_[std::string(field)];
            form->count = count;
            continue;
        case '{':
        case '}':
            if (const std::size_t blank = field.find(' ');
                form && blank != std::string_view::npos) {
                const std::uint16_t s = symbol(field.substr(blank + 1));
                (line.front() == '{' ? form->left : form->right)[s] += count;
            }
            continue;
        case '&':
            symbols_[symbol(field)] += count;
            symbolTotal_ += count;
            continue;
        default: break;
        }
        std::string word = CountedSpelling(W(field));
        switch (line.front()) {
        // Added up: words apart only by ё are one word to the counts.
        case '=':
            current = &words_[std::move(word)];
            current->count += count;
            break;
        case '<':
            if (current)
                current->left[std::move(word)] += count;
            break;
        case '>':
            if (current)
                current->right[std::move(word)] += count;
            break;
        case '+': background_[std::move(word)] += count; break;
        case '!': total_ = count; break;
        default: break;
        }
    }
}

const ContextCounts& ContextCounts::Shipped()
{
    static const ContextCounts counts(kContextCountsUtf8);
    return counts;
}

double ContextCounts::Preference(std::string_view a1251, std::string_view b1251,
    std::string_view left1251, std::string_view right1251, double& evidence) const
{
    evidence = 0;
    const std::string a = CountedSpelling(a1251), b = CountedSpelling(b1251),
                      left = CountedSpelling(left1251), right = CountedSpelling(right1251);
    const auto wa = words_.find(a), wb = words_.find(b);
    static const Word kNone;
    const Word& A = wa != words_.end() ? wa->second : kNone;
    const Word& B = wb != words_.end() ? wb->second : kNone;
    const auto at = [](const auto& map, std::string_view key) {
        const auto it = map.find(key);
        return it != map.end() ? it->second : 0.0;
    };
    // Each side's rate smoothed towards the neighbour's rate in all the text (or, without it,
    // the pair's pooled rate), so that a word seen seldom or never speaks only as far as its
    // counts bear it out.
    constexpr double kPrior = 5;
    const auto lean = [&](const auto& ofA, const auto& ofB, std::string_view n) {
        const double na = at(ofA, n), nb = at(ofB, n);
        if (n.empty() || na + nb == 0)
            return 0.0;
        const auto bg = background_.find(n);
        const double pooled = bg != background_.end() && total_ > 0
            ? bg->second / total_
            : (na + nb) / (A.count + B.count);
        return std::log((na + kPrior * pooled) / (A.count + kPrior))
            - std::log((nb + kPrior * pooled) / (B.count + kPrior));
    };
    evidence = lean(A.left, B.left, left) + lean(A.right, B.right, right);
    return std::log((A.count + 1) / (B.count + 1)) + evidence;
}

std::optional<std::uint16_t> ContextCounts::SignOf(std::string_view neighbour)
{
    if (neighbour == "^")
        return kStart;
    if (neighbour == "$")
        return kEnd;
    if (neighbour == ",")
        return kSign;
    return std::nullopt;
}

std::uint16_t ContextCounts::SymbolOf(std::string_view neighbour) const
{
    if (const std::optional<std::uint16_t> sign = SignOf(neighbour))
        return *sign;
    return morphology_->ClassOf(neighbour);
}

double ContextCounts::FormLikelihood(
    std::uint16_t wordClass, std::uint16_t symbol, bool before) const
{
    // Each form's rate smoothed towards the class's rate in all the text, as in Preference,
    // and half a sighting added to every count: a class seen 4 times beside one form and never
    // beside the other says little, not 40,000 to 1.
    constexpr double kPrior = 5, kHalf = 0.5;
    const auto s = symbols_.find(symbol);
    const double background = ((s != symbols_.end() ? s->second : 0) + 1) / (symbolTotal_ + 1);
    const auto rate = [&](const Form& form) {
        const auto& side = before ? form.left : form.right;
        const auto n = side.find(symbol);
        return ((n != side.end() ? n->second : 0) + kHalf + kPrior * background)
            / (form.count + kPrior);
    };
    // A class seen often speaks for itself; another one by its forms, each as often as it
    // stands.
    if (const auto it = classes_.find(wordClass); it != classes_.end())
        return rate(it->second);
    double weighed = 0, weights = 0;
    for (const WordForm& f : morphology_->FormsOf(wordClass)) {
        const char code[] = { f.pos, f.gender, f.grammaticalCase, f.person };
        const auto it = forms_.find(std::string_view(code, 4));
        if (it == forms_.end())
            continue;
        const double weight = it->second.count + 1;
        weighed += weight * rate(it->second);
        weights += weight;
    }
    return weights > 0 ? weighed / weights : background;
}

double ContextCounts::FormPreference(
    std::string_view a, std::string_view b, std::string_view left, std::string_view right) const
{
    if (forms_.empty())
        return 0;
    const std::uint16_t ca = morphology_->ClassOf(a), cb = morphology_->ClassOf(b);
    if (ca == Morphology::kUnknown || cb == Morphology::kUnknown || ca == cb)
        return 0;
    double lean = 0;
    for (const bool before : { true, false }) {
        const std::string_view n = before ? left : right;
        if (n.empty())
            continue;
        const std::uint16_t symbol = SymbolOf(n);
        lean += std::log(FormLikelihood(ca, symbol, before))
            - std::log(FormLikelihood(cb, symbol, before));
    }
    return lean;
}

} // namespace kvelora
