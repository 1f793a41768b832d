#pragma once
// The badges of the red-dot tree: a widget on a button of a template, bound to one path, shows its
// dot while the path's value is above 0 (and the count, for the numbered one). It listens only
// while enabled, and paints the path's current value as soon as it is enabled.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Game::Runtime {

class RedDotTipUI : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "RedDotTipUI";
    const char* TypeName() const override { return ClassName; }
    // A path of the red-dot tree; an empty one makes the widget do nothing.
    std::string Path;
    Engine::Ref<Engine::SceneObject> RedDot;
    template <class V> void Fields(V& v) {
        v("Path", Path);
        v.Ref("RedDot", RedDot);
    }

    virtual void ReddotCallback(int32_t value);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class RedDotNumUI : public RedDotTipUI {
public:
    static constexpr const char* ClassName = "RedDotNumUI";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> Num;
    template <class V> void Fields(V& v) {
        RedDotTipUI::Fields(v);
        v.Ref("Num", Num);
    }

    void ReddotCallback(int32_t value) override;
};

} // namespace Game::Runtime
