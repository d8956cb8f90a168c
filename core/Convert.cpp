// SPDX-License-Identifier: MIT
#include "Convert.h"

#include <array>
#include <cstring>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kvelora {
namespace {

// Windows-1250 bytes of the Czech letters that take part in the context rules.
constexpr unsigned char c_s = 154, c_S = 138; // š Š
constexpr unsigned char c_c = 232, c_C = 200; // č Č
constexpr unsigned char c_z = 158, c_Z = 142; // ž Ž
constexpr unsigned char c_d = 239, c_D = 207; // ď Ď
constexpr unsigned char c_e = 233, c_E = 201; // é É
constexpr unsigned char c_ee = 236, c_EE = 204; // ě Ě
constexpr unsigned char c_para = 167; // §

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
    // The rules read best as the table they are.
    // clang-format off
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
    // clang-format on
}

// The fast pass. A neighbour matters only through a handful of classes, so the whole
// decision is one lookup, out[cur][class of prev][class of next], holding the output
// byte directly (the mark as '~', "nothing" as 1, which no rule can produce as a byte).
enum PrevClass : unsigned char { P_j, P_J, P_s, P_S, P_lower, P_upper, P_other, PrevClasses };
// clang-format off
enum NextClass : unsigned char {
    N_h, N_H, N_a, N_A, N_u, N_U, N_c, N_C, N_lower, N_other, NextClasses
};

// One byte standing for every member of its class; -1 is "no byte at all".
constexpr std::array<int, PrevClasses> kPrevSample {'j', 'J', c_s, c_S, 'b', 'B', -1};
constexpr std::array<int, NextClasses> kNextSample {'h', 'H', 'a', 'A', 'u', 'U', c_c, c_C, 'b', -1};
// clang-format on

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

constexpr int kCellsPerByte = int { PrevClasses } * int { NextClasses };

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
        t.asPrev[b] = std::uint32_t { PrevClassOf(b) } * NextClasses;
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

constexpr std::uint32_t kNoneAsPrev = std::uint32_t { P_other } * NextClasses;
constexpr std::uint32_t kNoneAsNext = N_other;

// Converts every byte of [in, in+n) with `before` and `after` (-1: none) as the outer
// neighbours; writes at most n bytes to `out` and returns how many.
std::size_t ConvertRange(
    const unsigned char* in, std::size_t n, int before, int after, unsigned char* out)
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
    const unsigned char b
        = t.out[last * kCellsPerByte + prev + (after < 0 ? kNoneAsNext : t.asNext[after])];
    *o = b;
    o += b != 1;
    return static_cast<std::size_t>(o - out);
}

#if defined(__x86_64__)

// The bulk of a long text, 32 bytes at a time with AVX2. The build stays at the baseline
// x86-64, so only the functions below are compiled for AVX2, and they run only once the CPU
// has said it has it. Each lane sees the bytes before, at and after it (three unaligned
// loads), takes its byte's output alone from a lookup, lets the context rules adjust it,
// and then the lanes that write nothing are squeezed out. The tables and the output bytes
// come from Decide at compile time, and where a table could not express a rule the build
// stops; what is said here again is only which bytes are signs and how the sign rule reads
// its neighbours.

constexpr int AsByte(ResultCode code)
{
    return code == Mark ? UnconvertibleMark : code;
}

// Each byte with no neighbours.
constexpr std::array<unsigned char, 256> MakePlain()
{
    std::array<unsigned char, 256> t {};
    for (int x = 0; x < 256; ++x)
        t[x] = static_cast<unsigned char>(AsByte(Decide(-1, x, -1)));
    return t;
}
constexpr std::array<unsigned char, 256> kPlain = MakePlain();

// The signs get their whole output from a step of their own.
constexpr bool IsSign(int b)
{
    return b == '*' || b == c_para;
}

// The starting point of every lane, and the whole answer for most bytes.
constexpr std::array<unsigned char, 256> MakeAlone()
{
    std::array<unsigned char, 256> t {};
    for (int b = 0; b < 256; ++b)
        t[b] = IsSign(b) ? static_cast<unsigned char>(b) : kPlain[b];
    return t;
}
constexpr std::array<unsigned char, 256> kAlone = MakeAlone();

// The lookup goes by high nibble, one 16-byte shuffle each; a high nibble whose sixteen
// bytes all stand for themselves needs none.
constexpr std::array<bool, 16> MakeChangedNibbles()
{
    std::array<bool, 16> changed {};
    for (int b = 0; b < 256; ++b)
        changed[b >> 4] = changed[b >> 4] || kAlone[b] != b;
    return changed;
}
constexpr std::array<bool, 16> kChangedNibbles = MakeChangedNibbles();

// Up to eight byte classes at once as two 16-byte shuffles ANDed, one by the low nibble and
// one by the high: bit k of the result is set for the bytes of class k. A class qualifies
// when it holds every pairing of its low nibbles with its high nibbles.
template<class InClass> constexpr bool Any(InClass in)
{
    for (int b = 0; b < 256; ++b)
        if (in(b))
            return true;
    return false;
}

struct NibbleClasses {
    std::array<unsigned char, 16> low {};
    std::array<unsigned char, 16> high {};

    constexpr bool Has(int b, int bit) const { return (low[b & 15] & high[b >> 4]) >> bit & 1; }

    template<class InClass> constexpr void Add(int bit, InClass in)
    {
        if (bit > 7)
            throw "more than eight classes";
        for (int b = 0; b < 256; ++b)
            if (in(b)) {
                low[b & 15] |= static_cast<unsigned char>(1u << bit);
                high[b >> 4] |= static_cast<unsigned char>(1u << bit);
            }
        for (int b = 0; b < 256; ++b)
            if (Has(b, bit) != in(b))
                throw "a class that nibbles cannot express";
    }
};

// Small letters in bits 0-3, capitals in bits 4-7, one bit per high nibble.
constexpr NibbleClasses MakeCase()
{
    NibbleClasses t;
    for (int capital = 0; capital < 2; ++capital) {
        int bit = 4 * capital;
        for (int high = 0; high < 16; ++high) {
            const auto in
                = [=](int b) { return b >> 4 == high && (capital != 0 ? IsUpper(b) : IsLower(b)); };
            if (Any(in))
                t.Add(bit++, in);
        }
        if (bit > 4 * capital + 4)
            throw "more than four high nibbles of one case";
    }
    return t;
}
constexpr NibbleClasses kCase = MakeCase();

// Look-ahead: bit k for the k-th byte that a letter reads ahead for (the next classes of
// one byte each: h H a A u U č Č). `next` marks that byte, `readers` the bytes whose
// output it changes; the change is one fixed step per bit, found by the bit's nibble.
// The outputs are gathered first, one table per constant, since some compilers count every
// case label of Decide against a limit on compile-time work.
static_assert(N_lower == 8);
using Outputs = std::array<std::array<unsigned char, 256>, N_lower>;

constexpr Outputs MakeAheadOutputs()
{
    Outputs t {};
    for (int k = 0; k < N_lower; ++k)
        for (int x = 0; x < 256; ++x)
            t[k][x] = static_cast<unsigned char>(AsByte(Decide(-1, x, kNextSample[k])));
    return t;
}
constexpr Outputs kAheadOutputs = MakeAheadOutputs();

struct Ahead {
    NibbleClasses next, readers;
    std::array<unsigned char, 16> stepLow {}, stepHigh {};
};

constexpr Ahead MakeAhead()
{
    Ahead t;
    for (int k = 0; k < N_lower; ++k) {
        t.next.Add(k, [=](int b) { return NextClassOf(b) == k; });
        t.readers.Add(k, [=](int x) { return kAheadOutputs[k][x] != kPlain[x]; });
        int step = -1;
        for (int x = 0; x < 256; ++x)
            if (kAheadOutputs[k][x] != kPlain[x]) {
                const int s = (kAheadOutputs[k][x] - kPlain[x]) & 255;
                if (step >= 0 && s != step)
                    throw "readers of one byte that change by different steps";
                step = s;
            }
        (k < 4 ? t.stepLow[1u << k] : t.stepHigh[1u << (k - 4)]) = static_cast<unsigned char>(step);
    }
    return t;
}
constexpr Ahead kAhead = MakeAhead();

// Look-behind: the letters that a letter before makes silent (after j or J: a A u U; after
// š or Š: č Č). Silencers with the same set share bits, one bit per high nibble of the set,
// marked in `prev` for the silencers and in `silenced` for the letters.
static_assert(P_lower == 4);
using Silenced = std::array<std::array<bool, 256>, P_lower>;

constexpr Silenced MakeSilenced()
{
    Silenced t {};
    for (int p = 0; p < P_lower; ++p) {
        // Against a letter of the same case, so that the signs, which only see the case,
        // do not count.
        const int z = kPrevSample[p];
        const int plain = kPrevSample[IsLower(z) ? P_lower : IsUpper(z) ? P_upper : P_other];
        for (int x = 0; x < 256; ++x) {
            const ResultCode code = Decide(z, x, -1);
            t[p][x] = code != Decide(plain, x, -1);
            if (t[p][x] && (code != Nothing || Decide(z, x, 'b') != Nothing))
                throw "a letter before that does more than silence";
        }
    }
    return t;
}
constexpr Silenced kSilenced = MakeSilenced();

struct Behind {
    NibbleClasses prev, silenced;
};

constexpr Behind MakeBehind()
{
    std::array<int, P_lower> first {}; // the first silencer with the same set
    for (int p = 0; p < P_lower; ++p)
        for (first[p] = 0; kSilenced[first[p]] != kSilenced[p];)
            ++first[p];
    Behind t;
    int bit = 0;
    for (int p = 0; p < P_lower; ++p) {
        if (first[p] != p)
            continue;
        for (int high = 0; high < 16; ++high) {
            const auto in = [=](int x) { return x >> 4 == high && kSilenced[p][x]; };
            if (!Any(in))
                continue;
            t.silenced.Add(bit, in);
            t.prev.Add(bit, [=](int b) {
                const int q = PrevClassOf(b);
                return q < P_lower && first[q] == p;
            });
            ++bit;
        }
    }
    return t;
}
constexpr Behind kBehind = MakeBehind();

// For each set of kept lanes of an 8-byte chunk, the lanes in order: the first half for a
// chunk in the low 8 bytes of a 16-byte register, the second for one in the high 8.
constexpr std::array<std::array<unsigned char, 16>, 256> MakeSqueeze()
{
    std::array<std::array<unsigned char, 16>, 256> t {};
    for (int keep = 0; keep < 256; ++keep) {
        int k = 0;
        for (int lane = 0; lane < 8; ++lane)
            if (keep >> lane & 1) {
                t[keep][k] = static_cast<unsigned char>(lane);
                t[keep][8 + k] = static_cast<unsigned char>(lane + 8);
                ++k;
            }
    }
    return t;
}
constexpr std::array<std::array<unsigned char, 16>, 256> kSqueeze = MakeSqueeze();

[[gnu::target("avx2")]] inline __m256i Splat(int b)
{
    return _mm256_set1_epi8(static_cast<char>(b));
}

[[gnu::target("avx2")]] inline __m256i Load(const unsigned char* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// The same 16-byte table in both halves, as the shuffles work on each half alone.
[[gnu::target("avx2")]] inline __m256i Table16(const unsigned char* t)
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t)));
}

[[gnu::target("avx2")]] inline __m256i Is(__m256i v, int b)
{
    return _mm256_cmpeq_epi8(v, Splat(b));
}

[[gnu::target("avx2")]] inline __m256i IsZero(__m256i v)
{
    return _mm256_cmpeq_epi8(v, _mm256_setzero_si256());
}

[[gnu::target("avx2")]] inline __m256i Both(__m256i a, __m256i b)
{
    return _mm256_and_si256(a, b);
}

[[gnu::target("avx2")]] inline __m256i Either(__m256i a, __m256i b)
{
    return _mm256_or_si256(a, b);
}

// `value` in the lanes of `where`, `v` elsewhere.
[[gnu::target("avx2")]] inline __m256i Put(__m256i v, __m256i value, __m256i where)
{
    return _mm256_blendv_epi8(v, value, where);
}

[[gnu::target("avx2")]] inline __m256i Lookup(const unsigned char* t, __m256i nibble)
{
    return _mm256_shuffle_epi8(Table16(t), nibble);
}

struct Nibbles {
    __m256i low, high;
};

[[gnu::target("avx2")]] inline Nibbles Split(__m256i v)
{
    return { Both(v, Splat(0x0F)), Both(_mm256_srli_epi16(v, 4), Splat(0x0F)) };
}

[[gnu::target("avx2")]] inline __m256i Classes(const NibbleClasses& t, Nibbles v)
{
    return Both(Lookup(t.low.data(), v.low), Lookup(t.high.data(), v.high));
}

template<int High> [[gnu::target("avx2")]] inline void AloneByNibble(__m256i& out, Nibbles cur)
{
    if (kChangedNibbles[High])
        out = Put(out, Lookup(kAlone.data() + 16 * High, cur.low), Is(cur.high, High));
}

template<int... High>
[[gnu::target("avx2")]] inline __m256i Alone(
    __m256i v, Nibbles cur, std::integer_sequence<int, High...>)
{
    __m256i out = v;
    (AloneByNibble<High>(out, cur), ...);
    return out;
}

[[gnu::target("avx2")]] inline __m256i DecideBlock(__m256i prev, __m256i cur, __m256i next)
{
    const Nibbles p = Split(prev), c = Split(cur), n = Split(next);
    __m256i out = Alone(cur, c, std::make_integer_sequence<int, 16> {});

    // At most one bit survives the AND, since the next byte is one of the eight.
    const __m256i ahead = Both(Classes(kAhead.readers, c), Classes(kAhead.next, n));
    const Nibbles a = Split(ahead);
    out = _mm256_add_epi8(out,
        _mm256_add_epi8(
            Lookup(kAhead.stepLow.data(), a.low), Lookup(kAhead.stepHigh.data(), a.high)));

    const __m256i behind = Both(Classes(kBehind.silenced, c), Classes(kBehind.prev, p));
    out = Put(Splat(Nothing), out, IsZero(behind));

    // The signs: the case of the letter before, small in a title-case word, the mark after
    // anything that is not a letter.
    const __m256i casePrev = Classes(kCase, p);
    const __m256i notSmallPrev = IsZero(Both(casePrev, Splat(0x0F)));
    const __m256i notCapitalPrev = IsZero(Both(casePrev, Splat(0xF0)));
    const __m256i notSmallNext = IsZero(Both(Classes(kCase, n), Splat(0x0F)));
    const __m256i star = Is(cur, '*');
    const int small = kPrevSample[P_lower], capital = kPrevSample[P_upper];
    const __m256i smallSign = Put(
        Splat(AsByte(Decide(small, c_para, -1))), Splat(AsByte(Decide(small, '*', -1))), star);
    const __m256i capitalSign = Put(
        Splat(AsByte(Decide(capital, c_para, -1))), Splat(AsByte(Decide(capital, '*', -1))), star);
    __m256i sign = Put(smallSign, capitalSign, _mm256_andnot_si256(notCapitalPrev, notSmallNext));
    sign = Put(sign, Splat(UnconvertibleMark), Both(notSmallPrev, notCapitalPrev));
    return Put(out, sign, Either(star, Is(cur, c_para)));
}

// Writes the kept lanes of one 8-byte chunk: always 8 bytes, of which the count kept stay.
[[gnu::target("avx2,popcnt")]] inline unsigned char* Squeeze(
    unsigned char* o, __m128i half, unsigned keep, int part)
{
    const __m128i order
        = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kSqueeze[keep].data() + 8 * part));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_shuffle_epi8(half, order));
    return o + __builtin_popcount(keep);
}

// Converts the blocks of 32 positions from `at` on (at >= 1) that have both neighbours in
// [in, in+n); returns the bytes written and sets `at` past the blocks. A chunk's 8-byte
// store never reaches past the input position of its last byte, so the output stays
// within n bytes.
[[gnu::target("avx2,popcnt")]] std::size_t ConvertBlocksAvx2(
    const unsigned char* in, std::size_t& at, std::size_t n, unsigned char* out)
{
    unsigned char* o = out;
    std::size_t i = at;
    for (; i + 33 <= n; i += 32) {
        const __m256i decided = DecideBlock(Load(in + i - 1), Load(in + i), Load(in + i + 1));
        const auto keep = ~static_cast<unsigned>(_mm256_movemask_epi8(Is(decided, Nothing)));
        const __m128i low = _mm256_castsi256_si128(decided);
        const __m128i high = _mm256_extracti128_si256(decided, 1);
        o = Squeeze(o, low, keep & 0xFF, 0);
        o = Squeeze(o, low, keep >> 8 & 0xFF, 1);
        o = Squeeze(o, high, keep >> 16 & 0xFF, 0);
        o = Squeeze(o, high, keep >> 24, 1);
    }
    at = i;
    return static_cast<std::size_t>(o - out);
}

bool HasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    }();
    return has;
}

#endif

// ConvertRange, with the bulk of a long range in vector blocks where the CPU allows.
std::size_t Convert(
    const unsigned char* in, std::size_t n, int before, int after, unsigned char* out)
{
#if defined(__x86_64__)
    // The first byte has a neighbour outside the range, and the blocks stop where the last
    // byte would; those go the scalar way. 34 bytes make room for one block.
    if (n >= 34 && HasAvx2()) {
        std::size_t written = ConvertRange(in, 1, before, in[1], out);
        std::size_t i = 1;
        written += ConvertBlocksAvx2(in, i, n, out + written);
        return written + ConvertRange(in + i, n - i, in[i - 1], after, out + written);
    }
#endif
    return ConvertRange(in, n, before, after, out);
}

} // namespace

ResultCode CyrillicCodeAt(std::string_view latin, std::size_t i)
{
    const auto at = [&](std::size_t pos) -> int {
        return pos >= 1 && pos <= latin.size() ? static_cast<unsigned char>(latin[pos - 1]) : -1;
    };
    return Decide(at(i - 1), at(i), at(i + 1));
}

ResultCode CyrillicCodeBetween(int prev, unsigned char cur, int next)
{
    return Decide(prev, cur, next);
}

bool PassesUnchanged(unsigned char byte)
{
    // The way back asks this for every Cyrillic sign Latin lacks, so it is worked out once.
    static const std::array<bool, 256> unchanged = [] {
        std::array<bool, 256> t {};
        // Bytes 0 and 1 are the result codes of the mark and of nothing, not themselves.
        for (int b = 2; b < 256; ++b) {
            // The sample neighbours stand for every class a rule can tell apart.
            bool same = true;
            for (const int prev : kPrevSample)
                for (const int next : kNextSample)
                    same = same && Decide(prev, b, next) == b;
            t[b] = same;
        }
        return t;
    }();
    return unchanged[byte];
}

std::string LatinToCyrillic(std::string_view latin)
{
    std::string out(latin.size(), '\0');
    out.resize(Convert(reinterpret_cast<const unsigned char*>(latin.data()), latin.size(), -1, -1,
        reinterpret_cast<unsigned char*>(out.data())));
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
    written += Convert(in, n - 1, held_, in[n - 1], o + written);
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
