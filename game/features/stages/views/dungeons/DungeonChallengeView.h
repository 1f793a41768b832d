#pragma once
// The first screen of the boss dungeons: one card per dungeon, the challenge pass button (shown
// only where payments are available) and the way back to the challenge hub. It waits for its
// atlases and the bosses' skeletons before it shows, and releases them when it goes.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/RecyclingListView.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/stages/views/dungeons/DungeonTopShowHelper.h"

namespace cfg {
struct DungeonCfg;
}

namespace Game::Runtime {

// One row of the list: a dungeon card.
class ChanllengeItem final : public Engine::ItemViewsHolder {
public:
    DungeonTopShowHelper* _dungeonTopShowHelper = nullptr;
    Engine::SceneObject* _this = nullptr;
    void UpdateTaskStatus(const cfg::DungeonCfg* cfg);

protected:
    void CollectViews() override {
        _this = Object();
        _dungeonTopShowHelper = Object()->GetComponent<DungeonTopShowHelper>();
    }
};

class DungeonChanllengeListAdapter final
    : public Engine::RecyclingAdapter<const cfg::DungeonCfg*, ChanllengeItem, Engine::RecyclingListView> {
public:
    const char* TypeName() const override { return "DungeonChanllengeListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(ChanllengeItem& holder, const cfg::DungeonCfg* const& item) override {
        holder.UpdateTaskStatus(item);
    }
    void OnDestroyViewsHolder(Engine::ItemViewsHolder& holder) override {
        if (auto* card = static_cast<ChanllengeItem&>(holder)._dungeonTopShowHelper) card->OnBeforeDestroy();
    }
};

class DungeonChallengeViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "DungeonChallengeViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<DungeonChanllengeListAdapter> DungeonChanllengeListAdapterRef;
    Engine::Ref<Engine::Button> ChallengeOrderBtn, BackBtn;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("DungeonChanllengeListAdapter", DungeonChanllengeListAdapterRef);
        v.Ref("ChallengeOrderBtn", ChallengeOrderBtn);
        v.Ref("BackBtn", BackBtn);
    }
};

class DungeonChallengeView final : public Lumo::UI::UIViewOf<DungeonChallengeViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"DungeonChallengeView"};

    void OnClickChallengeOrderBtn();
    void OnClickBackBtn();
    void ShowUI();

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    // What the preload still waits for; shared with its completions, which may outlive the view.
    struct Pending {
        int _num = 0;
        int _spriteAtlasNameNum = 1;
        int _iconCareerNum = 1;
    };
    std::vector<const cfg::DungeonCfg*> _dungeonCfgList;
    std::string _spriteAtlasName = "HeroNameIcon";
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
    std::vector<std::string> skeletonKeys_; // the bosses' skeletons this view loaded
};

} // namespace Game::Runtime
