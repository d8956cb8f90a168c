// SPDX-License-Identifier: MIT
#include "Messages.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace kvelora::prevod {

void Complain(std::string_view message)
{
    std::string line;
    line.append(kProgram).append(": ").append(message).push_back('\n');
    // Nothing sensible is left to do when even standard error cannot be written.
    [[maybe_unused]] const auto ignored = ::write(STDERR_FILENO, line.data(), line.size());
}

std::string Quoted(std::string_view name)
{
    std::string q = "„";
    q.append(name).append("“");
    return q;
}

std::string Reason(int error)
{
    switch (error) {
    case ENOENT: return "neexistuje";
    case EACCES:
    case EPERM: return "přístup odepřen";
    case EISDIR: return "je to složka";
    case ENOTDIR: return "část cesty není složka";
    case ENAMETOOLONG: return "název je příliš dlouhý";
    case ELOOP: return "příliš mnoho symbolických odkazů";
    case EMFILE:
    case ENFILE: return "příliš mnoho otevřených souborů";
    case ENOSPC: return "na zařízení není místo";
    case EDQUOT: return "vyčerpána kvóta disku";
    case EFBIG: return "soubor by byl příliš velký";
    case EIO: return "chyba vstupu/výstupu zařízení";
    case EBADF: return "není otevřen";
    case EPIPE: return "druhá strana roury je zavřená";
    default:
        return std::string("systémová chyba ") + std::to_string(error) + " (" + std::strerror(error)
            + ")";
    }
}

std::string Describe(const Failure& failure)
{
    const std::string reason = Reason(failure.io.error);
    switch (failure.io.step) {
    case IoFailure::Step::Open:
        return "soubor " + Quoted(failure.name) + " nelze otevřít: " + reason;
    case IoFailure::Step::Read: return "chyba při čtení " + Quoted(failure.name) + ": " + reason;
    case IoFailure::Step::Write:
    case IoFailure::Step::Commit: break;
    }
    return "zápis na " + failure.name + " selhal: " + reason;
}

std::optional<Failure> WriteAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Failure { { IoFailure::Step::Write, n < 0 ? errno : EIO }, "standardní výstup" };
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

void ReportReplacedLatin(std::size_t fromUtf8, std::size_t undecodable)
{
    if (fromUtf8 > 0)
        Complain("otazníkem nahrazeno znaků: " + std::to_string(fromUtf8)
            + " (chybí ve Windows-1250 nebo to není platné UTF-8)");
    if (undecodable > 0)
        Complain("otazníkem nahrazeno znaků: " + std::to_string(undecodable)
            + " (nejdou zapsat latinkou nebo je nešlo přečíst)");
}

} // namespace kvelora::prevod
