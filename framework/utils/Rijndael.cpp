#include "framework/utils/Rijndael.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "framework/utils/CryptographicError.h"
#include "framework/utils/detail/Digest.h"
#include "framework/utils/detail/RijndaelPath.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define RIJNDAEL_X86 1
#endif

namespace Lumo::Utils::Security {
namespace {

// Lookup tables of the Rijndael round: S-box, inverse S-box and the combined
// SubBytes+MixColumns (Te) and InvSubBytes+InvMixColumns (Td) words.
struct Tables {
    uint8_t sbox[256];
    uint8_t inv[256];
    uint32_t te[4][256];
    uint32_t td[4][256];

    static uint8_t Mul(uint8_t a, uint8_t b) {
        uint8_t r = 0;
        while (b) {
            if (b & 1) r ^= a;
            a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0));
            b >>= 1;
        }
        return r;
    }
    static uint32_t Ror8(uint32_t w) { return (w >> 8) | (w << 24); }

    Tables() {
        // Walk the multiplicative group with generator 3 to get every inverse at once.
        uint8_t p = 1, q = 1;
        do {
            p = static_cast<uint8_t>(p ^ (p << 1) ^ ((p & 0x80) ? 0x1B : 0));
            q ^= static_cast<uint8_t>(q << 1);
            q ^= static_cast<uint8_t>(q << 2);
            q ^= static_cast<uint8_t>(q << 4);
            if (q & 0x80) q ^= 0x09;
            auto rotl = [](uint8_t x, int s) { return static_cast<uint8_t>((x << s) | (x >> (8 - s))); };
            sbox[p] = static_cast<uint8_t>(q ^ rotl(q, 1) ^ rotl(q, 2) ^ rotl(q, 3) ^ rotl(q, 4) ^ 0x63);
        } while (p != 1);
        sbox[0] = 0x63;
        for (int i = 0; i < 256; ++i)
            inv[sbox[i]] = static_cast<uint8_t>(i);
        for (int i = 0; i < 256; ++i) {
            uint8_t s = sbox[i], v = inv[i];
            uint32_t e = (uint32_t(Mul(s, 2)) << 24) | (uint32_t(s) << 16) | (uint32_t(s) << 8) | Mul(s, 3);
            uint32_t d = (uint32_t(Mul(v, 14)) << 24) | (uint32_t(Mul(v, 9)) << 16) |
                         (uint32_t(Mul(v, 13)) << 8) | Mul(v, 11);
            for (int t = 0; t < 4; ++t) {
                te[t][i] = e;
                td[t][i] = d;
                e = Ror8(e);
                d = Ror8(d);
            }
        }
    }
};

const Tables& T() {
    static const Tables tables;
    return tables;
}

// The rounds below are written out column by column through index packs, so every table index is a
// constant and the state lives in registers whatever the optimisation level: the compiler has no
// loop to unroll and no array to keep in memory.
#define RIJNDAEL_INLINE [[gnu::always_inline]] inline

RIJNDAEL_INLINE uint32_t Load(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap32(w);
    return w;
}
RIJNDAEL_INLINE void Store(uint8_t* p, uint32_t w) {
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap32(w);
    std::memcpy(p, &w, 4);
}

template <int Nb> struct Block { uint32_t w[Nb]; };

// Rijndael with Nb 32-bit columns per block (6 or 8 here; 4 goes through OpenSSL as AES).
template <int Nb> class Core {
public:
    static constexpr int kBlock = 4 * Nb;
    // ShiftRows offsets of rows 1 to 3.
    static constexpr int C1 = 1, C2 = Nb == 8 ? 3 : 2, C3 = Nb == 8 ? 4 : 3;
    using Cols = std::make_index_sequence<Nb>;

    explicit Core(std::span<const uint8_t> key) : t_(T()) {
        const Tables& t = t_;
        const int nk = static_cast<int>(key.size() / 4);
        nr_ = std::max(nk, Nb) + 6;
        const int total = Nb * (nr_ + 1);
        for (int i = 0; i < nk; ++i)
            ek_[i] = Load(key.data() + 4 * i);
        uint8_t rcon = 1;
        auto subWord = [&](uint32_t w) {
            return (uint32_t(t.sbox[w >> 24]) << 24) | (uint32_t(t.sbox[(w >> 16) & 0xFF]) << 16) |
                   (uint32_t(t.sbox[(w >> 8) & 0xFF]) << 8) | t.sbox[w & 0xFF];
        };
        for (int i = nk; i < total; ++i) {
            uint32_t temp = ek_[i - 1];
            if (i % nk == 0) {
                temp = subWord((temp << 8) | (temp >> 24)) ^ (uint32_t(rcon) << 24);
                rcon = static_cast<uint8_t>((rcon << 1) ^ ((rcon & 0x80) ? 0x1B : 0));
            } else if (nk > 6 && i % nk == 4) {
                temp = subWord(temp);
            }
            ek_[i] = ek_[i - nk] ^ temp;
        }
        // Equivalent inverse cipher: round keys in reverse order, inner ones through InvMixColumns.
        for (int r = 0; r <= nr_; ++r) {
            for (int j = 0; j < Nb; ++j) {
                uint32_t w = ek_[(nr_ - r) * Nb + j];
                if (r > 0 && r < nr_)
                    w = t.td[0][t.sbox[w >> 24]] ^ t.td[1][t.sbox[(w >> 16) & 0xFF]] ^
                        t.td[2][t.sbox[(w >> 8) & 0xFF]] ^ t.td[3][t.sbox[w & 0xFF]];
                dk_[r * Nb + j] = w;
            }
        }
        // The same round keys as bytes in the block's order, for the AES-instruction path.
        for (int i = 0; i < total; ++i) {
            Store(ekBytes_ + 4 * i, ek_[i]);
            Store(dkBytes_ + 4 * i, dk_[i]);
        }
    }
    ~Core() {
        OPENSSL_cleanse(ek_, sizeof ek_);
        OPENSSL_cleanse(dk_, sizeof dk_);
        OPENSSL_cleanse(ekBytes_, sizeof ekBytes_);
        OPENSSL_cleanse(dkBytes_, sizeof dkBytes_);
    }
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    int Rounds() const { return nr_; }
    const uint8_t* EncryptKeyBytes() const { return ekBytes_; }
    const uint8_t* DecryptKeyBytes() const { return dkBytes_; }

    RIJNDAEL_INLINE Block<Nb> LoadBlock(const uint8_t* in) const { return LoadCols(in, Cols{}); }
    RIJNDAEL_INLINE void StoreBlock(uint8_t* out, const Block<Nb>& b) const { StoreCols(out, b, Cols{}); }
    RIJNDAEL_INLINE static Block<Nb> Xor(const Block<Nb>& a, const Block<Nb>& b) {
        return XorCols(a, b, Cols{});
    }

    // One block, as big-endian column words in and out.
    RIJNDAEL_INLINE Block<Nb> Encrypt(const Block<Nb>& in) const {
        const Tables& t = t_;
        const uint32_t* rk = ek_;
        Block<Nb> s = XorKey(in, rk, Cols{});
        Block<Nb> n;
        // nr - 1 full rounds, an odd number for every key and block size used here.
        rk += Nb;
        n = EncRound(t, s, rk, Cols{});
        rk += Nb;
        for (int r = 2; r < nr_; r += 2, rk += 2 * Nb) {
            s = EncRound(t, n, rk, Cols{});
            n = EncRound(t, s, rk + Nb, Cols{});
        }
        return EncLast(t, n, rk, Cols{});
    }

    RIJNDAEL_INLINE Block<Nb> Decrypt(const Block<Nb>& in) const {
        const Tables& t = t_;
        const uint32_t* rk = dk_;
        Block<Nb> s = XorKey(in, rk, Cols{});
        Block<Nb> n;
        rk += Nb;
        n = DecRound(t, s, rk, Cols{});
        rk += Nb;
        for (int r = 2; r < nr_; r += 2, rk += 2 * Nb) {
            s = DecRound(t, n, rk, Cols{});
            n = DecRound(t, s, rk + Nb, Cols{});
        }
        return DecLast(t, n, rk, Cols{});
    }

    // Two blocks side by side: CBC decryption does not chain, so the lookups of one block fill the
    // waits of the other.
    RIJNDAEL_INLINE void Decrypt2(Block<Nb>& a, Block<Nb>& b) const {
        const Tables& t = t_;
        const uint32_t* rk = dk_;
        a = XorKey(a, rk, Cols{});
        b = XorKey(b, rk, Cols{});
        for (int r = 1; r < nr_; ++r) {
            rk += Nb;
            a = DecRound(t, a, rk, Cols{});
            b = DecRound(t, b, rk, Cols{});
        }
        rk += Nb;
        a = DecLast(t, a, rk, Cols{});
        b = DecLast(t, b, rk, Cols{});
    }

private:
    template <size_t... J>
    RIJNDAEL_INLINE static Block<Nb> LoadCols(const uint8_t* in, std::index_sequence<J...>) {
        return {{Load(in + 4 * J)...}};
    }
    template <size_t... J>
    RIJNDAEL_INLINE static void StoreCols(uint8_t* out, const Block<Nb>& b, std::index_sequence<J...>) {
        (Store(out + 4 * J, b.w[J]), ...);
    }
    template <size_t... J>
    RIJNDAEL_INLINE static Block<Nb> XorCols(const Block<Nb>& a, const Block<Nb>& b,
                                             std::index_sequence<J...>) {
        return {{(a.w[J] ^ b.w[J])...}};
    }

    template <size_t... J>
    RIJNDAEL_INLINE static Block<Nb> XorKey(const Block<Nb>& a, const uint32_t* rk,
                                            std::index_sequence<J...>) {
        return {{(a.w[J] ^ rk[J])...}};
    }
    template <size_t... J>
    RIJNDAEL_INLINE static Block<Nb> EncRound(const Tables& t, const Block<Nb>& s, const uint32_t* rk,
                                              std::index_sequence<J...>) {
        return {
            {(t.te[0][s.w[J] >> 24] ^ t.te[1][(s.w[(J + C1) % Nb] >> 16) & 0xFF] ^
              t.te[2][(s.w[(J + C2) % Nb] >> 8) & 0xFF] ^ t.te[3][s.w[(J + C3) % Nb] & 0xFF] ^ rk[J])...}};
    }
    template <size_t... J>
    RIJNDAEL_INLINE static Block<Nb> EncLast(const Tables& t, const Block<Nb>& s, const uint32_t* rk,
                                             std::index_sequence<J...>) {
        return {{(((uint32_t(t.sbox[s.w[J] >> 24]) << 24) |
                   (uint32_t(t.sbox[(s.w[(J + C1) % Nb] >> 16) & 0xFF]) << 16) |
                   (uint32_t(t.sbox[(s.w[(J + C2) % Nb] >> 8) & 0xFF]) << 8) |
                   t.sbox[s.w[(J + C3) % Nb] & 0xFF]) ^
                  rk[J])...}};
    }
    template <size_t... J>
    RIJNDAEL_INLINE static Block<Nb> DecRound(const Tables& t, const Block<Nb>& s, const uint32_t* rk,
                                              std::index_sequence<J...>) {
        return {{(t.td[0][s.w[J] >> 24] ^ t.td[1][(s.w[(J + Nb - C1) % Nb] >> 16) & 0xFF] ^
                  t.td[2][(s.w[(J + Nb - C2) % Nb] >> 8) & 0xFF] ^ t.td[3][s.w[(J + Nb - C3) % Nb] & 0xFF] ^
                  rk[J])...}};
    }
    template <size_t... J>
    RIJNDAEL_INLINE static Block<Nb> DecLast(const Tables& t, const Block<Nb>& s, const uint32_t* rk,
                                             std::index_sequence<J...>) {
        return {{(((uint32_t(t.inv[s.w[J] >> 24]) << 24) |
                   (uint32_t(t.inv[(s.w[(J + Nb - C1) % Nb] >> 16) & 0xFF]) << 16) |
                   (uint32_t(t.inv[(s.w[(J + Nb - C2) % Nb] >> 8) & 0xFF]) << 8) |
                   t.inv[s.w[(J + Nb - C3) % Nb] & 0xFF]) ^
                  rk[J])...}};
    }

    const Tables& t_;
    int nr_ = 0;
    alignas(32) uint32_t ek_[120];
    alignas(32) uint32_t dk_[120];
    alignas(32) uint8_t ekBytes_[480];
    alignas(32) uint8_t dkBytes_[480];
};

// ---- Rijndael-256 on the AES instructions ------------------------------------------------------
// A 256-bit state is two 128-bit halves, each put through one AES round instruction. Those apply
// AES's own row shift (rows moved by 0, 1, 2, 3 columns within a half); Rijndael-256 moves its rows
// by 0, 1, 3, 4 columns across the whole block. A byte blend between the halves and one byte
// shuffle within each, before every round, make up the difference.

struct HalfShuffle {
    uint8_t blend[16];   // 0x80: the byte comes from the other half
    uint8_t shuffle[16]; // then the byte moved to each place of the half
};

// With `d` the block's row shifts and `a` the shifts the instruction applies (both to the left,
// negative ones for decryption): byte (row i, column c) of half h must come from column
// 4h + ((c - a_i) mod 4) + d_i of the block, mod 8, so that the instruction's shift leaves it
// where the block's shift wants it.
constexpr HalfShuffle MakeHalfShuffle(bool decrypt) {
    constexpr int kShift[4] = {0, 1, 3, 4};
    HalfShuffle s{};
    for (int i = 0; i < 4; ++i) {
        const int d = decrypt ? (8 - kShift[i]) % 8 : kShift[i];
        const int a = decrypt ? (4 - i) % 4 : i;
        for (int m = 0; m < 4; ++m)
            s.blend[4 * m + i] = (m + 4 - d + 8) % 8 < 4 ? 0x80 : 0;
        for (int c = 0; c < 4; ++c)
            s.shuffle[4 * c + i] = static_cast<uint8_t>(4 * ((c - a + d + 8) % 4) + i);
    }
    return s;
}
alignas(16) constexpr HalfShuffle kEncryptShuffle = MakeHalfShuffle(false);
alignas(16) constexpr HalfShuffle kDecryptShuffle = MakeHalfShuffle(true);

// Where byte t (0 to 31, the high half from 16) of a round's input comes from in the state before
// the moves of `s`.
constexpr int MoveSource(const HalfShuffle& s, int t) {
    const int k = s.shuffle[t % 16];
    return (s.blend[k] ? 16 - t / 16 * 16 : t / 16 * 16) + k;
}
// The same for the row shift of an AES round instruction, within each half.
constexpr int AesRowShiftSource(int t) {
    const int c = t % 16 / 4, i = t % 4;
    return t / 16 * 16 + 4 * ((c + i) % 4) + i;
}

// CBC encryption's next first round takes M(c ^ p ^ k0): M the moves before a round, c the cipher
// block, p the next plain block. With c = R(S(M(x))) ^ kN for the state x before the last round (R
// the instruction's row shift, S its bytewise S-box), and M and R only moving bytes, that is
// R(S(G(x))) ^ M(kN ^ k0 ^ p) with G = R^-1 M R M: the last round instruction on G(x) gives it
// straight from the state, one blend and shuffle shorter than through c. Like M, G takes each byte
// of a half from a different place, so it too is one blend and one shuffle per half.
constexpr HalfShuffle MakeChainShuffle() {
    HalfShuffle g{};
    int unshift[32] = {};
    for (int t = 0; t < 32; ++t)
        unshift[AesRowShiftSource(t)] = t;
    for (int u = 0; u < 16; ++u) {
        const int from =
            MoveSource(kEncryptShuffle, AesRowShiftSource(MoveSource(kEncryptShuffle, unshift[u])));
        g.blend[from % 16] = from >= 16 ? 0x80 : 0;
        g.shuffle[u] = static_cast<uint8_t>(from % 16);
    }
    return g;
}
alignas(16) constexpr HalfShuffle kChainShuffle = MakeChainShuffle();

#ifdef RIJNDAEL_X86

#define RIJNDAEL_NI [[gnu::target("aes,sse4.1")]]
#define RIJNDAEL_NI_INLINE [[gnu::target("aes,sse4.1"), gnu::always_inline]] inline

struct NiState {
    __m128i lo, hi;
};

RIJNDAEL_NI_INLINE __m128i NiLoad(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
RIJNDAEL_NI_INLINE void NiStore(uint8_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// The byte moves of one round, before its two instructions.
RIJNDAEL_NI_INLINE NiState NiShift(NiState s, __m128i blend, __m128i shuffle) {
    const __m128i lo = _mm_blendv_epi8(s.lo, s.hi, blend);
    const __m128i hi = _mm_blendv_epi8(s.hi, s.lo, blend);
    return {_mm_shuffle_epi8(lo, shuffle), _mm_shuffle_epi8(hi, shuffle)};
}

// CBC over `blocks` whole blocks; `chain` holds the previous cipher block, in and out. `in` and
// `out` are the same place or do not overlap.
RIJNDAEL_NI void NiCbcEncrypt(const uint8_t* rk, int nr, uint8_t* chain, const uint8_t* in, uint8_t* out,
                              size_t blocks) {
    if (blocks == 0) return;
    const __m128i blend = NiLoad(kEncryptShuffle.blend), shuffle = NiLoad(kEncryptShuffle.shuffle);
    const __m128i chainBlend = NiLoad(kChainShuffle.blend), chainShuffle = NiLoad(kChainShuffle.shuffle);
    const NiState first{NiLoad(rk), NiLoad(rk + 16)};
    const NiState last{NiLoad(rk + 32 * nr), NiLoad(rk + 32 * nr + 16)};
    const NiState keys =
        NiShift({_mm_xor_si128(last.lo, first.lo), _mm_xor_si128(last.hi, first.hi)}, blend, shuffle);
    // The input of the first round's instructions, moves done: the serial chain from one block to
    // the next is nothing but rounds.
    NiState u = NiShift({_mm_xor_si128(_mm_xor_si128(NiLoad(chain), NiLoad(in)), first.lo),
                         _mm_xor_si128(_mm_xor_si128(NiLoad(chain + 16), NiLoad(in + 16)), first.hi)},
                        blend, shuffle);
    NiState c;
    for (size_t b = 0; b < blocks; ++b, in += 32, out += 32) {
        NiState s{_mm_aesenc_si128(u.lo, NiLoad(rk + 32)), _mm_aesenc_si128(u.hi, NiLoad(rk + 48))};
        for (int r = 2; r < nr; ++r) {
            s = NiShift(s, blend, shuffle);
            s.lo = _mm_aesenc_si128(s.lo, NiLoad(rk + 32 * r));
            s.hi = _mm_aesenc_si128(s.hi, NiLoad(rk + 32 * r + 16));
        }
        if (b + 1 < blocks) {
            const NiState p = NiShift({NiLoad(in + 32), NiLoad(in + 48)}, blend, shuffle);
            const NiState g = NiShift(s, chainBlend, chainShuffle);
            u = {_mm_aesenclast_si128(g.lo, _mm_xor_si128(keys.lo, p.lo)),
                 _mm_aesenclast_si128(g.hi, _mm_xor_si128(keys.hi, p.hi))};
        }
        // The cipher block, beside the chain.
        c = NiShift(s, blend, shuffle);
        c = {_mm_aesenclast_si128(c.lo, last.lo), _mm_aesenclast_si128(c.hi, last.hi)};
        NiStore(out, c.lo);
        NiStore(out + 16, c.hi);
    }
    NiStore(chain, c.lo);
    NiStore(chain + 16, c.hi);
}

// K blocks side by side: CBC decryption does not chain, so the instructions of one block fill the
// latency of the others.
template <int K>
RIJNDAEL_NI_INLINE void NiDecryptBlocks(NiState (&s)[K], const uint8_t* rk, int nr, __m128i blend,
                                        __m128i shuffle) {
    {
        const __m128i k0 = NiLoad(rk), k1 = NiLoad(rk + 16);
#pragma GCC unroll 8
        for (int i = 0; i < K; ++i) {
            s[i].lo = _mm_xor_si128(s[i].lo, k0);
            s[i].hi = _mm_xor_si128(s[i].hi, k1);
        }
    }
    for (int r = 1; r < nr; ++r) {
        const __m128i k0 = NiLoad(rk + 32 * r), k1 = NiLoad(rk + 32 * r + 16);
#pragma GCC unroll 8
        for (int i = 0; i < K; ++i) {
            s[i] = NiShift(s[i], blend, shuffle);
            s[i].lo = _mm_aesdec_si128(s[i].lo, k0);
            s[i].hi = _mm_aesdec_si128(s[i].hi, k1);
        }
    }
    const __m128i k0 = NiLoad(rk + 32 * nr), k1 = NiLoad(rk + 32 * nr + 16);
#pragma GCC unroll 8
    for (int i = 0; i < K; ++i) {
        s[i] = NiShift(s[i], blend, shuffle);
        s[i].lo = _mm_aesdeclast_si128(s[i].lo, k0);
        s[i].hi = _mm_aesdeclast_si128(s[i].hi, k1);
    }
}

// `rk` are the round keys of the equivalent inverse cipher, as the portable rounds use them.
RIJNDAEL_NI void NiCbcDecrypt(const uint8_t* rk, int nr, const uint8_t* iv, const uint8_t* in, uint8_t* out,
                              size_t blocks) {
    const __m128i blend = NiLoad(kDecryptShuffle.blend), shuffle = NiLoad(kDecryptShuffle.shuffle);
    NiState prev{NiLoad(iv), NiLoad(iv + 16)};
    constexpr int K = 4;
    size_t b = 0;
    for (; b + K <= blocks; b += K, in += 32 * K, out += 32 * K) {
        NiState s[K];
#pragma GCC unroll 8
        for (int i = 0; i < K; ++i)
            s[i] = {NiLoad(in + 32 * i), NiLoad(in + 32 * i + 16)};
        NiDecryptBlocks<K>(s, rk, nr, blend, shuffle);
#pragma GCC unroll 8
        for (int i = 0; i < K; ++i) {
            NiStore(out + 32 * i, _mm_xor_si128(s[i].lo, prev.lo));
            NiStore(out + 32 * i + 16, _mm_xor_si128(s[i].hi, prev.hi));
            prev = {NiLoad(in + 32 * i), NiLoad(in + 32 * i + 16)};
        }
    }
    for (; b < blocks; ++b, in += 32, out += 32) {
        NiState s[1] = {{NiLoad(in), NiLoad(in + 16)}};
        NiDecryptBlocks<1>(s, rk, nr, blend, shuffle);
        NiStore(out, _mm_xor_si128(s[0].lo, prev.lo));
        NiStore(out + 16, _mm_xor_si128(s[0].hi, prev.hi));
        prev = {NiLoad(in), NiLoad(in + 16)};
    }
}

bool DetectAesInstructions() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse4.1");
}

#else

bool DetectAesInstructions() {
    return false;
}

#endif

std::atomic<bool> g_aesAllowed{true};

bool UseNi() {
    static const bool available = DetectAesInstructions();
    return available && g_aesAllowed.load(std::memory_order_relaxed);
}

[[noreturn]] void BadLength() {
    throw CryptographicError(
        "Length of the data to decrypt is invalid: it is not a whole number of cipher blocks.");
}
[[noreturn]] void BadPadding() {
    throw CryptographicError("Padding is invalid and cannot be removed.");
}

// Enciphers `length` plain bytes at `in`, padded, into `out`, which has room for them and their
// padding: the same place as `in` or one that does not overlap it. Reading the plain text where it
// lies spares Encrypt a copy into its buffer and the reallocation that the padding then caused.
template <int Nb>
void CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, const uint8_t* in, size_t length,
                uint8_t* out) {
    constexpr size_t B = Core<Nb>::kBlock;
    Core<Nb> core(key);
    const size_t whole = length / B, rest = length % B;
    // The tail and its padding, read before any cipher text is written.
    uint8_t tail[B];
    if (rest) std::memcpy(tail, in + whole * B, rest);
    std::memset(tail + rest, static_cast<int>(B - rest), B - rest);
#ifdef RIJNDAEL_X86
    if constexpr (Nb == 8) {
        if (UseNi()) {
            uint8_t chain[B];
            std::memcpy(chain, iv.data(), B);
            NiCbcEncrypt(core.EncryptKeyBytes(), core.Rounds(), chain, in, out, whole);
            NiCbcEncrypt(core.EncryptKeyBytes(), core.Rounds(), chain, tail, out + whole * B, 1);
            return;
        }
    }
#endif
    Block<Nb> prev = core.LoadBlock(iv.data());
    for (size_t off = 0; off < whole * B; off += B) {
        prev = core.Encrypt(Core<Nb>::Xor(core.LoadBlock(in + off), prev));
        core.StoreBlock(out + off, prev);
    }
    core.StoreBlock(out + whole * B, core.Encrypt(Core<Nb>::Xor(core.LoadBlock(tail), prev)));
}

size_t PaddedLength(size_t length, size_t block) {
    return (length / block + 1) * block;
}

template <int Nb>
std::vector<uint8_t> CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                std::span<const uint8_t> cipher) {
    constexpr size_t B = Core<Nb>::kBlock;
    if (cipher.empty() || cipher.size() % B != 0) BadLength();
    Core<Nb> core(key);
    std::vector<uint8_t> out(cipher.size());
    size_t off = 0;
#ifdef RIJNDAEL_X86
    if constexpr (Nb == 8) {
        if (UseNi()) {
            NiCbcDecrypt(core.DecryptKeyBytes(), core.Rounds(), iv.data(), cipher.data(), out.data(),
                         cipher.size() / B);
            off = cipher.size();
        }
    }
#endif
    Block<Nb> prev = core.LoadBlock(off ? cipher.data() + off - B : iv.data());
    for (; off + 2 * B <= cipher.size(); off += 2 * B) {
        const Block<Nb> c0 = core.LoadBlock(cipher.data() + off),
                        c1 = core.LoadBlock(cipher.data() + off + B);
        Block<Nb> p0 = c0, p1 = c1;
        core.Decrypt2(p0, p1);
        core.StoreBlock(out.data() + off, Core<Nb>::Xor(p0, prev));
        core.StoreBlock(out.data() + off + B, Core<Nb>::Xor(p1, c0));
        prev = c1;
    }
    for (; off < cipher.size(); off += B) {
        const Block<Nb> c = core.LoadBlock(cipher.data() + off);
        core.StoreBlock(out.data() + off, Core<Nb>::Xor(core.Decrypt(c), prev));
        prev = c;
    }
    const size_t pad = out.back();
    if (pad < 1 || pad > B) BadPadding();
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) BadPadding();
    out.resize(out.size() - pad);
    return out;
}

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

const EVP_CIPHER* AesCbc(size_t keyBytes) {
    switch (keyBytes) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    default:
        return EVP_aes_256_cbc();
    }
}

std::vector<uint8_t> AesTransform(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                  std::span<const uint8_t> in) {
    if (!encrypt && (in.empty() || in.size() % 16 != 0)) BadLength();
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), AesCbc(key.size()), nullptr, key.data(), iv.data(),
                                  encrypt ? 1 : 0) != 1)
        throw CryptographicError("the AES cipher could not be set up");
    std::vector<uint8_t> out(in.size() + 16);
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, in.data(), static_cast<int>(in.size())) != 1)
        throw CryptographicError("the AES transform failed");
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1) {
        if (!encrypt) BadPadding();
        throw CryptographicError("the AES transform failed");
    }
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

bool ValidSize(int32_t bits) {
    return bits == 128 || bits == 192 || bits == 256;
}

} // namespace
} // namespace Lumo::Utils::Security

namespace Lumo::Utils::detail {
bool CpuHasAesInstructions() {
    return Security::DetectAesInstructions();
}
void AllowAesInstructions(bool allowed) {
    Security::g_aesAllowed.store(allowed, std::memory_order_relaxed);
}
bool UsesAesInstructions() {
    return Security::UseNi();
}
} // namespace Lumo::Utils::detail

namespace Lumo::Utils::Security {

void Rijndael::SetBlockSize(int32_t bits) {
    if (!ValidSize(bits)) throw CryptographicError("Specified block size is not valid for this algorithm.");
    blockSize_ = bits;
    iv_.clear();
}

void Rijndael::SetKeySize(int32_t bits) {
    if (!ValidSize(bits)) throw CryptographicError("Specified key is not a valid size for this algorithm.");
    keySize_ = bits;
    key_.clear();
}

void Rijndael::SetKey(std::span<const uint8_t> key) {
    if (!ValidSize(static_cast<int32_t>(key.size() * 8)))
        throw CryptographicError("Specified key is not a valid size for this algorithm.");
    key_.assign(key.begin(), key.end());
    keySize_ = static_cast<int32_t>(key.size() * 8);
}

void Rijndael::SetIV(std::span<const uint8_t> iv) {
    if (iv.size() * 8 != static_cast<size_t>(blockSize_))
        throw CryptographicError(
            "Specified initialization vector (IV) does not match the block size for this algorithm.");
    iv_.assign(iv.begin(), iv.end());
}

void Rijndael::GenerateKey() {
    key_ = detail::SecureRandom(static_cast<size_t>(keySize_ / 8));
}
void Rijndael::GenerateIV() {
    iv_ = detail::SecureRandom(static_cast<size_t>(blockSize_ / 8));
}

void Rijndael::CheckReady() const {
    if (key_.empty()) throw CryptographicError("the cipher has no key");
    if (iv_.size() * 8 != static_cast<size_t>(blockSize_))
        throw CryptographicError("the cipher has no initialization vector of its block size");
}

std::vector<uint8_t> Rijndael::Encrypt(std::span<const uint8_t> plain) const {
    std::vector<uint8_t> out;
    EncryptAppend(plain, out);
    return out;
}

void Rijndael::EncryptAppend(std::span<const uint8_t> plain, std::vector<uint8_t>& out) const {
    CheckReady();
    const size_t from = out.size();
    if (blockSize_ == 128) {
        const std::vector<uint8_t> body = AesTransform(true, key_, iv_, plain);
        out.insert(out.end(), body.begin(), body.end());
        return;
    }
    const size_t block = static_cast<size_t>(blockSize_ / 8);
    out.resize(from + PaddedLength(plain.size(), block));
    if (blockSize_ == 192)
        CbcEncrypt<6>(key_, iv_, plain.data(), plain.size(), out.data() + from);
    else
        CbcEncrypt<8>(key_, iv_, plain.data(), plain.size(), out.data() + from);
}

void Rijndael::EncryptInPlace(std::vector<uint8_t>& buffer, size_t from) const {
    CheckReady();
    if (from > buffer.size()) throw CryptographicError("the plain text starts after the end of its buffer");
    if (blockSize_ == 128) {
        const std::vector<uint8_t> body =
            AesTransform(true, key_, iv_, std::span<const uint8_t>(buffer).subspan(from));
        buffer.resize(from);
        buffer.insert(buffer.end(), body.begin(), body.end());
        return;
    }
    const size_t length = buffer.size() - from;
    buffer.resize(from + PaddedLength(length, static_cast<size_t>(blockSize_ / 8)));
    uint8_t* const data = buffer.data() + from;
    if (blockSize_ == 192)
        CbcEncrypt<6>(key_, iv_, data, length, data);
    else
        CbcEncrypt<8>(key_, iv_, data, length, data);
}

std::vector<uint8_t> Rijndael::Decrypt(std::span<const uint8_t> cipher) const {
    CheckReady();
    switch (blockSize_) {
    case 128:
        return AesTransform(false, key_, iv_, cipher);
    case 192:
        return CbcDecrypt<6>(key_, iv_, cipher);
    default:
        return CbcDecrypt<8>(key_, iv_, cipher);
    }
}

} // namespace Lumo::Utils::Security
