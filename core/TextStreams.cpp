// SPDX-License-Identifier: MIT
#include "TextStreams.h"

#include "Convert.h"
#include "Lines.h"

#include <algorithm>
#include <cstring>

namespace kvelora {

void Utf8ToLatin::Feed(std::string_view bytes, std::string& latin)
{
    text_.clear();
    decoder_.Feed(bytes, text_);
    Encode(latin);
}

void Utf8ToLatin::Finish(std::string& latin)
{
    text_.clear();
    decoder_.Finish(text_);
    Encode(latin);
}

void Utf8ToLatin::Encode(std::string& latin)
{
    // The decoder's U+FFFD for a broken sequence has no Windows-1250 byte either, so this one
    // count covers both kinds of "?".
    EncodedText encoded = EncodeText(CodePageId::Windows1250, text_);
    latin += encoded.bytes;
    replaced_ += encoded.unmappable;
}

void ForeignToLatin::Feed(std::string_view bytes, std::string& latin)
{
    text_.clear();
    decoder_.Feed(bytes, text_);
    toLatin_.Feed(text_, latin);
}

std::size_t ForeignToLatin::Finish(std::string& latin)
{
    text_.clear();
    decoder_.Finish(text_);
    toLatin_.Feed(text_, latin);
    return toLatin_.Finish(latin);
}

Utf8FromBytes::Utf8FromBytes(CodePageId page)
{
    for (int b = 0; b < 256; ++b) {
        std::string utf8;
        AppendUtf8(utf8, CharsOf(page)[static_cast<unsigned char>(b)]);
        std::copy(utf8.begin(), utf8.end(), table_[b].begin());
        length_[b] = static_cast<unsigned char>(utf8.size());
    }
}

void Utf8FromBytes::Append(std::string_view bytes, std::string& out) const
{
    const std::size_t start = out.size();
    out.resize(start + 3 * bytes.size());
    char* o = out.data() + start;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        std::memcpy(o, table_[b].data(), 3);
        o += length_[b];
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

std::string_view LatinReader::Feed(bool first, TextKind kind, std::string_view bytes)
{
    latin_.clear();
    if (first)
        EndForeign();
    if (kind != TextKind::Own && !foreign_)
        foreign_.emplace(kind);
    if (foreign_)
        foreign_->Feed(bytes, latin_);
    else if (utf8_)
        fromUtf8_.Feed(bytes, latin_);
    else if (latin_.empty())
        return bytes; // the program's own text, most often: no copy
    else
        latin_ += bytes;
    return latin_;
}

std::string_view LatinReader::Finish()
{
    latin_.clear();
    EndForeign();
    if (utf8_)
        fromUtf8_.Finish(latin_);
    return latin_;
}

// The end of an input that was decoded: what its decoder still holds.
void LatinReader::EndForeign()
{
    if (!foreign_)
        return;
    undecodable_ += foreign_->Finish(latin_);
    foreign_.reset();
}

bool CutsNothing(std::string_view line, std::size_t space)
{
    const auto at = [&](std::size_t i) {
        return i < line.size() ? static_cast<int>(static_cast<unsigned char>(line[i])) : -1;
    };
    const int before = space > 0 ? at(space - 1) : -1;
    const auto next = static_cast<unsigned char>(line[space + 1]);
    return CyrillicCodeBetween(before, ' ', next) == CyrillicCodeBetween(before, ' ', -1)
        && CyrillicCodeBetween(' ', next, at(space + 2))
        == CyrillicCodeBetween(-1, next, at(space + 2));
}

void LatinLines::Feed(std::string_view bytes, const Take& take)
{
    if (bytes.empty())
        return;
    if (crEnded_ && ContinuedBreak('\r', bytes) == 1) {
        take({ {}, bytes.substr(0, 1), false });
        bytes.remove_prefix(1);
    }
    std::size_t from = 0;
    for (LineBreak br = FindLineBreak(bytes); br.Found(); br = FindLineBreak(bytes, from)) {
        std::string_view text = bytes.substr(from, br.at - from);
        if (!line_.empty())
            text = line_.append(text);
        take({ text, bytes.substr(br.at, br.length), true });
        line_.clear();
        from = br.End();
    }
    crEnded_ = from != 0 && from == bytes.size() && bytes.back() == '\r';
    line_.append(bytes.substr(from));
    if (line_.size() >= longLine_)
        CutLongLine(take);
}

void LatinLines::Finish(const Take& take)
{
    if (!line_.empty())
        take({ line_, {}, true });
    line_.clear();
    crEnded_ = false;
}

void LatinLines::CutLongLine(const Take& take)
{
    std::size_t cut = 0;
    for (std::size_t space = line_.size() - 1; space-- > 0;) {
        if (line_[space] == ' ' && CutsNothing(line_, space)) {
            cut = space + 1;
            break;
        }
    }
    // The last bytes stay for the conversion of the ones before them.
    if (cut == 0 && line_.size() >= longestRun_)
        cut = line_.size() - 2;
    if (cut == 0)
        return;
    take({ std::string_view(line_).substr(0, cut), {}, false });
    line_.erase(0, cut);
}

} // namespace kvelora
