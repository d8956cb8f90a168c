// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace kvelora {

/// The name of the program's folder among the user's data folders.
inline constexpr std::string_view kUserFolderName = "Kvelora";

/// The folder of the user's files, the one place where the window and the command-line tool
/// keep and read them (the user's words, the recent files, the recovery copies): Kvelora in
/// the user's data folder, as the XDG rules name it: $XDG_DATA_HOME when that is an absolute
/// path, else $HOME/.local/share. A relative XDG_DATA_HOME is taken as unset, as the rules
/// say, so that the folder does not depend on where the program was started. Without HOME,
/// the home folder of the user's account. Empty when there is no home folder either. The
/// folder need not exist. No Qt: the place Qt names AppLocalDataLocation for the program on
/// Linux, but the same for every program and test that asks.
[[nodiscard]] std::string UserFolder();

} // namespace kvelora
