// SPDX-License-Identifier: MIT
#include "Files.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvelora {
namespace {

// Closes the descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

FileRead ReadRegularFile(const QString& fileName, std::int64_t limit)
{
    FileRead read;
    // Without O_NONBLOCK, opening a pipe waits for a writer, and the window with it.
    const Descriptor fd(::open(
        QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        read.outcome = FileRead::Outcome::CannotOpen;
        read.failure = { IoFailure::Step::Open, errno };
        return read;
    }
    struct stat st { };
    if (::fstat(fd.get(), &st) != 0) {
        read.outcome = FileRead::Outcome::CannotOpen;
        read.failure = { IoFailure::Step::Open, errno };
        return read;
    }
    if (!S_ISREG(st.st_mode)) {
        read.outcome = FileRead::Outcome::NotRegular;
        return read;
    }
    read.size = st.st_size;
    if (st.st_size > limit) {
        read.outcome = FileRead::Outcome::TooLarge;
        return read;
    }
    // A file that grows while it is read is cut at the limit all the same.
    read.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    for (;;) {
        if (have == read.bytes.size()) {
            if (static_cast<std::int64_t>(have) >= limit)
                break;
            read.bytes.resize(std::min<std::size_t>(
                static_cast<std::size_t>(limit), std::max<std::size_t>(4096, have * 2)));
        }
        const ssize_t n = ::read(fd.get(), read.bytes.data() + have, read.bytes.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            read.outcome = FileRead::Outcome::ReadFailed;
            read.failure = { IoFailure::Step::Read, errno };
            read.bytes.clear();
            return read;
        }
        if (n == 0)
            break;
        have += static_cast<std::size_t>(n);
    }
    read.bytes.resize(have);
    return read;
}

std::optional<IoFailure> WriteWholeFile(const QString& fileName, std::string_view content)
{
    const QByteArray name = QFile::encodeName(fileName);
    struct stat old { };
    const bool replacing = ::stat(name.constData(), &old) == 0;
    // The new file would take the place of the name, or of what a link there names: a device
    // or a pipe would become a regular file, and a folder cannot be replaced at all.
    if (replacing && !S_ISREG(old.st_mode))
        return IoFailure { IoFailure::Step::Open, S_ISDIR(old.st_mode) ? EISDIR : EINVAL };

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return IoFailure { IoFailure::Step::Open, errno != 0 ? errno : EIO };
    // A short write says nothing of its reason; writing on until the system refuses tells
    // it. errno is read at once, before Qt's own clean-up can change it.
    const char* data = content.data();
    auto left = static_cast<qint64>(content.size());
    while (left > 0) {
        errno = 0;
        const qint64 written = file.write(data, left);
        if (written <= 0) {
            const int error = errno != 0 ? errno : EIO;
            file.cancelWriting();
            return IoFailure { IoFailure::Step::Write, error };
        }
        data += written;
        left -= written;
    }
    errno = 0;
    if (!file.flush()) {
        const int error = errno != 0 ? errno : EIO;
        file.cancelWriting();
        return IoFailure { IoFailure::Step::Write, error };
    }
    if (replacing) {
        // The new file takes the place of the old one, so it takes its mode too: a file the
        // user made read-only for others stays so.
        // Only the superuser may give a file away; anyone else keeps it as their own. The
        // owner goes first: changing it clears the set-id bits that the mode then restores.
        [[maybe_unused]] const int owned = ::fchown(file.handle(), old.st_uid, old.st_gid);
        ::fchmod(file.handle(), old.st_mode & 07777);
    }
    errno = 0;
    if (!file.commit())
        return IoFailure { IoFailure::Step::Commit, errno != 0 ? errno : EIO };
    return std::nullopt;
}

QString SaveNameFor(const QString& chosen, const QString& extension)
{
    return chosen + u'.' + extension;
}

} // namespace kvelora
