// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextCursor>

#include <vector>

class QTextDocument;

namespace kvelora {

/// Qt lays a block of its document out whole at every change of it: in a paragraph of a
/// megabyte, the best part of a second a key. So an editor holds a paragraph longer than
/// kCutFrom as several blocks, its pieces, of about kPiece characters each; every piece but
/// the first is marked, in its block format, as continuing the paragraph of the block before
/// it. The mark is part of the document, so undo and redo bring it back with the text.
inline constexpr int kCutFrom = 1 << 16;
inline constexpr int kPiece = 1 << 14;

/// Whether `block` continues the paragraph of the block before it.
[[nodiscard]] bool Continues(const QTextBlock& block);

/// Puts `text` in at the cursor, "\n" or the paragraph separator as paragraph breaks, as one
/// insertion of the cursor's edit. Within a piece, too, a break begins a paragraph of its own.
void InsertParagraphs(QTextCursor& cursor, QStringView text);

/// Cuts every block from the one at `from` to the one at `to` that is longer than kCutFrom
/// into pieces, through `cursor` (within its edit block, when it is in one). Pieces end
/// after a blank where one is near, so that a word rarely spans two. Whether it cut any.
bool CutLongBlocks(QTextCursor& cursor, int from, int to);

/// A new text as the document takes it: its long paragraphs in pieces, a paragraph separator
/// before each piece after the first, and where those pieces begin. For a new document, which
/// Qt lays out whole at once when it is one block.
struct PiecedText {
    QString text;
    std::vector<int> pieces; // the positions of the pieces after the first, in order
};
[[nodiscard]] PiecedText InPieces(const QString& text);
/// Marks the blocks at `pieces` as continuing the paragraph before, through `cursor`.
void MarkPieces(QTextCursor& cursor, const std::vector<int>& pieces);

/// Which blocks of a document begin paragraphs, worked out once after each change of a
/// document that has pieces; without pieces, every block is a paragraph and nothing is kept.
class ParagraphMap {
public:
    explicit ParagraphMap(QTextDocument& document)
        : document_(document)
    {
    }

    /// After every change of the document.
    void Forget() { known_ = false; }
    /// After the document was given pieces: it may have some from now on.
    void Pieced() { pieced_ = true, known_ = false; }
    /// After a new text without pieces, which undo cannot bring back.
    void Unpieced() { pieced_ = false, known_ = false; }
    [[nodiscard]] bool pieced() const { return pieced_; }

    [[nodiscard]] int Count() const;
    /// The paragraph that holds block number `block`.
    [[nodiscard]] int Of(int block) const;
    /// The number of the first block of `paragraph`, of its last.
    [[nodiscard]] int First(int paragraph) const;
    [[nodiscard]] int Last(int paragraph) const;

    /// The same as blocks, and the paragraphs' text, as the editor gives them (Editor.h).
    [[nodiscard]] int OfBlock(const QTextBlock& block) const;
    [[nodiscard]] QTextBlock FirstBlock(int paragraph) const;
    [[nodiscard]] QTextBlock LastBlock(int paragraph) const;
    [[nodiscard]] QString Text(int paragraph) const;
    [[nodiscard]] int ColumnOf(int position) const;
    [[nodiscard]] int PositionOf(int paragraph, int column) const;
    [[nodiscard]] QString RawText() const;
    [[nodiscard]] QString TextBetween(int from, int to) const;
    [[nodiscard]] QTextCursor Find(
        const QString& sought, int from, Qt::CaseSensitivity sensitivity) const;

private:
    [[nodiscard]] const std::vector<int>& Seams() const;

    QTextDocument& document_;
    bool pieced_ = false;
    mutable bool known_ = false;
    mutable int blocks_ = 0; // the blocks the seams were found among
    mutable std::vector<int> seams_; // the numbers of the blocks that continue a paragraph
};

} // namespace kvelora
