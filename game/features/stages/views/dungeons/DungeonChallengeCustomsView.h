/*
 * Declares the screen, the param that selects its dungeon and the controller that names its
 * widgets. The caller supplies a config row in the param; preloading waits on counters shared with
 * the load callbacks, and ShowUI later clones the controller's templates into their containers.
 */
#pragma once
// One boss dungeon: its card with the store rules, one row per difficulty (title, boss level,
// artifact bonus, open or locked, the stamina cost on an open row's challenge button), the
// artifacts the dungeon can drop and the button to its exchange store.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/stages/views/dungeons/DungeonTopShowHelper.h"

namespace cfg {
struct DungeonCfg;
struct DungeonDifficultCfg;
} // namespace cfg

namespace Game::Runtime {

class DungeonModel;
class DungeonSystem;

struct DungeonChallengeCustomsViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "DungeonChallengeCustomsViewParam";
    // Not owned. While it is null, ShowUI draws nothing.
    const cfg::DungeonCfg* Cfg = nullptr;
};

class DungeonChallengeCustomsViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "DungeonChallengeCustomsViewController";
    const char* TypeName() const override { return ClassName; }
    // Template for one difficulty row, cloned under ContentRoot.
    Engine::Ref<Engine::SceneObject> ItemPre;
    Engine::Ref<Engine::Transform> ContentRoot;
    Engine::Ref<Engine::Button> BackBtn, StoreBtn;
    Engine::Ref<DungeonTopShowHelper> DungeonTopShowHelperRef;
    // Template for one artifact entry, cloned under ArtifactContent.
    Engine::Ref<Engine::SceneObject> Item;
    Engine::Ref<Engine::Transform> ArtifactContent;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("ItemPre", ItemPre);
        v.Ref("ContentRoot", ContentRoot);
        v.Ref("BackBtn", BackBtn);
        v.Ref("StoreBtn", StoreBtn);
        // The lookup key lacks the Ref suffix that the member carries.
        v.Ref("DungeonTopShowHelper", DungeonTopShowHelperRef);
        v.Ref("Item", Item);
        v.Ref("ArtifactContent", ArtifactContent);
    }
};

class DungeonChallengeCustomsView final
    : public Lumo::UI::UIViewOf<DungeonChallengeCustomsViewController, DungeonChallengeCustomsViewParam> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"DungeonChallengeCustomsView"};

    void ShowUI();
    void OnClickChallengeBtn(const cfg::DungeonCfg& dungeon, const cfg::DungeonDifficultCfg& difficulty);
    void OnClickBackBtn();
    void OnClickStoreBtn();

protected:
    Engine::Task<> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    // Loads still outstanding, one per atlas; the preload goes on when both have dropped to 0.
    struct Pending {
        int _spriteAtlasNameNum = 1;
        int _iconCareerNum = 1;
    };
    // Fetched again on each ShowUI; the rows it points to are not owned.
    std::vector<const cfg::DungeonDifficultCfg*> _dungeonDifficultCfgList;
    // Null until OnShow, like _dungeonSystem below.
    DungeonModel* _model = nullptr;
    // Button sprite name of the row drawn last, overwritten for each row.
    std::string _pathName;
    bool _isUnLock = false;
    DungeonSystem* _dungeonSystem = nullptr;
    std::string _spriteAtlasName = "HeroNameIcon";
    // Shared with the load callbacks, so the counters can outlive the view.
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
};

} // namespace Game::Runtime
