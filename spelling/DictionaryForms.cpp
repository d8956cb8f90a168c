// SPDX-License-Identifier: MIT
// The forms of a Hunspell dictionary written out through its affix file, for the suggestion
// index: what reading the few features the Russian dictionary uses takes.
#include "DictionaryForms.h"

#include "CodePages.h"
#include "Convert.h"
#include "Utf8.h"

#include <algorithm>
#include <bitset>
#include <fstream>
#include <map>

namespace kvelora {

namespace {

struct Affix {
    std::string strip, add;
    std::vector<std::bitset<256>> condition; // one set of letters a place, from the end
};

std::vector<std::string> Fields(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > begin)
            fields.emplace_back(line.substr(begin, i - begin));
    }
    return fields;
}

bool ParseCondition(std::string_view text, std::vector<std::bitset<256>>& out)
{
    std::vector<std::bitset<256>> places;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::bitset<256> set;
        if (text[i] == '.') {
            set.set();
        } else if (text[i] == '[') {
            const std::size_t end = text.find(']', i);
            if (end == std::string_view::npos)
                return false;
            bool negated = text[i + 1] == '^';
            for (std::size_t k = i + 1 + (negated ? 1 : 0); k < end; ++k)
                set.set(static_cast<unsigned char>(text[k]));
            if (negated)
                set.flip();
            i = end;
        } else {
            set.set(static_cast<unsigned char>(text[i]));
        }
        places.push_back(set);
    }
    std::reverse(places.begin(), places.end());
    out = std::move(places);
    return true;
}

class Decoder {
public:
    explicit Decoder(bool utf8)
        : utf8_(utf8)
    {
    }
    // The line in Windows-1251, or nothing when it has a character that code page lacks.
    [[nodiscard]] std::optional<std::string> operator()(std::string_view line) const
    {
        if (!utf8_)
            return std::string(line);
        EncodedText text = EncodeText(CodePageId::Windows1251, DecodeUtf8(line));
        if (text.unmappable != 0)
            return std::nullopt;
        return std::move(text.bytes);
    }

private:
    bool utf8_;
};

} // namespace

std::optional<std::string> ExpandForms(
    const std::filesystem::path& affPath, const std::vector<std::filesystem::path>& dicPaths)
{
    std::ifstream aff(affPath, std::ios::binary);
    if (!aff)
        return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(aff, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    bool utf8 = false;
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() >= 2 && f[0] == "SET") {
            std::string set = f[1];
            std::transform(set.begin(), set.end(), set.begin(),
                [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (set == "UTF-8")
                utf8 = true;
            else if (set != "CP1251" && set != "MICROSOFT-CP1251" && set != "WINDOWS-1251")
                return std::nullopt;
        }
    }
    const Decoder decode(utf8);
    static const std::vector<std::string_view> kUnread { "PFX", "FLAG", "AF", "COMPOUNDFLAG",
        "COMPOUNDBEGIN", "COMPOUNDMIDDLE", "COMPOUNDEND", "COMPOUNDRULE", "ONLYINCOMPOUND",
        "NEEDAFFIX", "CIRCUMFIX", "FORBIDDENWORD", "KEEPCASE", "IGNORE", "ICONV", "FULLSTRIP",
        "NOSUGGEST", "COMPLEXPREFIXES", "LEMMA_PRESENT", "PSEUDOROOT", "SUBSTANDARD" };
    std::map<char, std::vector<Affix>> suffixes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> f = Fields(lines[i]);
        if (f.empty())
            continue;
        if (std::find(kUnread.begin(), kUnread.end(), f[0]) != kUnread.end())
            return std::nullopt;
        if (f[0] != "SFX" || f.size() < 4 || f[1].size() != 1)
            continue;
        const char flag = f[1][0];
        const long count = std::strtol(f[3].c_str(), nullptr, 10);
        for (long k = 0; k < count && i + 1 < lines.size(); ++k) {
            const std::optional<std::string> line = decode(lines[++i]);
            if (!line)
                continue;
            const std::vector<std::string> r = Fields(*line);
            if (r.size() < 4 || r[0] != "SFX" || r[1] != f[1])
                return std::nullopt;
            if (r[3].find('/') != std::string::npos)
                return std::nullopt; // an affix that takes affixes
            Affix affix;
            affix.strip = r[2] == "0" ? "" : r[2];
            affix.add = r[3] == "0" ? "" : r[3];
            if (!ParseCondition(r.size() > 4 ? r[4] : ".", affix.condition))
                return std::nullopt;
            suffixes[flag].push_back(std::move(affix));
        }
    }

    std::string forms;
    for (const std::filesystem::path& dicPath : dicPaths) {
        std::ifstream dic(dicPath, std::ios::binary);
        if (!dic)
            return std::nullopt;
        bool first = true;
        for (std::string raw; std::getline(dic, raw);) {
            if (first && !raw.empty() && std::isdigit(static_cast<unsigned char>(raw[0]))) {
                first = false;
                continue;
            }
            first = false;
            const std::optional<std::string> line = decode(raw);
            if (!line)
                continue;
            const std::size_t end = line->find_first_of(" \t\r");
            const std::string_view entry = std::string_view(*line).substr(0, end);
            const std::size_t slash = entry.find('/');
            const std::string word(entry.substr(0, slash));
            if (word.empty())
                continue;
            forms.append(word).push_back('\n');
            if (slash == std::string_view::npos)
                continue;
            for (const char flag : entry.substr(slash + 1)) {
                const auto rules = suffixes.find(flag);
                if (rules == suffixes.end())
                    continue;
                for (const Affix& affix : rules->second) {
                    if (word.size() < affix.condition.size() || !word.ends_with(affix.strip)
                        || word.size() == affix.strip.size())
                        continue;
                    bool meets = true;
                    for (std::size_t p = 0; p < affix.condition.size() && meets; ++p)
                        meets = affix.condition[p].test(
                            static_cast<unsigned char>(word[word.size() - 1 - p]));
                    if (meets)
                        forms
                            .append(
                                std::string_view(word).substr(0, word.size() - affix.strip.size()))
                            .append(affix.add)
                            .push_back('\n');
                }
            }
        }
    }
    return forms;
}

} // namespace kvelora
