#pragma once
// The card of one boss dungeon: its name image, boss, favoured careers, the count of its coin and
// whether it is open. The dungeon list shows it per row (list mode: the card is a button into the
// dungeon); the difficulty and store views show it at their top with the store rules button.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cfg {
struct DungeonCfg;
}

namespace Game::Runtime {

class DungeonTopShowHelper final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "DungeonTopShowHelper"; }
    Engine::Ref<Engine::SceneObject> NoticeGo;
    Engine::Ref<Engine::Button> ChallengeBtn, NoticeBtn;
    Engine::Ref<Engine::Image> NameIcon, CoinIcon;
    Engine::Ref<Engine::Text> CoinNumText;
    Engine::Ref<Engine::SceneObject> CareerItem;
    Engine::Ref<Engine::Transform> RootContent;
    Engine::Ref<Engine::SceneObject> CoinGo, UnLockGo, LockGo;
    Engine::Ref<Engine::Text> LockText;
    Engine::Ref<Engine::SkeletonGraphic> HeroSkeleton;
    Engine::Ref<Engine::Text> RecomendText;
    template <class V> void Fields(V& v) {
        v.Ref("NoticeGo", NoticeGo);
        v.Ref("ChallengeBtn", ChallengeBtn);
        v.Ref("NoticeBtn", NoticeBtn);
        v.Ref("NameIcon", NameIcon);
        v.Ref("CoinIcon", CoinIcon);
        v.Ref("CoinNumText", CoinNumText);
        v.Ref("CareerItem", CareerItem);
        v.Ref("RootContent", RootContent);
        v.Ref("CoinGo", CoinGo);
        v.Ref("UnLockGo", UnLockGo);
        v.Ref("LockGo", LockGo);
        v.Ref("LockText", LockText);
        v.Ref("HeroSkeleton", HeroSkeleton);
        v.Ref("RecomendText", RecomendText);
    }

    // Draws the card of `cfg`; list mode when `isMainChallengeView`.
    void Show(const cfg::DungeonCfg* cfg, bool isMainChallengeView);
    void OnClickChallengeBtn();
    void OnClickUnLockBtn();
    void OnClickNoticeBtn();
    void RegisterItem();
    void UnRegisterItem();
    void RefreshCoinNum(const cfg::DungeonCfg& cfg);
    void RefreshCoinNum(int64_t count);
    // The card's buttons let go of their listeners (the row or view is going).
    void OnBeforeDestroy();

    const cfg::DungeonCfg* Shown() const { return _cfg; }

protected:
    void OnDestroy() override;

private:
    void OnCoinCountChanged(int64_t count) { RefreshCoinNum(count); }

    const cfg::DungeonCfg* _cfg = nullptr;
    std::optional<std::string> _itemFlag;
    Engine::Action<int64_t> coinListener_{this, &DungeonTopShowHelper::OnCoinCountChanged};
};

} // namespace Game::Runtime
