#pragma once
// The screens the competition's pass opens: the confirm dialog, the reward popup, toasts and
// item tips are the common ones; the competition main view is not built yet.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
};

// The common dialogs, popups, toasts and tips and the artifact picker; FIXME: the competition main
// view is not built: it counts as closed.
class CompetitionScreens : public ICompetitionScreens {
public:
    bool IsKungFuCompetitionViewOpen() override { return false; }
    void OpenArtifactSelectView(std::shared_ptr<ArtifactSelectViewParam> param) override;
    void OpenAlert(std::shared_ptr<Lumo::Game::UI::UIAlertViewParam> param) override;
    void OpenRewardItemView(std::vector<ItemExtend> items) override;
    void ShowToast(const std::string& text) override;
    void ShowTips(int32_t itemId) override;
};

struct CompetitionServices {
    static ICompetitionScreens& Screens();
    // Null puts the game's own back.
    static void SetScreens(std::shared_ptr<ICompetitionScreens> screens);
};

} // namespace Game::Runtime
