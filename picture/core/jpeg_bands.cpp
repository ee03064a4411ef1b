#include "picture/core/jpeg_bands.h"

#include "picture/core/jpeg_eighth.h"
#include "picture/core/work_pool.h"
#include "platform/core/errors.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFastBits = 11;
constexpr int kStepBits = 12;
constexpr unsigned kStepEnd = 1u << 6;
constexpr unsigned kStepNone = 255u << 8;
constexpr int kStepsPerFill = 4;  // steps of at most kStepBits bits after each refill
constexpr int kFirstRecords = 4096;  // MCU starts a piece keeps for the one before to meet
constexpr int kMarkEvery = 64;       // MCUs between the places kept to start decoding from
constexpr std::int64_t kHeadLimit = 1 << 20;

// The picture's bytes, from a file or from memory, read by position from any thread.
class File {
public:
    explicit File(const QString& path) {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = st.st_size;
    }
    explicit File(const QByteArray& data) : data_(data), size_(data.size()) {}
    ~File() {
        if (fd_ >= 0) ::close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    std::int64_t size() const { return size_; }
    // Bytes [off, off + n), fewer at the end; how many.
    std::int64_t read(std::int64_t off, std::uint8_t* dst, std::int64_t n) const {
        if (fd_ < 0) {
            const std::int64_t k = std::clamp<std::int64_t>(size_ - off, 0, n);
            const auto* from = reinterpret_cast<const std::uint8_t*>(data_.constData());
            if (k > 0) std::copy(from + off, from + off + k, dst);
            return k;
        }
        std::int64_t got = 0;
        while (got < n) {
            const ssize_t r = ::pread(fd_, dst + got, static_cast<std::size_t>(n - got), static_cast<off_t>(off + got));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            got += r;
        }
        return got;
    }
    int byte(std::int64_t off) const {
        std::uint8_t b = 0;
        return read(off, &b, 1) == 1 ? b : -1;
    }

private:
    int fd_ = -1;
    QByteArray data_;
    std::int64_t size_ = 0;
};

struct Huffman {
    bool present = false;
    std::uint16_t fast[1 << kFastBits] = {};  // (length << 8) | symbol; 0: a longer code
    // For AC codes, whose extra bits are only passed over: the code's and its bits' length
    // together, (length + bits) << 8 | symbol; 0: a longer code.
    std::uint16_t pass[1 << kFastBits] = {};
    // For AC codes, one step over a block's codes from the next kStepBits bits: every whole
    // code with its bits that they hold, at most 63 coefficients: their bits' count (bits
    // 0-5), kStepEnd when they end the block, and the coefficients they move past, an end of
    // block counting one (bits 8-15). kStepNone (more coefficients than a block has) where no
    // code and its bits fit.
    std::uint16_t steps[1 << kStepBits] = {};
    std::int32_t maxcode[18] = {};            // the largest code of each length, -1: none
    std::int32_t offset[18] = {};             // a code's symbol is symbols[code + offset[length]]
    std::uint8_t symbols[256] = {};
    std::uint16_t code[256] = {};
    std::uint8_t size[256] = {};  // each symbol's code length, 0: no code
};

// The code that the bits of v from bit `room` down start with, and its length; -1 for none
// within them.
int code_at(const Huffman& t, int v, int room, int* len) {
    for (int l = 1; l <= room && l <= 16; ++l) {
        const int code = (v >> (room - l)) & ((1 << l) - 1);
        if (code <= t.maxcode[l]) {
            *len = l;
            return t.symbols[code + t.offset[l]];
        }
    }
    return -1;
}

// Huffman::steps from the canonical codes, read as libjpeg reads a block: a code of run 15
// and no bits passes 16 coefficients, any other without bits ends the block.
void build_steps(Huffman& t) {
    for (int v = 0; v < (1 << kStepBits); ++v) {
        int used = 0, moved = 0;
        bool end = false;
        while (!end) {
            int len = 0;
            const int sym = code_at(t, v, kStepBits - used, &len);
            if (sym < 0 || used + len + (sym & 15) > kStepBits) break;
            const int r = sym >> 4, z = sym & 15;
            const int step = z ? r + 1 : r == 15 ? 16 : 1;
            if (moved + step > 63) break;
            end = !z && r != 15;
            used += len + z;
            moved += step;
        }
        t.steps[v] = static_cast<std::uint16_t>(used ? static_cast<unsigned>(moved) << 8 | (end ? kStepEnd : 0u) | static_cast<unsigned>(used)
                                                     : kStepNone);
    }
}

// The canonical codes, with the checks libjpeg makes of a table.
bool build_table(Huffman& t, const std::uint8_t* counts, const std::uint8_t* values, int n, bool dc) {
    t = Huffman{};
    t.present = true;
    std::memcpy(t.symbols, values, static_cast<std::size_t>(n));
    int code = 0, k = 0;
    for (int len = 1; len <= 16; ++len) {
        t.offset[len] = k - code;
        for (int i = 0; i < counts[len - 1]; ++i, ++k, ++code) {
            if (code >= (1 << len)) return false;  // more codes than the length holds
            const std::uint8_t s = values[k];
            if (dc && s > 15) return false;
            if (!t.size[s]) {
                t.size[s] = static_cast<std::uint8_t>(len);
                t.code[s] = static_cast<std::uint16_t>(code);
            }
            if (len <= kFastBits) {
                const int shift = kFastBits - len;
                for (int f = 0; f < (1 << shift); ++f) {
                    t.fast[(code << shift) | f] = static_cast<std::uint16_t>((len << 8) | s);
                    t.pass[(code << shift) | f] = static_cast<std::uint16_t>(((len + (s & 15)) << 8) | s);
                }
            }
        }
        t.maxcode[len] = counts[len - 1] ? code - 1 : -1;
        if (code >= (1 << len)) return false;
        code <<= 1;
    }
    if (!dc) build_steps(t);
    return true;
}

// Where a reading of MCUs is: its bits, held in registers while it runs, and its place in
// the MCU.
struct Cursor {
    std::uint64_t acc = 0;
    int bits = 0;
    const std::uint8_t* p = nullptr;
    const std::uint16_t* table = nullptr;  // the steps over the block's AC codes
    int left = 0;    // coefficients left in the block; 0 once it has ended
    bool ok = true;  // no code missing from its table
};

// At least 56 bits in the accumulator: eight bytes taken at once, the bits below those
// counted being the next ones or zeros.
[[gnu::always_inline]] inline void refill(Cursor& c) {
    std::uint64_t w;
    std::memcpy(&w, c.p, 8);
    c.acc |= __builtin_bswap64(w) >> c.bits;
    c.p += (63 - c.bits) >> 3;
    c.bits |= 56;
}

[[gnu::always_inline]] inline void take(Cursor& c, int n) {
    c.acc <<= n;
    c.bits -= n;
}

// The scan's bits from a byte of the file on, as libjpeg reads them: stuffed zeros dropped,
// zeros fed past the marker that ends the data. The bytes are copied ahead into a window
// without their stuffed zeros, so that the accumulator takes them eight at a time with no
// test of each. Positions are in bits of the file (byte * 8 + bit).
class Bits {
public:
    Bits(const File& f, std::int64_t start) : file_(f), start_(start), raw_at_(start), raw_(kRaw), win_(kWindow + 8) {
        p_ = win_.data();
    }
    Bits(Bits&&) = default;  // the window's bytes stay where they are
    Bits(const Bits&) = delete;
    Bits& operator=(const Bits&) = delete;
    // From a file bit (byte * 8 + bit) known to be in the data.
    static Bits at_bit(const File& f, std::int64_t bit) {
        Bits b(f, bit >> 3);
        Cursor c = b.cursor();
        refill(c);
        take(c, static_cast<int>(bit & 7));
        b.resume(c);
        return b;
    }

    // The file bit of what comes next, in *pos; false when the data has ended before it.
    bool next(std::int64_t* pos) {
        ensure();
        const std::int64_t used = consumed();
        *pos = file_bit(used);
        return !(ended_ && used >= data_bytes_ * 8);
    }
    // Where the marker that ends the data is; -1 when the file ended first (libjpeg then
    // reports the picture as cut, and so must the bands).
    std::int64_t marker() const { return ended_ ? marker_ : -1; }
    bool ended() const { return ended_; }
    // Bits taken past the data's end: libjpeg stops there, the picture cut.
    bool overran() const { return ended_ && consumed() > data_bytes_ * 8; }

    // Reads on from another byte of the file, known to start data (the next restart
    // interval): the bytes already read are used again when it lies among them.
    void restart_at(std::int64_t start) {
        const std::int64_t in_raw = start - raw_at_;
        if (in_raw >= 0 && in_raw <= static_cast<std::int64_t>(raw_len_)) {
            raw_pos_ = static_cast<std::size_t>(in_raw);
        } else {
            raw_at_ = start;
            raw_pos_ = raw_len_ = 0;
        }
        start_ = start;
        win_at_ = 0;
        len_ = 0;
        p_ = win_.data();
        acc_ = 0;
        bits_ = 0;
        ended_ = false;
        marker_ = -1;
        data_bytes_ = 0;
        stuffs_.clear();
        stuffed_ = 0;
    }

    // A reading of the next MCU; resume() takes it back.
    Cursor cursor() {
        ensure();
        Cursor c;
        c.acc = acc_;
        c.bits = bits_;
        c.p = p_;
        return c;
    }
    void resume(const Cursor& c) {
        acc_ = c.acc;
        bits_ = c.bits;
        p_ = c.p;
    }

private:
    static constexpr std::size_t kRaw = 1 << 16, kWindow = 1 << 16;
    // Bytes always in the window after an MCU's start: more than an MCU can take (ten
    // blocks of at most 64 codes of 31 bits).
    static constexpr std::ptrdiff_t kMargin = 4096;

    // Unstuffed bytes consumed, counted from the start, and a count of bits.
    std::int64_t consumed() const { return (win_at_ + (p_ - win_.data())) * 8 - bits_; }
    std::int64_t file_bit(std::int64_t consumed_bits) const {
        const std::int64_t u = consumed_bits >> 3;
        // Asked for in increasing order: the count of stuffed bytes before moves forward.
        while (stuffed_ > 0 && stuffs_[stuffed_ - 1] >= u) --stuffed_;
        while (stuffed_ < stuffs_.size() && stuffs_[stuffed_] < u) ++stuffed_;
        return (start_ + u + static_cast<std::int64_t>(stuffed_)) * 8 + (consumed_bits & 7);
    }
    // The window holds kMargin bytes after the next one.
    void ensure() {
        if (win_.data() + len_ - p_ < kMargin) slide();
    }
    void slide() {
        const std::size_t keep = static_cast<std::size_t>(win_.data() + len_ - p_);
        win_at_ += p_ - win_.data();
        std::memmove(win_.data(), p_, keep);
        p_ = win_.data();
        len_ = keep;
        while (len_ < kWindow && !ended_) {
            if (raw_pos_ + 1 >= raw_len_ && !read_raw()) continue;  // an FF's next byte is there too, or the file ended
            const std::uint8_t* r = raw_.data() + raw_pos_;
            const std::size_t avail = std::min(raw_len_ - raw_pos_ - 1, kWindow - len_);
            const auto* ff = static_cast<const std::uint8_t*>(std::memchr(r, 0xFF, avail));
            const std::size_t n = ff ? static_cast<std::size_t>(ff - r) : avail;
            std::memcpy(win_.data() + len_, r, n);
            len_ += n;
            raw_pos_ += n;
            if (!ff) continue;
            if (raw_[raw_pos_ + 1] == 0) {
                stuffs_.push_back(win_at_ + static_cast<std::int64_t>(len_));
                win_[len_++] = 0xFF;
                raw_pos_ += 2;
            } else {
                end_at(raw_at_ + static_cast<std::int64_t>(raw_pos_));
            }
        }
        if (ended_) {
            std::fill(win_.begin() + static_cast<std::ptrdiff_t>(len_), win_.end(), 0);
            len_ = kWindow;
        }
    }
    // More of the file after the bytes not yet taken; false when there is none (the data
    // then ends: at the FF left, when one is, with no marker).
    bool read_raw() {
        const std::size_t left = raw_len_ - raw_pos_;
        std::memmove(raw_.data(), raw_.data() + raw_pos_, left);
        raw_at_ += static_cast<std::int64_t>(raw_pos_);
        raw_pos_ = 0;
        const std::int64_t got = file_.read(raw_at_ + static_cast<std::int64_t>(left), raw_.data() + left,
                                            static_cast<std::int64_t>(kRaw - left));
        raw_len_ = left + static_cast<std::size_t>(std::max<std::int64_t>(got, 0));
        if (got > 0) return true;
        if (left == 0) {
            end_at(-1);
        } else if (raw_[0] == 0xFF) {
            end_at(-1);  // an FF last in the file
        } else {
            // One plain byte, last in the file.
            win_[len_++] = raw_[0];
            raw_pos_ = 1;
            end_at(-1);
        }
        return false;
    }
    void end_at(std::int64_t marker) {
        ended_ = true;
        marker_ = marker;
        data_bytes_ = win_at_ + static_cast<std::int64_t>(len_);
    }

    const File& file_;
    std::int64_t start_;
    std::int64_t raw_at_;                 // the file offset of raw_[0]
    std::vector<std::uint8_t> raw_;       // bytes as in the file
    std::size_t raw_pos_ = 0, raw_len_ = 0;
    std::vector<std::uint8_t> win_;       // unstuffed bytes, then zeros past the data's end
    std::int64_t win_at_ = 0;             // the unstuffed index of win_[0]
    std::size_t len_ = 0;                 // bytes in win_
    const std::uint8_t* p_ = nullptr;     // the next byte for the accumulator
    std::uint64_t acc_ = 0;
    int bits_ = 0;
    bool ended_ = false;
    std::int64_t marker_ = -1;
    std::int64_t data_bytes_ = 0;         // unstuffed, once ended
    std::vector<std::int64_t> stuffs_;    // unstuffed index of each FF whose zero was dropped
    mutable std::size_t stuffed_ = 0;     // stuffs_ before the last position asked for
};

struct Scan {
    int components = 0;  // in the scan's order
    int blocks = 0;      // in an MCU
    int comp[10] = {};   // the component of each block
    int block_x[10] = {}, block_y[10] = {};  // each block's place among its component's in the MCU
    const Huffman* dc[10] = {};
    const Huffman* ac[10] = {};
    int blocks_of[4] = {};  // blocks of each component in an MCU
    int frame[4] = {};      // each component's place in the frame header
    int h[4] = {}, v[4] = {};  // its blocks across and down an MCU
};

// A code longer than the fast tables hold; -1 after one bit when no table has it.
[[gnu::always_inline]] inline int long_code(Cursor& c, const Huffman& t) {
    for (int len = kFastBits + 1; len <= 16; ++len) {
        const auto code = static_cast<std::int32_t>(c.acc >> (64 - len));
        if (code <= t.maxcode[len]) {
            take(c, len);
            return t.symbols[code + t.offset[len]];
        }
    }
    take(c, 1);  // garbage before the stream is met, or a bad file
    return -1;
}

// The next code's symbol, its bits taken; -1 for one not in the table.
[[gnu::always_inline]] inline int symbol(Cursor& c, const Huffman& t) {
    if (const unsigned e = t.fast[c.acc >> (64 - kFastBits)]) {
        take(c, static_cast<int>(e >> 8));
        return static_cast<int>(e & 0xFF);
    }
    return long_code(c, t);
}

// The value of the next `size` bits (0 for none), taken.
[[gnu::always_inline]] inline int extended(Cursor& c, int size) {
    const int v = static_cast<int>((c.acc >> 1) >> (63 - size));
    take(c, size);
    const int half = (1 << size) >> 1;
    return v < half ? v - 2 * half + 1 : v;
}

// Steps where the block has ended: none passes over anything.
const std::uint16_t kNoSteps[1 << kStepBits] = {};

// A block's DC code and its bits, its difference added to `dc`; the block's AC codes next.
[[gnu::always_inline]] inline void dc_code(Cursor& c, const Huffman& dct, const Huffman& act, std::uint32_t& dc) {
    refill(c);  // a code and its bits take at most 31, then kStepsPerFill steps
    int size = symbol(c, dct);
    if (size < 0) c.ok = false, size = 0;
    dc += static_cast<std::uint32_t>(extended(c, size));
    refill(c);
    c.left = 63;
    c.table = act.steps;
}

[[gnu::always_inline]] inline void end_block(Cursor& c) {
    c.left = 0;
    c.table = kNoSteps;
}

// One AC code by itself, where the steps leave it: a long code, one past the block's end,
// one missing from the table (which ends the block). Refills before and after, so that
// the steps after it have their bits.
[[gnu::always_inline]] inline void ac_code(Cursor& c, const Huffman& t) {
    refill(c);
    int rs;
    if (const unsigned e = t.pass[c.acc >> (64 - kFastBits)]) {
        take(c, static_cast<int>(e >> 8));
        rs = static_cast<int>(e & 0xFF);
    } else {
        rs = long_code(c, t);
        if (rs < 0) {
            c.ok = false;
            return end_block(c);
        }
        take(c, rs & 15);
    }
    refill(c);
    const int r = rs >> 4, z = rs & 15;
    if (z) {
        c.left -= r + 1;
    } else {
        if (r != 15) return end_block(c);
        c.left -= 16;
    }
    if (c.left <= 0) end_block(c);
}

// One step over a block's AC codes, in a few operations and with no branch that the data
// decides (but for what ac_code takes); once the block has ended, a step changes nothing.
// At most kStepsPerFill steps follow a refill.
[[gnu::always_inline]] inline void ac_step(Cursor& c, const Huffman& t) {
    const unsigned e = c.table[c.acc >> (64 - kStepBits)];
    const int moved = static_cast<int>(e >> 8);
    if (__builtin_expect(moved > c.left, 0)) return ac_code(c, t);
    c.acc <<= e & 63;
    c.bits -= static_cast<int>(e & 63);
    // Arithmetic, not a branch: an end of block leaves nothing.
    c.left = (c.left - moved) & (static_cast<int>((e & kStepEnd) >> 6) - 1);
    c.table = c.left ? c.table : kNoSteps;
}

// Steps until the block has ended, kStepsPerFill after each refill.
[[gnu::always_inline]] inline void ac_codes(Cursor& c, const Huffman& t) {
    for (;;) {
        for (int i = 0; i < kStepsPerFill; ++i) ac_step(c, t);
        if (!c.left) return;
        refill(c);
    }
}

// Each code's place in a block's zigzag order to its slot among the coefficients a 2 x 2
// block uses (eighth::kUsed for none): places past the block's end go to the last
// coefficient, as libjpeg puts them.
struct FourSlots {
    std::uint8_t of[64 + 16];
    FourSlots() {
        static constexpr std::uint8_t kNatural[64] = {
            0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
            41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
            30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
        for (int k = 0; k < 64 + 16; ++k) of[k] = static_cast<std::uint8_t>(eighth::slot(kNatural[std::min(k, 63)]));
    }
};

// One AC code with its value, one of those a 2 x 2 block uses put in its slot (others
// into the slot after them) and marked present; k, the code's place in zigzag order, moves
// on, to 64 or more once the block has ended.
[[gnu::always_inline]] inline void ac_value(Cursor& c, const Huffman& t, const FourSlots& places, std::int16_t* coef,
                                            std::uint32_t& present, int& k) {
    refill(c);  // a code and its bits take at most 31
    const int rs = symbol(c, t);
    if (rs < 0) {
        c.ok = false;
        k = 64;
        return;
    }
    const int r = rs >> 4, z = rs & 15;
    if (!z) {
        k = r == 15 ? k + 16 : 64;
        return;
    }
    k += r;
    const int at = places.of[k];
    coef[at] = static_cast<std::int16_t>(extended(c, z));
    present |= 1u << at;
    ++k;
}

// The same in two independent readings at once, their steps taking turns: each code's
// place depends on the one before, so that one reading keeps a core waiting most of the time.
[[gnu::always_inline]] inline void ac_codes(Cursor& a, Cursor& b, const Huffman& t) {
    for (;;) {
        for (int i = 0; i < kStepsPerFill; ++i) {
            ac_step(a, t);
            ac_step(b, t);
        }
        if (!(a.left | b.left)) return;
        refill(a);
        refill(b);
    }
}

// One MCU read past, its DC differences added; false when a code was not in its table.
bool skip_mcu(Bits& b, const Scan& s, std::uint32_t* dc) {
    Cursor c = b.cursor();
    for (int i = 0; i < s.blocks; ++i) {
        dc_code(c, *s.dc[i], *s.ac[i], dc[s.comp[i]]);
        ac_codes(c, *s.ac[i]);
    }
    b.resume(c);
    return c.ok;
}

struct State {
    std::int64_t pos = 0;  // file bit of the MCU's start
    std::uint32_t dc[4] = {};
};
struct Mark {
    std::int64_t mcu = 0;  // relative to its piece, or absolute
    State at;
};

// One piece of the scan decoded from a guessed start.
struct Piece {
    std::int64_t start = 0, end = 0;  // bytes
    std::vector<State> first;         // its first MCU starts
    std::vector<Mark> marks;          // every kMarkEvery MCUs
    Mark last;                        // where it stopped
    std::vector<std::int64_t> bad;    // MCUs with a code not in their table
    std::int64_t marker = -1;
    bool file_ended = false;  // its reading reached the file's end with no marker
    bool too_many = false;
};

// A piece being read from its guessed start: its MCUs counted and recorded until its end.
class PieceReading {
public:
    PieceReading(const File& f, Piece& pc, bool last, std::int64_t total)
        : pc_(pc), bits_(f, pc.start), last_(last), total_(total) {}

    // At the start of an MCU: records it and starts c on it, or ends the reading (false).
    [[gnu::always_inline]] bool start(Cursor& c) {
        if (!bits_.next(&st_.pos) || (!last_ && st_.pos >= pc_.end * 8)) return done();
        if (rel_ > total_) {
            pc_.too_many = true;
            return done();
        }
        if (rel_ < kFirstRecords) pc_.first.push_back(st_);
        if (rel_ % kMarkEvery == 0) pc_.marks.push_back({rel_, st_});
        c = bits_.cursor();
        return true;
    }
    // After an MCU: the next one started, or the reading ended (false).
    [[gnu::always_inline]] bool next(Cursor& c) {
        bits_.resume(c);
        if (!c.ok) {
            if (pc_.bad.size() > 64) {
                pc_.too_many = true;
                return done();
            }
            pc_.bad.push_back(rel_);
        }
        ++rel_;
        return start(c);
    }
    std::uint32_t* dc() { return st_.dc; }
    // An empty piece is not read, but the last.
    bool empty() const { return pc_.start >= pc_.end && !last_; }

private:
    bool done() {
        pc_.last = {rel_, st_};
        pc_.marker = bits_.marker();
        pc_.file_ended = bits_.ended() && pc_.marker < 0;
        return false;
    }

    Piece& pc_;
    Bits bits_;
    State st_;
    std::int64_t rel_ = 0;
    const bool last_;
    const std::int64_t total_;
};

// Reads one piece, or two at once: each code's place depends on the one before, so that
// one reading keeps a core waiting most of the time; two independent ones go MCU by MCU
// and block by block together, their steps taking turns, and run side by side.
void read_pieces(const Scan& s, PieceReading& a, PieceReading* b) {
    Cursor ca, cb;
    bool on_a = !a.empty() && a.start(ca);
    bool on_b = b && !b->empty() && b->start(cb);
    while (on_a && on_b) {
        for (int i = 0; i < s.blocks; ++i) {
            const Huffman& act = *s.ac[i];
            dc_code(ca, *s.dc[i], act, a.dc()[s.comp[i]]);
            dc_code(cb, *s.dc[i], act, b->dc()[s.comp[i]]);
            ac_codes(ca, cb, act);
        }
        on_a = a.next(ca);
        on_b = b->next(cb);
    }
    for (PieceReading* r : {&a, b}) {
        Cursor& c = r == &a ? ca : cb;
        for (bool on = r == &a ? on_a : on_b; on; on = r->next(c))
            for (int i = 0; i < s.blocks; ++i) {
                dc_code(c, *s.dc[i], *s.ac[i], r->dc()[s.comp[i]]);
                ac_codes(c, *s.ac[i]);
            }
    }
}

class BitWriter {
public:
    explicit BitWriter(QByteArray& out) : out_(out) {}
    // The n low bits of value (n at most 32), first the highest.
    void put(std::uint32_t value, int n) {
        acc_ = (acc_ << n) | (value & ((std::uint64_t{1} << n) - 1));
        for (fill_ += n; fill_ >= 8;) {
            fill_ -= 8;
            const auto byte = static_cast<char>(acc_ >> fill_);
            out_.append(byte);
            if (byte == '\xFF') out_.append('\0');
        }
    }

private:
    QByteArray& out_;
    std::uint64_t acc_ = 0;  // the bits not yet written are its fill_ lowest
    int fill_ = 0;
};

int category(std::int32_t v) {
    int s = 0;
    for (std::uint32_t a = static_cast<std::uint32_t>(v < 0 ? -static_cast<std::int64_t>(v) : v); a; a >>= 1) ++s;
    return s;
}

}  // namespace

struct JpegBands::Impl {
    File file;
    QByteArray head;
    int sof_height_at = 0;
    int width = 0, height = 0, mcus_per_row = 0, mcu_rows = 0, mcu_height = 0, mcu_width = 0;
    std::int64_t data_start = 0, data_end = 0;
    Huffman dc_tables[4], ac_tables[4];
    Scan scan;
    std::vector<Mark> marks;     // absolute MCUs, in order
    std::map<int, State> cuts;   // by MCU row
    // With restart markers: MCUs in an interval, and each interval's data [start, end) (the
    // end before the marker and the fill bytes ahead of it); every `aligned` MCU rows an
    // interval starts with a row, where a band may start.
    int restart = 0, aligned = 0;
    std::vector<std::int64_t> interval_start, interval_end;
    std::optional<Eighth> at_eighth;  // bands read at 1/8 scale straight from the scan

    explicit Impl(const QString& path) : file(path) {}
    explicit Impl(const QByteArray& data) : file(data) {}

    bool read_header();
    bool find_marks(WorkPool& pool);
    bool find_restarts(WorkPool& pool);
    bool cut_at(std::int64_t mcu, State& out) const;
    // The flat row's bits (DC predictions `dc`), their count congruent to `bit` modulo 8.
    bool flat_row(const std::uint32_t* dc, int bit, BitWriter* w) const;
    // The bytes to copy for MCU rows a .. b - 1 (after a flat row when a > 0); false when
    // they do not make a range.
    bool data_range(int a, int b, std::int64_t* from, std::int64_t* to) const;
};

bool JpegBands::Impl::read_header() {
    const std::int64_t n = std::min(file.size(), kHeadLimit);
    if (n < 4) return false;
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(n));
    if (file.read(0, buf.data(), n) != n) return false;
    const auto at = [&](std::int64_t i) { return static_cast<int>(buf[static_cast<std::size_t>(i)]); };
    if (at(0) != 0xFF || at(1) != 0xD8) return false;
    std::int64_t p = 2;
    bool sof = false;
    int ncomp = 0, ids[4] = {}, hs[4] = {}, vs[4] = {};
    for (;;) {
        if (p >= n || at(p) != 0xFF) return false;
        while (p < n && at(p) == 0xFF) ++p;
        if (p + 2 >= n) return false;
        const int m = at(p++);
        if (m == 0xD8 || m == 0xD9 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) return false;
        const std::int64_t len = (at(p) << 8) | at(p + 1);
        if (len < 2 || p + len > n) return false;
        const std::int64_t seg = p + 2, seg_end = p + len;
        if (m == 0xC0 || m == 0xC1) {
            if (sof || len < 8) return false;
            sof = true;
            if (at(seg) != 8) return false;
            height = (at(seg + 1) << 8) | at(seg + 2);
            width = (at(seg + 3) << 8) | at(seg + 4);
            ncomp = at(seg + 5);
            if (height == 0 || width == 0 || (ncomp != 1 && ncomp != 3) || len != 8 + 3 * ncomp) return false;
            for (int c = 0; c < ncomp; ++c) {
                ids[c] = at(seg + 6 + 3 * c);
                hs[c] = at(seg + 7 + 3 * c) >> 4;
                vs[c] = at(seg + 7 + 3 * c) & 15;
                if (hs[c] < 1 || hs[c] > 4 || vs[c] < 1 || vs[c] > 4) return false;
            }
            sof_height_at = static_cast<int>(seg + 1);
        } else if (m >= 0xC2 && m <= 0xCF && m != 0xC4 && m != 0xC8) {
            return false;  // progressive, lossless, arithmetic
        } else if (m == 0xC4) {
            std::int64_t q = seg;
            while (q < seg_end) {
                if (q + 17 > seg_end) return false;
                const int tc = at(q) >> 4, th = at(q) & 15;
                if (tc > 1 || th > 3) return false;
                std::uint8_t counts[16];
                int total = 0;
                for (int i = 0; i < 16; ++i) total += counts[i] = static_cast<std::uint8_t>(at(q + 1 + i));
                if (total > 256 || q + 17 + total > seg_end) return false;
                if (!build_table(tc ? ac_tables[th] : dc_tables[th], counts, &buf[static_cast<std::size_t>(q + 17)], total, tc == 0))
                    return false;
                q += 17 + total;
            }
        } else if (m == 0xDD) {
            if (len != 4) return false;
            restart = (at(seg) << 8) | at(seg + 1);
        } else if (m == 0xDA) {
            if (!sof) return false;
            const int ns = at(seg);
            if (ns != ncomp || len != 6 + 2 * ns) return false;
            int hmax = 1, vmax = 1;
            for (int c = 0; c < ncomp; ++c) hmax = std::max(hmax, hs[c]), vmax = std::max(vmax, vs[c]);
            bool used[4] = {};
            for (int i = 0; i < ns; ++i) {
                const int id = at(seg + 1 + 2 * i), td = at(seg + 2 + 2 * i) >> 4, ta = at(seg + 2 + 2 * i) & 15;
                int c = 0;
                while (c < ncomp && ids[c] != id) ++c;
                if (c == ncomp || used[c] || td > 3 || ta > 3 || !dc_tables[td].present || !ac_tables[ta].present) return false;
                used[c] = true;
                const int per_mcu = ns == 1 ? 1 : hs[c] * vs[c];
                scan.blocks_of[i] = per_mcu;
                scan.frame[i] = c;
                scan.h[i] = ns == 1 ? 1 : hs[c];
                scan.v[i] = ns == 1 ? 1 : vs[c];
                for (int k = 0; k < per_mcu; ++k) {
                    if (scan.blocks == 10) return false;
                    scan.comp[scan.blocks] = i;
                    scan.block_x[scan.blocks] = k % scan.h[i];
                    scan.block_y[scan.blocks] = k / scan.h[i];
                    scan.dc[scan.blocks] = &dc_tables[td];
                    scan.ac[scan.blocks] = &ac_tables[ta];
                    ++scan.blocks;
                }
            }
            scan.components = ns;
            const std::int64_t ss = at(seg + 1 + 2 * ns), se = at(seg + 2 + 2 * ns), a = at(seg + 3 + 2 * ns);
            if (ss != 0 || se != 63 || a != 0) return false;
            if (ns == 1) {
                const int cw = (width * hs[0] + hmax - 1) / hmax, ch = (height * vs[0] + vmax - 1) / vmax;
                mcus_per_row = (cw + 7) / 8;
                mcu_rows = (ch + 7) / 8;
                mcu_height = 8 * vmax / vs[0];
                mcu_width = 8 * hmax / hs[0];
            } else {
                mcus_per_row = (width + 8 * hmax - 1) / (8 * hmax);
                mcu_rows = (height + 8 * vmax - 1) / (8 * vmax);
                mcu_height = 8 * vmax;
                mcu_width = 8 * hmax;
            }
            data_start = seg_end;
            head = QByteArray(reinterpret_cast<const char*>(buf.data()), static_cast<qsizetype>(data_start));
            return true;
        }
        p = seg_end;
    }
}

bool JpegBands::Impl::find_marks(WorkPool& pool) {
    const std::int64_t total = std::int64_t{mcus_per_row} * mcu_rows;
    const std::int64_t bytes = file.size() - data_start;
    // Two pieces for each thread, read at once (see read_pieces).
    const int k_pieces = static_cast<int>(std::clamp<std::int64_t>(bytes / (16 << 10), 1, 2 * (pool.size() + 1)));
    std::vector<Piece> pieces(static_cast<std::size_t>(k_pieces));
    for (int k = 0; k < k_pieces; ++k) {
        std::int64_t s = data_start + bytes * k / k_pieces;
        // Not just after an FF, whose next byte may be a stuffed zero.
        while (k > 0 && s < file.size() && file.byte(s - 1) == 0xFF) ++s;
        pieces[static_cast<std::size_t>(k)].start = s;
    }
    for (int k = 0; k < k_pieces; ++k)
        pieces[static_cast<std::size_t>(k)].end = k + 1 < k_pieces ? pieces[static_cast<std::size_t>(k + 1)].start : file.size();

    pool.for_slices((k_pieces + 1) / 2, [&](int b, int e) {
        for (int i = b; i < e; ++i) {
            PieceReading first(file, pieces[static_cast<std::size_t>(2 * i)], 2 * i + 1 == k_pieces, total);
            if (2 * i + 1 == k_pieces) {
                read_pieces(scan, first, nullptr);
                continue;
            }
            PieceReading second(file, pieces[static_cast<std::size_t>(2 * i + 1)], 2 * i + 2 == k_pieces, total);
            read_pieces(scan, first, &second);
        }
    });

    // The data ends at the first marker after it starts; later pieces lie beyond it.
    std::int64_t end = -1;
    int last = -1;
    for (int k = 0; k < k_pieces; ++k) {
        const Piece& pc = pieces[static_cast<std::size_t>(k)];
        if (end >= 0 && pc.start >= end) break;
        if (pc.too_many || pc.file_ended) return false;
        last = k;
        if (pc.marker >= 0 && (end < 0 || pc.marker < end)) end = pc.marker;
    }
    if (end < 0 || last < 0) return false;
    // A marker is an FF, any fill FFs, then its code: FFs that run to the file's end are
    // none, and libjpeg reports the picture cut.
    std::int64_t code = end;
    while (file.byte(code) == 0xFF) ++code;
    if (file.byte(code) < 0) return false;
    data_end = end;

    // Each piece is met by the one before, decoding on from where that one stopped.
    struct Meet {
        std::int64_t rel = -1;  // in the piece before's count
        State at;
        int index = -1;         // in the piece's first starts
    };
    std::vector<Meet> meets(static_cast<std::size_t>(last + 1));
    std::atomic<bool> failed{false};
    pool.for_slices(last, [&](int b, int e) {
        for (int k = b + 1; k <= e; ++k) {
            const Piece& before = pieces[static_cast<std::size_t>(k - 1)];
            const Piece& pc = pieces[static_cast<std::size_t>(k)];
            Bits bits = Bits::at_bit(file, before.last.at.pos);
            State st = before.last.at;
            std::int64_t rel = before.last.mcu;
            std::size_t j = 0;
            for (int step = 0;; ++step) {
                const bool in_data = bits.next(&st.pos);
                while (j < pc.first.size() && pc.first[j].pos < st.pos) ++j;
                if (j == pc.first.size() || !in_data || step > 2 * kFirstRecords) {
                    failed = true;
                    break;
                }
                if (pc.first[j].pos == st.pos) {
                    meets[static_cast<std::size_t>(k)] = {rel, st, static_cast<int>(j)};
                    break;
                }
                if (!skip_mcu(bits, scan, st.dc)) {
                    failed = true;
                    break;
                }
                ++rel;
            }
        }
    });
    if (failed) return false;

    // Absolute MCUs and predictions, piece after piece.
    marks.clear();
    std::int64_t base_abs = 0, base_rel = 0;
    std::uint32_t base_dc[4] = {}, base_rel_dc[4] = {};
    const auto to_abs = [&](const Mark& m) {
        Mark a;
        a.mcu = base_abs + (m.mcu - base_rel);
        a.at.pos = m.at.pos;
        for (int c = 0; c < 4; ++c) a.at.dc[c] = base_dc[c] + (m.at.dc[c] - base_rel_dc[c]);
        return a;
    };
    for (int k = 0; k <= last; ++k) {
        const Piece& pc = pieces[static_cast<std::size_t>(k)];
        if (k == 0) {
            if (pc.start != data_start) return false;
        } else {
            const Meet& m = meets[static_cast<std::size_t>(k)];
            const Mark met = to_abs({m.rel, m.at});  // in the piece before's terms
            base_abs = met.mcu;
            base_rel = m.index;
            std::memcpy(base_dc, met.at.dc, sizeof base_dc);
            std::memcpy(base_rel_dc, pc.first[static_cast<std::size_t>(m.index)].dc, sizeof base_rel_dc);
            marks.push_back(met);
        }
        for (std::int64_t bad : pc.bad)
            if (bad >= base_rel && base_abs + (bad - base_rel) < total) return false;
        for (const Mark& m : pc.marks)
            if (m.mcu > base_rel) marks.push_back(to_abs(m));
        if (k < last) marks.push_back(to_abs(pc.last));
        else if (to_abs(pc.last).mcu < total) return false;  // the data ends before the picture
    }
    if (marks.empty() || marks.front().mcu != 0) marks.insert(marks.begin(), Mark{0, State{data_start * 8, {}}});
    for (std::size_t i = 1; i < marks.size(); ++i)
        if (marks[i].mcu < marks[i - 1].mcu || marks[i].at.pos < marks[i - 1].at.pos) return false;
    return true;
}

bool JpegBands::Impl::find_restarts(WorkPool& pool) {
    const std::int64_t total = std::int64_t{mcus_per_row} * mcu_rows;
    const std::int64_t intervals = (total + restart - 1) / restart;
    // Rows where an interval starts with the row: every lcm(row, interval) MCUs.
    std::int64_t a = mcus_per_row, b = restart;
    while (b) a = std::exchange(b, a % b);
    const std::int64_t every = std::int64_t{restart} / a;  // rows
    if (every > mcu_rows / 2) return false;
    aligned = static_cast<int>(every);

    // The markers as libjpeg reads them: an FF, any fill FFs, then the marker's code (0 is
    // a stuffed FF of the data). Each piece takes the FFs that start in its bytes.
    struct Found {
        std::vector<std::int64_t> run, after;  // each restart marker's first FF, and its end
        std::vector<int> code;
        std::int64_t other = -1;  // the first other marker, which ends the data
        bool file_ended = false;
    };
    const std::int64_t size = file.size(), bytes = size - data_start;
    const int k_pieces = static_cast<int>(std::clamp<std::int64_t>(bytes / (256 << 10), 1, pool.size() + 1));
    std::vector<Found> found(static_cast<std::size_t>(k_pieces));
    pool.for_slices(k_pieces, [&](int pb, int pe) {
        std::vector<std::uint8_t> buf(1 << 20);
        for (int k = pb; k < pe; ++k) {
            Found& f = found[static_cast<std::size_t>(k)];
            const std::int64_t from = data_start + bytes * k / k_pieces, to = data_start + bytes * (k + 1) / k_pieces;
            std::int64_t buf_at = 0, buf_len = 0;
            const auto byte = [&](std::int64_t i) -> int {
                if (i < buf_at || i >= buf_at + buf_len) {
                    buf_at = i;
                    buf_len = file.read(i, buf.data(), static_cast<std::int64_t>(buf.size()));
                    if (buf_len <= 0) return -1;
                }
                return buf[static_cast<std::size_t>(i - buf_at)];
            };
            std::int64_t i = from;
            if (k > 0 && byte(from - 1) == 0xFF) {  // a run that started before: its piece reads it
                while (byte(i) == 0xFF) ++i;
                ++i;
            }
            while (i < to) {
                // Straight to the next FF of the buffer.
                if (i >= buf_at && i < buf_at + buf_len) {
                    const auto* p = static_cast<const std::uint8_t*>(
                        std::memchr(buf.data() + (i - buf_at), 0xFF, static_cast<std::size_t>(buf_at + buf_len - i)));
                    if (!p) {
                        i = buf_at + buf_len;
                        continue;
                    }
                    i = buf_at + (p - buf.data());
                    if (i >= to) break;
                } else if (byte(i) < 0) {
                    break;
                } else if (byte(i) != 0xFF) {
                    ++i;
                    continue;
                }
                const std::int64_t run = i;
                int c = 0;
                do c = byte(++i);
                while (c == 0xFF);
                if (c < 0) {
                    f.file_ended = true;
                    break;
                }
                ++i;
                if (c == 0) continue;
                if (c >= 0xD0 && c <= 0xD7) {
                    f.run.push_back(run);
                    f.after.push_back(i);
                    f.code.push_back(c - 0xD0);
                    continue;
                }
                f.other = run;
                break;
            }
        }
    });
    interval_start.assign(1, data_start);
    interval_end.clear();
    std::int64_t end = -1;
    for (const Found& f : found) {
        for (std::size_t j = 0; j < f.run.size(); ++j) {
            // Markers out of turn make libjpeg resynchronise: left to it.
            if (f.code[j] != static_cast<int>(interval_end.size() & 7)) return false;
            interval_end.push_back(f.run[j]);
            interval_start.push_back(f.after[j]);
        }
        if (f.file_ended) return false;  // no marker after the data: libjpeg reports it cut
        if (f.other >= 0) {
            end = f.other;
            break;
        }
    }
    if (end < 0 || static_cast<std::int64_t>(interval_start.size()) != intervals) return false;
    interval_end.push_back(end);
    data_end = end;
    return true;
}

bool JpegBands::Impl::cut_at(std::int64_t mcu, State& out) const {
    auto it = std::upper_bound(marks.begin(), marks.end(), mcu, [](std::int64_t v, const Mark& m) { return v < m.mcu; });
    if (it == marks.begin()) return false;
    const Mark& from = *std::prev(it);
    Bits bits = Bits::at_bit(file, from.at.pos);
    State st = from.at;
    for (std::int64_t i = from.mcu; i < mcu; ++i)
        if (!skip_mcu(bits, scan, st.dc)) return false;
    if (!bits.next(&st.pos)) return false;
    out = st;
    return true;
}

bool JpegBands::Impl::flat_row(const std::uint32_t* dc, int bit, BitWriter* w) const {
    // Each component's prediction split into differences its DC table can code.
    std::vector<std::int32_t> diffs[4];
    for (int c = 0; c < scan.components; ++c) {
        const Huffman* table = nullptr;
        for (int i = 0; i < scan.blocks; ++i)
            if (scan.comp[i] == c) table = scan.dc[i];
        auto left = static_cast<std::int32_t>(dc[c]);
        if (category(left) > 15) return false;
        while (left != 0) {
            int s = category(left);
            while (s > 0 && !table->size[s]) --s;
            if (s == 0) return false;
            const std::int32_t most = (1 << s) - 1;
            const std::int32_t v = left > 0 ? std::min(left, most) : std::max(left, -most);
            diffs[c].push_back(v);
            left -= v;
        }
        if (static_cast<std::int64_t>(diffs[c].size()) > std::int64_t{mcus_per_row} * scan.blocks_of[c]) return false;
    }
    for (int i = 0; i < scan.blocks; ++i)
        if (!scan.dc[i]->size[0] || !scan.ac[i]->size[0]) return false;

    // Each block's DC difference in the row, in order: a component's differences go to its
    // first blocks, the others carry 0.
    std::vector<std::int32_t> values(static_cast<std::size_t>(mcus_per_row) * scan.blocks, 0);
    {
        std::size_t used[4] = {};
        for (std::size_t k = 0; k < values.size(); ++k) {
            const int c = scan.comp[k % static_cast<std::size_t>(scan.blocks)];
            if (used[c] < diffs[c].size()) values[k] = diffs[c][used[c]++];
        }
    }
    std::int64_t total = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const int i = static_cast<int>(k % static_cast<std::size_t>(scan.blocks));
        const int s = category(values[k]);
        total += scan.dc[i]->size[s] + s + scan.ac[i]->size[0];
    }

    // Coefficients of one odd-length code in the last block bring the count to `bit`.
    const int last_block = scan.blocks - 1;
    const Huffman& align_table = *scan.ac[last_block];
    int align_size = 0, copies = 0;
    const int need = static_cast<int>(((bit - total) % 8 + 8) % 8);
    if (need) {
        for (int s = 1; s <= 15 && !align_size; ++s)
            if (align_table.size[s] && (align_table.size[s] + s) % 2 == 1) align_size = s;
        if (!align_size) return false;
        const int q = align_table.size[align_size] + align_size;
        copies = (need * q) & 7;  // q * q is 1 modulo 8 for an odd q
    }
    if (!w) return true;

    for (std::size_t k = 0; k < values.size(); ++k) {
        const int i = static_cast<int>(k % static_cast<std::size_t>(scan.blocks));
        const std::int32_t v = values[k];
        const int s = category(v);
        w->put(scan.dc[i]->code[s], scan.dc[i]->size[s]);
        if (s) w->put(static_cast<std::uint32_t>(v > 0 ? v : v + (1 << s) - 1), s);
        if (k + 1 == values.size())
            for (int n = 0; n < copies; ++n) {
                w->put(align_table.code[align_size], align_table.size[align_size]);
                w->put((1u << align_size) - 1, align_size);
            }
        w->put(scan.ac[i]->code[0], scan.ac[i]->size[0]);
    }
    return true;
}

JpegBands::~JpegBands() = default;

std::unique_ptr<JpegBands> JpegBands::plan(const QString& path, int rows_per_band, WorkPool& pool) {
    std::unique_ptr<JpegBands> bands(new JpegBands);
    bands->d_ = std::make_unique<Impl>(path);
    return bands->make(rows_per_band, pool) ? std::move(bands) : nullptr;
}

std::unique_ptr<JpegBands> JpegBands::plan(const QByteArray& data, int rows_per_band, WorkPool& pool) {
    std::unique_ptr<JpegBands> bands(new JpegBands);
    bands->d_ = std::make_unique<Impl>(data);
    return bands->make(rows_per_band, pool) ? std::move(bands) : nullptr;
}

bool JpegBands::make(int rows_per_band, WorkPool& pool) {
    JpegBands* bands = this;
    Impl& d = *bands->d_;
    if (d.file.size() <= 0 || !d.read_header()) return false;
    bands->mcu_rows_ = d.mcu_rows;
    bands->mcu_height_ = d.mcu_height;
    if (d.mcu_rows < 2) return false;
    if (d.restart > 0) {
        // Bands start where intervals start with a row: no state to carry into them.
        if (!d.find_restarts(pool)) return false;
        rows_per_band = std::clamp((rows_per_band + d.aligned - 1) / d.aligned * d.aligned, d.aligned, d.mcu_rows);
        for (int r = 0; r < d.mcu_rows; r += rows_per_band) bands->first_rows_.push_back(r);
        bands->first_rows_.push_back(d.mcu_rows);
        return true;
    }
    if (!d.find_marks(pool)) return false;

    rows_per_band = std::clamp(rows_per_band, 1, d.mcu_rows);
    for (int r = 0; r < d.mcu_rows; r += rows_per_band) bands->first_rows_.push_back(r);
    bands->first_rows_.push_back(d.mcu_rows);
    // Where every band may start and end, with its row below or without, found now, so
    // that making a band cannot fail later.
    std::vector<int> rows;
    for (std::size_t i = 1; i + 1 < bands->first_rows_.size(); ++i)
        for (int r : {bands->first_rows_[i], bands->first_rows_[i] + 1})
            if (r > 0 && r < d.mcu_rows) rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<State> found(rows.size());
    std::atomic<bool> failed{false};
    pool.for_slices(static_cast<int>(rows.size()), [&](int b, int e) {
        for (int i = b; i < e; ++i) {
            State& st = found[static_cast<std::size_t>(i)];
            if (!d.cut_at(std::int64_t{rows[static_cast<std::size_t>(i)]} * d.mcus_per_row, st) ||
                !d.flat_row(st.dc, static_cast<int>(st.pos & 7), nullptr))
                failed = true;
        }
    });
    if (failed) return false;
    for (std::size_t i = 0; i < rows.size(); ++i) d.cuts[rows[i]] = found[i];
    for (int band = 0; band + 1 < static_cast<int>(bands->first_rows_.size()); ++band)
        for (int below : {0, 1}) {
            std::int64_t from = 0, to = 0;
            const int b = std::min(d.mcu_rows, bands->first_row(band + 1) + below);
            if (!d.data_range(bands->first_row(band), b, &from, &to)) return false;
        }
    return true;
}

bool JpegBands::Impl::data_range(int a, int b, std::int64_t* from, std::int64_t* to) const {
    *from = data_start;
    if (a > 0) {
        const State& st = cuts.at(a);
        *from = st.pos >> 3;
        if (st.pos & 7) *from += file.byte(*from) == 0xFF ? 2 : 1;  // the byte shared with the flat row, its stuffed zero too
    }
    *to = data_end;
    if (b < mcu_rows) {
        *to = (cuts.at(b).pos + 7) >> 3;
        if (file.byte(*to - 1) == 0xFF) ++*to;
    }
    return *from <= *to;
}

QByteArray JpegBands::band_jpeg(int band, bool below, int* lead_rows) const {
    const Impl& d = *d_;
    const int r0 = first_row(band), r1 = first_row(band + 1);
    if (d.restart > 0) return restart_band(band, below, lead_rows);
    const int a = r0, b = std::min(mcu_rows_, r1 + (below ? 1 : 0));
    const bool flat = a > 0;
    QByteArray out = d.head;
    const int rows_px = (b == mcu_rows_ ? d.height - a * mcu_height_ : (b - a) * mcu_height_) + (flat ? mcu_height_ : 0);
    out[d.sof_height_at] = static_cast<char>(rows_px >> 8);
    out[d.sof_height_at + 1] = static_cast<char>(rows_px & 0xFF);

    std::int64_t from = 0, to = 0;
    d.data_range(a, b, &from, &to);  // checked when the bands were planned
    if (flat) {
        const State& st = d.cuts.at(a);
        const int bit = static_cast<int>(st.pos & 7);
        BitWriter w(out);
        d.flat_row(st.dc, bit, &w);
        if (bit) w.put(static_cast<std::uint32_t>(d.file.byte(st.pos >> 3)) & ((1u << (8 - bit)) - 1), 8 - bit);
    }
    const qsizetype at = out.size();
    out.resize(at + static_cast<qsizetype>(to - from) + 2);
    const std::int64_t got = d.file.read(from, reinterpret_cast<std::uint8_t*>(out.data() + at), to - from);
    out.resize(at + static_cast<qsizetype>(std::max<std::int64_t>(got, 0)));
    out.append("\xFF\xD9", 2);
    *lead_rows = flat ? 1 : 0;
    return out;
}

QByteArray JpegBands::restart_band(int band, bool below, int* lead_rows) const {
    const Impl& d = *d_;
    const int a = first_row(band), r1 = first_row(band + 1);
    // The rows below reach to where the next interval starts a row.
    const int b = below && r1 < mcu_rows_ ? std::min(mcu_rows_, r1 + d.aligned) : r1;
    const std::int64_t first = std::int64_t{a} * d.mcus_per_row / d.restart;
    const std::int64_t last = b == mcu_rows_ ? static_cast<std::int64_t>(d.interval_start.size())
                                             : std::int64_t{b} * d.mcus_per_row / d.restart;
    QByteArray out = d.head;
    const int rows_px = b == mcu_rows_ ? d.height - a * mcu_height_ : (b - a) * mcu_height_;
    out[d.sof_height_at] = static_cast<char>(rows_px >> 8);
    out[d.sof_height_at + 1] = static_cast<char>(rows_px & 0xFF);
    const std::int64_t from = d.interval_start[static_cast<std::size_t>(first)];
    const std::int64_t to = d.interval_end[static_cast<std::size_t>(last - 1)];
    const qsizetype at = out.size();
    out.resize(at + static_cast<qsizetype>(to - from) + 2);
    const std::int64_t got = d.file.read(from, reinterpret_cast<std::uint8_t*>(out.data() + at), to - from);
    out.resize(at + static_cast<qsizetype>(std::max<std::int64_t>(got, 0)));
    // The band's markers counted from its own first interval, as its decoder expects them.
    for (std::int64_t k = first; k + 1 < last; ++k) {
        const std::int64_t code_at = d.interval_start[static_cast<std::size_t>(k + 1)] - 1 - from + at;
        if (code_at < out.size()) out[static_cast<qsizetype>(code_at)] = static_cast<char>(0xD0 + ((k - first) & 7));
    }
    out.append("\xFF\xD9", 2);
    *lead_rows = 0;
    return out;
}

bool JpegBands::read_eighth(const Eighth& e) {
    Impl& d = *d_;
    const Scan& s = d.scan;
    bool ok = false;
    if (s.components == 1) {
        ok = e.colour == Eighth::Colour::Grey && e.scaled[s.frame[0]] == 1;
    } else if (s.components == 3 && e.colour != Eighth::Colour::Grey) {
        // One block of each component an MCU; or the first 2 x 2 and the colour ones one,
        // which libjpeg scales up in their inverse DCT.
        const bool sub = d.mcu_width == 16 && d.mcu_height == 16;
        ok = sub || (d.mcu_width == 8 && d.mcu_height == 8);
        for (int i = 0; i < 3; ++i) {
            const int f = s.frame[i], n = sub && f == 0 ? 2 : 1;
            ok = ok && s.h[i] == n && s.v[i] == n && e.scaled[f] == (sub && f > 0 ? 2 : 1);
        }
    }
    if (ok) d.at_eighth = e;
    return ok;
}

bool JpegBands::reads_eighth() const { return d_->at_eighth.has_value(); }

namespace {

// Where each block of an MCU puts its pixels at 1/8 scale, in a row of MCUs' planes (each
// component's in turn, in the frame's order), and the table entries it uses.
struct EighthLayout {
    int down = 0, across = 0;  // an MCU's pixels
    std::ptrdiff_t pw = 0;     // a plane's width
    std::ptrdiff_t at[10] = {};
    int step[10] = {};         // from one MCU to the next
    bool four[10] = {};
    std::int16_t quant[10][eighth::kUsed] = {};  // the DC's entry first
};

// One reading of a band's rows at 1/8 scale.
struct EighthLane {
    std::optional<Bits> bits;
    std::uint32_t dc[4] = {};
    int row = 0, end = 0;  // MCU rows left to read
    std::int64_t first = 0, mcu = 0;
    std::vector<std::uint8_t> planes;
};

// The next MCU of one lane, or of two side by side (each code's place depends on the one
// before, so that two independent readings keep a core busy, as read_pieces does), at
// MCU mx of their rows; false where a code is missing or a value lies beyond the range
// where libjpeg's two ways of decoding agree.
template <bool Two>
bool eighth_mcu(const Scan& s, const EighthLayout& lay, EighthLane& la, EighthLane& lb, int mx) {
    static const FourSlots places;
    Cursor a = la.bits->cursor(), b;
    if constexpr (Two) b = lb.bits->cursor();
    std::int16_t ca[eighth::kUsed + 1], cb[eighth::kUsed + 1];
    bool ok = true;
    for (int i = 0; i < s.blocks; ++i) {
        const int comp = s.comp[i];
        const Huffman& act = *s.ac[i];
        const std::ptrdiff_t at = lay.at[i] + std::ptrdiff_t{mx} * lay.step[i];
        if (!lay.four[i]) {
            dc_code(a, *s.dc[i], act, la.dc[comp]);
            if constexpr (Two) {
                dc_code(b, *s.dc[i], act, lb.dc[comp]);
                ac_codes(a, b, act);
                lb.planes[static_cast<std::size_t>(at)] = eighth::one_pixel(static_cast<std::int16_t>(lb.dc[comp]), lay.quant[i][0]);
            } else {
                ac_codes(a, act);
            }
            la.planes[static_cast<std::size_t>(at)] = eighth::one_pixel(static_cast<std::int16_t>(la.dc[comp]), lay.quant[i][0]);
            continue;
        }
        std::uint32_t pa = 1, pb = 1;  // the DC is always read
        dc_code(a, *s.dc[i], act, la.dc[comp]);
        ca[0] = static_cast<std::int16_t>(la.dc[comp]);
        if constexpr (Two) {
            dc_code(b, *s.dc[i], act, lb.dc[comp]);
            cb[0] = static_cast<std::int16_t>(lb.dc[comp]);
        }
        int ka = 1, kb = Two ? 1 : 64;
        while (ka < 64 && kb < 64) {
            ac_value(a, act, places, ca, pa, ka);
            ac_value(b, act, places, cb, pb, kb);
        }
        while (ka < 64) ac_value(a, act, places, ca, pa, ka);
        while (kb < 64) ac_value(b, act, places, cb, pb, kb);
        ok = ok && eighth::four_pixels(ca, pa, lay.quant[i], la.planes.data() + at, lay.pw);
        if constexpr (Two) ok = ok && eighth::four_pixels(cb, pb, lay.quant[i], lb.planes.data() + at, lay.pw);
    }
    la.bits->resume(a);
    ok = ok && a.ok;
    if constexpr (Two) {
        lb.bits->resume(b);
        ok = ok && b.ok;
    }
    return ok;
}

}  // namespace

void JpegBands::eighth_band(int band, std::uint8_t* out, std::size_t stride) const {
    const Impl& d = *d_;
    const Scan& s = d.scan;
    const Eighth& e = *d.at_eighth;
    const auto unread = [] { return PlatformError(QStringLiteral("Image JPEG illisible")); };
    EighthLayout lay;
    lay.down = d.mcu_height / 8;
    lay.across = d.mcu_width / 8;
    lay.pw = std::ptrdiff_t{d.mcus_per_row} * lay.across;
    const std::ptrdiff_t plane_size = lay.pw * lay.down;
    for (int i = 0; i < s.blocks; ++i) {
        const int c = s.comp[i], f = s.frame[c], n = e.scaled[f];
        lay.at[i] = plane_size * f + s.block_y[i] * n * lay.pw + s.block_x[i] * n;
        lay.step[i] = s.h[c] * n;
        lay.four[i] = n == 2;
        for (int k = 0; k < 64; ++k)
            if (eighth::slot(k) < eighth::kUsed) lay.quant[i][eighth::slot(k)] = e.quant[f][k];
    }
    const int out_w = (d.width + 7) / 8, out_h = (d.height + 7) / 8;

    // Two readings side by side, from the band's first row and from its middle (a row where
    // an interval starts, with restart markers).
    const int r0 = first_row(band), r1 = first_row(band + 1), every = d.restart > 0 ? d.aligned : 1;
    int rm = r0 + (r1 - r0 + 1) / 2 / every * every;
    if (rm == r0) rm = r1;
    EighthLane lanes[2];
    for (int l = 0; l < 2; ++l) {
        EighthLane& lane = lanes[l];
        lane.row = l == 0 ? r0 : rm;
        lane.end = l == 0 ? rm : r1;
        if (lane.row >= lane.end) continue;
        lane.first = lane.mcu = std::int64_t{lane.row} * d.mcus_per_row;
        lane.planes.resize(static_cast<std::size_t>(plane_size * s.components));
        if (d.restart > 0) {
            lane.bits.emplace(d.file, d.interval_start[static_cast<std::size_t>(lane.first / d.restart)]);
            continue;
        }
        State st{d.data_start * 8, {}};
        if (lane.row > 0 && !d.cut_at(lane.first, st)) throw unread();
        lane.bits.emplace(Bits::at_bit(d.file, st.pos));
        std::copy_n(st.dc, 4, lane.dc);
    }

    for (;;) {
        EighthLane* on[2];
        int n = 0;
        for (EighthLane& lane : lanes)
            if (lane.row < lane.end) on[n++] = &lane;
        if (n == 0) break;
        // A row of MCUs of each.
        for (int mx = 0; mx < d.mcus_per_row; ++mx) {
            for (int l = 0; l < n; ++l) {
                EighthLane& lane = *on[l];
                if (d.restart > 0 && lane.mcu % d.restart == 0 && lane.mcu != lane.first) {
                    if (lane.bits->overran()) throw unread();
                    lane.bits->restart_at(d.interval_start[static_cast<std::size_t>(lane.mcu / d.restart)]);
                    std::fill_n(lane.dc, 4, 0u);
                }
                ++lane.mcu;
            }
            if (!(n == 2 ? eighth_mcu<true>(s, lay, *on[0], *on[1], mx) : eighth_mcu<false>(s, lay, *on[0], *on[0], mx)))
                throw unread();
        }
        for (int l = 0; l < n; ++l) {
            EighthLane& lane = *on[l];
            if (lane.bits->overran()) throw unread();
            const std::uint8_t* pl = lane.planes.data();
            for (int y = 0; y < lay.down && lane.row * lay.down + y < out_h; ++y) {
                std::uint8_t* o = out + stride * static_cast<std::size_t>((lane.row - r0) * lay.down + y);
                const std::ptrdiff_t row = lay.pw * y;
                if (e.colour == Eighth::Colour::YCbCr) {
                    eighth::ycc_to_rgb(pl + row, pl + plane_size + row, pl + 2 * plane_size + row, o, out_w);
                } else {
                    for (int x = 0; x < out_w; ++x)
                        for (int k = 0; k < 3; ++k) o[3 * x + k] = pl[(s.components == 1 ? 0 : k * plane_size) + row + x];
                }
            }
            ++lane.row;
        }
    }
}
