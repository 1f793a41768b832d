/*
 * Answers the battle HUD from the run's models and systems. The getters that look something up
 * test the pointer first and fall back to 0, false, an empty title or an empty look, so the HUD
 * can ask at any moment. Nothing is cached, and two calls in a row may see different run state.
 * Pause lists go out through a callback that has to be installed beforehand, while hero tips open
 * a view from a local copy of the hero's place.
 */
#include "game/features/prepare/BattleHudSourceImpl.h"

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/tables/dungeons/DungeonTables.h"
#include "config/tables/heros/HeroTables.h"
#include "framework/architecture/IArchitecture.h"
#include "framework/ui/UIDefines.h"
#include "game/common/ItemHelper.h"
#include "game/features/growth/heroes/HeroScreens.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/TeamList.h"
#include "game/features/stages/custom/CustomLevelModel.h"
#include "game/features/stages/custom/CustomLevelSystem.h"
#include "game/features/stages/sweep/SweepChallengeModel.h"

namespace Game::Runtime {

int32_t BattleHudSourceImpl::CurChapter() const {
    const auto* run = architecture_.GetModel<CombatPrepareModle>();
    return run ? run->CurChapter : 0;
}

std::string BattleHudSourceImpl::GetLevelTitle() const {
    auto* prepare = architecture_.GetSystem<CombatPrepareSystem>();
    return prepare ? prepare->GetLevelTitle() : std::string();
}

void BattleHudSourceImpl::BattleGiveUp() {
    if (auto* prepare = architecture_.GetSystem<CombatPrepareSystem>()) prepare->BattleGiveUp();
}

bool BattleHudSourceImpl::IsFirstScriptedBattle() const {
    const auto* model = architecture_.GetModel<CustomLevelModel>();
    const auto* system = architecture_.GetSystem<CustomLevelSystem>();
    // The stage alone is not enough: once the custom levels are complete, the answer stays false
    // even if Stage is still 1.
    return model && system && !model->IsCompleteCustomLevel && system->Stage == 1;
}

int32_t BattleHudSourceImpl::SweepTotalKillEnemyCount() const {
    const auto* sweep = architecture_.GetModel<SweepChallengeModel>();
    return sweep ? sweep->TotalKillEnemyCount : 0;
}

int32_t BattleHudSourceImpl::SweepDefeatTargetEnemyCount() const {
    const auto* sweep = architecture_.GetModel<SweepChallengeModel>();
    // CurEnterLevelCfg can be null while the model exists, so both are tested before the target is
    // read.
    return sweep && sweep->CurEnterLevelCfg ? sweep->CurEnterLevelCfg->DefeatTargetEnemyCount : 0;
}

// The icon comes from the hero's item row and the frame from its rank row. They are filled
// independently, so a hero without an item row still gets its frame.
Game::Battle::HudHeroLook BattleHudSourceImpl::GetHeroLook(int32_t heroId) const {
    Game::Battle::HudHeroLook look;
    const auto* run = architecture_.GetModel<CombatPrepareModle>();
    if (!run) return look;
    auto it = run->HerosMap.find(heroId);
    const cfg::Heros::HeroCfg* hero = it == run->HerosMap.end() ? nullptr : it->second;
    if (!hero) return look;
    if (const cfg::Items::ItemCfg* item = ItemHelper::GetItemCfg(hero->ItemID)) {
        look.IconAtlas = item->AltasName;
        look.Icon = item->Icon;
    }
    const cfg::Tables* tables = ConfigManager::Tables();
    if (const cfg::RankToResCfg* res =
            tables && tables->RankToRes ? tables->RankToRes->GetOrDefault(hero->HeroRank) : nullptr)
        look.FrameSprite = res->CubeBgKye;
    return look;
}

int32_t BattleHudSourceImpl::HeroUpStarNeedCount() const {
    // With a highest star of 3 this gives 2.
    return HeroHighestStar() - 1;
}

void BattleHudSourceImpl::ShowPauseLists(Engine::Transform* careerRoot, Engine::Transform* genRoot) {
    const auto* run = architecture_.GetModel<CombatPrepareModle>();
    // An empty std::function throws when called, hence the test for an installed callback.
    if (run && ShowPauseListsAction) ShowPauseListsAction(*run, careerRoot, genRoot);
}

// The run's own place of the hero, for its spare copies; the widget's star without one.
void BattleHudSourceImpl::OpenHeroTips(int32_t heroId, int32_t star) {
    auto* heroes = architecture_.GetSystem<HeroSystem>();
    // The view needs the hero record from this system, so without it nothing opens.
    if (!heroes) return;
    auto* run = architecture_.GetModel<CombatPrepareModle>();
    const CombatPrepareHero* inTeam = run ? run->GetHeroInTeam(heroId) : nullptr;
    CombatPrepareHero place;
    if (inTeam) {
        place.Set(*inTeam);
    } else {
        place.ReSet(heroId);
        place.Star = star;
    }
    // Forget drops the result of the opening, so this method does not wait for the view.
    HeroScreens::OpenRoleTipsView(RoleTipsViewParam(RoleTipsUserType::Battle, heroes->GetHero(heroId), 0.3f,
                                                    place,
                                                    static_cast<int32_t>(Lumo::UI::UILayer::UIFloating)))
        .Forget();
}

} // namespace Game::Runtime
