// SPDX-License-Identifier: MIT
// A long paragraph held as several blocks, so that a key lays out one piece, not the paragraph,
// and the paragraphs of a document read through its pieces.
#include "Pieces.h"

#include "TextLook.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace kvelora {
namespace {

constexpr int kContinues = QTextFormat::UserProperty + 1;

const QTextBlockFormat& ContinuingFormat()
{
    static const QTextBlockFormat format = [] {
        QTextBlockFormat f;
        f.setProperty(kContinues, true);
        return f;
    }();
    return format;
}

// Where the pieces of `text` begin, after the first.
std::vector<int> CutsOf(QStringView text)
{
    std::vector<int> cuts;
    const auto size = static_cast<int>(text.size());
    for (int start = 0; size - start > kPiece;) {
        int cut = start + kPiece;
        for (int i = cut; i > start + kPiece - kPiece / 8; --i) {
            if (IsBlank(text[i - 1])) {
                cut = i;
                break;
            }
        }
        // The code pages hold no character outside the first plane; a pasted text on its way
        // in might.
        if (text[cut - 1].isHighSurrogate())
            --cut;
        cuts.push_back(cut);
        start = cut;
    }
    return cuts;
}

} // namespace

bool Continues(const QTextBlock& block)
{
    return block.isValid() && block.blockFormat().boolProperty(kContinues)
        && block.previous().isValid();
}

void InsertParagraphs(QTextCursor& cursor, QStringView text)
{
    // Qt gives the block a break makes the format of the block it breaks: within a piece, the
    // new paragraph would be one more piece of the old one. Once one break is made plain, the
    // rest follow its format.
    if (Continues(cursor.block())) {
        const auto isBreak = [](QChar c) { return c == QChar::ParagraphSeparator || c == u'\n'; };
        const auto first = std::find_if(text.begin(), text.end(), isBreak);
        if (first != text.end()) {
            const auto at = first - text.begin();
            cursor.insertText(text.first(at).toString());
            cursor.insertBlock(QTextBlockFormat());
            text = text.sliced(at + 1);
        }
    }
    if (!text.isEmpty())
        cursor.insertText(text.toString());
}

PiecedText InPieces(const QString& text)
{
    if (LongestParagraph(text) <= kCutFrom)
        return { text, {} };
    PiecedText pieced;
    pieced.text.reserve(text.size() + text.size() / kPiece + 1);
    for (qsizetype from = 0; from <= text.size();) {
        qsizetype end = text.indexOf(QChar(QChar::ParagraphSeparator), from);
        if (end < 0)
            end = text.size();
        const QStringView paragraph = QStringView(text).sliced(from, end - from);
        int done = 0;
        if (paragraph.size() > kCutFrom) {
            for (const int cut : CutsOf(paragraph)) {
                pieced.text += paragraph.sliced(done, cut - done);
                pieced.text += QChar(QChar::ParagraphSeparator);
                pieced.pieces.push_back(static_cast<int>(pieced.text.size()));
                done = cut;
            }
        }
        pieced.text += paragraph.sliced(done);
        if (end < text.size())
            pieced.text += QChar(QChar::ParagraphSeparator);
        from = end + 1;
    }
    return pieced;
}

void MarkPieces(QTextCursor& cursor, const std::vector<int>& pieces)
{
    for (const int at : pieces) {
        cursor.setPosition(at);
        cursor.setBlockFormat(ContinuingFormat());
    }
}

bool CutLongBlocks(QTextCursor& cursor, int from, int to)
{
    QTextDocument& document = *cursor.document();
    struct Long {
        int position;
        std::vector<int> cuts;
    };
    std::vector<Long> longs;
    const QTextBlock last = document.findBlock(to);
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
        if (block.length() - 1 > kCutFrom)
            longs.push_back({ block.position(), CutsOf(block.text()) });
        if (block == last)
            break;
    }
    if (longs.empty())
        return false;
    const int caret = cursor.position();
    // From the end, so that the positions before each cut still hold.
    for (auto l = longs.rbegin(); l != longs.rend(); ++l) {
        for (auto cut = l->cuts.rbegin(); cut != l->cuts.rend(); ++cut) {
            cursor.setPosition(l->position + *cut);
            cursor.insertBlock(ContinuingFormat());
        }
    }
    // Where the caret was, in the text as it was.
    int moved = 0;
    for (const Long& l : longs)
        for (const int cut : l.cuts)
            moved += l.position + cut <= caret ? 1 : 0;
    cursor.setPosition(caret + moved);
    return true;
}

const std::vector<int>& ParagraphMap::Seams() const
{
    // Qt tells some of a change (the new caret, the new layout) before the change itself.
    if (!known_ || blocks_ != document_.blockCount()) {
        seams_.clear();
        blocks_ = document_.blockCount();
        if (pieced_) {
            // Most blocks share one format: each format is asked once.
            int plain = -1;
            int number = 0;
            for (QTextBlock block = document_.begin(); block.isValid();
                 block = block.next(), ++number) {
                const int format = block.blockFormatIndex();
                if (format == plain)
                    continue;
                if (Continues(block))
                    seams_.push_back(number);
                else if (number > 0)
                    plain = format;
            }
        }
        known_ = true;
    }
    return seams_;
}

int ParagraphMap::OfBlock(const QTextBlock& block) const
{
    return Of(block.blockNumber());
}

QTextBlock ParagraphMap::FirstBlock(int paragraph) const
{
    return document_.findBlockByNumber(First(paragraph));
}

QTextBlock ParagraphMap::LastBlock(int paragraph) const
{
    if (paragraph < 0 || paragraph >= Count())
        return {};
    return document_.findBlockByNumber(Last(paragraph));
}

QString ParagraphMap::Text(int paragraph) const
{
    QTextBlock block = FirstBlock(paragraph);
    if (!block.isValid())
        return {};
    QString text = block.text();
    for (block = block.next(); Continues(block); block = block.next())
        text += block.text();
    return text;
}

int ParagraphMap::ColumnOf(int position) const
{
    QTextBlock block = document_.findBlock(position);
    int column = position - block.position();
    while (Continues(block)) {
        block = block.previous();
        column += block.length() - 1;
    }
    return column;
}

int ParagraphMap::PositionOf(int paragraph, int column) const
{
    QTextBlock block = FirstBlock(paragraph);
    if (!block.isValid())
        return document_.characterCount() - 1;
    // The next piece, while the column lies beyond this one.
    while (column > block.length() - 1 && Continues(block.next())) {
        column -= block.length() - 1;
        block = block.next();
    }
    return block.position() + std::clamp(column, 0, block.length() - 1);
}

QString ParagraphMap::RawText() const
{
    QString text = document_.toRawText();
    if (!pieced_)
        return text;
    // Every block but the first begins after a separator; a piece's is no paragraph break.
    QString joined;
    joined.reserve(text.size());
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        if (block.position() > 0 && !Continues(block))
            joined += QChar(QChar::ParagraphSeparator);
        joined += QStringView(text).sliced(block.position(), block.length() - 1);
    }
    return joined;
}

QString ParagraphMap::TextBetween(int from, int to) const
{
    QString text;
    const QTextBlock last = document_.findBlock(to);
    for (QTextBlock block = document_.findBlock(from); block.isValid(); block = block.next()) {
        const int start = std::max(from, block.position());
        const int end = std::min(to, block.position() + block.length() - 1);
        if (block.position() > from && !Continues(block))
            text += u'\n';
        if (end > start)
            text += QStringView(block.text()).sliced(start - block.position(), end - start);
        if (block == last)
            break;
    }
    return text;
}

QTextCursor ParagraphMap::Find(
    const QString& sought, int from, Qt::CaseSensitivity sensitivity) const
{
    if (sought.isEmpty())
        return {};
    const int paragraphs = Count();
    int column = ColumnOf(from);
    for (int paragraph = OfBlock(document_.findBlock(from)); paragraph < paragraphs;
         ++paragraph, column = 0) {
        QString text = Text(paragraph);
        text.replace(QChar::Nbsp, u' ');
        const auto at = static_cast<int>(text.indexOf(sought, column, sensitivity));
        if (at < 0)
            continue;
        QTextCursor found(&document_);
        // From the start of a piece, not the end of the one before.
        int start = PositionOf(paragraph, at);
        if (found.setPosition(start), found.atBlockEnd() && Continues(found.block().next()))
            ++start;
        found.setPosition(start);
        found.setPosition(
            PositionOf(paragraph, at + static_cast<int>(sought.size())), QTextCursor::KeepAnchor);
        return found;
    }
    return {};
}

int ParagraphMap::Count() const
{
    return document_.blockCount() - static_cast<int>(Seams().size());
}

int ParagraphMap::Of(int block) const
{
    const std::vector<int>& seams = Seams();
    return block
        - static_cast<int>(std::upper_bound(seams.cbegin(), seams.cend(), block) - seams.cbegin());
}

int ParagraphMap::First(int paragraph) const
{
    // The paragraph's first block comes after every piece of the paragraphs before it.
    int block = paragraph;
    for (const int seam : Seams()) {
        if (seam > block)
            break;
        ++block;
    }
    return block;
}

int ParagraphMap::Last(int paragraph) const
{
    const int next = First(paragraph + 1);
    return std::min(next, document_.blockCount()) - 1;
}

} // namespace kvelora
