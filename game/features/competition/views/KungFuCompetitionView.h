#pragma once
// The competition's main screen: the top three of the player's group, the challengers with a
// challenge button each, the careers boosted this round, the player's own head, name, rank and
// score, the refresh cost, and the ways to the rewards, the order, the records and the defence team.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "framework/ui/UIView.h"

namespace Game::Runtime {

class KungFuCompetitionModel;
class KungFuCompetitionSystem;

class KungFuCompetitionViewController final : public Lumo::UI::UIController {
public:
    static constexpr const char* ClassName = "KungFuCompetitionViewController";
    const char* TypeName() const override { return ClassName; }
    Engine::Ref<Engine::Button> HeroRecruitBtn, BackBtn, BattlefiledReportBtn, RankingBtn, ZodEzuOrderBtn,
        CareerRuleBtn, RefreshBtn;
    Engine::Ref<Engine::Transform> Careers;
    // First to third place.
    std::array<Engine::Ref<Engine::Transform>, 3> Top3Players;
    Engine::Ref<Engine::Transform> ChallengePlayers;
    Engine::Ref<Engine::Text> RefreshCostNum, MyRank, MyName, MyScore;
    Engine::Ref<Engine::Image> MyHeadBg, MyHead;
    template <class V> void Fields(V& v) {
        UIController::Fields(v);
        v.Ref("HeroRecruitBtn", HeroRecruitBtn);
        v.Ref("BackBtn", BackBtn);
        v.Ref("BattlefiledReportBtn", BattlefiledReportBtn);
        v.Ref("RankingBtn", RankingBtn);
        v.Ref("ZodEzuOrderBtn", ZodEzuOrderBtn);
        v.Ref("CareerRuleBtn", CareerRuleBtn);
        v.Ref("RefreshBtn", RefreshBtn);
        v.Ref("Careers", Careers);
        v.Ref("Top3Players0", Top3Players[0]);
        v.Ref("Top3Players1", Top3Players[1]);
        v.Ref("Top3Players2", Top3Players[2]);
        v.Ref("ChallengePlayers", ChallengePlayers);
        v.Ref("RefreshCostNum", RefreshCostNum);
        v.Ref("MyRank", MyRank);
        v.Ref("MyHeadBg", MyHeadBg);
        v.Ref("MyHead", MyHead);
        v.Ref("MyName", MyName);
        v.Ref("MyScore", MyScore);
    }
};

class KungFuCompetitionView final : public Lumo::UI::UIViewOf<KungFuCompetitionViewController> {
public:
    static inline const Lumo::UI::UIViewInfoAttribute ViewInfo{"KungFuCompetitionView"};
    static constexpr const char* kEnoughColor = "#553D1C";
    static constexpr const char* kNotEnoughColor = "#AA472F";
    static constexpr const char* kSelfNameColor = "#4FFF8C";
    static constexpr const char* kOtherNameColor = "#FAD865";
    static constexpr int32_t kShownRanks = 100;
    static constexpr int32_t kDefaultScore = 1000;

    // The rank as the own block reads it: up to 100 as it stands, "100+" past that.
    static std::string RankText(int32_t rank);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void ShowCareers();
    void ShowTop3();
    void ShowChallengers();
    void ShowRefreshCost();
    void ShowOwnInfo();
    void OnClickRefresh();
    Engine::Task<> Back();
    void OnTokensChanged(int32_t) { ShowChallengers(); }
    void OnYuanBaoChanged(int64_t) { ShowRefreshCost(); }

    KungFuCompetitionModel* _model = nullptr;
    KungFuCompetitionSystem* _system = nullptr;
    Engine::Color _enoughColor{}, _notEnoughColor{};
    Engine::Action<int32_t> _tokenListener{this, &KungFuCompetitionView::OnTokensChanged};
    Engine::Action<int64_t> _yuanBaoListener{this, &KungFuCompetitionView::OnYuanBaoChanged};
    bool _listening = false;
};

} // namespace Game::Runtime
