#pragma once
// Writes table file bytes in the form TableBuffer reads, always in the shortest form. Used by the
// pack writer and by tests that build fixtures.
#include <cstdint>
#include <string_view>
#include <vector>

namespace cfg {

class TableWriter {
public:
    void WriteBool(bool v) { bytes_.push_back(v ? 1 : 0); }
    void WriteInt(int32_t v);
    void WriteLong(int64_t v);
    void WriteShort(int16_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteString(std::string_view s);
    void WriteSize(int32_t n) { WriteInt(n); }
    void WriteBytes(const uint8_t* p, size_t n) { bytes_.insert(bytes_.end(), p, p + n); }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace cfg
