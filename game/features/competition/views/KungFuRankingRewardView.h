/*
 * Declares the rank reward screen as four cooperating types. The view controller carries the scene
 * references, the view fills them, and the list adapter hands one config row at a time to a views
 * holder that draws it. List items are pointers into the config table, so nothing here owns a row.
 * BandText and CountdownText are static and depend only on their arguments.
 */
#pragma once
// What each rank band earns at the daily settlement, the player's last rank with its reward, the
// time left until the next settlement, and the claim of the last settled round's reward. The
// competition system decides; the view shows its answers.
#include <cstdint>
#include <string>

#include "engine/core/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace cfg::KungFuCompetition {
struct KungFuRankingRewardCfg;
}

namespace Game::Runtime {

class KungFuCompetitionModel;
class KungFuCompetitionSystem;

// Draws one rank band. The two pointers are filled by CollectViews and belong to the scene;
// UpdateInfo runs again whenever the holder is given another row.
class KungFuRewardListItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    Engine::Text* Ranking = nullptr;
    Engine::Transform* Rewards = nullptr;
    void UpdateInfo(const cfg::KungFuCompetition::KungFuRankingRewardCfg* row);

protected:
    void CollectViews() override;
};

// The item type is a pointer, so the config table has to stay loaded as long as the list shows its
// rows.
class KungFuRankingRewardListAdapter final
    : public Engine::RecyclingAdapter<const cfg::KungFuCompetition::KungFuRankingRewardCfg*,
                                      KungFuRewardListItemViewsHolder> {
public:
    const char* TypeName() const override { return "KungFuRankingRewardListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(KungFuRewardListItemViewsHolder& holder,
                  const cfg::KungFuCompetition::KungFuRankingRewardCfg* const& item) override {
        // A null item is passed on as it is; UpdateInfo returns on it and leaves the holder
        // unchanged.
        holder.UpdateInfo(item);
    }
};

class KungFuRankingRewardViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "KungFuRankingRewardViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Text> Time;
    Engine::Ref<KungFuRankingRewardListAdapter> RankingListAdapter;
    Engine::Ref<Engine::SceneObject> MyRankBg;
    Engine::Ref<Engine::Text> MyRanking;
    Engine::Ref<Engine::Transform> Rewards;
    Engine::Ref<Engine::Button> BackBtn, ReceiveBtn;
    Engine::Ref<Engine::Image> ReceiveBtnIcon;
    Engine::Ref<Engine::Text> ReceiveBtnDesc;
    // The base fields are visited first. Each string is the key under which the visitor receives a
    // reference, so renaming a key here also needs the matching change in the data that is read by
    // it.
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("Time", Time);
        v.Ref("RankingListAdapter", RankingListAdapter);
        v.Ref("MyRankBg", MyRankBg);
        v.Ref("MyRanking", MyRanking);
        v.Ref("Rewards", Rewards);
        v.Ref("BackBtn", BackBtn);
        v.Ref("ReceiveBtn", ReceiveBtn);
        v.Ref("ReceiveBtnIcon", ReceiveBtnIcon);
        v.Ref("ReceiveBtnDesc", ReceiveBtnDesc);
    }
};

class KungFuRankingRewardView final : public Lumo::UI::UIViewOf<KungFuRankingRewardViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"KungFuRankingRewardView"};
    // Caption colours of the claim button: the first while a reward can be claimed, the second
    // otherwise.
    static constexpr const char* kCanColor = "#553D18";
    static constexpr const char* kCannotColor = "#3F4556";

    // A band as its row reads it: "5", "4-10", "100+".
    static std::string BandText(const cfg::KungFuCompetition::KungFuRankingRewardCfg& row);
    // The time left as "h:m:s" without leading zeros; "00:00:00" from the settlement on.
    static std::string CountdownText(int64_t seconds);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void ShowOwnBlock();
    void ShowReceiveBtn();
    void OnClickReceive();
    void UpdateCountdown();
    void StopCountdown();

    // Both are looked up in OnCreate, are not owned and may be null.
    KungFuCompetitionModel* _model = nullptr;
    KungFuCompetitionSystem* _system = nullptr;
    // Bound to `this` without any lifetime check. It is a member because adding and removing the
    // listener both use this same action.
    Engine::Action<> _countdown{this, &KungFuRankingRewardView::UpdateCountdown};
    // True exactly while `_countdown` is registered through OnShow; StopCountdown resets it.
    bool _counting = false;
};

} // namespace Game::Runtime
