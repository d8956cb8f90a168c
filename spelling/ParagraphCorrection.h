// SPDX-License-Identifier: MIT
#pragma once

#include "Words.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kvelora {

class MarksModel;

/// One word of a Latin paragraph and what the automatic correction makes of it.
struct WordCorrection {
    WordSpan latin; ///< the word's Latin bytes in the paragraph
    std::string by; ///< the corrected Latin word
};

/// "Opravit celý text", a paragraph at a time: every checked word of a Latin (Windows-1250)
/// paragraph that MarksModel::CorrectionIn corrects, in the order of the text. The window's
/// command and `kvelora-prevod --opravit` both correct a text this way. A word met before is
/// answered as it was then, so that a long text costs its distinct words: the model's
/// dictionary and ignored words must stay as they are while a corrector is used (a text's
/// correction takes a corrector of its own). None without a dictionary.
class ParagraphCorrector {
public:
    explicit ParagraphCorrector(MarksModel& model)
        : model_(model)
    {
    }

    [[nodiscard]] std::vector<WordCorrection> CorrectionsOf(std::string_view latin1250);

private:
    MarksModel& model_;
    std::unordered_map<std::string, std::optional<std::string>> kept_; // by the Latin word
};

/// Appends the paragraph with its corrections made (as CorrectionsOf gives them).
void AppendCorrected(
    std::string_view latin1250, std::span<const WordCorrection> corrections, std::string& out);

} // namespace kvelora
