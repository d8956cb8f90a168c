// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <unordered_set>

// The words the rules of grammar (ContextGrammar.h) name, in Windows-1251 small letters.
namespace kvelora::context {

// Words after which Russian has an infinitive and nothing a habit confuses it with: a verb
// form or a noun there would not be a sentence.
[[nodiscard]] const std::unordered_set<std::string>& Modal();

// Words after which an infinitive follows when a verb is meant, but which a noun can follow
// as well (будет брат, стал учителем, чтобы брат пришёл): certain only against a verb form.
[[nodiscard]] const std::unordered_set<std::string>& WeakModal();

// The pronouns after "у" that make "у меня есть": to have.
[[nodiscard]] const std::unordered_set<std::string>& Owners();

// The subjects that "ест" (eats) cannot follow, as it is the third person.
[[nodiscard]] const std::unordered_set<std::string>& FirstAndSecondPersons();

// The pronouns that stand between a verb and the infinitive it governs, as its object or for
// whom: могу себе представить, заставит тебя заплатить.
[[nodiscard]] const std::unordered_set<std::string>& ObjectPronouns();

// The personal pronouns in the nominative.
[[nodiscard]] const std::unordered_set<std::string>& Subjects();

// Third-person subjects: "он учится", never "он учиться".
[[nodiscard]] const std::unordered_set<std::string>& ThirdPersons();

// Nouns of a purpose, a means or a wish, which take an infinitive after them.
[[nodiscard]] const std::unordered_set<std::string>& Purposes();

// Comparatives that open a sentence to weigh one deed against another (Лучше любить
// издалека, чем ссориться вблизи).
[[nodiscard]] const std::unordered_set<std::string>& Weighing();

// The conjunctions that join words of one kind.
[[nodiscard]] const std::unordered_set<std::string>& Coordinating();

// The particles and adverbs that may stand between a word and the word that governs it.
[[nodiscard]] const std::unordered_set<std::string>& Particles();

} // namespace kvelora::context
