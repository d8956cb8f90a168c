// SPDX-License-Identifier: MIT
#pragma once

// The spelling dictionary of --kontrola and --opravit: the program's dictionary as the window
// has it (ProgramDictionary), with what was missing told on standard error.

#include "HunspellSpeller.h"
#include "MarksModel.h"

#include <memory>

namespace kvelora::prevod {

class Spelling {
public:
    /// Reads the dictionary: KVELORA_DICTIONARY's when it is set, else the system's with the
    /// names; and the user's words. A missing names' dictionary and a list of the user's words
    /// that cannot be read are told; a missing dictionary is for the caller to tell.
    Spelling();

    [[nodiscard]] bool Loaded() const { return model_.HasSpeller(); }
    [[nodiscard]] MarksModel& Model() { return model_; }

    /// A dictionary for a thread that only guesses: the same guesses as the model's own
    /// dictionary gives, from the index they share; null without a dictionary.
    [[nodiscard]] std::unique_ptr<Speller> Copy() const;

private:
    MarksModel model_;
    std::shared_ptr<const HunspellSpeller> guessing_; // the model's, whose copies guess
};

} // namespace kvelora::prevod
