/*
 * Turns label markup into runs of styled text in one pass over the string. Recognised tags go on
 * or come off a stack of open tags, and the current style is rebuilt from that stack after each
 * one. Text between tags goes through a single helper that joins neighbours of equal style and
 * records where each byte came from. StripTags uses the same pass, so its text matches the runs
 * exactly.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/ColorUtility.h"

namespace Engine {

namespace {

// Works byte by byte. The cast to unsigned char is required, because tolower is undefined for the
// negative values a plain char can hold in UTF-8 text.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Trims outside the quotes, removes one matching pair, then trims inside, so ' "red" ' gives red.
// A lone or mismatched quote stays and makes the later lookup fail.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return Trim(s);
}

// The colour is packed as 0xRRGGBBAA, red in the top byte. Names must be lower case, since
// ParseColor lowers its input before comparing.
struct Named {
    const char* name;
    uint32_t rgba;
};
// The names rich text knows, with their colours.
constexpr Named kNames[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

std::optional<int> ParseSize(std::string_view v) {
    v = Unquote(v);
    if (v.empty()) return std::nullopt;
    double d = 0;
    // The whole value must be a number: "12px" stops early and is rejected. from_chars also
    // accepts "inf" and "nan", hence the finite check. The upper bound keeps the rounded result
    // within int; 12.5 becomes 13.
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(d) || d < 0 || d > 100000)
        return std::nullopt;
    return static_cast<int>(std::lround(d));
}

enum class TagKind { Bold, Italic, Color, Size };

// One entry of the stack of open tags; color has meaning just for Color entries and size just for
// Size entries.
struct OpenTag {
    TagKind kind;
    Color color;
    int size = 0;
};

std::optional<TagKind> KindOf(std::string_view name) {
    if (name == "b") return TagKind::Bold;
    if (name == "i") return TagKind::Italic;
    if (name == "color") return TagKind::Color;
    if (name == "size") return TagKind::Size;
    return std::nullopt;
}

// Later entries overwrite earlier ones, so the innermost colour or size wins. Rebuilding from the
// full stack is what brings back an outer value: with red then blue open, closing one colour gives
// red again.
TextStyle StyleOf(const std::vector<OpenTag>& open) {
    TextStyle s;
    for (const OpenTag& t : open) {
        switch (t.kind) {
        case TagKind::Bold:
            s.bold = true;
            break;
        case TagKind::Italic:
            s.italic = true;
            break;
        case TagKind::Color:
            s.color = t.color;
            break;
        case TagKind::Size:
            s.size = t.size;
            break;
        }
    }
    return s;
}

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') return ColorUtility::TryParseHtmlString(value);
    std::string name = Lower(value);
    for (const Named& n : kNames)
        if (name == n.name)
            return Color{((n.rgba >> 24) & 255) / 255.0f, ((n.rgba >> 16) & 255) / 255.0f,
                         ((n.rgba >> 8) & 255) / 255.0f, (n.rgba & 255) / 255.0f};
    return std::nullopt;
}

std::vector<RichTextRun> RichText::Parse(std::string_view markup) {
    std::vector<int> offsets;
    return Parse(markup, offsets);
}

// For "a<b>c</b>" the result is a plain run "a" and a bold run "c", with offsets 0 and 4.
std::vector<RichTextRun> RichText::Parse(std::string_view markup, std::vector<int>& offsets) {
    std::vector<RichTextRun> runs;
    std::vector<OpenTag> open;
    TextStyle style;
    offsets.clear();
    auto emit = [&](std::string_view text) {
        // Empty text makes no run, so a tag pair around nothing leaves no trace: "a<b></b>c" is
        // one run "ac" with offsets 0 and 8.
        if (text.empty()) return;
        if (runs.empty() || !(runs.back().style == style)) runs.push_back({std::string(), style});
        runs.back().text.append(text);
        // The pointer difference is valid only because each text passed in is a slice of markup; a
        // copied string would give meaningless offsets.
        int at = static_cast<int>(text.data() - markup.data());
        for (size_t k = 0; k < text.size(); ++k)
            offsets.push_back(at + static_cast<int>(k));
    };
    size_t i = 0;
    while (i < markup.size()) {
        size_t lt = markup.find('<', i);
        if (lt == std::string_view::npos) {
            emit(markup.substr(i));
            break;
        }
        emit(markup.substr(i, lt - i));
        size_t gt = markup.find('>', lt + 1);
        // With no '>' left, no later tag can be complete either, so the rest is text.
        if (gt == std::string_view::npos) {
            emit(markup.substr(lt));
            break;
        }
        std::string_view body = markup.substr(lt + 1, gt - lt - 1);
        bool consumed = false;
        if (!body.empty() && body.front() == '/') {
            if (auto kind = KindOf(Lower(Trim(body.substr(1))))) {
                // Closes the innermost open tag of that kind; with none open it is dropped.
                for (auto it = open.rbegin(); it != open.rend(); ++it)
                    if (it->kind == *kind) {
                        // A reverse iterator's base is one element further on, so next(it).base()
                        // is the forward iterator to the matched tag itself. Tags may overlap: in
                        // "<b><i>x</b>y" the y stays italic. The loop must stop here, as erase
                        // invalidates the iterator.
                        open.erase(std::next(it).base());
                        break;
                    }
                consumed = true;
            }
        } else {
            size_t eq = body.find('=');
            std::string name = Lower(Trim(body.substr(0, eq)));
            std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
            auto kind = KindOf(name);
            // Bold and italic take no value and colour and size need one, so "<b=1>" and "<color>"
            // are shown as text.
            if (kind && (*kind == TagKind::Bold || *kind == TagKind::Italic) &&
                eq == std::string_view::npos) {
                open.push_back({*kind, {}, 0});
                consumed = true;
            } else if (kind == TagKind::Color && eq != std::string_view::npos) {
                // A value that can't be parsed leaves consumed false, and the tag is shown as
                // written.
                if (auto c = ParseColor(value)) {
                    open.push_back({TagKind::Color, *c, 0});
                    consumed = true;
                }
            } else if (kind == TagKind::Size && eq != std::string_view::npos) {
                if (auto n = ParseSize(value)) {
                    open.push_back({TagKind::Size, {}, *n});
                    consumed = true;
                }
            }
        }
        if (consumed) {
            // The text before the tag has already been emitted in the old style; the helper holds
            // style by reference and uses the new one from here on.
            style = StyleOf(open);
            i = gt + 1;
        } else {
            // Not a tag: the "<" is text, and scanning goes on right after it.
            emit(markup.substr(lt, 1));
            // Skipping past the '>' would lose tags: in "2 < 3 <b>x" the first '>' belongs to <b>,
            // which is found only because scanning resumes right after the first '<'.
            i = lt + 1;
        }
    }
    return runs;
}

std::string RichText::StripTags(std::string_view markup) {
    std::string out;
    for (const auto& r : Parse(markup))
        out += r.text;
    return out;
}

} // namespace Engine
