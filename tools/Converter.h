// SPDX-License-Identifier: MIT
#pragma once

// The conversion of kvelora-prevod: the input's bytes to the output's, in either direction,
// piece by piece, each word corrected first with --opravit.

#include "Arguments.h"
#include "Convert.h"
#include "Formats.h"
#include "Input.h"
#include "Messages.h"
#include "ParagraphCorrection.h"
#include "Reverse.h"
#include "TextStreams.h"

#include <cstddef>
#include <optional>
#include <string>

namespace kvelora::prevod {

class Spelling;

/// One direction of conversion from the bytes read to the bytes written, piece by piece.
class Converter {
public:
    /// `spelling`: the dictionary of --opravit, null without it.
    Converter(const Options& options, Spelling* spelling);

    /// Converts the whole input to standard output; the notes of what was replaced and
    /// corrected go to standard error at the end.
    [[nodiscard]] std::optional<Failure> Run(Input& input);

private:
    void FeedLatin(std::string_view latin);
    void Correct(const LatinLines::Part& part);
    void FeedCyrillic(std::string_view bytes);
    void FinishCyrillic();
    std::optional<Failure> Put(bool last = false);
    void ReportReplaced() const;

    const bool utf8_;
    const bool html_;
    const bool reverse_;
    Spelling* const spelling_;
    LatinReader fromInput_; // forward
    LatinLines lines_; // forward with --opravit
    std::optional<ParagraphCorrector> corrector_; // with --opravit
    std::size_t corrected_ = 0;
    std::string latin_; // a corrected line
    ChunkConverter forward_;
    Utf8Decoder decoder_ { Utf8Decoder::Mark::Drop }; // backward, from UTF-8
    std::u16string text_;
    ReverseChunkConverter backward_;
    std::size_t unwritable_ = 0;
    HtmlDocumentWriter paragraphs_;
    const Utf8FromBytes toUtf8_;
    std::string converted_;
    std::string out_;
};

} // namespace kvelora::prevod
