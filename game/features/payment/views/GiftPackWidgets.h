#pragma once
// The pieces of the gift-pack screens on their templates: the gift card (GiftShowHelper), the
// card's countdown (GiftTriggerTimeHelper), and the countdown of the soonest-ending offer that
// also ends expired offers (GiftTimeHelper, on the home screen's gift-pack entry).
#include <string>
#include <vector>

#include "config/records/Rewards.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/utils/DateTime.h"

namespace cfg {
struct GiftRewardCfg;
}

namespace Game::Runtime {

class GiftTriggerModel;
class GiftTriggerSystem;

// "hh:mm:ss" with the days counted into the hours (1 day 2 h 3 min 4 s reads 26:03:04).
std::string GiftCountdownText(Lumo::Utils::TimeSpan left);

class GiftShowHelper : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "GiftShowHelper";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::SceneObject> ItemPre; // the reward-cell template
    Engine::Ref<Engine::Text> TitleText, BtnText, GoodValueText, DesText, ChaoZhiDes;
    Engine::Ref<Engine::Button> ButtonBuy;
    Engine::Ref<Engine::Image> BgIcon; // may be absent
    Engine::Ref<Engine::Transform> ContentRoot;
    template <class V> void Fields(V& v) {
        v.Ref("ItemPre", ItemPre);
        v.Ref("TitleText", TitleText);
        v.Ref("ButtonBuy", ButtonBuy);
        v.Ref("BtnText", BtnText);
        v.Ref("GoodValueText", GoodValueText);
        v.Ref("DesText", DesText);
        v.Ref("BgIcon", BgIcon);
        v.Ref("ChaoZhiDes", ChaoZhiDes);
        v.Ref("ContentRoot", ContentRoot);
    }

    void SetData(const cfg::GiftRewardCfg& cfg);

private:
    std::vector<cfg::item::Simple> _items;
};

class GiftTriggerTimeHelper : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "GiftTriggerTimeHelper";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> TimeLengQue;
    Engine::Ref<Engine::SceneObject> TimeRoot;
    template <class V> void Fields(V& v) {
        v.Ref("TimeLengQue", TimeLengQue);
        v.Ref("TimeRoot", TimeRoot);
    }

    void SetData(bool isShow, const cfg::GiftRewardCfg& cfg);

    Lumo::Utils::DateTime OnClickTime; // the gift's expiry
    bool IsShowTime = false;
    Lumo::Utils::TimeSpan Interval;
    const cfg::GiftRewardCfg* GiftCfg = nullptr;

protected:
    void Update() override;

private:
    GiftTriggerModel* _model = nullptr;
};

class GiftTimeHelper : public Engine::Behaviour {
public:
    static constexpr const char* ClassName = "GiftTimeHelper";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> GiftFadeTimeText;
    template <class V> void Fields(V& v) { v.Ref("GiftFadeTimeText", GiftFadeTimeText); }

    Lumo::Utils::TimeSpan Interval;

protected:
    void Update() override;
};

void RegisterGiftPackWidgets();

} // namespace Game::Runtime
