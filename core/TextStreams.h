// SPDX-License-Identifier: MIT
#pragma once

// The text streams of the converter for scripts: the input read piece by piece into the
// program's Latin text, that text given back a line at a time, and bytes of a code page
// written as UTF-8. Each gives the same bytes wherever its pieces are cut, so that a text of
// any length runs in the same small amount of memory. No I/O, no messages: the counts of
// what was replaced are for the caller to tell.

#include "CodePages.h"
#include "Decode.h"
#include "Reverse.h"
#include "Utf8.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kvelora {

/// UTF-8 to Windows-1250 Latin bytes, fed in pieces of any size: what Windows-1250 lacks and
/// each broken sequence become "?", counted together in Replaced. The byte-order mark at the
/// start is dropped.
class Utf8ToLatin {
public:
    void Feed(std::string_view bytes, std::string& latin);
    /// Appends a "?" for a sequence the end cut off.
    void Finish(std::string& latin);
    [[nodiscard]] std::size_t Replaced() const { return replaced_; }

private:
    void Encode(std::string& latin);

    Utf8Decoder decoder_ { Utf8Decoder::Mark::Drop };
    std::u16string text_;
    std::size_t replaced_ = 0;
};

/// An input that is not the program's own Latin text (TextKind other than Own), to Latin bytes
/// as the window opens it: its Cyrillic in the transcription, the rest in Windows-1250 where
/// it can be. Fed in pieces of any size.
class ForeignToLatin {
public:
    explicit ForeignToLatin(TextKind kind)
        : decoder_(kind)
    {
    }

    void Feed(std::string_view bytes, std::string& latin);
    /// Appends the rest; returns how many characters of the whole input became "?".
    std::size_t Finish(std::string& latin);

private:
    TextDecoder decoder_;
    ReverseChunkConverter toLatin_;
    std::u16string text_;
};

/// Bytes of a code page to UTF-8, byte by byte through a table of its 256 characters: no
/// state, so any cut gives the same bytes.
class Utf8FromBytes {
public:
    explicit Utf8FromBytes(CodePageId page);
    void Append(std::string_view bytes, std::string& out) const;

private:
    std::array<std::array<char, 3>, 256> table_ {};
    std::array<unsigned char, 256> length_ {};
};

/// The Latin text of the pieces of a stream of inputs: the bytes as they are (the program's
/// own Windows-1250), from UTF-8 with `utf8`, or a piece of an input of another kind decoded
/// as the window opens it (ForeignToLatin, each input on its own).
class LatinReader {
public:
    explicit LatinReader(bool utf8)
        : utf8_(utf8)
    {
    }

    /// The Latin of one piece; `first`: the first piece of its input, `kind`: what the input
    /// is. Valid until the next call.
    std::string_view Feed(bool first, TextKind kind, std::string_view bytes);
    /// What the decoders still hold at the end of the stream; valid until the next call.
    std::string_view Finish();

    /// The "?" for characters of UTF-8 (`utf8`) that Windows-1250 lacks or that were broken.
    [[nodiscard]] std::size_t ReplacedFromUtf8() const { return utf8_ ? fromUtf8_.Replaced() : 0; }
    /// The "?" for characters of inputs of another kind, counted as each input ended.
    [[nodiscard]] std::size_t Undecodable() const { return undecodable_; }

private:
    void EndForeign();

    const bool utf8_;
    Utf8ToLatin fromUtf8_;
    std::optional<ForeignToLatin> foreign_;
    std::size_t undecodable_ = 0;
    std::string latin_;
};

/// Whether a Latin line may be cut after the space at `space` (space + 1 < line.size()): the
/// space and the byte after it convert the same with the other side of the cut unknown, so
/// the two halves converted apart give the bytes of the whole.
[[nodiscard]] bool CutsNothing(std::string_view line, std::size_t space);

/// A Latin text fed in pieces, given back a line at a time, so that the marks and the
/// correction see whole words as the window's paragraphs do. A line too long to hold
/// (kLongLine) is given in parts, cut after the last space where CutsNothing, or before its
/// last two bytes when it has run on for kLongestRun without one. The texts and breaks of
/// the parts, in order, are the bytes fed.
class LatinLines {
public:
    struct Part {
        std::string_view text; ///< without the line break
        std::string_view lineBreak; ///< the bytes of the break that follows, as they stand
        bool endsLine = false; ///< false for a part of a long line and for the LF of a CR LF
    };
    using Take = std::function<void(const Part&)>;

    static constexpr std::size_t kLongLine = 64 * 1024;
    /// No word is this long; a line without a cut anywhere is cut all the same.
    static constexpr std::size_t kLongestRun = 1024 * 1024;

    /// Other lengths than the program's (longLine >= 2, longestRun >= longLine) for the
    /// tests and the fuzzer, which see the cuts in short texts so.
    explicit LatinLines(std::size_t longLine = kLongLine, std::size_t longestRun = kLongestRun)
        : longLine_(longLine)
        , longestRun_(longestRun)
    {
    }

    void Feed(std::string_view bytes, const Take& take);
    /// The last line, when the text did not end with a break; the lines start afresh.
    void Finish(const Take& take);

private:
    void CutLongLine(const Take& take);

    const std::size_t longLine_;
    const std::size_t longestRun_;
    std::string line_; // the line so far
    bool crEnded_ = false; // the last piece ended in a CR that ended a line
};

} // namespace kvelora
