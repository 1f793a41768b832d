#pragma once
// The challenge hub: the boss dungeons, the kung-fu competition and the sweep challenge, each with
// its description, the items it can reward and, until enough main chapters are passed, a lock
// naming the chapter needed. An entry's button asks the dungeon system to enter that flow, which
// answers a locked entry with a toast.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Battle {
enum class LevelType : int32_t;
}

namespace Game::Runtime {

class DungeonSystem;

struct ChallengeItem {
    Engine::Ref<Engine::Button> ChallengeBtn;
    Engine::Ref<Engine::SceneObject> LockGo;
    Engine::Ref<Engine::Text> LockText;
    Engine::Ref<Engine::Transform> Content;
};

class MainDungeonViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "MainDungeonViewController";
    const char* TypeName() const override { return ClassName; }
    ChallengeItem HuaShanItem, SweepChallengeItem, WuLinItem;
    Engine::Ref<Engine::SceneObject> ItemPre;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("HuaShanItem.ChallengeBtn", HuaShanItem.ChallengeBtn);
        v.Ref("HuaShanItem.LockGo", HuaShanItem.LockGo);
        v.Ref("HuaShanItem.LockText", HuaShanItem.LockText);
        v.Ref("HuaShanItem.Content", HuaShanItem.Content);
        v.Ref("SweepChallengeItem.ChallengeBtn", SweepChallengeItem.ChallengeBtn);
        v.Ref("SweepChallengeItem.LockGo", SweepChallengeItem.LockGo);
        v.Ref("SweepChallengeItem.LockText", SweepChallengeItem.LockText);
        v.Ref("SweepChallengeItem.Content", SweepChallengeItem.Content);
        v.Ref("WuLinItem.ChallengeBtn", WuLinItem.ChallengeBtn);
        v.Ref("WuLinItem.LockGo", WuLinItem.LockGo);
        v.Ref("WuLinItem.LockText", WuLinItem.LockText);
        v.Ref("WuLinItem.Content", WuLinItem.Content);
        v.Ref("ItemPre", ItemPre);
    }
};

class MainDungeonView final : public Lumo::UI::UIViewOf<MainDungeonViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"MainDungeonView"};

    void ShowUI();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void ShowChallengeItemInfo(ChallengeItem& challengeItem, bool isLock, int32_t unlockChapter,
                               const std::vector<int32_t>& itemList, Game::Battle::LevelType type);
    void ShowConten(const std::vector<int32_t>& itemList, Engine::Transform* content);

    DungeonSystem* _dungeonSystem = nullptr;
};

} // namespace Game::Runtime
