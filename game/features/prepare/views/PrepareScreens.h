#pragma once
// The run's screens behind ICombatPrepareScreens: the recruit view, the revive dialog, the
// new-gen and guide-fetter popups, the career popup and the gen offers. The battle-result popups
// and the home screen are the common layer's (CommonCombatPrepareScreens).
#include "game/features/prepare/PrepareServices.h"

namespace Game::Runtime {

class PrepareScreens : public CommonCombatPrepareScreens {
public:
    Engine::Task<> OpenHeroRecruitView() override;
    void OpenReviveDialog(std::function<void()> confirm, std::function<void()> cancel) override;
    // The alert dialog: confirm and cancel answer, its close button leaves without an answer.
    void OpenFastChallengeDialog(std::string content, std::function<void()> confirm,
                                 std::function<void()> cancel) override;
    void OpenNewGenShowView(std::vector<const cfg::GenItemCfg*> gens, std::function<void()> ok) override;
    void OpenGuideFetterView(std::string careerName) override;
    void OpenCareerTips(const FetterItemData* fetter) override;
    void CloseGenRefreshView() override;
};

} // namespace Game::Runtime
