// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <cstdint>
#include <optional>
#include <utility>

namespace kvelora {

class Editor;

/// Whether an editor's text differs from the one last saved from it. A flag raised by every
/// change would stay up through changes that lead back (a letter that converts to nothing,
/// "Převést text" again, an undo, a letter deleted again), so the text itself is compared:
/// when asked, and only after a change, first by its length and then by a hash of its
/// characters.
class SavedText : public QObject {
    Q_OBJECT
public:
    /// The editor's text as it is now counts as saved.
    SavedText(Editor& editor, QObject* parent);

    /// The text as it is now is the one saved.
    void MarkSaved();
    /// What was saved is not known (a copy restored as unsaved): every text differs until
    /// the next save.
    void MarkUnknown();
    [[nodiscard]] bool differs() const;

private:
    struct Fingerprint {
        int characters = 0;
        std::uint64_t hash = 0;
        friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
    };
    [[nodiscard]] Fingerprint Now(bool withHash) const;

    const Editor& editor_;
    std::optional<Fingerprint> saved_;
    // The answer for the document as it was found: its revision (which a document without
    // undo keeps) and the count of its changes (of which the one under way may not be told
    // yet to a handler of another signal that asks).
    [[nodiscard]] std::pair<int, unsigned> Version() const;
    unsigned changes_ = 0;
    mutable std::optional<bool> differs_;
    mutable std::pair<int, unsigned> version_ {};
};

} // namespace kvelora
