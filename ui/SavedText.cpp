// SPDX-License-Identifier: MIT
#include "SavedText.h"

#include "Editor.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace kvelora {

SavedText::SavedText(Editor& editor, QObject* parent)
    : QObject(parent)
    , editor_(editor)
{
    connect(editor.document(), &QTextDocument::contentsChange, this, [this] { ++changes_; });
    MarkSaved();
}

SavedText::Fingerprint SavedText::Now(bool withHash) const
{
    const QTextDocument* const doc = editor_.document();
    // The pieces of a long paragraph are the document's, not the text's: where they meet
    // counts for nothing.
    Fingerprint now { doc->characterCount() - doc->blockCount() + editor_.ParagraphCount(), 0 };
    if (!withHash)
        return now;
    // FNV-1a over the characters, a paragraph's end as a character of its own.
    std::uint64_t hash = 14695981039346656037ULL;
    const auto add = [&hash](char16_t unit) {
        hash ^= unit;
        hash *= 1099511628211ULL;
    };
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (const QChar c : block.text())
            add(c.unicode());
        if (!Continues(block.next()))
            add(u'\n');
    }
    now.hash = hash;
    return now;
}

std::pair<int, unsigned> SavedText::Version() const
{
    return { editor_.document()->revision(), changes_ };
}

void SavedText::MarkSaved()
{
    saved_ = Now(true);
    differs_ = false;
    version_ = Version();
}

void SavedText::MarkUnknown()
{
    saved_.reset();
    differs_ = true;
    version_ = Version();
}

bool SavedText::differs() const
{
    if (const auto now = Version(); !differs_ || now != version_) {
        version_ = now;
        // Another length differs without a look at the characters.
        differs_
            = !saved_ || Now(false).characters != saved_->characters || !(Now(true) == *saved_);
    }
    return *differs_;
}

} // namespace kvelora
