// SPDX-License-Identifier: MIT
// The rules of the context that read the word's whole sentence: its subject, a modal word
// further off, a deed weighed against another.
#include "ContextSentence.h"

#include "ContextForms.h"
#include "ContextWords.h"

namespace kvelora::context {

namespace {

// A modal word in the word's clause (between signs) with no other verb or conjunction between
// them.
const std::string* ModalInClause(const Morphology& m, const Surroundings& at)
{
    static const std::string but = W("а"), yet = W("но");
    const auto& words = at.sentence;
    const auto verb = [&](const std::string& w) {
        const auto forms = FormsOf(m, w);
        return !forms.empty() && AnyOf(forms, [](const WordForm& f) {
            return std::string_view("VTIM").find(f.pos) != std::string_view::npos;
        }) && OnlyOf(forms, "VTIMG");
    };
    for (const int step : { -1, 1 })
        for (std::size_t k = at.inSentence + static_cast<std::size_t>(step);
             k < words.size() && words[k] != ","; k += static_cast<std::size_t>(step)) {
            if (Modal().contains(words[k]))
                return &words[k];
            // Nor does one joined to it govern it: приводит к …, и может оказать.
            if (verb(words[k]) || Coordinating().contains(words[k]) || words[k] == but
                || words[k] == yet)
                break;
        }
    return nullptr;
}

// Whether nothing in the word's sentence can be the subject of the verb form `word`, whose
// forms are `own`.
Rule Subjectless(const Morphology& m, const Surroundings& at, std::string_view word,
    std::span<const WordForm> own, std::string_view partner)
{
    static const std::string reflexive = W("ся");
    // A name, a pronoun, an adjective or a numeral in the nominative, of the verb's number,
    // and a pronoun of its person too.
    const auto subject = [&](const WordForm& s) {
        if (s.grammaticalCase != 'n'
            || std::string_view("NPAU").find(s.pos) == std::string_view::npos)
            return false;
        return AnyOf(own, [&](const WordForm& v) {
            if (s.gender != '-' && (s.gender == 'p') != (v.gender == 'p'))
                return false;
            if (s.pos == 'P' && s.person >= '1' && s.person <= '3')
                return s.person == v.person;
            return v.person == '3';
        });
    };
    // The subject stands before the verb, over a clause between (Женщина, которая …,
    // любит), or after it in its clause. A word the morphology lacks may be a name, and so
    // the subject. After a verb that takes an object (not one in -ся), a name that may be in
    // the accusative is likelier its object: Переместит курсор.
    const bool takesObject = !EndsWith(word, reflexive);
    const auto none = [&](std::size_t end, bool objectAfter) {
        for (std::size_t k = 0; k < end; ++k) {
            if (k == at.inSentence || at.sentence[k] == ",")
                continue;
            const auto forms = FormsOf(m, at.sentence[k]);
            if (forms.empty())
                return false;
            const bool object = objectAfter && k > at.inSentence
                && AnyOf(forms, [](const WordForm& f) { return f.grammaticalCase == 'a'; });
            if (!object && AnyOf(forms, subject))
                return false;
        }
        return true;
    };
    // A deed that opens its clause may be the subject of a verb in the singular after it:
    // Курить вредит здоровью.
    if (AnyOf(own, [](const WordForm& v) { return v.gender != 'p' && v.person == '3'; })) {
        std::size_t k = at.inSentence;
        while (k > 0 && at.sentence[k - 1] != ",")
            --k;
        if (k < at.inSentence && OnlyOf(FormsOf(m, at.sentence[k]), "I"))
            return {};
    }
    std::size_t clauseEnd = at.inSentence + 1;
    while (clauseEnd < at.sentence.size() && at.sentence[clauseEnd] != ",")
        ++clauseEnd;
    if (!none(clauseEnd, takesObject))
        return {};
    // A sentence that opens with it and has no subject anywhere names a deed: Жениться
    // совсем нетрудно. One with another verb in it may have left its subject out instead, as
    // one who reports does (Говорит, что придёт).
    const auto finite = [&](const std::string& w) { return OnlyOf(FormsOf(m, w), "VT"); };
    if (at.inSentence == 0 && none(at.sentence.size(), false)
        && std::none_of(at.sentence.begin() + 1, at.sentence.end(), finite))
        return { Verdict::Prefer, "věta začíná " + Quoted(partner) + " a nemá podmět: infinitiv." };
    return { Verdict::Doubt,
        "ve větě není podmět, k němuž by patřilo " + Quoted(word) + ": nejspíš infinitiv." };
}

} // namespace

// A deed weighed against another by a comparative (легче, лучше) and чем or нежели: the verb
// form on either side of чем (легче семь женщин пленить, чем …; лучше быть …, чем раз
// услышать) is likelier the infinitive, and for certain where the other side has one.
Rule Weighed(const Morphology& m, const Surroundings& at)
{
    const auto& words = at.sentence;
    if (!at.wholeSentence || words.empty())
        return {};
    static const std::string than1 = W("чем"), than2 = W("нежели");
    const auto than = [](const std::string& w) { return w == than1 || w == than2; };
    const auto passed = [&](const std::string& w) { return OnlyOf(FormsOf(m, w), "DK"); };
    // чем before it, over adverbs (чем вместе строить), or after it and a comma.
    std::size_t pivot = words.size();
    for (std::size_t k = at.inSentence; k-- > 0;) {
        if (than(words[k])) {
            pivot = k;
            break;
        }
        if (!passed(words[k]))
            break;
    }
    if (pivot == words.size() && at.inSentence + 2 < words.size() && words[at.inSentence + 1] == ","
        && than(words[at.inSentence + 2]))
        pivot = at.inSentence + 2;
    if (pivot == words.size())
        return {};
    const auto weighing = [&](const std::string& w) {
        return Weighing().contains(w) || OnlyOf(FormsOf(m, w), "C");
    };
    if (std::none_of(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(pivot), weighing))
        return {};
    // The other side: the words after чем, or those before it.
    const bool after = pivot < at.inSentence;
    const auto infinitive
        = [&](std::size_t k) { return k != at.inSentence && OnlyOf(FormsOf(m, words[k]), "I"); };
    bool other = false;
    for (std::size_t k = after ? 0 : pivot + 1; k < (after ? pivot : words.size()) && !other; ++k)
        other = infinitive(k);
    if (other)
        return { Verdict::Prefer,
            Quoted(words[pivot]) + " váží jednu činnost proti druhé: infinitiv." };
    return { Verdict::Doubt, Quoted(words[pivot]) + " váží jednu činnost proti druhé." };
}

Rule Leaning(
    const Morphology& m, const Surroundings& at, std::string_view word, std::string_view partner)
{
    // A verb form against an infinitive, in a sentence read whole; not an impersonal modal
    // (стоит, нравится), which has no subject and governs an infinitive itself.
    const auto own = FormsOf(m, word);
    if (!at.wholeSentence || IsInfinitive(word) || !IsInfinitive(partner) || !OnlyOf(own, "V")
        || !OnlyOf(FormsOf(m, partner), "I") || Modal().contains(std::string(word)))
        return {};
    if (Rule r = Subjectless(m, at, word, own, partner); r.verdict != Verdict::None)
        return r;
    // A modal word further off in its clause, no other verb between: Судить о людях нужно,
    // Заводить друзей жена не должна.
    if (const std::string* modal = ModalInClause(m, at))
        return { Verdict::Doubt, "k " + Quoted(*modal) + " patří infinitiv." };
    return {};
}

} // namespace kvelora::context
