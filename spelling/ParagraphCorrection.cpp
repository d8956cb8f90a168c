// SPDX-License-Identifier: MIT
#include "ParagraphCorrection.h"

#include "MarksModel.h"

#include <algorithm>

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
    // The context's certain choices hold for their place in this paragraph only, so they are
    // not kept with the word.
    const std::vector<ContextFinding> context = model_.ContextOf(std::string(latin));
    for (const LatinWord& w : WordsOfLatin(latin).words) {
        if (!w.checked)
            continue;
        const auto sure
            = std::find_if(context.begin(), context.end(), [&](const ContextFinding& f) {
                  return f.certain && f.latin.begin == w.latin.begin && f.latin.end == w.latin.end;
              });
        if (sure != context.end()) {
            corrections.push_back({ w.latin, sure->partner.latin });
            continue;
        }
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
