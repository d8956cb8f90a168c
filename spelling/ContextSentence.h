// SPDX-License-Identifier: MIT
// The rules of the context that read the word's whole sentence (Surroundings::sentence), not
// only its neighbours.
#pragma once

#include "ContextGrammar.h"

namespace kvelora::context {

// A deed weighed against another by a comparative (легче, лучше) and чем or нежели: the verb
// form on either side of чем is likelier the infinitive, and for certain where the other side
// has one (Лучше быть …, чем раз услышать).
[[nodiscard]] Rule Weighed(const Morphology& m, const Surroundings& at);

// What the word's sentence leans to where the counts say nothing: a verb form (small
// letters) that nothing in its sentence can be the subject of, or with a modal word further
// off in its clause, was likelier the infinitive `partner`.
[[nodiscard]] Rule Leaning(
    const Morphology& m, const Surroundings& at, std::string_view word, std::string_view partner);

} // namespace kvelora::context
