/*
 * Converts between the config pack's byte layout and a map of named table files. ParsePack walks
 * the pack once with a PackReader, whose position never passes the end, and returns spans into the
 * caller's bytes, so those must outlive the map. EncodePack writes the same layout from entries
 * that own their data.
 */
#include "config/ConfigPack.h"

#include <algorithm>
#include <limits>

#include "config/TableBuffer.h"
#include "framework/base/Exceptions.h"

namespace cfg {

namespace {

class PackReader {
public:
    explicit PackReader(std::span<const uint8_t> b) : b_(b) {}

    int32_t ReadInt32(const char* what) {
        Need(4, what);
        uint32_t v = 0;
        // Goes from the highest byte down so the first byte ends up lowest: 01 02 00 00 gives
        // 0x0201, or 513.
        for (int i = 3; i >= 0; --i)
            v = v << 8 | b_[pos_ + static_cast<size_t>(i)];
        pos_ += 4;
        return static_cast<int32_t>(v);
    }
    // Adds seven bits per byte until one has its top bit clear: AC 02 gives 44 + (2 << 7) = 300.
    int32_t Read7BitLength() {
        uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            Need(1, "a name length");
            uint8_t b = b_[pos_++];
            // The fifth byte has room for only bits 28 to 31; a larger value would lose bits or
            // ask for a sixth byte.
            if (shift == 28 && b > 0x0F) Fail("a name length runs over five bytes");
            v |= uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                if (v > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
                    Fail("negative name length");
                return static_cast<int32_t>(v);
            }
        }
        Fail("a name length runs over five bytes");
    }
    std::span<const uint8_t> Take(size_t n, const char* what) {
        Need(n, what);
        auto s = b_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    // Up to n bytes: a pack that ends early gives what it has, and the table that reads them fails.
    std::span<const uint8_t> TakeUpTo(size_t n) {
        auto s = b_.subspan(pos_, std::min(n, b_.size() - pos_));
        pos_ += s.size();
        return s;
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw Lumo::ConfigFormatError("config pack: " + what + " at byte " + std::to_string(pos_));
    }

private:
    void Need(size_t n, const char* what) const {
        // Compares with what remains, because pos_ + n could wrap for a huge n; pos_ never exceeds
        // the size, so the subtraction cannot.
        if (n <= b_.size() - pos_) return;
        // Appended, not added: GCC 12's -O2 bounds check misreads the inlined operator+ here.
        std::string message = "the pack ends inside ";
        message.append(what);
        Fail(message);
    }
    std::span<const uint8_t> b_;
    size_t pos_ = 0;
};

} // namespace

ConfigData ParsePack(std::span<const uint8_t> pack) {
    PackReader r(pack);
    int32_t count = r.ReadInt32("the entry count");
    r.ReadInt32("the second header field");
    ConfigData data;
    for (int32_t i = 0; i < count; ++i) {
        int32_t nameLength = r.Read7BitLength();
        auto nameBytes = r.Take(static_cast<size_t>(nameLength), "a table file name");
        std::string name;
        AppendUtf8Sanitized(name, nameBytes.data(), nameBytes.size());
        int32_t length = r.ReadInt32("a data length");
        // Checked before the cast: -1 would become a huge size_t, and TakeUpTo would hand over the
        // rest of the pack.
        if (length < 0) r.Fail("negative data length of table file \"" + name + "\"");
        // A short read uses up the pack, so if more entries are due the next name length raises;
        // only the last entry can come back cut short.
        auto bytes = r.TakeUpTo(static_cast<size_t>(length));
        if (!data.emplace(name, bytes).second)
            throw Lumo::ArgumentError("config pack: table file \"" + name + "\" is in the pack twice");
    }
    return data;
}

std::vector<uint8_t> EncodePack(std::span<const PackEntry> entries, int32_t reserved) {
    std::vector<uint8_t> out;
    auto put32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    if (entries.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw Lumo::ArgumentOutOfRangeError("too many table files for one pack");
    put32(static_cast<uint32_t>(entries.size()));
    put32(static_cast<uint32_t>(reserved));
    for (auto& e : entries) {
        if (e.name.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
            e.data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            throw Lumo::ArgumentOutOfRangeError("table file \"" + e.name + "\" is too large for a pack");
        auto n = static_cast<uint32_t>(e.name.size());
        // Runs at least once, so an empty name still gets its zero length byte; 300 is written as
        // AC 02.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            out.push_back(n ? static_cast<uint8_t>(b | 0x80) : b);
        } while (n);
        out.insert(out.end(), e.name.begin(), e.name.end());
        put32(static_cast<uint32_t>(e.data.size()));
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    return out;
}

} // namespace cfg
