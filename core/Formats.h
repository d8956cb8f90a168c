// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kvelora {

/// The Latin text file: every line followed by CR LF, bytes unchanged, no byte-order mark.
/// No lines give the empty file.
[[nodiscard]] std::string LatinFileFromLines(std::span<const std::string_view> lines);

/// The five lines that open the HTML document, declaring Windows-1251.
inline constexpr std::string_view HtmlHead
    = "<HTML>\r\n"
      "<HEAD>\r\n"
      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">\r\n"
      "</HEAD>\r\n"
      "<BODY>\r\n";
/// The two lines that close the HTML document.
inline constexpr std::string_view HtmlTail = "</BODY>\r\n</HTML>\r\n";

/// Appends one paragraph line, "<P>line</P>" and CR LF, escaping "&", "<" and ">".
/// For writers that stream a document too large to hold as lines.
void AppendHtmlParagraph(std::string_view line, std::string& out);

/// A paragraph in three steps, for writers that stream a line too long to hold:
/// HtmlParagraphOpen, AppendHtmlEscaped for each piece of the line as it comes, and
/// HtmlParagraphClose. The bytes are those of AppendHtmlParagraph for the whole line.
inline constexpr std::string_view HtmlParagraphOpen = "<P>";
inline constexpr std::string_view HtmlParagraphClose = "</P>\r\n";

/// Appends the text of a paragraph with "&", "<" and ">" written as entities. Every byte is
/// escaped on its own, so a line cut anywhere gives the same bytes as the whole line.
void AppendHtmlEscaped(std::string_view text, std::string& out);

/// The Cyrillic HTML document in Windows-1251: five fixed head lines, one "<P>line</P>"
/// per line, "</BODY>" and "</HTML>", every line ending in CR LF. "&", "<" and ">" of a
/// line are written as entities so that no text can be taken for markup; every other
/// byte is copied. No lines give the 127-byte empty document.
[[nodiscard]] std::string HtmlFromLines(std::span<const std::string_view> lines);

} // namespace kvelora
