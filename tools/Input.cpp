// SPDX-License-Identifier: MIT
#include "Input.h"

#include "Lines.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvelora::prevod {

Input::~Input()
{
    for (; current_ < sources_.size(); ++current_)
        CloseCurrent();
}

std::optional<Failure> Input::Open(const std::vector<std::string>& files)
{
    struct stat output { };
    const bool outputIsFile = ::fstat(STDOUT_FILENO, &output) == 0 && S_ISREG(output.st_mode);
    if (files.empty()) {
        AddStandardInput(outputIsFile ? &output : nullptr);
        return std::nullopt;
    }
    RaiseOpenFileLimit(files.size());
    for (const auto& file : files) {
        if (file == "-") {
            AddStandardInput(outputIsFile ? &output : nullptr);
            continue;
        }
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return Failure { { IoFailure::Step::Open, errno }, file };
        // A folder opens fine and fails only at the first read, when earlier files may
        // already be written out.
        struct stat st { };
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            return Failure { { IoFailure::Step::Open, EISDIR }, file };
        }
        if (outputIsFile && IsOutput(fd, file, output)) {
            ::close(fd);
            continue;
        }
        sources_.push_back({ file, fd });
    }
    return std::nullopt;
}

std::optional<Failure> Input::Read(std::span<char> buffer, Piece& piece)
{
    piece = {};
    while (current_ < sources_.size()) {
        Source& source = sources_[current_];
        const long n = ReadSome(source, buffer);
        if (n > 0) {
            const std::string_view bytes(buffer.data(), static_cast<std::size_t>(n));
            piece.size = bytes.size();
            piece.first = source.offset == 0;
            // The first piece decides: a file's first 64 KiB, and as much of a pipe.
            if (piece.first && decide_) {
                source.kind = DecideTextKind(bytes);
                if (source.kind != TextKind::Own)
                    Complain(Quoted(source.name) + ": čteno jako text v kódování "
                        + std::string(TextKindName(source.kind)));
            }
            piece.kind = source.kind;
            // In UTF-16 a NUL byte is half of most characters.
            if (source.kind != TextKind::Utf16Le && source.kind != TextKind::Utf16Be)
                WarnOfNul(source, bytes);
            source.offset += bytes.size();
            return std::nullopt;
        }
        if (n == 0) {
            CloseCurrent();
            ++current_;
            continue;
        }
        return Failure { { IoFailure::Step::Read, errno }, source.name };
    }
    return std::nullopt;
}

long Input::ReadSome(Source& source, std::span<char> buffer)
{
    if (source.pendingError != 0) {
        errno = source.pendingError;
        source.pendingError = 0;
        return -1;
    }
    // Only the first piece of a decided input waits for more than one read returns.
    const bool fill = decide_ && source.offset == 0;
    std::size_t have = 0;
    while (have < buffer.size()) {
        const ssize_t n = ::read(source.fd, buffer.data() + have, buffer.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (have == 0)
                return -1;
            // What came before the failure is decided on and converted; the failure follows.
            source.pendingError = errno;
            break;
        }
        if (n == 0)
            break;
        have += static_cast<std::size_t>(n);
        if (!fill)
            break;
    }
    return static_cast<long>(have);
}

// A NUL is converted as the byte without a counterpart it is, so a script loses nothing after
// it; but a text seldom holds one, and the window keeps only the bytes before it, so the
// first of every input is pointed out, by the count FirstNul gives.
void Input::WarnOfNul(Source& source, std::string_view bytes) const
{
    if (!source.nulSeen) {
        if (const auto nul = FirstNul(bytes)) {
            source.nulSeen = true;
            Complain(Quoted(source.name) + ": nulový bajt zapsán jako " + Quoted(nulMark_)
                + " (bajtů před prvním: " + std::to_string(source.offset + *nul) + ")");
        }
    }
}

// `kvelora-prevod *.txt` in a large folder holds every file open at once.
void Input::RaiseOpenFileLimit(std::size_t files)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= files + 16)
        return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

void Input::AddStandardInput(const struct stat* output)
{
    if (output == nullptr || !IsOutput(STDIN_FILENO, kStandardInput, *output))
        sources_.push_back({ std::string(kStandardInput), STDIN_FILENO });
}

// `kvelora-prevod f >> f` would read its own output until the disk is full, and
// `kvelora-prevod f > f` finds f already emptied by the shell: either way the file is left
// out and the run fails.
bool Input::IsOutput(int fd, std::string_view name, const struct stat& output)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != output.st_dev
        || st.st_ino != output.st_ino)
        return false;
    Complain(Quoted(name) + " se nečte: je zároveň standardním výstupem");
    skipped_ = true;
    return true;
}

void Input::CloseCurrent()
{
    if (sources_[current_].fd != STDIN_FILENO)
        ::close(sources_[current_].fd);
}

} // namespace kvelora::prevod
