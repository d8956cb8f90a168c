// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <vector>

class QPlainTextEdit;

namespace kvelora {

struct OpenMessage;

/// What the main window says to the user beside the texts, none of it depending on the
/// document state: its title, the messages of an opened file, the notes about a character
/// that cannot be written and a text too large to edit.

/// The window's title for the Latin file `latinFile` (none yet: empty), with the "[*]" that
/// marks an unsaved text.
[[nodiscard]] QString MainWindowTitle(const QString& latinFile);

/// Shows the messages of an opened file, in order, each in its box.
void ShowOpenMessages(const std::vector<OpenMessage>& messages);

/// Tells at the caret of `editor`, without stopping the typing, that `count` characters came
/// in as "?".
void NoteUnwritable(QPlainTextEdit& editor, int count);

/// Says that a text was not put in: the Latin editor takes only so much.
void TellTooLong();

} // namespace kvelora
