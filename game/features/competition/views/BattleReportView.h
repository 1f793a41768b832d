#pragma once
// The times other players challenged the player's defence team: who it was and the points won or
// lost; a lost record offers a revenge challenge against that player.
#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingAdapter.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"
#include "game/features/competition/KungFuCompetitionModel.h"

namespace Game::Runtime {

class BattlRecordItemViewsHolder final : public Engine::ItemViewsHolder {
public:
    static constexpr const char* kWonColor = "#22925A";
    static constexpr const char* kLostColor = "#FC3B3B";

    Engine::Image* HeadBg = nullptr;
    Engine::Image* HeadIcon = nullptr;
    Engine::Text* Name = nullptr;
    Engine::Text* ScoreChange = nullptr;
    Engine::Button* RevengeBtn = nullptr;

    void UpdateInfo(const KungFuCompetitionModel::BeChallengeData& record);
    // The score change as the row reads it: "+0" and up for a win, the plain number for a loss.
    static std::string ScoreChangeText(int32_t change);

protected:
    void CollectViews() override;

private:
    void OnClickRevenge();
    std::optional<KungFuCompetitionModel::BeChallengeData> _record;
};

class BattleRecordListAdapter final
    : public Engine::RecyclingAdapter<KungFuCompetitionModel::BeChallengeData, BattlRecordItemViewsHolder> {
public:
    const char* TypeName() const override { return "BattleRecordListAdapter"; }
    template <class V> void Fields(V& v) { RecyclingAdapter::Fields(v); }

protected:
    void BindItem(BattlRecordItemViewsHolder& holder,
                  const KungFuCompetitionModel::BeChallengeData& item) override {
        holder.UpdateInfo(item);
    }
};

class BattleReportViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "BattleReportViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<BattleRecordListAdapter> RecordListAdapter;
    Engine::Ref<Engine::Button> BackBtn;
    Engine::Ref<Engine::SceneObject> NotRecord;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("RecordListAdapter", RecordListAdapter);
        v.Ref("BackBtn", BackBtn);
        v.Ref("NotRecord", NotRecord);
    }
};

class BattleReportView final : public Lumo::UI::UIViewOf<BattleReportViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"BattleReportView"};

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    KungFuCompetitionModel* _model = nullptr;
};

} // namespace Game::Runtime
