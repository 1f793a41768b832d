#include "startup/storage/StorageModelJson.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Lumo::Game::Storage::detail {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one (overlong
// forms, surrogates and values above U+10FFFF included).
size_t Utf8Length(std::string_view text, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = b(i);
    auto cont = [&](size_t k) { return k < text.size() && (b(k) & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return 0;
        if (c == 0xE0 && b(i + 1) < 0xA0) return 0;  // overlong
        if (c == 0xED && b(i + 1) >= 0xA0) return 0; // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        if (c == 0xF0 && b(i + 1) < 0x90) return 0;  // overlong
        if (c == 0xF4 && b(i + 1) >= 0x90) return 0; // above U+10FFFF
        return 4;
    }
    return 0;
}

// Builds the tree from the parser's events. An object's members gather in a list of their own
// and become the object at its end, with repeated names found through a hash: no member is
// looked up among the others on the way, and no finished member is copied when the list grows.
class OrderedBuilder {
public:
    using Json = nlohmann::ordered_json;
    explicit OrderedBuilder(Json& root) : root_(root) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool v) { return Add(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Add(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return Add(Json(v)); }
    bool string(std::string& v) { return Add(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(true); }
    bool key(std::string& k) {
        frames_[depth_ - 1].key = std::move(k);
        return true;
    }
    bool end_object() {
        Frame& f = frames_[--depth_];
        Json object(Json::value_t::object);
        auto& members = *object.get_ptr<Json::object_t*>();
        members.reserve(f.members.size());
        if (f.members.size() <= 8) {
            for (auto& member : f.members) {
                auto& [k, v] = member;
                const std::string& name = k;
                auto same = std::find_if(members.begin(), members.end(),
                                         [&](const auto& m) { return m.first == name; });
                if (same == members.end())
                    members.emplace_back(std::move(k), std::move(v));
                else
                    same->second = std::move(v);
            }
        } else {
            index_.clear();
            index_.reserve(f.members.size());
            // The names seen point into the object's own list, which the room made above keeps
            // in place.
            for (auto& [k, v] : f.members) {
                if (auto at = index_.find(std::string_view(k)); at != index_.end()) {
                    (members.begin() + static_cast<std::ptrdiff_t>(at->second))->second = std::move(v);
                    continue;
                }
                members.emplace_back(std::move(k), std::move(v));
                index_.emplace(std::string_view(members.back().first), members.size() - 1);
            }
        }
        f.members.clear();
        return Add(std::move(object));
    }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() {
        Frame& f = frames_[--depth_];
        Json array(Json::value_t::array);
        array.get_ptr<Json::array_t*>()->swap(f.items);
        return Add(std::move(array));
    }
    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        throw ex;
    }

private:
    struct Frame {
        bool object = false;
        std::string key;
        std::vector<std::pair<std::string, Json>> members;
        std::vector<Json> items;
    };

    bool Open(bool object) {
        if (depth_ == frames_.size()) frames_.emplace_back();
        frames_[depth_++].object = object;
        return true;
    }
    bool Add(Json&& v) {
        if (depth_ == 0) {
            root_ = std::move(v);
            return true;
        }
        Frame& f = frames_[depth_ - 1];
        if (f.object)
            f.members.emplace_back(std::move(f.key), std::move(v));
        else
            f.items.push_back(std::move(v));
        return true;
    }

    Json& root_;
    std::vector<Frame> frames_; // kept between objects, so their lists keep their room
    size_t depth_ = 0;
    std::unordered_map<std::string_view, size_t> index_;
};

} // namespace

nlohmann::ordered_json ParseOrdered(std::string_view text) {
    nlohmann::ordered_json root;
    OrderedBuilder builder(root);
    nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder);
    return root;
}

void AppendString(TextOut& out, std::string_view text) {
    // The same bytes as the library's compact dump: UTF-8 kept, quote and backslash escaped,
    // control characters as their short escape or \u00xx. Text that is not UTF-8 goes through the
    // library, which raises as it always has.
    out += '"';
    const size_t start = out.Size();
    size_t run = 0; // start of the bytes not yet copied
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const size_t n = Utf8Length(text, i);
            if (n == 0) {
                out.Truncate(start - 1);
                out += nlohmann::json(std::string(text)).dump();
                return;
            }
            i += n;
            continue;
        }
        out.Put(text.substr(run, i - run));
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            const char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out.Put(std::string_view(esc, 6));
        }
        }
        run = ++i;
    }
    out.Put(text.substr(run));
    out += '"';
}

void AppendString(std::string& out, std::string_view text) {
    std::vector<uint8_t> bytes;
    {
        TextOut to(bytes);
        AppendString(to, text);
    }
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string_view MemberPrefix(const char* name) {
    // Keyed by the name's address: the names are literals of the models' Fields. A small table of
    // recent names in front of the map answers most members with one compare.
    struct Recent {
        const char* name = nullptr;
        const std::string* prefix = nullptr;
    };
    thread_local std::unordered_map<const char*, std::string> prefixes;
    thread_local Recent recent[64];
    Recent& slot = recent[(reinterpret_cast<uintptr_t>(name) >> 2) & 63];
    if (slot.name == name) return *slot.prefix;
    auto [it, added] = prefixes.try_emplace(name);
    if (added) {
        it->second = ",";
        AppendString(it->second, name);
        it->second += ':';
    }
    slot = {name, &it->second}; // the map's entries stay where they are
    return it->second;
}

void WarnNotAnInteger() {
    std::string where = tReadingMember ? "the member \"" + std::string(tReadingMember) + "\"" : "a member";
    if (tReadingModel) where += std::string(" of ") + tReadingModel;
    Engine::Log::Warning("storage: " + where +
                         " holds a value its number type cannot take (a fraction or a number out of "
                         "range for an integer, null or no finite number for a fraction); it keeps its "
                         "default");
}

void AppendDouble(TextOut& out, double value) {
    out += nlohmann::json(value).dump();
}

} // namespace Lumo::Game::Storage::detail

namespace Lumo::Game::Storage {

TextOut::TextOut(std::vector<uint8_t>& buffer, size_t expect) : buffer_(buffer) {
    const size_t used = buffer_.size();
    buffer_.resize(used + std::max<size_t>(expect, 256));
    at_ = Base() + used;
    end_ = Base() + buffer_.size();
}

void TextOut::Grow(size_t n) {
    const size_t used = Size();
    buffer_.resize(std::max(used + n, buffer_.size() * 2));
    at_ = Base() + used;
    end_ = Base() + buffer_.size();
}

void TextOut::Finish() {
    buffer_.resize(Size());
    at_ = end_ = Base() + buffer_.size();
}

} // namespace Lumo::Game::Storage
