#pragma once
// Base of everything the asset system loads: templates, texts, sprites, atlases, settings, and the
// kinds other modules add (audio clips, fonts, skeleton data).
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class Asset : public Object {
public:
    // The asset's own name (an atlas's name, a sprite's name, a settings file's name).
    std::string name;
    // The kind name it is registered under ("Sprite", "TextAsset", ...).
    virtual const char* TypeName() const = 0;

protected:
    Asset() = default;
    Asset(const Asset&) = default;
};

} // namespace Engine
