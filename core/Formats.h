// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kvelora {

/// The Latin text file: every line followed by CR LF, bytes unchanged, no byte-order mark.
/// No lines give the empty file.
[[nodiscard]] std::string LatinFileFromLines(std::span<const std::string_view> lines);

/// The size of the Latin text file of `lines` lines holding `characters` bytes in all (their
/// breaks not counted): every line with its CR LF. The one formula of what a text saves as,
/// against which the window limits what it opens and what its editor takes.
[[nodiscard]] constexpr std::int64_t LatinFileSize(std::int64_t characters, std::int64_t lines)
{
    return characters + 2 * lines;
}
/// The size of LatinFileFromLines(LinesOf(text)), without making it.
[[nodiscard]] std::int64_t LatinFileSize(std::string_view text);

/// The five lines that open the HTML document, declaring Windows-1251.
inline constexpr std::string_view kHtmlHead
    = "<HTML>\r\n"
      "<HEAD>\r\n"
      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">\r\n"
      "</HEAD>\r\n"
      "<BODY>\r\n";
/// The two lines that close the HTML document.
inline constexpr std::string_view kHtmlTail = "</BODY>\r\n</HTML>\r\n";

/// Appends one paragraph line, "<P>line</P>" and CR LF, escaping "&", "<" and ">"; an empty
/// line is "<P>&nbsp;</P>", since browsers and mail programs give an empty paragraph no
/// height and the gap between paragraphs would vanish.
void AppendHtmlParagraph(std::string_view line, std::string& out);

inline constexpr std::string_view kHtmlParagraphOpen = "<P>";
inline constexpr std::string_view kHtmlParagraphClose = "</P>\r\n";
/// What stands between the tags of an empty line.
inline constexpr std::string_view kHtmlEmptyParagraph = "&nbsp;";

/// Appends the text of a paragraph with "&", "<" and ">" written as entities. Every byte is
/// escaped on its own, so a line cut anywhere gives the same bytes as the whole line.
void AppendHtmlEscaped(std::string_view text, std::string& out);

/// The Cyrillic HTML document in Windows-1251: five fixed head lines, one paragraph line
/// per line (AppendHtmlParagraph), "</BODY>" and "</HTML>", every line ending in CR LF.
/// "&", "<" and ">" of a line are written as entities so that no text can be taken for
/// markup; every other byte is copied. No lines give the 127-byte empty document.
[[nodiscard]] std::string HtmlFromLines(std::span<const std::string_view> lines);

/// The HTML document of a text that arrives in pieces, for writers that stream a text too
/// large to hold: the bytes of HtmlFromLines(LinesOf(whole text)), wherever the pieces are
/// cut, CR LF included. A paragraph opens at the first byte of its line and closes at its
/// break, so no line is held, however long.
class HtmlDocumentWriter {
public:
    /// Appends what the piece completes (the head first, the first time).
    void Feed(std::string_view piece, std::string& out);
    /// Appends the rest of the document; the writer then starts afresh.
    void Finish(std::string& out);

private:
    void Begin(std::string& out);
    void Continue(std::string_view part, std::string& out);

    char before_ = '\n'; // the last byte of the piece before
    bool begun_ = false; // the head is written
    bool open_ = false; // a paragraph has begun and its line not yet ended
};

} // namespace kvelora
