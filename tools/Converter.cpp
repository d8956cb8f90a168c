// SPDX-License-Identifier: MIT
#include "Converter.h"

#include "Dictionary.h"

#include <vector>

namespace kvelora::prevod {

// Converts one input to standard output in the direction fixed at construction. Run reads it in
// pieces: Latin goes to forward_, by way of lines_ and Correct when there is a dictionary, and
// Cyrillic goes to backward_. Both leave their result in converted_, which Put shapes into HTML,
// UTF-8 or plain bytes and writes. What the stages hold back between pieces is let out at the end
// of Run, in the order of the stages.
Converter::Converter(const Options& options, Spelling* spelling)
    : utf8_(options.utf8)
    , html_(options.html)
    , reverse_(options.reverse)
    , spelling_(spelling)
    , fromInput_(options.utf8)
    , toUtf8_(reverse_ ? CodePageId::Windows1250 : CodePageId::Windows1251)
{
    if (spelling_)
        corrector_.emplace(spelling_->Model());
}

std::optional<Failure> Converter::Run(Input& input)
{
    std::vector<char> chunk(kDecisionSample);
    if (html_)
        paragraphs_.Feed({}, out_); // the head at once, before the first byte comes
    for (;;) {
        Input::Piece piece;
        if (auto failure = input.Read(chunk, piece))
            return failure;
        if (piece.size == 0)
            break;
        // Holds the result of this piece alone; Put has already written the one before.
        converted_.clear();
        const std::string_view bytes(chunk.data(), piece.size);
        if (reverse_)
            FeedCyrillic(bytes);
        else
            FeedLatin(fromInput_.Feed(piece.first, piece.kind, bytes));
        if (auto failure = Put())
            return failure;
    }
    converted_.clear();
    if (reverse_) {
        FinishCyrillic();
    } else {
        // The reader, the lines and the converter are finished in this order, as each may pass its
        // remainder to the next.
        FeedLatin(fromInput_.Finish());
        if (spelling_)
            lines_.Finish([this](const LatinLines::Part& part) { Correct(part); });
        forward_.Finish(converted_);
    }
    // Needed even when nothing is left to convert, as it also ends the HTML document.
    auto failure = Put(true);
    ReportReplaced();
    return failure;
}

// The Cyrillic of Latin bytes into converted_, each line corrected first with --opravit.
void Converter::FeedLatin(std::string_view latin)
{
    if (spelling_)
        lines_.Feed(latin, [this](const LatinLines::Part& part) { Correct(part); });
    else
        forward_.Feed(latin, converted_);
}

// The words the window's "Opravit celý text" takes, each corrected as while typing.
void Converter::Correct(const LatinLines::Part& part)
{
    const std::vector<WordCorrection> corrections = corrector_->CorrectionsOf(part.text);
    corrected_ += corrections.size();
    latin_.clear();
    AppendCorrected(part.text, corrections, latin_);
    // The break is not in part.text, so without this the lines would run together.
    latin_.append(part.lineBreak);
    forward_.Feed(latin_, converted_);
}

// The Latin of the Cyrillic input bytes into converted_.
void Converter::FeedCyrillic(std::string_view bytes)
{
    if (!utf8_) {
        backward_.FeedWindows1251(bytes, converted_);
        return;
    }
    text_.clear();
    decoder_.Feed(bytes, text_);
    backward_.Feed(text_, converted_);
}

void Converter::FinishCyrillic()
{
    // The decoder's remainder has to reach backward_ before that is finished and gives its count.
    if (utf8_) {
        text_.clear();
        decoder_.Finish(text_);
        backward_.Feed(text_, converted_);
    }
    unwritable_ = backward_.Finish(converted_);
}

// Turns the converted bytes of one piece into output bytes and writes them.
std::optional<Failure> Converter::Put(bool last)
{
    // Tested before utf8_, so --html with --utf8 reads UTF-8 but does not write the document
    // through toUtf8_.
    if (html_) {
        paragraphs_.Feed(converted_, out_);
        if (last)
            paragraphs_.Finish(out_);
    } else if (utf8_) {
        toUtf8_.Append(converted_, out_);
    } else {
        out_ += converted_;
    }
    auto failure = WriteAll(out_);
    out_.clear();
    return failure;
}

void Converter::ReportReplaced() const
{
    if (reverse_ && unwritable_ > 0)
        Complain("otazníkem nahrazeno znaků: " + std::to_string(unwritable_)
            + (utf8_ ? " (nejdou zapsat latinkou nebo to není platné UTF-8)"
                     : " (nejdou zapsat latinkou)"));
    if (!reverse_)
        ReportReplacedLatin(fromInput_.ReplacedFromUtf8(), fromInput_.Undecodable());
    // With no word corrected the note is left out.
    if (spelling_ && corrected_ > 0)
        Complain("opraveno slov: " + std::to_string(corrected_));
}

} // namespace kvelora::prevod
