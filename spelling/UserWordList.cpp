// SPDX-License-Identifier: MIT
#include "UserWordList.h"

#include "CodePages.h"
#include "UserFolder.h"
#include "Utf8.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvelora {
namespace {

// Unicode's White_Space, which QString::trimmed takes away too, and the byte-order mark.
bool IsSpaceAround(char16_t c)
{
    // The first range takes in the carriage return, so a list with CRLF line ends, which is split
    // at the line feed alone, still gives clean words.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000 || c == 0xFEFF;
}

// A file descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd)
        : fd_(fd)
    {
    }
    // A copy would close the same number twice, and by the second time it may belong to another
    // open file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

// What ReadRegular found. The bytes are the whole file only under Read, error is an errno value
// only under Missing and Unreadable, and mode is known once fstat has succeeded.
struct FileBytes {
    UserWordList::Status status = UserWordList::Status::Missing;
    std::string bytes;
    int error = 0;
    mode_t mode = 0;
};

// A regular file whole, when it is one and not too large. Opened without waiting, so that a
// FIFO without a writer does not hold the program up.
FileBytes ReadRegular(const std::string& path)
{
    using enum UserWordList::Status;
    FileBytes file;
    const Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        file.error = errno;
        // Missing lets AddUserWord start a new list. Other failures, such as a folder that may not
        // be entered, make it refuse, so a list it could not read is not replaced.
        file.status = errno == ENOENT ? Missing : Unreadable;
        return file;
    }
    struct stat st { };
    if (::fstat(fd.get(), &st) != 0) {
        file.error = errno;
        file.status = Unreadable;
        return file;
    }
    file.mode = st.st_mode & 07777;
    if (!S_ISREG(st.st_mode)) {
        file.status = NotRegular;
        return file;
    }
    if (static_cast<std::uint64_t>(st.st_size) > kMostUserWordsBytes) {
        file.status = TooLarge;
        return file;
    }
    // A file that grows while it is read is refused at the limit all the same.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.error = errno;
            file.status = Unreadable;
            return file;
        }
        if (n == 0)
            break;
        file.bytes.append(buffer, static_cast<std::size_t>(n));
        // Tested after each piece, so the memory used passes the limit by at most one buffer.
        if (file.bytes.size() > kMostUserWordsBytes) {
            file.bytes.clear();
            file.status = TooLarge;
            return file;
        }
    }
    file.status = Read;
    return file;
}

// Empty for Read and Missing: a user without a list is no trouble to report, and UserWordsNote
// relies on this to stay silent.
std::string ReasonOf(const FileBytes& file)
{
    using enum UserWordList::Status;
    switch (file.status) {
    case NotRegular: return "není to obyčejný soubor";
    case TooLarge: return "je větší než " + std::to_string(kMostUserWordsBytes >> 20) + " MB";
    case Unreadable: return std::strerror(file.error);
    case Read:
    case Missing: break;
    }
    return {};
}

// One write may take only part of the bytes: if 60 of 100 are taken, the next round starts at the
// remaining 40. An interrupted call is repeated.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::string UserWordsFile()
{
    std::string folder = UserFolder();
    if (folder.empty())
        return {};
    return folder.append("/").append(kUserWordsFileName);
}

// Words come out in file order with duplicates kept. Blank lines, and words with a character
// Windows-1251 lacks, are dropped without notice.
std::vector<std::string> ParseUserWords(std::string_view utf8)
{
    const std::u16string text = DecodeUtf8(utf8);
    std::vector<std::string> words;
    std::size_t from = 0;
    // For "ab\ncd" from goes 0, 3, 6 and the loop ends. After a final newline it equals the size
    // once, which gives an empty line that is skipped.
    while (from <= text.size()) {
        std::size_t end = text.find(u'\n', from);
        if (end == std::u16string::npos)
            end = text.size();
        std::size_t begin = from;
        // Set before the trimming below, which moves end back from the newline.
        from = end + 1;
        while (begin < end && IsSpaceAround(text[begin]))
            ++begin;
        while (end > begin && IsSpaceAround(text[end - 1]))
            --end;
        if (begin == end)
            continue;
        EncodedText word = EncodeText(
            CodePageId::Windows1251, std::u16string_view(text).substr(begin, end - begin));
        if (word.unmappable == 0)
            words.push_back(std::move(word.bytes));
    }
    return words;
}

UserWordList ReadUserWords(const std::string& path)
{
    UserWordList list;
    list.path = path;
    if (path.empty())
        return list;
    FileBytes file = ReadRegular(path);
    list.status = file.status;
    list.error = file.error;
    if (file.status == UserWordList::Status::Read)
        list.words1251 = ParseUserWords(file.bytes);
    return list;
}

// Works from the status and error kept in the list, without opening the file again.
std::string UserWordsNote(const UserWordList& list)
{
    FileBytes file;
    file.status = list.status;
    file.error = list.error;
    const std::string reason = ReasonOf(file);
    if (reason.empty())
        return {};
    return "vlastní slovník „" + list.path + "“ se nečte: " + reason;
}

// Reads the whole list, adds the word in memory, writes a new file and renames it over the old
// one, so a reader finds either the old list or the new. The sync comes before the rename, so that
// the name is not moved to data still unwritten. Nothing returned means success; the flag in a
// failure is true only when the existing list could not be read.
std::optional<UserWordsFailure> AddUserWord(const std::string& path, std::string_view word1251)
{
    if (path.empty())
        return UserWordsFailure { false, "není složka uživatelových souborů (chybí HOME)" };
    FileBytes old = ReadRegular(path);
    if (old.status != UserWordList::Status::Read && old.status != UserWordList::Status::Missing)
        return UserWordsFailure { true, ReasonOf(old) };
    std::string content = std::move(old.bytes);
    // Without this a last line left open would run into the new word: "dom" and "kot" would become
    // "domkot".
    if (!content.empty() && !content.ends_with('\n'))
        content += '\n';
    // The list is kept in UTF-8. Each Windows-1251 character fits one UTF-16 unit, so units can be
    // converted singly.
    for (const char16_t c : DecodeBytes(CodePageId::Windows1251, word1251))
        AppendUtf8(content, c);
    content += '\n';

    namespace fs = std::filesystem;
    std::error_code error;
    // A list that is a link is written where the link points, as an editor writes it.
    fs::path target(path);
    // A rename onto the link would replace the link itself and leave the file behind it unchanged.
    if (fs::is_symlink(target, error))
        target = fs::weakly_canonical(target, error);
    // The error is not looked at here: without the folder the open below fails and gives the
    // reason.
    fs::create_directories(target.parent_path(), error);
    // Beside the list, so that the new one takes its place in one step.
    const std::string temporary = target.string() + ".novy-" + std::to_string(::getpid());
    // Truncation clears a leftover of the same name, and a link lying there is refused, not
    // followed.
    const Fd fd(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (fd.get() < 0)
        return UserWordsFailure { false, std::strerror(errno) };
    // The list keeps the permissions it had.
    const bool written
        = (old.status != UserWordList::Status::Read || ::fchmod(fd.get(), old.mode) == 0)
        && WriteAll(fd.get(), content) && ::fsync(fd.get()) == 0;
    const int writeError = errno;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        // If the writing succeeded, the rename failed and errno is its own. It is read before
        // unlink, which may change it.
        const int failed = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return UserWordsFailure { false, std::strerror(failed) };
    }
    return std::nullopt;
}

} // namespace kvelora
