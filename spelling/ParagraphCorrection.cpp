// SPDX-License-Identifier: MIT
#include "ParagraphCorrection.h"

#include "MarksModel.h"

namespace kvelora {
namespace {

// The distinct words of a long text, not of every text.
constexpr std::size_t kKept = 20000;

} // namespace

std::vector<WordCorrection> ParagraphCorrector::CorrectionsOf(std::string_view latin)
{
    std::vector<WordCorrection> corrections;
    if (!model_.HasSpeller())
        return corrections;
    for (const LatinWord& w : WordsOfLatin(latin).words) {
        if (!w.checked)
            continue;
        const std::string word(latin.substr(w.latin.begin, w.latin.end - w.latin.begin));
        auto kept = kept_.find(word);
        if (kept == kept_.end()) {
            if (kept_.size() >= kKept)
                kept_.clear();
            kept = kept_.emplace(word, model_.CorrectionFor(word)).first;
        }
        if (kept->second)
            corrections.push_back({ w.latin, *kept->second });
    }
    return corrections;
}

void AppendCorrected(
    std::string_view latin, std::span<const WordCorrection> corrections, std::string& out)
{
    std::size_t copied = 0;
    for (const WordCorrection& c : corrections) {
        out.append(latin.substr(copied, c.latin.begin - copied)).append(c.by);
        copied = c.latin.end;
    }
    out.append(latin.substr(copied));
}

} // namespace kvelora
