#pragma once
// What the rows of the pass-reward lists share: the reward cell template, the strip its copies go
// in and the row's title, and how one reward cell shows its item.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace cfg::Items {
struct ItemCfg;
}

namespace Game::Runtime {

class PassGainRowShow : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> itemPre;
    Engine::Ref<Engine::Transform> ScrollContent;
    Engine::Ref<Engine::Text> Text;
    template <class V> void Fields(V& v) {
        v.Ref("itemPre", itemPre);
        v.Ref("ScrollContent", ScrollContent);
        v.Ref("Text", Text);
    }

protected:
    // A cell's "Views": the item's quality frame and "Icon" (left as they are without an item), the
    // count in "Num" (blank for one) and the "Achived" mark of a claimed reward.
    static void ShowRewardCell(Engine::SceneObject* views, const cfg::Items::ItemCfg* item, int64_t num,
                               bool claimed);
};

} // namespace Game::Runtime
