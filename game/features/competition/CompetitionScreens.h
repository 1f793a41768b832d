#pragma once
// The screens the competition opens: the confirm dialog, the reward popup, toasts, item tips, the
// exchange dialog, the settings and the challenge hub are the common ones; the competition's own
// views open from here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/ui/UIView.h"
#include "framework/ui/views/UIAlertView.h"
#include "game/common/ItemHelper.h"
#include "game/features/competition/OrderRecords.h"

namespace cfg::KungFuCompetition {
struct ZodEzuOrderCfg;
}

namespace Game::Runtime {

struct ArtifactSelectViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "ArtifactSelectViewParam";
    const cfg::KungFuCompetition::ZodEzuOrderCfg* ZodEzuOrderCfg = nullptr;
    Game::Runtime::ArtifactSelectType ArtifactSelectType = Game::Runtime::ArtifactSelectType::Low;
};

// What the battle result shows. A result that did not count (refused or not sent, or in the
// reset window) carries the old rank and score as the current ones, marked not counted.
struct KungFuBattleFinalViewParam : Lumo::UI::UIViewParam {
    static constexpr const char* ClassName = "KungFuBattleFinalViewParam";
    std::vector<ItemExtend> RewardList;
    std::function<void()> FinalOkAction;
    int32_t LevelResult = 0; // Fail 0, Win 1
    int32_t OldRank = 0;
    int32_t OldScore = 0;
    int32_t CurRank = 0;
    int32_t CurScore = 0;
    bool IsCounted = false;
};

// The exchange dialog's content (the shop's CommonExchangeItemView).
struct CompetitionExchangeOffer {
    std::string Title;
    std::string Desc;
    int32_t ItemId = 0;
    int32_t ItemNum = 0;
    std::string CancelBtnDesc;
    std::string ConfirmBtnDesc;
    std::function<void()> ConfirmAction;
};

class ICompetitionScreens {
public:
    virtual ~ICompetitionScreens() = default;
    // The competition main view is open (a season ending then starts the next at once).
    virtual bool IsKungFuCompetitionViewOpen() = 0;
    virtual void OpenArtifactSelectView(std::shared_ptr<ArtifactSelectViewParam> param) = 0;
    virtual void OpenAlert(std::shared_ptr<Lumo::Game::UI::UIAlertViewParam> param) = 0;
    virtual void OpenRewardItemView(std::vector<ItemExtend> items) = 0;
    virtual void ShowToast(const std::string& text) = 0;
    // The tips of an item.
    virtual void ShowTips(int32_t itemId) = 0;
    virtual Engine::Task<> OpenKungFuCompetitionView() = 0;
    virtual void OpenBattleReportView() = 0;
    virtual void OpenKungFuHeroRecruitView() = 0;
    virtual void OpenKungFuBattleFinalView(std::shared_ptr<KungFuBattleFinalViewParam> param) = 0;
    virtual void OpenExchangeItemView(CompetitionExchangeOffer offer) = 0;
    // Where an account can be bound.
    virtual void OpenSettingView() = 0;
    // The challenge hub under the tab bar, the challenge tab shown, with the other views' music.
    virtual Engine::Task<> OpenChallengeHub() = 0;
    virtual void PlayOtherViewMusic() = 0;
};

// The common dialogs, popups, toasts, tips, the hub, and the competition's main view, records,
// team recruit, battle result and artifact picker.
class CompetitionScreens : public ICompetitionScreens {
public:
    bool IsKungFuCompetitionViewOpen() override;
    void OpenArtifactSelectView(std::shared_ptr<ArtifactSelectViewParam> param) override;
    void OpenAlert(std::shared_ptr<Lumo::Game::UI::UIAlertViewParam> param) override;
    void OpenRewardItemView(std::vector<ItemExtend> items) override;
    void ShowToast(const std::string& text) override;
    void ShowTips(int32_t itemId) override;
    Engine::Task<> OpenKungFuCompetitionView() override;
    void OpenBattleReportView() override;
    void OpenKungFuHeroRecruitView() override;
    void OpenKungFuBattleFinalView(std::shared_ptr<KungFuBattleFinalViewParam> param) override;
    void OpenExchangeItemView(CompetitionExchangeOffer offer) override;
    void OpenSettingView() override;
    Engine::Task<> OpenChallengeHub() override;
    void PlayOtherViewMusic() override;
};

struct CompetitionServices {
    static ICompetitionScreens& Screens();
    // Null puts the game's own back.
    static void SetScreens(std::shared_ptr<ICompetitionScreens> screens);
};

} // namespace Game::Runtime
