// SPDX-License-Identifier: MIT
// How the rules of the context read a word: its ending, and the forms the morphology knows it
// in.
#pragma once

#include "ContextText.h"
#include "Morphology.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace kvelora::context {

inline bool EndsWith(std::string_view s, std::string_view end)
{
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

inline bool IsInfinitive(std::string_view w)
{
    static const std::string t = W("ть"), tsja = W("ться"), ch = W("чь"), chsja = W("чься");
    return EndsWith(w, t) || EndsWith(w, tsja) || EndsWith(w, ch) || EndsWith(w, chsja);
}

// The forms of a word by the morphology.
inline std::span<const WordForm> FormsOf(const Morphology& m, std::string_view word)
{
    return m.FormsOf(m.ClassOf(word));
}

// A name: what a preposition governs and an adjective agrees with.
inline bool IsNominal(const WordForm& f)
{
    return f.pos == 'N' || f.pos == 'A' || f.pos == 'P' || f.pos == 'U';
}

// Whether every form of a word the morphology knows is of one of the parts of speech.
inline bool OnlyOf(std::span<const WordForm> forms, std::string_view pos)
{
    return !forms.empty() && std::all_of(forms.begin(), forms.end(), [&](const WordForm& f) {
        return pos.find(f.pos) != std::string_view::npos;
    });
}

inline bool AnyOf(std::span<const WordForm> forms, const auto& test)
{
    return std::any_of(forms.begin(), forms.end(), test);
}

} // namespace kvelora::context
