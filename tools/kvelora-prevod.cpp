// SPDX-License-Identifier: MIT
// kvelora-prevod: the converter for scripts. Reads Latin text from files or standard input
// and writes the Cyrillic (or its HTML document) to standard output, or the other way round,
// in fixed-size pieces, so that a text of any length runs in the same small amount of memory.

#include "CodePages.h"
#include "Convert.h"
#include "Decode.h"
#include "Formats.h"
#include "Guessers.h"
#include "Habits.h"
#include "HunspellSpeller.h"
#include "IoFailure.h"
#include "Lines.h"
#include "MarksModel.h"
#include "Reverse.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kvelora;

namespace {

// A file's first piece is as much as the decision of what it is looks at.
constexpr std::size_t kChunkSize = kDecisionSample;
constexpr std::string_view kProgram = "kvelora-prevod";
constexpr std::string_view kStandardInput = "standardní vstup";

constexpr std::string_view kUsage
    = "Použití: kvelora-prevod [--utf8] [--html | --do-latinky] [--opravit] [SOUBOR...]\n"
      "        kvelora-prevod --kontrola [--utf8] [SOUBOR...]\n"
      "Převede ruský text psaný českou fonetickou latinkou do azbuky, s --do-latinky\n"
      "naopak azbuku do latinky; s --kontrola text zkontroluje.\n"
      "Soubory čte v daném pořadí jako jeden text; bez souborů, nebo za „-“, čte\n"
      "standardní vstup. Výsledek píše na standardní výstup.\n"
      "\n"
      "  (bez přepínačů)  vstup ve Windows-1250, výstup ve Windows-1251; vstup v UTF-8,\n"
      "                   UTF-16 nebo ruský text ve Windows-1251 či KOI8-R pozná jako okno\n"
      "                   programu, přečte ho do latinky a oznámí to na chybový výstup\n"
      "  --utf8           vstup i výstup v UTF-8; znaky, které ve Windows-1250 nejsou,\n"
      "                   a neplatné UTF-8 nahradí otazník a jejich počet se vypíše\n"
      "                   na chybový výstup\n"
      "  --html           výstup jako dokument HTML, odstavec za každý řádek\n"
      "                   (vždy ve Windows-1251, i s --utf8)\n"
      "  --do-latinky     z azbuky do latinky: vstup ve Windows-1251, výstup\n"
      "                   ve Windows-1250, s --utf8 obojí v UTF-8; znaky, které\n"
      "                   latinkou zapsat nejde, nahradí otazník a jejich počet se\n"
      "                   vypíše na chybový výstup; nejde spolu s --html\n"
      "  --opravit        převede text, ale každé slovo nejdřív opraví, jak ho opravuje\n"
      "                   okno při psaní (chybějící měkký znak, ě místo e …); počet\n"
      "                   opravených slov vypíše na chybový výstup\n"
      "  --kontrola       nepřevádí, ale vypíše každé místo, které by označilo okno,\n"
      "                   v pořadí textu, jedno na řádek, vždy v UTF-8:\n"
      "                     SOUBOR:ŘÁDEK:SLOUPEC: DRUH: LATINKA → AZBUKA\n"
      "                   a má-li návrhy, za dvojtečkou nejvýš pět v pořadí nabídky\n"
      "                   okna: AZBUKA (LATINKA, která ji dává), …\n"
      "                   DRUH je „pravopis“ (slovo, které slovník nezná), „převod“\n"
      "                   (co se nepřevedlo) nebo „znak“ (kód, který latinka a azbuka\n"
      "                   čtou jinak: LATINKA a AZBUKA jsou pak tentýž kód v každé\n"
      "                   z nich). SOUBOR je „-“ pro standardní vstup, ŘÁDEK a SLOUPEC\n"
      "                   se počítají od 1, SLOUPEC ve znacích řádku latinky. Každý\n"
      "                   soubor se kontroluje zvlášť.\n"
      "  --help           vypíše tuto nápovědu\n"
      "\n"
      "Slovník: ruský slovník Hunspellu (/usr/share/hunspell/ru_RU) se slovníkem ruských\n"
      "jmen a se slovy, která uživatel v okně přidal do slovníku. Jiný slovník určí\n"
      "proměnná prostředí KVELORA_DICTIONARY=složka/název (bez přípon .aff a .dic);\n"
      "jména se k němu nepřidávají. Bez slovníku --kontrola hlásí jen převod a znaky,\n"
      "--opravit nic neopraví a oba to oznámí na chybový výstup.\n"
      "\n"
      "Příklad: echo 'Chorošo!' | kvelora-prevod --utf8\n"
      "         echo 'Хорошо!' | kvelora-prevod --utf8 --do-latinky\n"
      "         kvelora-prevod --kontrola ukol*.txt\n"
      "Návratový kód: 0 v pořádku, 1 chyba čtení nebo zápisu nebo vynechaný vstup, který\n"
      "je zároveň výstupem, 2 chybné použití. S --kontrola: 0 nic neoznačeno, 1 něco\n"
      "označeno, 2 vstup nejde přečíst, chyba zápisu nebo chybné použití. Když čtenář\n"
      "výstupu skončí dřív (… | head), ukončí převod signál SIGPIPE (v shellu kód 141).\n";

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

// A failed step of reading or writing, with the name of what it failed on.
struct Failure {
    IoFailure io;
    std::string name;
};

// Every failure of reading or writing is told in these words.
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

struct Options {
    bool utf8 = false;
    bool html = false;
    bool reverse = false; ///< Cyrillic in, Latin out
    bool check = false; ///< the marks reported instead of a conversion
    bool correct = false; ///< each word corrected before it is converted
    std::vector<std::string> files;
};

enum class Parsed { Run, Help, Usage };

Parsed ParseArguments(int argc, char** argv, Options& options)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            options.files.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--utf8") {
            options.utf8 = true;
        } else if (arg == "--html") {
            options.html = true;
        } else if (arg == "--do-latinky") {
            options.reverse = true;
        } else if (arg == "--kontrola") {
            options.check = true;
        } else if (arg == "--opravit") {
            options.correct = true;
        } else if (arg == "--help") {
            return Parsed::Help;
        } else {
            Complain("neznámý přepínač " + Quoted(arg) + "; nápovědu vypíše kvelora-prevod --help");
            return Parsed::Usage;
        }
    }
    // The document is the Cyrillic one, declared Windows-1251; Latin has no such file.
    if (options.html && options.reverse) {
        Complain("--html a --do-latinky nejdou spolu; nápovědu vypíše kvelora-prevod --help");
        return Parsed::Usage;
    }
    if (options.check && (options.html || options.reverse || options.correct)) {
        Complain("--kontrola nejde spolu s --html, --do-latinky ani --opravit; nápovědu vypíše "
                 "kvelora-prevod --help");
        return Parsed::Usage;
    }
    // The correction is of Latin words, which a Cyrillic input has none of.
    if (options.correct && options.reverse) {
        Complain("--opravit a --do-latinky nejdou spolu; nápovědu vypíše kvelora-prevod --help");
        return Parsed::Usage;
    }
    return Parsed::Run;
}

// The named files read one after another as a single stream. All of them are opened before
// the first byte is written, so that a mistyped name costs nothing but the message.
class Input {
public:
    /// `nulMark`: what the conversion writes for a NUL byte, for the warning about one.
    /// `decide`: whether each input is read as what DecideTextKind finds at its start, as the
    /// window opens a file, rather than as the bytes the options name.
    Input(std::string_view nulMark, bool decide)
        : nulMark_(nulMark)
        , decide_(decide)
    {
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input()
    {
        for (; current_ < sources_.size(); ++current_)
            CloseCurrent();
    }

    [[nodiscard]] std::optional<Failure> Open(const std::vector<std::string>& files)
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

    /// Whether an input was left out because it is the output too.
    [[nodiscard]] bool Skipped() const { return skipped_; }

    /// A piece of the stream: bytes of one input.
    struct Piece {
        std::size_t size = 0; ///< 0 at the end of the stream
        bool first = false; ///< the first piece of its input
        TextKind kind = TextKind::Own; ///< what its input is
    };

    /// The next bytes of the stream into `buffer`; never bytes of two inputs at once.
    [[nodiscard]] std::optional<Failure> Read(std::span<char> buffer, Piece& piece)
    {
        piece = {};
        while (current_ < sources_.size()) {
            Source& source = sources_[current_];
            const ssize_t n = ::read(source.fd, buffer.data(), buffer.size());
            if (n > 0) {
                const std::string_view bytes(buffer.data(), static_cast<std::size_t>(n));
                piece.size = bytes.size();
                piece.first = source.offset == 0;
                // The first piece decides: what a pipe has at once, a file's first 64 KiB.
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
            if (errno == EINTR)
                continue;
            return Failure { { IoFailure::Step::Read, errno }, source.name };
        }
        return std::nullopt;
    }

private:
    struct Source {
        std::string name;
        int fd;
        std::size_t offset = 0; // bytes read so far
        bool nulSeen = false;
        TextKind kind = TextKind::Own;
    };

    // A NUL is converted as the byte without a counterpart it is, so a script loses nothing
    // after it; but a text seldom holds one, and the window keeps only the bytes before it,
    // so the first of every input is pointed out, by the count FirstNul gives.
    void WarnOfNul(Source& source, std::string_view bytes) const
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
    static void RaiseOpenFileLimit(std::size_t files)
    {
        rlimit limit {};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= files + 16)
            return;
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }

    void AddStandardInput(const struct stat* output)
    {
        if (output == nullptr || !IsOutput(STDIN_FILENO, kStandardInput, *output))
            sources_.push_back({ std::string(kStandardInput), STDIN_FILENO });
    }

    // `kvelora-prevod f >> f` would read its own output until the disk is full, and
    // `kvelora-prevod f > f` finds f already emptied by the shell: either way the file is
    // left out and the run fails.
    bool IsOutput(int fd, std::string_view name, const struct stat& output)
    {
        struct stat st { };
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != output.st_dev
            || st.st_ino != output.st_ino)
            return false;
        Complain(Quoted(name) + " se nečte: je zároveň standardním výstupem");
        skipped_ = true;
        return true;
    }

    void CloseCurrent()
    {
        if (sources_[current_].fd != STDIN_FILENO)
            ::close(sources_[current_].fd);
    }

    std::string_view nulMark_;
    const bool decide_;
    std::vector<Source> sources_;
    std::size_t current_ = 0;
    bool skipped_ = false;
};

// UTF-8 to Windows-1250 Latin bytes, fed in pieces of any size.
class Utf8ToLatin {
public:
    void Feed(std::string_view bytes, std::string& latin)
    {
        text_.clear();
        decoder_.Feed(bytes, text_);
        Encode(latin);
    }

    void Finish(std::string& latin)
    {
        text_.clear();
        decoder_.Finish(text_);
        Encode(latin);
    }

    [[nodiscard]] std::size_t Replaced() const { return replaced_; }

private:
    void Encode(std::string& latin)
    {
        // The decoder's U+FFFD for a broken sequence has no Windows-1250 byte either, so this
        // one count covers both kinds of "?".
        EncodedText encoded = EncodeText(CodePageId::Windows1250, text_);
        latin += encoded.bytes;
        replaced_ += encoded.unmappable;
    }

    Utf8Decoder decoder_ { Utf8Decoder::Mark::Drop };
    std::u16string text_;
    std::size_t replaced_ = 0;
};

// Bytes of a code page to UTF-8 through a table of its 256 encoded characters.
class Utf8FromBytes {
public:
    explicit Utf8FromBytes(CodePageId page)
    {
        for (int b = 0; b < 256; ++b) {
            std::string utf8;
            AppendUtf8(utf8, CharsOf(page)[static_cast<unsigned char>(b)]);
            std::copy(utf8.begin(), utf8.end(), table_[b].begin());
            length_[b] = static_cast<unsigned char>(utf8.size());
        }
    }

    void Append(std::string_view bytes, std::string& out) const
    {
        const std::size_t start = out.size();
        out.resize(start + 3 * bytes.size());
        char* o = out.data() + start;
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            std::memcpy(o, table_[b].data(), 3);
            o += length_[b];
        }
        out.resize(static_cast<std::size_t>(o - out.data()));
    }

private:
    std::array<std::array<char, 3>, 256> table_ {};
    std::array<unsigned char, 256> length_ {};
};

// An input that is not the program's own Latin text, to Latin bytes as the window opens it:
// its Cyrillic in the transcription, the rest in Windows-1250 where it can be.
class ForeignToLatin {
public:
    explicit ForeignToLatin(TextKind kind)
        : decoder_(kind)
    {
    }

    void Feed(std::string_view bytes, std::string& latin)
    {
        text_.clear();
        decoder_.Feed(bytes, text_);
        toLatin_.Feed(text_, latin);
    }

    /// Appends the rest; returns how many characters became "?".
    std::size_t Finish(std::string& latin)
    {
        text_.clear();
        decoder_.Finish(text_);
        toLatin_.Feed(text_, latin);
        return toLatin_.Finish(latin);
    }

private:
    TextDecoder decoder_;
    ReverseChunkConverter toLatin_;
    std::u16string text_;
};

// The Latin text of the input pieces: the bytes as they are, from UTF-8 with --utf8, or an
// input of another kind decoded as the window opens it.
class LatinReader {
public:
    explicit LatinReader(bool utf8)
        : utf8_(utf8)
    {
    }

    /// The Latin of one piece; valid until the next call.
    std::string_view Feed(const Input::Piece& piece, std::string_view bytes)
    {
        latin_.clear();
        if (piece.first)
            EndForeign();
        if (piece.kind != TextKind::Own && !foreign_)
            foreign_.emplace(piece.kind);
        if (foreign_)
            foreign_->Feed(bytes, latin_);
        else if (utf8_)
            fromUtf8_.Feed(bytes, latin_);
        else if (latin_.empty())
            return bytes; // the program's own text, most often: no copy
        else
            latin_ += bytes;
        return latin_;
    }

    /// What the decoders still hold at the end of the stream; valid until the next call.
    std::string_view Finish()
    {
        latin_.clear();
        EndForeign();
        if (utf8_)
            fromUtf8_.Finish(latin_);
        return latin_;
    }

    void ReportReplaced() const
    {
        if (utf8_ && fromUtf8_.Replaced() > 0)
            Complain("otazníkem nahrazeno znaků: " + std::to_string(fromUtf8_.Replaced())
                + " (chybí ve Windows-1250 nebo to není platné UTF-8)");
        if (undecodable_ > 0)
            Complain("otazníkem nahrazeno znaků: " + std::to_string(undecodable_)
                + " (nejdou zapsat latinkou nebo je nešlo přečíst)");
    }

private:
    // The end of an input that was decoded: what its decoder still holds.
    void EndForeign()
    {
        if (!foreign_)
            return;
        undecodable_ += foreign_->Finish(latin_);
        foreign_.reset();
    }

    const bool utf8_;
    Utf8ToLatin fromUtf8_;
    std::optional<ForeignToLatin> foreign_;
    std::size_t undecodable_ = 0;
    std::string latin_;
};

// A Latin text fed in pieces, given back a line at a time, so that the marks and the
// correction see whole words as the window's paragraphs do. A line too long to hold is given
// in parts, cut after a space where the cut changes no byte's conversion.
class LatinLines {
public:
    struct Part {
        std::string_view text; ///< without the line break
        std::string_view lineBreak; ///< the bytes of the break that follows, as they stand
        bool endsLine = false; ///< false for a part of a long line and for the LF of a CR LF
    };
    using Take = std::function<void(const Part&)>;

    void Feed(std::string_view bytes, const Take& take)
    {
        if (bytes.empty())
            return;
        if (crEnded_ && ContinuedBreak('\r', bytes) == 1) {
            take({ {}, bytes.substr(0, 1), false });
            bytes.remove_prefix(1);
        }
        std::size_t from = 0;
        for (LineBreak br = FindLineBreak(bytes); br.Found(); br = FindLineBreak(bytes, from)) {
            std::string_view text = bytes.substr(from, br.at - from);
            if (!line_.empty())
                text = line_.append(text);
            take({ text, bytes.substr(br.at, br.length), true });
            line_.clear();
            from = br.End();
        }
        crEnded_ = from != 0 && from == bytes.size() && bytes.back() == '\r';
        line_.append(bytes.substr(from));
        if (line_.size() >= kLongLine)
            CutLongLine(take);
    }

    void Finish(const Take& take)
    {
        if (!line_.empty())
            take({ line_, {}, true });
        line_.clear();
        crEnded_ = false;
    }

private:
    static constexpr std::size_t kLongLine = 64 * 1024;
    // No word is this long; a line without a cut anywhere is cut all the same.
    static constexpr std::size_t kLongestRun = 1024 * 1024;

    // Whether the text may be cut after the space at `space`: the space and the byte after it
    // convert the same with the other side of the cut unknown.
    static bool CutsNothing(std::string_view line, std::size_t space)
    {
        const auto at = [&](std::size_t i) {
            return i < line.size() ? static_cast<int>(static_cast<unsigned char>(line[i])) : -1;
        };
        const int before = space > 0 ? at(space - 1) : -1;
        const auto next = static_cast<unsigned char>(line[space + 1]);
        return CyrillicCodeBetween(before, ' ', next) == CyrillicCodeBetween(before, ' ', -1)
            && CyrillicCodeBetween(' ', next, at(space + 2))
            == CyrillicCodeBetween(-1, next, at(space + 2));
    }

    void CutLongLine(const Take& take)
    {
        std::size_t cut = 0;
        for (std::size_t space = line_.size() - 1; space-- > 0;) {
            if (line_[space] == ' ' && CutsNothing(line_, space)) {
                cut = space + 1;
                break;
            }
        }
        // The last bytes stay for the conversion of the ones before them.
        if (cut == 0 && line_.size() >= kLongestRun)
            cut = line_.size() - 2;
        if (cut == 0)
            return;
        take({ std::string_view(line_).substr(0, cut), {}, false });
        line_.erase(0, cut);
    }

    std::string line_; // the line so far
    bool crEnded_ = false; // the last piece ended in a CR that ended a line
};

// The spelling dictionary of the check and the correction, as the window has it.
class Spelling {
public:
    Spelling()
    {
        std::shared_ptr<HunspellSpeller> speller = Load(true);
        if (!speller)
            return;
        guessing_ = speller;
        model_.SetSpeller(std::move(speller));
        // The words the user added in the window are never marked nor corrected here either.
        for (std::string& word : UserWords())
            model_.Ignore(std::move(word));
    }

    [[nodiscard]] bool Loaded() const { return model_.HasSpeller(); }
    [[nodiscard]] MarksModel& Model() { return model_; }

    /// Another copy of the dictionary, for a thread of its own: the same words, so that its
    /// guesses are those the model's own dictionary would give.
    [[nodiscard]] std::unique_ptr<Speller> Copy() const
    {
        return guessing_ ? guessing_->GuessingCopy() : nullptr;
    }

private:
    // `tell`: whether a missing names' dictionary is told, once for all the copies.
    static std::unique_ptr<HunspellSpeller> Load(bool tell)
    {
        if (const char* const other = std::getenv("KVELORA_DICTIONARY"); other && *other) {
            const std::filesystem::path path(other);
            return LoadHunspell(path.parent_path().string(), path.filename().string());
        }
        std::unique_ptr<HunspellSpeller> speller = LoadHunspell();
        if (speller) {
            const std::string names = NamesDictionary();
            if ((names.empty() || !speller->AddWords(names)) && tell)
                Complain("slovník ruských jmen nenalezen; jména se kontrolují jen podle slovníku");
        }
        return speller;
    }

    // The window's list of the user's words: UTF-8, a word a line, in the user's data folder.
    static std::vector<std::string> UserWords()
    {
        std::filesystem::path base;
        // As the desktop's folders are read: a relative XDG_DATA_HOME is taken as unset.
        if (const char* const data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
            base = data;
        else if (const char* const home = std::getenv("HOME"); home && *home)
            base = std::filesystem::path(home) / ".local/share";
        else
            return {};
        std::ifstream file(base / "Kvelora/slovnik.txt", std::ios::binary);
        std::vector<std::string> words;
        for (std::string line; std::getline(file, line);) {
            const std::size_t begin = line.find_first_not_of(" \t\r");
            if (begin == std::string::npos)
                continue;
            const std::size_t end = line.find_last_not_of(" \t\r") + 1;
            EncodedText word = EncodeText(CodePageId::Windows1251,
                DecodeUtf8(std::string_view(line).substr(begin, end - begin)));
            if (word.unmappable == 0)
                words.push_back(std::move(word.bytes));
        }
        return words;
    }

    // The names installed beside the program, else where the build put them.
    static std::string NamesDictionary()
    {
        std::error_code error;
        const std::filesystem::path program
            = std::filesystem::read_symlink("/proc/self/exe", error);
        std::vector<std::filesystem::path> places;
        if (!error)
            places.push_back(
                program.parent_path().parent_path() / "share/kvelora/russian-names.dic");
        places.emplace_back(KVELORA_NAMES_INSTALLED);
        places.emplace_back(KVELORA_NAMES_SOURCE);
        for (const auto& place : places)
            if (std::filesystem::is_regular_file(place, error))
                return place.string();
        return {};
    }

    MarksModel model_;
    std::shared_ptr<const HunspellSpeller> guessing_; // the model's, whose copies guess
};

// One direction of conversion from the bytes read to the bytes written, piece by piece.
class Converter {
public:
    /// `spelling`: the dictionary of --opravit, null without it.
    Converter(const Options& options, Spelling* spelling)
        : utf8_(options.utf8)
        , html_(options.html)
        , reverse_(options.reverse)
        , spelling_(spelling)
        , fromInput_(options.utf8)
        , toUtf8_(reverse_ ? CodePageId::Windows1250 : CodePageId::Windows1251)
    {
    }

    [[nodiscard]] std::optional<Failure> Run(Input& input)
    {
        std::vector<char> chunk(kChunkSize);
        if (html_)
            paragraphs_.Feed({}, out_); // the head at once, before the first byte comes
        for (;;) {
            Input::Piece piece;
            if (auto failure = input.Read(chunk, piece))
                return failure;
            if (piece.size == 0)
                break;
            converted_.clear();
            const std::string_view bytes(chunk.data(), piece.size);
            if (reverse_)
                FeedCyrillic(bytes);
            else
                FeedLatin(fromInput_.Feed(piece, bytes));
            if (auto failure = Put())
                return failure;
        }
        converted_.clear();
        if (reverse_) {
            FinishCyrillic();
        } else {
            FeedLatin(fromInput_.Finish());
            if (spelling_)
                lines_.Finish([this](const LatinLines::Part& part) { Correct(part); });
            forward_.Finish(converted_);
        }
        auto failure = Put(true);
        ReportReplaced();
        return failure;
    }

private:
    // The Cyrillic of Latin bytes into converted_, each line corrected first with --opravit.
    void FeedLatin(std::string_view latin)
    {
        if (spelling_)
            lines_.Feed(latin, [this](const LatinLines::Part& part) { Correct(part); });
        else
            forward_.Feed(latin, converted_);
    }

    // The words the window's "Opravit celý text" takes, each corrected as while typing.
    void Correct(const LatinLines::Part& part)
    {
        const std::string_view latin = part.text;
        std::size_t copied = 0;
        latin_.clear();
        for (const LatinWord& w : WordsOfLatin(latin).words) {
            if (!w.checked)
                continue;
            const std::string_view word = latin.substr(w.latin.begin, w.latin.end - w.latin.begin);
            if (const std::optional<std::string> by = spelling_->Model().CorrectionFor(word)) {
                latin_.append(latin.substr(copied, w.latin.begin - copied)).append(*by);
                copied = w.latin.end;
                ++corrected_;
            }
        }
        latin_.append(latin.substr(copied)).append(part.lineBreak);
        forward_.Feed(latin_, converted_);
    }

    // The Latin of the Cyrillic input bytes into converted_.
    void FeedCyrillic(std::string_view bytes)
    {
        if (!utf8_) {
            backward_.FeedWindows1251(bytes, converted_);
            return;
        }
        text_.clear();
        decoder_.Feed(bytes, text_);
        backward_.Feed(text_, converted_);
    }

    void FinishCyrillic()
    {
        if (utf8_) {
            text_.clear();
            decoder_.Finish(text_);
            backward_.Feed(text_, converted_);
        }
        unwritable_ = backward_.Finish(converted_);
    }

    // Turns the converted bytes of one piece into output bytes and writes them.
    std::optional<Failure> Put(bool last = false)
    {
        if (html_) {
            paragraphs_.Feed(converted_, out_);
            if (last)
                paragraphs_.Finish(out_);
        } else if (utf8_) {
            toUtf8_.Append(converted_, out_);
        } else {
            out_ += converted_;
        }
        auto failure = WriteAll(out_);
        out_.clear();
        return failure;
    }

    void ReportReplaced() const
    {
        if (reverse_ && unwritable_ > 0)
            Complain("otazníkem nahrazeno znaků: " + std::to_string(unwritable_)
                + (utf8_ ? " (nejdou zapsat latinkou nebo to není platné UTF-8)"
                         : " (nejdou zapsat latinkou)"));
        if (!reverse_)
            fromInput_.ReportReplaced();
        if (spelling_ && corrected_ > 0)
            Complain("opraveno slov: " + std::to_string(corrected_));
    }

    const bool utf8_;
    const bool html_;
    const bool reverse_;
    Spelling* const spelling_;
    LatinReader fromInput_; // forward
    LatinLines lines_; // forward with --opravit
    std::size_t corrected_ = 0;
    std::string latin_; // a corrected line
    ChunkConverter forward_;
    Utf8Decoder decoder_ { Utf8Decoder::Mark::Drop }; // backward, from UTF-8
    std::u16string text_;
    ReverseChunkConverter backward_;
    std::size_t unwritable_ = 0;
    HtmlDocumentWriter paragraphs_;
    const Utf8FromBytes toUtf8_;
    std::string converted_;
    std::string out_;
};

// How many threads work out the dictionary's guesses for the check: one a core, and no more
// than a few, as each holds a dictionary of its own. KVELORA_GUESSERS sets it, for the tests
// that hold the report of one thread against that of several.
std::size_t GuessingThreads()
{
    if (const char* const set = std::getenv("KVELORA_GUESSERS"); set && *set)
        return std::max<std::size_t>(std::strtoull(set, nullptr, 10), 1);
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
}

// --kontrola: the marks of every input, each input on its own, as lines a linter would write.
// A misspelt word's line waits for the dictionary's guesses while the reading goes on and
// the guesses of the words after it are worked out beside it; the lines are written in the
// order of the text all the same, and no more of them wait than a few thousand.
class Checker {
public:
    Checker(const Options& options, Spelling& spelling)
        : options_(options)
        , model_(spelling.Model())
        , guessers_([&spelling] { return spelling.Copy(); }, GuessingThreads())
    {
    }

    /// Checks one input ("-" for standard input). A failure to read it is told and counted.
    [[nodiscard]] std::optional<Failure> Check(const std::string& file)
    {
        name_ = file;
        line_ = 1;
        column_ = 0;
        Input input(std::string_view(&kUnconvertibleMark, 1), !options_.utf8);
        std::optional<Failure> failure = input.Open({ file });
        if (failure || input.Skipped())
            return Unread(std::move(failure));
        LatinReader fromInput(options_.utf8);
        LatinLines lines;
        const LatinLines::Take take = [this](const LatinLines::Part& part) { Report(part); };
        std::vector<char> chunk(kChunkSize);
        for (;;) {
            Input::Piece piece;
            if (auto failure = input.Read(chunk, piece)) {
                // What was read before is reported, as the marks of a text cut short.
                lines.Finish(take);
                if (auto written = Flush())
                    return written;
                return Unread(std::move(failure));
            }
            if (piece.size == 0)
                break;
            lines.Feed(fromInput.Feed(piece, std::string_view(chunk.data(), piece.size)), take);
            if (auto written = Flush())
                return written;
        }
        lines.Feed(fromInput.Finish(), take);
        lines.Finish(take);
        fromInput.ReportReplaced();
        return Flush();
    }

    /// Writes the lines still waiting for their guesses, after the last input.
    [[nodiscard]] std::optional<Failure> Finish()
    {
        while (!waiting_.empty())
            PutFirstWaiting();
        return Flush();
    }

    [[nodiscard]] bool Marked() const { return marked_; }
    [[nodiscard]] bool Unreadable() const { return unreadable_; }

private:
    // A line whose guesses are being worked out, and the lines after it.
    struct Waiting {
        std::string line; ///< the whole line, or all but the suggestions and the line break
        std::string latin; ///< the misspelt word, when its line waits
        std::string guessFor; ///< what the guesses are for
        Guessers::Guesses guesses; ///< valid when the line waits
    };

    std::optional<Failure> Unread(std::optional<Failure> failure)
    {
        if (failure)
            Complain(Describe(*failure));
        unreadable_ = true;
        return std::nullopt;
    }

    std::optional<Failure> Flush()
    {
        // The lines whose guesses have come meanwhile, so that a reader sees them soon.
        while (!waiting_.empty()
            && (!waiting_.front().guesses.valid()
                || waiting_.front().guesses.wait_for(std::chrono::seconds(0))
                    == std::future_status::ready))
            PutFirstWaiting();
        auto failure = WriteAll(out_);
        out_.clear();
        return failure;
    }

    void Report(const LatinLines::Part& part)
    {
        const LatinParagraphMarks marks = model_.MarksOnce(part.text);
        // Input order; a word before the marks inside it.
        std::vector<std::size_t> order(marks.latin.size());
        std::iota(order.begin(), order.end(), std::size_t { 0 });
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const ParagraphMark &x = marks.latin[a], &y = marks.latin[b];
            return x.begin != y.begin ? x.begin < y.begin : x.end > y.end;
        });
        for (const std::size_t i : order)
            Report(part.text, marks, i);
        if (part.endsLine) {
            ++line_;
            column_ = 0;
        } else {
            column_ += part.text.size();
        }
    }

    void Report(std::string_view latin, const LatinParagraphMarks& marks, std::size_t i)
    {
        const ParagraphMark& mark = marks.latin[i];
        const std::string_view written = latin.substr(mark.begin, mark.end - mark.begin);
        marked_ = true;
        Waiting next;
        std::string& out = next.line;
        out.append(name_).append(":").append(std::to_string(line_)).append(":");
        out.append(std::to_string(column_ + mark.begin + 1)).append(": ");
        using enum ParagraphMark::Kind;
        switch (mark.kind) {
        case Unconverted: {
            const ParagraphMark& given = marks.converted[i];
            out.append("převod: ");
            kFromLatin.Append(written, out);
            out.append(" → ");
            kFromCyrillic.Append(
                std::string_view(marks.cyrillic).substr(given.begin, given.end - given.begin), out);
            break;
        }
        case TwoReadings:
            out.append("znak: ");
            kFromLatin.Append(written, out);
            out.append(" → ");
            kFromCyrillic.Append(written, out);
            break;
        case Misspelt: {
            out.append("pravopis: ");
            kFromLatin.Append(written, out);
            out.append(" → ");
            kFromCyrillic.Append(mark.word, out);
            MarksModel::Offer offer = model_.OfferFor(std::string(written));
            // The guesses come after the habits' words in the menu: five of those leave no
            // room for a guess in the line.
            if (offer.guessFor.empty() || offer.suggestions.size() >= kSuggestions) {
                AppendSuggestions(offer.suggestions, out);
                break;
            }
            next.latin = written;
            next.guesses = GuessesFor(offer.guessFor);
            next.guessFor = std::move(offer.guessFor);
            break;
        }
        }
        if (!next.guesses.valid() && waiting_.empty()) {
            out_.append(out).push_back('\n');
            return;
        }
        waiting_.push_back(std::move(next));
        if (waiting_.size() > kMostWaiting)
            PutFirstWaiting();
    }

    // The guesses for a Windows-1251 word, asked for once while lines wait for them.
    Guessers::Guesses GuessesFor(const std::string& word)
    {
        const auto asked = asked_.find(word);
        if (asked != asked_.end())
            return asked->second;
        return asked_.emplace(word, guessers_.Ask(word)).first->second;
    }

    // Writes the first waiting line into out_, with its guesses when they have come.
    void PutFirstWaiting()
    {
        Waiting& first = waiting_.front();
        if (first.guesses.valid()) {
            // The model keeps the whole list, so that the word's next line has it at once.
            AppendSuggestions(model_.WithGuesses(first.latin, first.guesses.get()), first.line);
            asked_.erase(first.guessFor);
        }
        out_.append(first.line).push_back('\n');
        waiting_.pop_front();
    }

    static void AppendSuggestions(std::span<const Suggestion> suggestions, std::string& out)
    {
        const std::size_t shown = std::min(suggestions.size(), kSuggestions);
        for (std::size_t s = 0; s < shown; ++s) {
            out.append(s == 0 ? ": " : ", ");
            kFromCyrillic.Append(suggestions[s].cyrillic, out);
            out.append(" (");
            kFromLatin.Append(suggestions[s].latin, out);
            out.append(")");
        }
    }

    // The first of the window's suggestions, as many as a line can hold to be read.
    static constexpr std::size_t kSuggestions = 5;
    // Lines kept back for their guesses: enough to keep the threads busy through a run of
    // words they take long over, few enough that memory stays small.
    static constexpr std::size_t kMostWaiting = 4096;
    static inline const Utf8FromBytes kFromLatin { CodePageId::Windows1250 };
    static inline const Utf8FromBytes kFromCyrillic { CodePageId::Windows1251 };

    const Options& options_;
    MarksModel& model_;
    std::string name_;
    std::size_t line_ = 1;
    std::size_t column_ = 0; // characters of the line before the part being reported
    bool marked_ = false;
    bool unreadable_ = false;
    std::deque<Waiting> waiting_; // in the order of the text, from the first that waits
    std::unordered_map<std::string, Guessers::Guesses> asked_; // by the word guessed for
    std::string out_;
    Guessers guessers_; // last: its threads end before the rest goes
};

int RunCheck(const Options& options)
{
    Spelling spelling;
    if (!spelling.Loaded())
        Complain("pravopis se nekontroluje: ruský slovník nenalezen (balík hunspell-ru)");
    Checker checker(options, spelling);
    const std::vector<std::string> files
        = options.files.empty() ? std::vector<std::string> { "-" } : options.files;
    for (const std::string& file : files) {
        if (const auto failure = checker.Check(file)) {
            Complain(Describe(*failure));
            return 2;
        }
    }
    if (const auto failure = checker.Finish()) {
        Complain(Describe(*failure));
        return 2;
    }
    if (checker.Unreadable())
        return 2;
    return checker.Marked() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    std::optional<Failure> failure;
    switch (ParseArguments(argc, argv, options)) {
    case Parsed::Help: failure = WriteAll(kUsage); break;
    case Parsed::Usage: return 2;
    case Parsed::Run: {
        if (options.check)
            return RunCheck(options);
        std::optional<Spelling> spelling;
        if (options.correct) {
            spelling.emplace();
            if (!spelling->Loaded())
                Complain("nic se neopravuje: ruský slovník nenalezen (balík hunspell-ru)");
        }
        // What a NUL byte becomes: it has no Latin letter either, so backwards it is a "?".
        // Latin comes as the window opens it; --utf8 and Cyrillic are read as they are named.
        Input input(
            options.reverse ? std::string_view("?") : std::string_view(&kUnconvertibleMark, 1),
            !options.reverse && !options.utf8);
        failure = input.Open(options.files);
        if (!failure)
            failure = Converter(options, spelling ? &*spelling : nullptr).Run(input);
        if (!failure && input.Skipped())
            return 1;
        break;
    }
    }
    if (failure)
        Complain(Describe(*failure));
    return failure ? 1 : 0;
}
