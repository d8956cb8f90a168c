// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace kvelora {

class Editor;

/// The two texts at the same paragraph: paragraph i of the Cyrillic text is the conversion of
/// paragraph i of the Latin one, so the Cyrillic text keeps the paragraph of the Latin caret
/// in view, and what was found in it takes the Latin caret to its paragraph.
class ParagraphFollow : public QObject {
    Q_OBJECT
public:
    ParagraphFollow(Editor& latin, Editor& cyrillic, QObject* parent);

    /// The Latin caret goes to the start of the paragraph of the Cyrillic caret.
    void LatinToCyrillicCaret();

private:
    void FollowLatinCaret();

    Editor& latin_;
    Editor& cyrillic_;
};

} // namespace kvelora
