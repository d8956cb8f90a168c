// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace kvelora {

class Editor;
class FileDialog;

/// The steps of saving a text that need no document state: the name asked for and the
/// question before replacing a file, the writing with its message when it fails; and the ways
/// out of the Cyrillic text beside its HTML file (UTF-8, OpenDocument, PDF, print, the
/// clipboard). Each hands back whether it happened; the window keeps what that changes.

/// Shows `dialog` with `filter` (the file type and, after a dot, the extension of every name
/// chosen); the name chosen with the extension appended, none when the user cancelled or did
/// not want a file already there replaced.
[[nodiscard]] std::optional<QString> AskSaveName(FileDialog& dialog, const QString& filter);

/// Writes `content` as the whole file; false, after saying so in a box, when that failed.
bool WriteSavedFile(const QString& fileName, const std::string& content);

/// Proposes in `dialog` the name "NAME-azbuka" beside the Latin file `latinFile`, if any.
void ProposeCyrillicName(FileDialog& dialog, const QString& latinFile);

/// The bytes of a file made of the Cyrillic text as the editor shows it.
using CyrillicBytes = std::string (*)(const QString& text);

/// Writes the Cyrillic text of `cyrillic` as `bytes` make it; false, said in a box, when no
/// file could be made of a text or written.
bool WriteCyrillic(const QString& fileName, const Editor& cyrillic, CyrillicBytes bytes);

/// Prints the Cyrillic text on a printer chosen in a dialog over `parent`; false when the
/// user cancelled.
bool PrintCyrillic(QWidget& parent, const Editor& cyrillic);

/// Selects all of the Cyrillic text and puts it on the clipboard, as plain text and as HTML.
void CopyCyrillic(Editor& cyrillic);

} // namespace kvelora
