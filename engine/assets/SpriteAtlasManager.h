#pragma once
// Late atlas binding. A sprite that names its atlas (a template's image field, for instance) is
// asked for through RequestSprite. When the atlas is bound, the sprite comes at once; otherwise
// AtlasRequested is raised with the atlas name and a callback, whoever listens loads the atlas and
// hands it to the callback, and the sprite follows. Atlases loaded through Assets are bound while
// they are loaded.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Action.h"

namespace Engine {

class Sprite;
class SpriteAtlas;

class SpriteAtlasManager {
public:
    using AtlasCallback = std::function<void(SpriteAtlas*)>;
    using SpriteCallback = std::function<void(Sprite*)>;

    // Raised once per atlas name while its answer is outstanding. The listener calls the callback
    // with the atlas, or with null when it cannot get it.
    static ActionList<const std::string&, const AtlasCallback&>& AtlasRequested();

    // Gives `done` a new sprite of the atlas (null when the atlas has no such sprite or cannot be
    // had). `done` runs at once when the atlas is bound, otherwise when the binding answers; it
    // must check that whatever it sets is still alive. With nobody listening it gets null at once
    // and a warning is logged.
    static void RequestSprite(const std::string& atlasName, const std::string& spriteName,
                              SpriteCallback done);

    // Binds an atlas under its name until it is destroyed.
    static void Register(SpriteAtlas* atlas);
    // The bound, alive atlas of that name, or null.
    static SpriteAtlas* Find(std::string_view atlasName);
};

} // namespace Engine
