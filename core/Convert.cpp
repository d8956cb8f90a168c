// SPDX-License-Identifier: MIT
#include "Convert.h"

#include <array>
#include <cstring>

namespace kvelora {
namespace {

// Windows-1250 bytes of the Czech letters that take part in the context rules.
constexpr unsigned char c_s = 154, c_S = 138;   // š Š
constexpr unsigned char c_c = 232, c_C = 200;   // č Č
constexpr unsigned char c_z = 158, c_Z = 142;   // ž Ž
constexpr unsigned char c_d = 239, c_D = 207;   // ď Ď
constexpr unsigned char c_e = 233, c_E = 201;   // é É
constexpr unsigned char c_ee = 236, c_EE = 204; // ě Ě
constexpr unsigned char c_para = 167;           // §

constexpr ResultCode Mark = 0;
constexpr ResultCode Nothing = 1;

// A letter before the soft or hard sign: the ASCII letters and the Czech letters that
// have a Cyrillic counterpart of their own, so that "noč*" and "myš*" can be written.
constexpr bool IsLower(int b)
{
    return (b >= 'a' && b <= 'z') || b == c_d || b == c_e || b == c_ee || b == c_z || b == c_s
        || b == c_c;
}
constexpr bool IsUpper(int b)
{
    return (b >= 'A' && b <= 'Z') || b == c_D || b == c_E || b == c_EE || b == c_Z || b == c_S
        || b == c_C;
}

// The soft and hard signs take the case of the letter before them, except that after a
// capital followed by a small letter ("L*vov") the word is in title case and the sign is small.
constexpr ResultCode Sign(int prev, int next, ResultCode lower, ResultCode upper)
{
    if (IsLower(prev))
        return lower;
    if (IsUpper(prev))
        return IsLower(next) ? lower : upper;
    return Mark;
}

// prev and next are -1 where the text has no such byte.
constexpr ResultCode Decide(int prev, int cur, int next)
{
    switch (cur) {
    // one fixed counterpart
    case 'b': return 225; case 'B': return 193;
    case 'd': return 228; case 'D': return 196;
    case c_d: return 228; case c_D: return 196;
    case 'e': return 229; case 'E': return 197;
    case c_e: return 253; case c_E: return 221;
    case c_ee: return 184; case c_EE: return 168;
    case 'f': return 244; case 'F': return 212;
    case 'g': return 227; case 'G': return 195;
    case 'i': return 232; case 'I': return 200;
    case 'k': return 234; case 'K': return 202;
    case 'l': return 235; case 'L': return 203;
    case 'm': return 236; case 'M': return 204;
    case 'n': return 237; case 'N': return 205;
    case 'o': return 238; case 'O': return 206;
    case 'p': return 239; case 'P': return 207;
    case 'r': return 240; case 'R': return 208;
    case 's': return 241; case 'S': return 209;
    case 't': return 242; case 'T': return 210;
    case 'v': return 226; case 'V': return 194;
    case 'y': return 251; case 'Y': return 219;
    case 'z': return 231; case 'Z': return 199;
    case c_z: return 230; case c_Z: return 198;

    // the second letter of "ch"; alone it is silent too
    case 'h': case 'H': return Nothing;

    // no Cyrillic counterpart: q w x á í ň ó ř ť ú ů, both cases
    case 'q': case 'Q': case 'w': case 'W': case 'x': case 'X':
    case 225: case 193: case 237: case 205: case 242: case 210: case 243: case 211:
    case 248: case 216: case 157: case 141: case 250: case 218: case 249: case 217:
        return Mark;

    // look-ahead: the first letter of a digraph writes the whole Cyrillic letter
    case 'c': return next == 'h' ? 245 : 246;
    case 'C': return next == 'h' || next == 'H' ? 213 : 214;
    case 'j': return next == 'a' ? 255 : next == 'u' ? 254 : 233;
    case 'J': return next == 'a' || next == 'A' ? 223 : next == 'u' || next == 'U' ? 222 : 201;
    case c_s: return next == c_c ? 249 : 248;
    case c_S: return next == c_c || next == c_C ? 217 : 216;

    // look-behind: the second letter of "ja", "ju", "šč" is silent
    case 'a': return prev == 'j' || prev == 'J' ? Nothing : 224;
    case 'A': return prev == 'j' || prev == 'J' ? Nothing : 192;
    case 'u': return prev == 'j' || prev == 'J' ? Nothing : 243;
    case 'U': return prev == 'j' || prev == 'J' ? Nothing : 211;
    case c_c: return prev == c_s || prev == c_S ? Nothing : 247;
    case c_C: return prev == c_s || prev == c_S ? Nothing : 215;

    case '*': return Sign(prev, next, 252, 220);
    case c_para: return Sign(prev, next, 250, 218);

    default: return static_cast<ResultCode>(cur);
    }
}

// The fast pass. A neighbour matters only through a handful of classes, so the whole
// decision is one lookup: kTable[cur][class of prev][class of next], holding the output
// byte directly (the mark as '~', "nothing" as 1, which no rule can produce as a byte).
enum PrevClass : unsigned char { P_j, P_J, P_s, P_S, P_lower, P_upper, P_other, PrevClasses };
enum NextClass : unsigned char {
    N_h, N_H, N_a, N_A, N_u, N_U, N_c, N_C, N_lower, N_other, NextClasses
};

// One byte standing for every member of its class; -1 is "no byte at all".
constexpr std::array<int, PrevClasses> kPrevSample {'j', 'J', c_s, c_S, 'b', 'B', -1};
constexpr std::array<int, NextClasses> kNextSample {'h', 'H', 'a', 'A', 'u', 'U', c_c, c_C, 'b', -1};

constexpr unsigned char PrevClassOf(int b)
{
    switch (b) {
    case 'j': return P_j;
    case 'J': return P_J;
    case c_s: return P_s;
    case c_S: return P_S;
    default: return IsLower(b) ? P_lower : IsUpper(b) ? P_upper : P_other;
    }
}

constexpr unsigned char NextClassOf(int b)
{
    switch (b) {
    case 'h': return N_h;
    case 'H': return N_H;
    case 'a': return N_a;
    case 'A': return N_A;
    case 'u': return N_u;
    case 'U': return N_U;
    case c_c: return N_c;
    case c_C: return N_C;
    default: return IsLower(b) ? N_lower : N_other;
    }
}

constexpr int kCellsPerByte = int {PrevClasses} * int {NextClasses};

struct Tables {
    // Per byte: its offset as the current byte, as a previous byte and as a next byte,
    // summed into one index of `out`.
    std::array<std::uint32_t, 256> asPrev {};
    std::array<std::uint32_t, 256> asNext {};
    std::array<unsigned char, 256 * kCellsPerByte> out {};
};

constexpr Tables MakeTables()
{
    Tables t;
    for (int b = 0; b < 256; ++b) {
        t.asPrev[b] = std::uint32_t {PrevClassOf(b)} * NextClasses;
        t.asNext[b] = NextClassOf(b);
    }
    for (int cur = 0; cur < 256; ++cur)
        for (int p = 0; p < PrevClasses; ++p)
            for (int n = 0; n < NextClasses; ++n) {
                const ResultCode code = Decide(kPrevSample[p], cur, kNextSample[n]);
                t.out[cur * kCellsPerByte + p * NextClasses + n] = code == Mark
                    ? static_cast<unsigned char>(UnconvertibleMark)
                    : static_cast<unsigned char>(code);
            }
    return t;
}

// Built at first use rather than at compile time: the 18,000 cells exceed what some
// compilers evaluate in a constant expression.
const Tables& TablesOnce()
{
    static const Tables tables = MakeTables();
    return tables;
}

constexpr std::uint32_t kNoneAsPrev = std::uint32_t {P_other} * NextClasses;
constexpr std::uint32_t kNoneAsNext = N_other;

// Converts every byte of [in, in+n) with `before` and `after` (-1: none) as the outer
// neighbours; writes at most n bytes to `out` and returns how many.
std::size_t ConvertRange(const unsigned char* in, std::size_t n, int before, int after,
                         unsigned char* out)
{
    if (n == 0)
        return 0;
    const Tables& t = TablesOnce();
    unsigned char* o = out;
    std::uint32_t prev = before < 0 ? kNoneAsPrev : t.asPrev[before];
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const unsigned char cur = in[i];
        const unsigned char b = t.out[cur * kCellsPerByte + prev + t.asNext[in[i + 1]]];
        *o = b;
        o += b != 1; // branch-free: "nothing" is written and then overwritten
        prev = t.asPrev[cur];
    }
    const unsigned char last = in[n - 1];
    const unsigned char b =
        t.out[last * kCellsPerByte + prev + (after < 0 ? kNoneAsNext : t.asNext[after])];
    *o = b;
    o += b != 1;
    return static_cast<std::size_t>(o - out);
}

} // namespace

ResultCode CyrillicCodeAt(std::string_view latin, std::size_t i)
{
    const auto at = [&](std::size_t pos) -> int {
        return pos >= 1 && pos <= latin.size() ? static_cast<unsigned char>(latin[pos - 1]) : -1;
    };
    return Decide(at(i - 1), at(i), at(i + 1));
}

std::string LatinToCyrillic(std::string_view latin)
{
    std::string out(latin.size(), '\0');
    out.resize(ConvertRange(reinterpret_cast<const unsigned char*>(latin.data()), latin.size(),
                            -1, -1, reinterpret_cast<unsigned char*>(out.data())));
    return out;
}

void ChunkConverter::Feed(std::string_view piece, std::string& out)
{
    if (piece.empty())
        return;
    const auto* in = reinterpret_cast<const unsigned char*>(piece.data());
    const std::size_t n = piece.size();
    const std::size_t start = out.size();
    out.resize(start + n); // the held byte and n-1 bytes of the piece: at most n bytes
    auto* o = reinterpret_cast<unsigned char*>(out.data() + start);
    std::size_t written = 0;
    if (held_ >= 0) {
        const auto h = static_cast<unsigned char>(held_);
        written += ConvertRange(&h, 1, before_, in[0], o);
    }
    written += ConvertRange(in, n - 1, held_, in[n - 1], o + written);
    before_ = n >= 2 ? in[n - 2] : held_;
    held_ = in[n - 1];
    out.resize(start + written);
}

void ChunkConverter::Finish(std::string& out)
{
    if (held_ >= 0) {
        const auto h = static_cast<unsigned char>(held_);
        unsigned char b = 0;
        if (ConvertRange(&h, 1, before_, -1, &b) == 1)
            out.push_back(static_cast<char>(b));
    }
    before_ = held_ = -1;
}

} // namespace kvelora
