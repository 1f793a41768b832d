#pragma once
// Small widgets beside the top bars: a row of star icons, a reward icon with its count, frame and
// state marks, and the click sound of a button.
#include <cstdint>

#include "config/records/Rewards.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Runtime {

class IconStarController final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "IconStarController"; }
    Engine::Ref<Engine::Transform> starRoot;
    Engine::Ref<Engine::SceneObject> StarTemplate, StarFallTemplate;
    template <class V> void Fields(V& v) {
        v.Ref("starRoot", starRoot);
        v.Ref("StarTemplate", StarTemplate);
        v.Ref("StarFallTemplate", StarFallTemplate);
    }
    void Init();
    void ShowStar(int32_t star, bool isFullStar);
    // Three icons: the first lit, the others from the fallen template; star < 0 hides the row.
    void ShowStarInGenView(int32_t star);

private:
    void ClearStars();
    Engine::SceneObject* MakeStar(Engine::SceneObject* from);
};

class CommonItemReward final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "CommonItemReward"; }
    Engine::Ref<Engine::Image> imgQuality, imgIcon;
    Engine::Ref<Engine::Text> txtNum;
    Engine::Ref<Engine::SceneObject> Mask, Check;
    template <class V> void Fields(V& v) {
        v.Ref("imgQuality", imgQuality);
        v.Ref("imgIcon", imgIcon);
        v.Ref("txtNum", txtNum);
        v.Ref("Mask", Mask);
        v.Ref("Check", Check);
    }
    void Show(const cfg::item::Simple& itemSimple, bool IsGet, bool IsCanReward);
};

// Plays the click sound when a press on its button ends.
class ButtonAudioEffect final : public Engine::Behaviour,
                                public Engine::IPointerDownHandler,
                                public Engine::IPointerUpHandler {
public:
    const char* TypeName() const override { return "ButtonAudioEffect"; }
    template <class V> void Fields(V&) {}
    void OnPointerDown(Engine::PointerEventData&) override {}
    void OnPointerUp(Engine::PointerEventData&) override;
};

} // namespace Game::Runtime
