// SPDX-License-Identifier: MIT
#include "UserFolder.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace kvelora {
namespace {

// Puts together the path of the user's folder as text alone, without looking at the disk.
// UserFolder takes its base from XDG_DATA_HOME or from Home with .local/share added, and an empty
// answer from Home becomes its own empty answer.
std::string Home()
{
    if (const char* const home = std::getenv("HOME"); home && *home)
        return home;
    // The reentrant form: the window asks on more than one thread.
    passwd entry {};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_dir)
        return found->pw_dir;
    return {};
}

} // namespace

std::string UserFolder()
{
    std::string base;
    if (const char* const data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        base = data;
    } else {
        base = Home();
        if (base.empty())
            return {};
        // With HOME as "/" the base becomes "/.local/share", not "//.local/share".
        if (!base.ends_with('/'))
            base += '/';
        base += ".local/share";
    }
    if (!base.ends_with('/'))
        base += '/';
    return base.append(kUserFolderName);
}

} // namespace kvelora
