#pragma once
// A font as content names it. Layout here does not depend on the font (see TextGenerator), so a
// font is its name; labels whose font is missing still lay out.
#include <memory>

#include "engine/assets/Asset.h"

namespace Engine {

class AssetSource;

class Font final : public Asset {
public:
    Font() = default;
    explicit Font(std::string fontName) { name = std::move(fontName); }
    Font(const Font&) = default;
    const char* TypeName() const override { return "Font"; }

    // {"name": ...} (optional; the file name otherwise).
    static std::unique_ptr<Font> Load(const AssetSource& src);
};

} // namespace Engine
