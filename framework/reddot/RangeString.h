#pragma once
// A view of part of a text, the key of the red-dot child maps, so that walking a path makes no
// substring per segment. Indices are byte offsets into UTF-8 text; the separator is ASCII and
// never occurs inside a multi-byte character, so splitting by bytes splits by characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Lumo::RedDot {

class RangeString {
public:
    // startIndex and endIndex are both inclusive.
    RangeString(std::string_view source, int32_t startIndex, int32_t endIndex)
        : _source(source), _startIndex(startIndex), _endIndex(endIndex), _length(endIndex - startIndex + 1),
          _isSourceNullOrEmpty(source.empty()) {}

    bool operator==(const RangeString& other) const {
        if (_isSourceNullOrEmpty) return other._isSourceNullOrEmpty;
        if (other._isSourceNullOrEmpty) return false;
        if (_length != other._length) return false;
        return View() == other.View();
    }

    // h = h * 31 + c over the range, wrapping; 0 for an empty source or range. Cached.
    int32_t GetHashCode() const {
        if (_hashCode != 0) return _hashCode;
        if (_isSourceNullOrEmpty || _length <= 0) return 0;
        uint32_t h = 0;
        for (unsigned char c : View())
            h = h * 31u + c;
        _hashCode = static_cast<int32_t>(h);
        return _hashCode;
    }

    std::string_view View() const {
        if (_isSourceNullOrEmpty || _length <= 0) return {};
        return _source.substr(static_cast<size_t>(_startIndex), static_cast<size_t>(_length));
    }
    std::string ToString() const { return std::string(View()); }

private:
    std::string_view _source;
    int32_t _startIndex, _endIndex, _length;
    bool _isSourceNullOrEmpty;
    mutable int32_t _hashCode = 0;
};

struct RangeStringHash {
    size_t operator()(const RangeString& r) const { return static_cast<uint32_t>(r.GetHashCode()); }
};

} // namespace Lumo::RedDot
