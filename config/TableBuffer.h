#pragma once
// Reads one table file of the config pack: compact integers, shorts, floats, strings and counts,
// front to back, in place over the pack's bytes. Every read checks its bytes before consuming any.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cfg {

class TableBuffer {
public:
    // `name` is the table file name, used in error messages only.
    explicit TableBuffer(std::span<const uint8_t> bytes, std::string_view name = {});

    int32_t ReaderIndex() const { return readerIndex_; }
    int32_t WriterIndex() const { return writerIndex_; }
    // Bytes not yet read.
    int32_t Size() const { return writerIndex_ - readerIndex_; }
    std::string_view Name() const { return name_; }

    bool ReadBool();
    int32_t ReadInt();  // compact int
    int64_t ReadLong(); // compact long
    int16_t ReadShort();
    float ReadFloat();   // little-endian binary32
    double ReadDouble(); // little-endian binary64
    std::string ReadString();
    // A list or map count: the declared count bounded by the bytes left. A negative count is an
    // argument error, since no collection has a negative capacity.
    int32_t ReadSize();

    // Raises ConfigFormatError naming the table file and the position.
    [[noreturn]] void Fail(std::string_view what) const;

private:
    void Need(int32_t n) const {
        if (n > Size()) NeedFailed(n);
    }
    [[noreturn]] void NeedFailed(int32_t n) const;
    uint8_t At(int32_t offset) const { return bytes_[static_cast<size_t>(readerIndex_ + offset)]; }

    std::span<const uint8_t> bytes_;
    int32_t readerIndex_ = 0;
    int32_t writerIndex_ = 0;
    std::string name_;
};

// Whether `n` bytes are well-formed UTF-8.
bool IsValidUtf8(const uint8_t* p, size_t n);
// Appends `n` bytes as UTF-8, each invalid sequence replaced by U+FFFD (maximal subparts).
void AppendUtf8Sanitized(std::string& out, const uint8_t* p, size_t n);

} // namespace cfg
