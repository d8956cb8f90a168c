// SPDX-License-Identifier: MIT
// The rules of Russian grammar the context trusts without counting, kept apart from the counts
// it weighs: a rule is certain where a count only leans.
#include "ContextGrammar.h"

#include "ContextForms.h"
#include "ContextSentence.h"
#include "ContextText.h"
#include "ContextWords.h"

#include <algorithm>
#include <span>

namespace kvelora::context {

namespace {

// A form of a verb the habits confuse with an infinitive: -ит (получит), -тся (учится); not
// the nouns in -т (брат, быт).
bool IsVerbForm(std::string_view w)
{
    static const std::string it = W("ит"), tsja = W("тся");
    return EndsWith(w, it) || EndsWith(w, tsja);
}

// A masculine adjective in the nominative, before which a noun stands (повседневный быт).
bool IsAdjective(std::string_view w)
{
    static const std::string yj = W("ый"), ij = W("ий"), oj = W("ой");
    return w.size() > 4 && (EndsWith(w, yj) || EndsWith(w, ij) || EndsWith(w, oj));
}

// How many words before the word to pass over to what governs it: a particle between does
// not part them ("должен не быть", "у меня тоже есть").
std::size_t Skipped(const Surroundings& at)
{
    return at.before.size() > 1 && Particles().contains(at.before[0]) ? 1 : 0;
}

} // namespace

const std::string& Governor(const Surroundings& at)
{
    return Skipped(at) ? at.before[1] : at.left;
}

namespace {

// Whether a noun of the forms `noun` can stand after an adjective of the forms `adjective`:
// the same gender or number, and the same case.
bool Agrees(std::span<const WordForm> adjective, std::span<const WordForm> noun)
{
    return AnyOf(noun, [&](const WordForm& n) {
        return n.pos == 'N' && AnyOf(adjective, [&](const WordForm& a) {
            return a.grammaticalCase == n.grammaticalCase
                && (a.gender == n.gender || a.gender == '-');
        });
    });
}

// What agreement with `with` says: the partner where only it agrees, the word where only the
// word does, nothing where both or neither do.
Rule ByAgreement(bool ownAgrees, bool otherAgrees, std::string_view with, std::string_view word,
    std::string_view partner)
{
    if (!ownAgrees && otherAgrees)
        return { Verdict::Prefer,
            Quoted(with) + " se shoduje s " + Quoted(partner) + ", ne s " + Quoted(word) + "." };
    if (ownAgrees && !otherAgrees)
        return { Verdict::Keep, {} };
    return {};
}

// What agreement in gender with `verb`, when it is a verb in the past of one gender, says of
// the nouns `word` and `partner` as its subject.
Rule InThePast(const Morphology& m, std::string_view verb, std::span<const WordForm> own,
    std::span<const WordForm> other, std::string_view word, std::string_view partner)
{
    const auto past = FormsOf(m, verb);
    if (!OnlyOf(past, "T") || !OnlyOf(own, "N") || !OnlyOf(other, "N")
        || !std::all_of(past.begin(), past.end(),
            [&](const WordForm& f) { return f.gender == past.front().gender; })
        || past.front().gender == 'p')
        return {};
    const auto subject = [&](std::span<const WordForm> forms) {
        return AnyOf(forms, [&](const WordForm& f) {
            return f.grammaticalCase == 'n' && f.gender == past.front().gender;
        });
    };
    return ByAgreement(subject(own), subject(other), verb, word, partner);
}

// What the forms of the words say (Morphology): a noun agrees in gender with the verb in the
// past after it, a preposition governs a name and never a verb, words joined by и are of one
// kind, an adjective agrees with the noun after it.
Rule FormGrammar(
    const Morphology& m, const Surroundings& at, std::string_view word, std::string_view partner)
{
    const auto own = FormsOf(m, word), other = FormsOf(m, partner);
    if (own.empty() || other.empty())
        return {};
    // A noun before a verb in the past is its subject: they agree in gender (мать сказала).
    if (Rule r = InThePast(m, at.right, own, other, word, partner); r.verdict != Verdict::None)
        return r;
    // So is a noun after one (была семья), but for the verb's object, which stands in the
    // accusative.
    if (!at.before.empty())
        if (Rule r = InThePast(m, at.left, own, other, word, partner); r.verdict == Verdict::Prefer)
            return r;
    // A participle or an adjective after a comma may be said of the noun before it (пыль,
    // вытряхнутая из книги), or begin words of their own: a mark, no change.
    if (const std::size_t k = at.inSentence + 2; at.wholeSentence && k < at.sentence.size()
        && at.sentence[k - 1] == "," && OnlyOf(own, "N") && OnlyOf(other, "N")) {
        const auto said = FormsOf(m, at.sentence[k]);
        if (OnlyOf(said, "A") && std::all_of(said.begin(), said.end(), [](const WordForm& f) {
                return f.grammaticalCase == 'n';
            }))
            if (ByAgreement(Agrees(said, own), Agrees(said, other), at.sentence[k], word, partner)
                    .verdict
                == Verdict::Prefer)
                return { Verdict::Doubt,
                    Quoted(at.sentence[k]) + " se shoduje s " + Quoted(partner) + ", ne s "
                        + Quoted(word) + "." };
    }
    // An adjective in the nominative right after a noun is said of it: Семья большая.
    if (const auto next = FormsOf(m, at.right); OnlyOf(next, "A") && OnlyOf(own, "N")
        && OnlyOf(other, "N") && std::all_of(next.begin(), next.end(), [](const WordForm& f) {
               return f.grammaticalCase == 'n';
           })) {
        if (Rule r = ByAgreement(Agrees(next, own), Agrees(next, other), at.right, word, partner);
            r.verdict != Verdict::None)
            return r;
    }
    // весь, not вес, before the name it goes with (весь день, весь твой): a noun before a
    // name in the nominative or the accusative, not its genitive, would stand apart. (день
    // is also the imperative of деть.)
    if (const auto next = FormsOf(m, at.right); OnlyOf(own, "N") && OnlyOf(other, "AMN")
        && AnyOf(other, [](const WordForm& f) { return f.pos == 'A'; }) && OnlyOf(next, "NAPM")
        && std::none_of(
            next.begin(), next.end(), [](const WordForm& f) { return f.grammaticalCase == 'g'; })
        && AnyOf(next, [&](const WordForm& n) {
               return AnyOf(other, [&](const WordForm& a) {
                   return a.pos == 'A' && a.grammaticalCase == n.grammaticalCase
                       && a.gender == n.gender;
               });
           }))
        return { Verdict::Prefer,
            Quoted(partner) + " se shoduje s " + Quoted(at.right) + ", " + Quoted(word)
                + " by stálo samo." };
    if (at.before.empty())
        return {};
    const auto left = FormsOf(m, at.left);
    if (OnlyOf(left, "E")) {
        const bool ownName = AnyOf(own, IsNominal), otherName = AnyOf(other, IsNominal);
        // An adverb may follow a preposition (до завтра, на потом), a verb never.
        if (OnlyOf(own, "VTMIGS") && otherName)
            return { Verdict::Prefer, "za předložkou " + Quoted(at.left) + " následuje jméno." };
        if (ownName && !otherName)
            return { Verdict::Keep, {} };
    }
    // Words joined by и, или, либо are of one kind: an infinitive beside an infinitive
    // (удалить или изменить), a verb form beside a verb form; не may stand between (или не
    // нравиться).
    const std::size_t conjunction = at.left == W("не") && at.before.size() > 2 ? 1 : 0;
    if (Coordinating().contains(at.before[conjunction]) && at.before.size() > conjunction + 1) {
        const std::string& joinedWord = at.before[conjunction + 1];
        const std::string& joiner = at.before[conjunction];
        const auto joined = FormsOf(m, joinedWord);
        const bool ownVerb = OnlyOf(own, "V"), otherVerb = OnlyOf(other, "V");
        if (OnlyOf(joined, "I") && ownVerb && OnlyOf(other, "I"))
            return { Verdict::Prefer,
                Quoted(joiner) + " řadí vedle infinitivu " + Quoted(joinedWord)
                    + " další infinitiv." };
        if (OnlyOf(joined, "V") && OnlyOf(own, "I") && otherVerb)
            return { Verdict::Prefer,
                Quoted(joiner) + " řadí vedle slovesa " + Quoted(joinedWord) + " další sloveso." };
        if (OnlyOf(joined, "M") && OnlyOf(other, "M") && !OnlyOf(own, "M"))
            return { Verdict::Prefer,
                Quoted(joiner) + " řadí vedle rozkazu " + Quoted(joinedWord) + " další rozkaz." };
        if ((OnlyOf(joined, "I") && OnlyOf(own, "I") && otherVerb)
            || (OnlyOf(joined, "V") && ownVerb && OnlyOf(other, "I")))
            return { Verdict::Keep, {} };
    }
    // An adjective, or one that is also a gerund (моя: мыть) but no noun or verb.
    if (AnyOf(left, [](const WordForm& f) { return f.pos == 'A'; }) && OnlyOf(left, "AG")) {
        // A pronoun after it is its object, not its noun (брошенный ему, которые ему).
        const Rule r = ByAgreement(Agrees(left, own), Agrees(left, other), at.left, word, partner);
        if (r.verdict == Verdict::Keep
            || (r.verdict == Verdict::Prefer
                && !AnyOf(own, [](const WordForm& f) { return f.pos == 'A' || f.pos == 'P'; })))
            return r;
    }
    return {};
}

// есть, to be or to have, against ест, eats.
Rule Copula(const Morphology& m, const Surroundings& at, const std::string& left,
    const std::string& beforeLeft, std::string_view word, std::string_view partner)
{
    if (Owners().contains(left) && beforeLeft == W("у"))
        return { Verdict::Prefer,
            "po " + Quoted(W("у ") + left) + " stojí " + Quoted(partner) + " (mít)." };
    // For whom there is something, in the dative (всему есть границы, знаниям человеческим
    // есть предел): who eats stands in the nominative.
    if (const auto forms = FormsOf(m, left); OnlyOf(forms, "NPA")
        && std::all_of(forms.begin(), forms.end(),
            [](const WordForm& f) { return f.grammaticalCase == 'd' || f.grammaticalCase == 'l'; }))
        return { Verdict::Prefer,
            "po 3. pádě " + Quoted(left) + " stojí " + Quoted(partner) + " (je, existuje)." };
    // у with a name in the genitive (у всякого безумия есть): whose it is, not who eats.
    for (std::size_t k = 1; k < at.before.size(); ++k) {
        const auto genitive
            = [&](const WordForm& f) { return IsNominal(f) && f.grammaticalCase == 'g'; };
        if (!AnyOf(FormsOf(m, at.before[k - 1]), genitive))
            break;
        if (at.before[k] == W("у"))
            return { Verdict::Prefer,
                "po " + Quoted(W("у ") + at.before[k - 1]) + " stojí " + Quoted(partner)
                    + " (mít)." };
    }
    // What follows ест (jí) is what is eaten, in the accusative; a name that can only
    // be in the nominative follows есть (je): наука есть прикладная логика.
    const auto next = FormsOf(m, at.right);
    const auto only = [&](char grammaticalCase) {
        return OnlyOf(next, "NAPU")
            && std::all_of(next.begin(), next.end(),
                [&](const WordForm& f) { return f.grammaticalCase == grammaticalCase; });
    };
    if (only('n'))
        return { Verdict::Prefer,
            "za " + Quoted(partner) + " (je) stojí 1. pád jako " + Quoted(at.right) + ", za "
                + Quoted(word) + " (jí) 4. pád." };
    if (only('a'))
        return { Verdict::Keep, {} };
    // Only the living eat: a thing before ест is the subject of есть (наука есть …), but
    // for a figure of speech (ржавчина ест железо).
    // (математика, whose letters a mathematician's genitive has too, is still a thing.)
    if (const auto subject = FormsOf(m, left); OnlyOf(subject, "N")
        && AnyOf(subject, [](const WordForm& f) { return f.grammaticalCase == 'n'; })
        && !AnyOf(
            subject, [](const WordForm& f) { return f.grammaticalCase == 'n' && f.person == 'a'; }))
        return { Verdict::Doubt,
            Quoted(left) + " nic nejí: " + Quoted(word) + " znamená „jí“, " + Quoted(partner)
                + " „je“." };
    if (at.left == "^")
        return { Verdict::Prefer,
            "na začátku věty stojí " + Quoted(partner) + " (je, existuje), " + Quoted(word)
                + " znamená „jí“." };
    if (FirstAndSecondPersons().contains(left))
        return { Verdict::Prefer,
            "po " + Quoted(left) + " nemůže stát " + Quoted(word) + " (on jí)." };
    // A dash before it stands for the copula: наука - есть …
    if (at.dashBefore)
        return { Verdict::Prefer,
            "po pomlčce stojí " + Quoted(partner) + " (je), " + Quoted(word) + " znamená „jí“." };
    return {};
}

} // namespace

Rule Grammar(
    const Morphology& m, const Surroundings& at, std::string_view word, std::string_view partner)
{
    const std::size_t skip = Skipped(at);
    const std::string& left = skip ? at.before[1] : at.left;
    const std::string none;
    const std::string& beforeLeft = at.before.size() > skip + 1 ? at.before[skip + 1] : none;
    // A noun in -ть (путь, часть) is no infinitive, where the morphology knows it.
    const auto partnerForms = FormsOf(m, partner);
    const bool partnerInfinitive = IsInfinitive(partner)
        && (partnerForms.empty()
            || AnyOf(partnerForms, [](const WordForm& f) { return f.pos == 'I'; }));
    if (partnerInfinitive && !IsInfinitive(word) && Modal().contains(left))
        return { Verdict::Prefer, "za " + Quoted(left) + " následuje infinitiv." };
    // Nor does a verb form follow one over an adverb of how or how much (должна много
    // учиться), which words that join (так, как, когда) are not.
    if (partnerInfinitive && !IsInfinitive(word) && OnlyOf(FormsOf(m, word), "V")) {
        const auto adverb = [&](const std::string& w) {
            const auto forms = FormsOf(m, w);
            return OnlyOf(forms, "DSU")
                && AnyOf(forms, [](const WordForm& f) { return f.pos == 'D'; });
        };
        for (std::size_t k = 0; k < at.before.size() && k < 2 && adverb(at.before[k]); ++k)
            if (k + 1 < at.before.size() && Modal().contains(at.before[k + 1]))
                return { Verdict::Prefer,
                    "za " + Quoted(at.before[k + 1]) + " následuje infinitiv." };
    }
    // Before the rules of verbs, which would take ест for the verb of its subject (это ест).
    if (word == W("ест") && partner == W("есть"))
        if (Rule r = Copula(m, at, left, beforeLeft, word, partner); r.verdict != Verdict::None)
            return r;
    if (partnerInfinitive && !IsInfinitive(word)) {
        const auto own = FormsOf(m, word);
        // Nor does a verb in the present or future stand after them (будет получит, чтобы
        // внушат), a noun may.
        if (WeakModal().contains(left)
            && ((IsVerbForm(word) && partner != W("быть")) || OnlyOf(own, "V")))
            return { Verdict::Prefer, "za " + Quoted(left) + " následuje infinitiv." };
        // бы asks for the past or an infinitive, never the present (что бы почитать, лишь
        // бы избавить).
        if (skip && (at.before[0] == W("бы") || at.before[0] == W("б")) && OnlyOf(own, "V"))
            return { Verdict::Prefer,
                "za " + Quoted(at.before[0]) + " nestojí přítomný čas: infinitiv." };
        if (left == W("чем") && beforeLeft == W("прежде"))
            return { Verdict::Prefer, "za " + Quoted(W("прежде чем")) + " následuje infinitiv." };
        // A comparative that opens the sentence weighs deeds: Лучше любить издалека, чем …
        if (OnlyOf(own, "V") && Weighing().contains(left) && at.before.size() == 1 && !skip)
            return { Verdict::Prefer, Quoted(left) + " na začátku věty váží činnosti: infinitiv." };
        if (OnlyOf(own, "V"))
            if (Rule r = Weighed(m, at); r.verdict != Verdict::None)
                return r;

        // An infinitive may come before the word that governs it, its object or не between:
        // любить не может, остановить её можно, понять не умеют.
        if (OnlyOf(own, "VS")
            && (Modal().contains(at.right)
                || ((at.right == W("не") || ObjectPronouns().contains(at.right))
                    && Modal().contains(at.afterRight))))
            return { Verdict::Prefer,
                "před "
                    + Quoted(Modal().contains(at.right) ? at.right : at.right + " " + at.afterRight)
                    + " stojí infinitiv." };
        // The word right before, not over a particle: "приходит и уходит" joins two verbs.
        if (OnlyOf(own, "V") && !skip) {
            // Two verb forms do not stand side by side: the first governs the infinitive
            // (заставит заплатить, начнёт говорить), with its object between, too; unless
            // the word governs one itself (нести её приходится).
            const bool governs = Modal().contains(std::string(word));
            if (OnlyOf(FormsOf(m, left), "VT") && !governs)
                return { Verdict::Prefer, "za " + Quoted(left) + " následuje infinitiv." };
            // Or whom it makes do it, in the accusative: заставить женщину замолчать.
            const auto object = FormsOf(m, left);
            const bool accusative = OnlyOf(object, "N")
                && AnyOf(object, [](const WordForm& f) { return f.grammaticalCase == 'a'; })
                && std::all_of(object.begin(), object.end(), [](const WordForm& f) {
                       return f.grammaticalCase == 'a' || f.grammaticalCase == 'g';
                   });
            if ((ObjectPronouns().contains(left) || accusative) && !governs
                && (Modal().contains(beforeLeft) || OnlyOf(FormsOf(m, beforeLeft), "VT")))
                return { Verdict::Prefer,
                    "za " + Quoted(beforeLeft + " " + left) + " následuje infinitiv." };
            // Whom it is for, in the dative, between (стоит женщине принарядиться), or a
            // preposition and its pronoun (надо с ней согласиться).
            const auto dative = FormsOf(m, left);
            const std::string& third = at.before.size() > 2 ? at.before[2] : none;
            if ((OnlyOf(dative, "NPA")
                    && std::all_of(dative.begin(), dative.end(),
                        // The locative has the dative's letters, but a preposition
                        // before it.
                        [](const WordForm& f) {
                            return f.grammaticalCase == 'd' || f.grammaticalCase == 'l';
                        })
                    && Modal().contains(beforeLeft))
                || (OnlyOf(dative, "P") && OnlyOf(FormsOf(m, beforeLeft), "E")
                    && (Modal().contains(third) || WeakModal().contains(third)))
                // The subject may stand between, too: не мог он возразить.
                || (Subjects().contains(left) && Modal().contains(beforeLeft)))
                return { Verdict::Prefer, "za modálním slovem následuje infinitiv." };
            // A subject that can only be plural takes no verb in the singular: Неспособные
            // любить …
            const auto subject = FormsOf(m, left);
            if (OnlyOf(subject, "NA")
                && std::all_of(subject.begin(), subject.end(),
                    [](const WordForm& f) { return f.gender == 'p'; })
                && AnyOf(subject, [](const WordForm& f) { return f.grammaticalCase == 'n'; })
                && std::all_of(
                    own.begin(), own.end(), [](const WordForm& f) { return f.gender == 's'; }))
                return { Verdict::Prefer,
                    Quoted(left) + " je v množném čísle, " + Quoted(word)
                        + " v jednotném: infinitiv." };
        }
        if (IsAdjective(left) && !IsVerbForm(word))
            return { Verdict::Keep, {} };
        if (ThirdPersons().contains(left) && EndsWith(word, W("тся")))
            return { Verdict::Keep, {} };
        // One who does, in the nominative, before a verb form is its subject (женщина
        // следит, которая ценит, он ест); a thing may rather govern an infinitive (способ
        // остановить, желание нравиться), and я or ты a verb of their own person.
        const auto subject = FormsOf(m, left);
        if (OnlyOf(FormsOf(m, word), "V") && OnlyOf(subject, "NPA")
            && AnyOf(subject,
                [](const WordForm& f) {
                    return f.grammaticalCase == 'n'
                        && (f.pos == 'A' || f.person == 'a' || f.person == '3');
                })
            && !AnyOf(subject, [](const WordForm& f) { return f.pos == 'N' && f.person != 'a'; }))
            return { Verdict::Keep, {} };
        // The nouns of a purpose or a means take an infinitive (способ остановить, умение
        // приносить), more often than they are the subject of a verb after them.
        if (OnlyOf(FormsOf(m, word), "V") && Purposes().contains(left))
            return { Verdict::Doubt, "za " + Quoted(left) + " stojí obvykle infinitiv." };
    }
    if (partnerInfinitive && !IsInfinitive(word)) {
        // A noun that only the instrumental can follow is the infinitive of a verb of being
        // (быть отцом, стать хозяйкой), not the noun a habit made of it (быт, стат).
        // So can an adjective that may be in the instrumental (быть любимым, замеченной):
        // after a noun, an adjective that does not agree with it does not stand.
        const auto own = FormsOf(m, word), next = FormsOf(m, at.right);
        const auto instrumental = [](const WordForm& f) { return f.grammaticalCase == 'i'; };
        // A word the morphology lacks (стат) is no verb form that could take it either.
        if ((own.empty() || OnlyOf(own, "N"))
            && ((OnlyOf(next, "NAPU") && std::all_of(next.begin(), next.end(), instrumental))
                || (OnlyOf(next, "A") && AnyOf(next, instrumental) && !Agrees(next, own))))
            return { Verdict::Prefer,
                "za " + Quoted(partner) + " stojí 7. pád jako " + Quoted(at.right) + "." };
        // A sentence that opens with the verb and a dash after it names a deed: Любить -
        // значит …; a verb in the present does not stand so.
        // Nor does a short participle: Понять - значит …
        if (at.dashAfter
            && ((at.left == "^" || (at.left == W("не") && at.before.size() == 1))
                && OnlyOf(own, "VS")))
            return { Verdict::Prefer,
                Quoted(partner) + " před pomlčkou na začátku věty je podmět: infinitiv." };
    }
    // A numeral counts the name after it in the genitive (семь женщин), which the pronoun or
    // noun of its letters (сем, пят) does not govern.
    if (OnlyOf(FormsOf(m, partner), "U")
        && !AnyOf(FormsOf(m, word), [](const WordForm& f) { return f.pos == 'U'; })) {
        const auto next = FormsOf(m, at.right);
        // The genitive plural of the living is their accusative, too.
        if (OnlyOf(next, "NA") && std::all_of(next.begin(), next.end(), [](const WordForm& f) {
                return f.grammaticalCase == 'g' || (f.grammaticalCase == 'a' && f.gender == 'p');
            }))
            return { Verdict::Prefer,
                Quoted(partner) + " počítá " + Quoted(at.right) + " ve 2. pádě." };
    }
    // "быть может", maybe, stands apart between commas; a noun after a comma before может is
    // its subject far more rarely.
    if (partner == W("быть") && at.right == W("может") && at.left == ",")
        return { Verdict::Prefer, Quoted(W("быть может")) + " znamená „možná“." };
    // A particle or conjunction (ведь, коль, иль) opens a clause; a noun of its letters (вед,
    // кол, ил) does so without the word that governs it far more rarely.
    // The dictionary knows some of them as someone's name too (коль: Kohl), in small letters.
    const auto joining = [](const WordForm& f) { return f.pos == 'K' || f.pos == 'J'; };
    if (AnyOf(partnerForms, joining)
        && std::all_of(partnerForms.begin(), partnerForms.end(),
            [&](const WordForm& f) { return joining(f) || (f.pos == 'N' && f.person == 'a'); })
        && OnlyOf(FormsOf(m, word), "N") && at.right != "$" // not a shortened word (Кол.)
        && (at.left == "^" || at.left == "," || OnlyOf(FormsOf(m, at.left), "J")))
        return { Verdict::Prefer,
            "na začátku věty či po spojce stojí " + Quoted(partner) + ", ne jméno " + Quoted(word)
                + "." };
    // An interjection stands apart, a sign after it (эй, ты!): before a word, ей was meant.
    if (OnlyOf(FormsOf(m, partner), "H") && !FormsOf(m, word).empty() && at.right != "$"
        && at.right != "," && at.right != "!")
        return { Verdict::Keep, {} };
    // A particle that asks for a verb (пусть почитает, пусть будут), not a short adjective,
    // stands before a verb in the present or future.
    if (OnlyOf(FormsOf(m, word), "S") && OnlyOf(FormsOf(m, partner), "KJ")) {
        const auto next = FormsOf(m, at.right);
        const auto adverb = [](const WordForm& f) { return f.pos == 'D'; };
        if (OnlyOf(next, "V") || (AnyOf(next, adverb) && OnlyOf(FormsOf(m, at.afterRight), "V")))
            return { Verdict::Prefer,
                "před slovesem " + Quoted(at.right) + " stojí částice " + Quoted(partner) + "." };
        // Nor does a short adjective stand before не, or before a subject it cannot agree
        // with (пусть она, пусть женщины): it agrees in gender and number.
        const auto own = FormsOf(m, word);
        const bool agrees = AnyOf(next, [&](const WordForm& n) {
            return n.grammaticalCase == 'n' && (n.pos == 'N' || n.pos == 'P')
                && AnyOf(own, [&](const WordForm& a) { return a.gender == n.gender; });
        });
        if (at.right == W("не") || (OnlyOf(next, "NP") && AnyOf(next, [](const WordForm& n) {
                return n.grammaticalCase == 'n';
            }) && !agrees))
            return { Verdict::Prefer,
                "před " + Quoted(at.right) + " stojí částice " + Quoted(partner) + "." };
    }
    return FormGrammar(m, at, word, partner);
}

} // namespace kvelora::context
