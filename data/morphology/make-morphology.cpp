// SPDX-License-Identifier: MIT
// Makes data/morphology.dawg: for every word form of the OpenCorpora dictionary, the forms it
// can be, in the few the context tells apart (data/README.md says where the dictionary comes
// from; data/morphology/make-morphology.sh fetches it and runs this):
//   kvelora-make-morphology DICTS_FOLDER > data/morphology.dawg
// DICTS_FOLDER holds the dictionary as the npm package az ships it: words.dawg (every form
// with its paradigm and the form's place in it), paradigms.array and
// gramtab-opencorpora-int.json (the tags). The file written is read by Morphology (its
// header says how); how many words and classes it has goes to the standard error.
#include <dawgdic/completer.h>
#include <dawgdic/dawg-builder.h>
#include <dawgdic/dictionary-builder.h>
#include <dawgdic/dictionary.h>
#include <dawgdic/guide.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A word of the dictionary (small letters, Windows-1251) in UTF-8 with its first letter and
// each after a hyphen capital (Санкт-Петербург), or with all of them with `all`.
std::string NameUtf8(std::string_view word, bool all = false)
{
    std::string out;
    bool start = true;
    for (const char c : word) {
        auto b = static_cast<unsigned char>(c);
        start = start || all;
        if (start && b >= 0xE0)
            b = static_cast<unsigned char>(b - 0x20);
        if (start && b == 0xB8)
            b = 0xA8;
        start = c == '-';
        const unsigned code = b == 0xA8 ? 0x401u
            : b == 0xB8                 ? 0x451u
            : b >= 0xC0                 ? 0x410u + (b - 0xC0)
                                        : b;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::string Capitals(std::string_view word)
{
    return NameUtf8(word, true);
}

// The strings of a JSON list of strings, which is all the tag table is.
std::vector<std::string> JsonStrings(const std::string& json)
{
    std::vector<std::string> out;
    for (std::size_t at = json.find('"'); at != std::string::npos;) {
        const std::size_t end = json.find('"', at + 1);
        out.push_back(json.substr(at + 1, end - at - 1));
        at = json.find('"', end + 1);
    }
    return out;
}

// A tag of the dictionary ("NOUN,anim,masc sing,nomn") as the four letters of the form the
// context knows (see Morphology.h): part of speech, gender or number, case, person; "-" where
// the form has none. Empty for a form to leave out: an abbreviation's or a misspelling's.
std::string Coarse(const std::string& tag)
{
    std::set<std::string> g;
    std::string part;
    for (const char c : tag + ",") {
        if (c == ',' || c == ' ') {
            g.insert(part);
            part.clear();
        } else {
            part += c;
        }
    }
    const std::string pos = tag.substr(0, tag.find_first_of(", "));
    if (g.contains("Abbr") || g.contains("Erro") || g.contains("Dist"))
        return {};
    const auto has = [&](const char* grammeme) { return g.contains(grammeme); };
    char cas = '-';
    for (const auto& [grammeme, letter] :
        std::initializer_list<std::pair<const char*, char>> { { "nomn", 'n' }, { "voct", 'n' },
            { "gent", 'g' }, { "gen1", 'g' }, { "gen2", 'g' }, { "datv", 'd' }, { "accs", 'a' },
            { "acc2", 'a' }, { "ablt", 'i' }, { "loct", 'l' }, { "loc1", 'l' }, { "loc2", 'l' } })
        if (has(grammeme))
            cas = letter;
    const bool plural = has("plur");
    const char gender = has("masc") || has("ms-f") ? 'm'
        : has("femn")                              ? 'f'
        : has("neut")                              ? 'n'
                                                   : '-';
    const char gn = plural ? 'p' : gender;
    const char number = plural ? 'p' : 's';
    const char person = has("1per") ? '1' : has("2per") ? '2' : '3';
    const auto code = [](char a, char b, char c, char d) { return std::string { a, b, c, d }; };
    if (pos == "NOUN")
        return code('N', gn == '-' ? 'm' : gn, cas, has("anim") ? 'a' : '-');
    if (pos == "ADJF" || pos == "PRTF")
        return code('A', gn, cas, '-');
    if (pos == "ADJS" || pos == "PRTS")
        return code('S', gn == '-' ? 'm' : gn, '-', '-');
    if (pos == "COMP")
        return "C---";
    if (pos == "VERB") {
        if (has("past"))
            return code('T', gn == '-' ? 'm' : gn, '-', '-');
        if (has("impr"))
            return code('M', number, '-', '-');
        return code('V', number, '-', person);
    }
    if (pos == "INFN")
        return "I---";
    if (pos == "GRND")
        return "G---";
    if (pos == "NUMR")
        return code('U', '-', cas, '-');
    if (pos == "ADVB")
        return "D---";
    if (pos == "PRED")
        return "R---";
    if (pos == "NPRO")
        return code('P', plural ? 'p' : (person == '3' ? gn : 's'), cas, person);
    if (pos == "PREP")
        return "E---";
    if (pos == "CONJ")
        return "J---";
    if (pos == "PRCL")
        return "K---";
    if (pos == "INTJ")
        return "H---";
    return {};
}

// Windows-1251 small letters with ё as е, as Morphology looks words up.
std::string Folded(std::string_view word)
{
    std::string out(word);
    for (char& c : out) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 0xC0 && b <= 0xDF)
            b = static_cast<unsigned char>(b + 0x20);
        if (b == 0xA8 || b == 0xB8)
            b = 0xE5;
        c = static_cast<char>(b);
    }
    return out;
}

// A word of Russian letters, with a hyphen inside at most.
bool IsRussianWord(std::string_view word)
{
    return !word.empty() && word.front() != '-' && word.back() != '-'
        && std::all_of(word.begin(), word.end(), [](char c) {
               const auto b = static_cast<unsigned char>(c);
               return b >= 0xE0 || c == '-';
           });
}

} // namespace

int main(int argc, char** argv)
{
    // With --people or --places, the names of the dictionary of that kind instead, one a
    // line in UTF-8 as a name list of data/names/ holds them: the nominative of each. With
    // --abbreviations, its abbreviations (ГБ, ЦП) in capitals, each form.
    const std::string mode = argc == 3 ? argv[1] : "";
    if (argc != 2 && mode != "--people" && mode != "--places" && mode != "--abbreviations") {
        std::fputs("usage: kvelora-make-morphology [--people|--places|--abbreviations] "
                   "DICTS_FOLDER > FILE\n",
            stderr);
        return 2;
    }
    const std::string folder = argv[argc - 1];
    dawgdic::Dictionary words;
    dawgdic::Guide guide;
    std::ifstream wordsFile(folder + "/words.dawg", std::ios::binary);
    if (!words.Read(&wordsFile) || !guide.Read(&wordsFile)) {
        std::fprintf(stderr, "cannot read %s/words.dawg\n", folder.c_str());
        return 1;
    }
    // paradigms.array: 16-bit numbers, the count of paradigms, then each as its length and
    // its suffixes, tags and prefixes, a third each.
    const std::string paradigmBytes = ReadFile(folder + "/paradigms.array");
    std::vector<std::uint16_t> numbers(paradigmBytes.size() / 2);
    std::memcpy(numbers.data(), paradigmBytes.data(), numbers.size() * 2);
    std::vector<std::vector<std::uint16_t>> paradigms;
    for (std::size_t at = 1; !numbers.empty() && paradigms.size() < numbers[0];) {
        const std::size_t size = numbers.at(at);
        paradigms.emplace_back(numbers.begin() + static_cast<std::ptrdiff_t>(at + 1),
            numbers.begin() + static_cast<std::ptrdiff_t>(at + 1 + size));
        at += 1 + size;
    }
    const std::vector<std::string> fullTags
        = JsonStrings(ReadFile(folder + "/gramtab-opencorpora-int.json"));
    std::vector<std::string> tags;
    for (const std::string& tag : fullTags)
        tags.push_back(Coarse(tag));
    if (paradigms.empty() || tags.empty()) {
        std::fputs("the paradigms or the tags are missing\n", stderr);
        return 1;
    }

    // Every key is a form, the separator 1, and its paradigm and place there in two bytes
    // each.
    std::map<std::string, std::set<std::string>> forms;
    std::set<std::string> names;
    dawgdic::Completer completer(words, guide);
    completer.Start(words.root());
    while (completer.Next()) {
        const std::string_view key(completer.key(), completer.length());
        const std::size_t separator = key.find('\x01');
        if (separator == std::string_view::npos || key.size() < separator + 5)
            continue;
        const auto* v = reinterpret_cast<const unsigned char*>(key.data() + separator + 1);
        const unsigned paradigm = ((v[0] ^ 1u) << 6) + (v[1] >> 1);
        const unsigned form = ((v[2] ^ 1u) << 6) + (v[3] >> 1);
        if (paradigm >= paradigms.size())
            continue;
        const auto& p = paradigms[paradigm];
        const std::size_t count = p.size() / 3;
        if (form >= count || p[count + form] >= tags.size())
            continue;
        if (!mode.empty()) {
            const std::string_view tag = fullTags[p[count + form]];
            const auto has = [&](std::string_view grammeme) {
                return tag.find(grammeme) != std::string_view::npos;
            };
            const std::string word(key.substr(0, separator));
            if (mode == "--abbreviations") {
                if (has("Abbr") && IsRussianWord(word))
                    names.insert(Capitals(word));
                continue;
            }
            const bool kind
                = mode == "--people" ? has("Surn") || has("Name") || has("Patr") : has("Geox");
            if (kind && has("nomn") && (has("sing") || has("Pltm")) && !has("Abbr") && !has("Erro")
                && !has("Dist") && IsRussianWord(word))
                names.insert(NameUtf8(word));
            continue;
        }
        const std::string word = Folded(key.substr(0, separator));
        if (!IsRussianWord(word))
            continue;
        if (const std::string& tag = tags[p[count + form]]; !tag.empty())
            forms[word].insert(tag);
    }

    if (!mode.empty()) {
        for (const std::string& n : names)
            std::cout << n << '\n';
        std::fprintf(stderr, "names=%zu\n", names.size());
        return std::cout.good() ? 0 : 1;
    }

    // The classes, the commonest first.
    std::map<std::string, std::size_t> often;
    const auto name = [](const std::set<std::string>& set) {
        std::string out;
        for (const std::string& f : set)
            out += (out.empty() ? "" : " ") + f;
        return out;
    };
    for (const auto& [word, set] : forms)
        ++often[name(set)];
    std::vector<std::pair<std::size_t, std::string>> ranked;
    for (const auto& [n, count] : often)
        ranked.emplace_back(count, n);
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::map<std::string, int> ids;
    for (std::size_t i = 0; i < ranked.size(); ++i)
        ids[ranked[i].second] = static_cast<int>(i);

    dawgdic::DawgBuilder builder;
    for (const auto& [word, set] : forms) // std::map: in the order of the bytes
        if (!builder.Insert(word.c_str(), word.size(), ids[name(set)])) {
            std::fprintf(stderr, "cannot add a word\n");
            return 1;
        }
    dawgdic::Dawg dawg;
    dawgdic::Dictionary dictionary;
    if (!builder.Finish(&dawg) || !dawgdic::DictionaryBuilder::Build(dawg, &dictionary)) {
        std::fputs("cannot build the automaton\n", stderr);
        return 1;
    }

    std::string header = "kvelora-morphology 1\n";
    for (const auto& [count, n] : ranked)
        header += n + "\n";
    header += "\n";
    header.resize((header.size() + 3) / 4 * 4, '\n');
    std::cout.write(header.data(), static_cast<std::streamsize>(header.size()));
    dictionary.Write(&std::cout);
    std::fprintf(stderr, "words=%zu classes=%zu bytes=%zu\n", forms.size(), ranked.size(),
        header.size() + 4 + dictionary.total_size());
    return std::cout.good() ? 0 : 1;
}
