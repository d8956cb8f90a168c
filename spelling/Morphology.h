// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <dawgdic/dictionary.h>

namespace kvelora {

/// A form a Russian word can be, in the few that the context tells apart: four letters, as
/// data/morphology.dawg and the counts name them.
struct WordForm {
    /// N noun, A full adjective or participle, S short one, C comparative, V verb in the
    /// present or future, T in the past, M imperative, I infinitive, G gerund, U numeral,
    /// D adverb, R predicative (надо, можно), P pronoun (я, меня, кто), E preposition,
    /// J conjunction, K particle, H interjection.
    char pos = '-';
    /// m, f, n for a gender, p plural, s singular without a gender; "-" none.
    char gender = '-';
    /// n, g, d, a, i, l: nominative, genitive, dative, accusative, instrumental, locative.
    char grammaticalCase = '-';
    /// 1, 2, 3 of a verb in the present or a pronoun; a for a noun that names the living
    /// (брат, кошка), whose accusative is not its nominative.
    char person = '-';
};

/// What forms each word of Russian can be: the OpenCorpora dictionary (data/morphology.dawg,
/// see data/README.md) reduced to the forms of WordForm. Words are small letters,
/// Windows-1251; ё and е are one letter to it. Each word belongs to a class: the set of its
/// forms ("стали": a noun in four cases, a verb in the past).
class Morphology {
public:
    /// The class of a word the dictionary does not know.
    static constexpr std::uint16_t kUnknown = 0xFFFF;

    /// Reads a morphology in its file's form, which must outlive it and start at an address
    /// divisible by 4: "kvelora-morphology 1", a class a line (its forms, a blank between),
    /// an empty line, then, at the next offset divisible by 4, a dawgdic dictionary from each
    /// word to its class. Knows no word when the bytes are not one.
    explicit Morphology(std::string_view bytes);
    /// The morphology shipped with the program.
    [[nodiscard]] static const Morphology& Shipped();

    /// The class of a small Windows-1251 word, kUnknown for one the dictionary lacks.
    [[nodiscard]] std::uint16_t ClassOf(std::string_view small1251) const;
    /// The forms of a class: none for kUnknown.
    [[nodiscard]] std::span<const WordForm> FormsOf(std::uint16_t wordClass) const;
    /// The class named as the file names it ("Nma- Nmn-"), kUnknown for no such class.
    [[nodiscard]] std::uint16_t ClassNamed(std::string_view name) const;
    /// The class's name in the file: its forms, a blank between.
    [[nodiscard]] std::string_view NameOf(std::uint16_t wordClass) const;
    /// How many classes there are (none: the bytes were no morphology).
    [[nodiscard]] std::size_t size() const { return names_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept
        {
            return std::hash<std::string_view> {}(s);
        }
    };
    dawgdic::Dictionary dictionary_;
    std::vector<std::string_view> names_;
    std::vector<std::vector<WordForm>> forms_;
    std::unordered_map<std::string_view, std::uint16_t, Hash, std::equal_to<>> named_;
};

} // namespace kvelora
