/*
 * Fills the hero details popup from _param and adapts it to the place it was opened from.
 * _param->Type chooses between level and upgrade, run stars and selling, or the choice of a
 * wishing target. OnShow makes sure there is a hero before the Show methods run, since they
 * dereference _param without asking. An upgrade leaves as HeroUpgradeCommand and returns as
 * SuccessUpgradeEvent, which redraws level, values and buttons. HeroActivePassiveSkillEvent only
 * notes the unlocked skill, and the next ShowPassiveSkills that animates plays its effect.
 */
#include "game/features/growth/heroes/views/RoleTipsView.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Waits.h"
#include "framework/audio/AudioManager.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/ItemHelper.h"
#include "game/common/NumberText.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/heroes/HeroCommands.h"
#include "game/features/growth/heroes/HeroEvents.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/growth/heroes/UpGradeEvents.h"
#include "game/features/growth/heroes/views/HeroViewKit.h"
#include "game/features/growth/heroes/views/HeroViewNeighbours.h"
#include "game/features/home/guide/GuideEvents.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/dungeons/DungeonSystem.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using cfg::Role::AttrType;
using namespace HeroViewKit;

namespace {

void PlayOnce(Engine::SkeletonGraphic* graphic, const char* animation) {
    if (!graphic) return;
    // The object is switched on first, because an effect that is inactive in the layout would not
    // be seen.
    graphic->GetSceneObject()->SetActive(true);
    StaticHelper::SkeletonGraphicPlayAnimationByName(graphic, animation, false);
}

// The copies each run star needs less, from the run's fetter skills.
int32_t UpStarNeed(const CombatPrepareHero& place) {
    // Without a run model nothing is taken off the number of copies needed.
    const CombatPrepareModle* run = Model<CombatPrepareModle>();
    return place.GetUpStarNeedNum(run ? run->UpStarNeedNumSubValue : 0);
}

std::string Fraction(int64_t num, int64_t of) {
    return std::to_string(num) + "/" + std::to_string(of);
}

// A total of zero or less gives an empty bar and avoids the division. 3 of 4 gives 0.75; the ratio
// is not limited here, so 6 of 4 gives 1.5.
float Fill(int64_t num, int64_t of) {
    return of > 0 ? static_cast<float>(num) / static_cast<float>(of) : 0.0f;
}

} // namespace

// Does what is the same for every hero: looks up the systems and models, sets the fixed titles and
// starts listening for unlocked skills. What depends on _param waits for OnShow.
void RoleTipsView::OnCreate() {
    UIViewOf::OnCreate();
    _heroSystem = System<HeroSystem>();
    _heroModel = Model<HeroModel>();
    _chapterModle = Model<ChapterModle>();
    const Engine::Ref<const Engine::Component> self(_controller);
    LanguageManager::SafeSetText(self, "Bg/Top/Right/Career/Title",
                                 ViewKit::Text(CodeI18NCfg::RoleTipVDes1_Index) + ":");
    LanguageManager::SafeSetText(self, "Bg/Descs/PassiveSkill/TitleBg (1)/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::RoleTipVDes2_Index));
    LanguageManager::SafeSetText(self, "Bg/Descs/TitleBg/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::RoleTipVDes3_Index));
    LanguageManager::SafeSetText(self, "Bg/Descs/ThreeStarsDesc/Text",
                                 ViewKit::Text(CodeI18NCfg::RoleTipVDes4_Index));
    // The listener holds a weak pointer, so it neither keeps the popup alive nor acts on it once
    // it is gone.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::Listen<HeroActivePassiveSkillEvent>(
        _controller->GetSceneObject(), [weak](const HeroActivePassiveSkillEvent& e) {
            auto v = std::dynamic_pointer_cast<RoleTipsView>(weak.lock());
            if (!v) return;
            // The unlock is only noted here. ShowPassiveSkills destroys and rebuilds its entries,
            // so an animation started now on an old entry would be lost.
            v->_unlockIndex = e.Index;
            v->_unlockSkillId = e.SkillId;
        });
}

void RoleTipsView::OnShow() {
    UIViewOf::OnShow();
    if (!_param || !_param->Hero) {
        Close();
        return;
    }
    // The canvas and the view's own SortingLayer are changed together, so both agree on the layer
    // that the caller asked for.
    if (Engine::Canvas* canvas = _controller->canvas.Get();
        canvas && canvas->SortingLayerID() != _param->SortingLayer) {
        canvas->SetSortingLayerID(_param->SortingLayer);
        SortingLayer = _param->SortingLayer;
    }
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<RoleTipsView>(weak.lock()); };
    ViewKit::BindMember(_controller->UpgradeBtn.Get(), self, &RoleTipsView::OnClickUpgrade);
    ViewKit::BindMember(_controller->SelectBtn.Get(), self, &RoleTipsView::OnClickSelect);
    // OnShow may run again on the same view. The earlier registration is dropped first, or one
    // upgrade would call OnSuccessUpgrade twice.
    if (_successUpgrade) _successUpgrade->Unregister();
    if (auto* a = ViewKit::Architecture())
        _successUpgrade = a->RegisterEvent<SuccessUpgradeEvent>(
            Lumo::Action<const SuccessUpgradeEvent&>([self](const SuccessUpgradeEvent& e) {
                if (auto v = self()) v->OnSuccessUpgrade(e);
            }));
    ShowBaseInfo();
    ShowStarsAndLevel();
    ShowValues();
    // Opening the popup plays no unlock effect; only an upgrade made in it does.
    ShowPassiveSkills(false);
    ShowButtons();
    RebuildLayouts().Forget();
}

// The texts take their sizes during the frame: the layouts are rebuilt after it.
Engine::Task<> RoleTipsView::RebuildLayouts() {
    // The pointer is taken before the wait, because the popup may be gone a frame later.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto next = Engine::NextFrame();
    co_await next;
    // The lock is tested first: if it fails, the members of this view must not be read, and the
    // short-circuit keeps _controller untouched.
    if (!weak.lock() || !_controller) co_return;
    RoleTipsViewController& c = *_controller;
    Rebuild(c.SkillContentRect.Get());
    Rebuild(c.PassiveSkillRect.Get());
    Rebuild(c.DescRect.Get());
    if (c.UpgradeBtn) Rebuild(dynamic_cast<Engine::RectTransform*>(c.UpgradeBtn->GetTransform()));
    Rebuild(c.Res.Get());
    Rebuild(c.Attrs.Get());
    // The background comes last, so that it is laid out with the sizes its parts have just taken.
    Rebuild(c.Bg.Get());
}

void RoleTipsView::ShowBaseInfo() {
    RoleTipsViewController& c = *_controller;
    const Hero& hero = *_param->Hero;
    const cfg::Heros::HeroCfg* row = hero.Cfg;
    const ItemCfg* item = row ? row->ItemID_Ref.Get() : nullptr;
    // Without an item row the quality counts as N. The frame sprites can still be set, while the
    // name and the icon are left as they are.
    const cfg::TypeQuality quality = item ? item->Quality : cfg::TypeQuality::N;
    const cfg::RankToResCfg* res = ViewKit::RankRes(quality);
    if (res) {
        SetIconSprite(c.RoleBg.Get(), res->CubeBgKye);
        SetIconSprite(c.QualityBg.Get(), res->RankBgKey);
        SetIconSprite(c.QualityIcon.Get(), res->RankKey);
    }
    if (item) {
        StaticHelper::SetImageSpriteByRes(c.RoleIcon.Get(), item->AltasName, item->Icon);
        ViewKit::SetText(c.Name, item->Name);
        if (c.Name) c.Name->SetColor(StaticHelper::GetColorByQuality(quality));
    }
    Engine::Transform* careers = c.CareerGroup.Get();
    // The old entries are removed first, or the careers of the hero shown before would stay in the
    // row.
    DestroyChildren(careers);
    // Careers and fetters share this helper and the same container, so they form one row with the
    // careers in front.
    auto addCareer = [&](const cfg::Heros::FettersCfg* fetter) {
        if (!fetter || !careers || !c.CareerItem) return;
        Engine::SceneObject* entry = Engine::SceneObject::Instantiate(c.CareerItem.Get(), careers);
        entry->SetActive(true);
        StaticHelper::SetImageSpriteByRes(entry->GetComponent<Engine::Image>(), fetter->AltasName,
                                          fetter->Icon);
        ViewKit::SetText(ViewKit::Child<Engine::Text>(entry, "Name"), fetter->CareerName);
    };
    if (row) {
        for (const auto& career : row->Careers_Ref)
            addCareer(career.Get());
        const cfg::Tables* t = ConfigManager::Tables();
        // Fetters appear once the highest passed chapter reaches this number: with 5, chapter 4
        // hides them and chapter 5 shows them. Without the table the limit is 0.
        const int32_t unlock = t && t->Vertical ? t->Vertical->Data().HeroFetterUnlockChapter : 0;
        if (_chapterModle && _chapterModle->GetPassHighestChapter() >= unlock)
            for (const auto& fetter : row->HeroFetter_Ref)
                addCareer(fetter.Get());
    }
    const bool ssr = quality == cfg::TypeQuality::SSR;
    // The object is set both ways, so the effect is also switched off for a hero of another
    // quality.
    ViewKit::SetActive(c.QualityAnim, ssr);
    if (ssr) StaticHelper::SkeletonGraphicPlayAnimationByName(c.QualityAnim.Get(), "animation", true);
    ViewKit::SetText(c.Desc, row ? row->SkilEffect : std::string());
    ViewKit::SetText(c.ThreeStarDesc, row ? row->ThreeStarEffect : std::string());
}

// Chooses between two measures of progress: the hero's level with spare copies for the account,
// and stars with waiting copies for a run. Each case sets the level, the bar and the stars, so
// nothing remains from an earlier display.
void RoleTipsView::ShowStarsAndLevel() {
    RoleTipsViewController& c = *_controller;
    const Hero& hero = *_param->Hero;
    // The parent of the fill image is what gets hidden, so the whole bar goes and not just its
    // filled part.
    Engine::SceneObject* bar = c.Progress ? c.Progress->GetTransform()->Parent()->GetSceneObject() : nullptr;
    auto showBar = [&](bool shown, int64_t num, int64_t of) {
        ViewKit::SetActive(bar, shown);
        if (!shown) return;
        ViewKit::SetText(c.RoleNum, Fraction(num, of));
        if (c.Progress) c.Progress->SetFillAmount(Fill(num, of));
    };
    switch (_param->Type) {
    case RoleTipsUserType::HeroSys:
    case RoleTipsUserType::Wishing:
        ViewKit::SetActive(c.Level, true);
        ViewKit::SetText(c.Level, "Lv." + std::to_string(hero.Level));
        // The copies needed for an upgrade equal the present level: a hero at level 4 with 3
        // copies shows 3/4 with the bar at 0.75, and OnClickUpgrade refuses it.
        showBar(true, hero.Num, hero.Level);
        ViewKit::SetActive(c.StarGroup, false);
        break;
    case RoleTipsUserType::Common:
        ViewKit::SetActive(c.Level, true);
        // This type shows level 1 whatever level the hero has reached.
        ViewKit::SetText(c.Level, "Lv.1");
        showBar(false, 0, 0);
        ViewKit::SetActive(c.StarGroup, false);
        break;
    default: {
        ViewKit::SetActive(c.Level, false);
        const std::optional<CombatPrepareHero>& place = _param->HeroCombatPrepareData;
        const int32_t top = HeroHighestStar();
        // Below the top star the bar shows the waiting copies against those needed for the next
        // star; at the top there is no next star, so it is hidden.
        if (place && place->Star < top)
            showBar(true, place->StayNum, UpStarNeed(*place));
        else
            showBar(false, 0, 0);
        ViewKit::SetActive(c.StarGroup, place.has_value());
        if (!place) break;
        DestroyChildren(c.StarGroup.Get());
        // One template serves the whole row. With a top of 3, star 2 gives two ordinary stars and
        // star 3 gives three full ones.
        Engine::SceneObject* star = place->Star >= top ? c.StarFullItem.Get() : c.StarItem.Get();
        for (int32_t i = 0; star && i < place->Star; ++i)
            Engine::SceneObject::Instantiate(star, c.StarGroup.Get())->SetActive(true);
        break;
    }
    }
}

// Answers false without the hero system, so a caller that goes on to use the system has to test
// the pointer itself, as ShowValues does.
bool RoleTipsView::AtLevelCap() const {
    return _heroSystem && _heroSystem->LevelIsUplimit(_param->Hero);
}

void RoleTipsView::ShowValues() {
    RoleTipsViewController& c = *_controller;
    const Hero& hero = *_param->Hero;
    // The run's star applies when there is run data; otherwise the values are those of star 1.
    const int32_t star = _param->HeroCombatPrepareData ? _param->HeroCombatPrepareData->Star : 1;
    auto pre = [&](AttrType type) {
        return StaticHelper::LongFormat(_heroSystem ? _heroSystem->GetPreUpgradeAttrValue(hero.Id, type, star)
                                                    : 0);
    };
    ViewKit::SetText(c.PreAttack, pre(AttrType::Attack));
    ViewKit::SetText(c.PreDef, pre(AttrType::Def));
    ViewKit::SetText(c.PreHp, pre(AttrType::HP));
    // Values after an upgrade make sense only where one can be bought: in the hero list and below
    // the level cap.
    const bool after = _param->Type == RoleTipsUserType::HeroSys && !AtLevelCap();
    ViewKit::SetActive(c.Arrows, after);
    ViewKit::SetActive(c.AfterUpgrade, after);
    if (!after || !_heroSystem) return;
    auto next = [&](AttrType type) {
        // Star 1 matches the star used for the left column when there is no run data, so the two
        // columns differ by the upgrade alone.
        return StaticHelper::LongFormat(_heroSystem->GetAfterUpgradeAttrValue(hero.Id, type, 1));
    };
    ViewKit::SetText(c.AfterAttack, next(AttrType::Attack));
    ViewKit::SetText(c.AfterDef, next(AttrType::Def));
    ViewKit::SetText(c.AfterHp, next(AttrType::HP));
}

// Rebuilds the whole list at each call. animateUnlock is true only from OnClickUpgrade, after the
// upgrade command has been sent.
void RoleTipsView::ShowPassiveSkills(bool animateUnlock) {
    RoleTipsViewController& c = *_controller;
    const bool shown = _param->Type == RoleTipsUserType::HeroSys;
    ViewKit::SetActive(c.PassiveSkillRect, shown);
    if (!shown) return;
    Engine::RectTransform* content = c.SkillContentRect.Get();
    DestroyChildren(content);
    const Hero& hero = *_param->Hero;
    const cfg::Heros::HeroCfg* row = hero.Cfg;
    if (!row || !content || !c.SkillItem) return;
    // Empty references are skipped but still use up their index, so i stays the position in the
    // table's list, which is compared with the noted unlock index.
    for (size_t i = 0; i < row->PassiveSkillList_Ref.size(); ++i) {
        const cfg::Heros::HeroPassiveSkillCfg* passive = row->PassiveSkillList_Ref[i].Get();
        if (!passive) continue;
        Engine::SceneObject* entry = Engine::SceneObject::Instantiate(c.SkillItem.Get(), content);
        entry->SetActive(true);
        // UnlockCondition is a hero level: with 10, a hero at level 9 sees the skill locked and
        // one at level 10 sees it open.
        const bool locked = hero.Level < passive->UnlockCondition;
        ViewKit::SetActive(ViewKit::Child(entry, "Lock"), locked);
        auto* des = ViewKit::Child<Engine::Text>(entry, "Des");
        ViewKit::SetText(des, "Lv." + std::to_string(passive->UnlockCondition) + "  " + passive->Desc);
        SetColor(des, locked ? "#35405A" : "#219259");
        auto* unlock = ViewKit::Child<Engine::SkeletonGraphic>(entry, "UnlockAnim");
        // Both the position and the skill id have to match, so an unlock noted for a different
        // hero does not animate the skill that sits at the same place here.
        const bool justUnlocked = animateUnlock && static_cast<int32_t>(i) == _unlockIndex &&
                                  row->PassiveSkillList[i] == _unlockSkillId;
        if (unlock) unlock->GetSceneObject()->SetActive(justUnlocked);
        if (justUnlocked) {
            PlayOnce(unlock, "animation");
            // The note is cleared once played, so the next upgrade does not repeat the effect.
            _unlockIndex = -1;
            _unlockSkillId = -1;
        }
    }
}

// Sets the two buttons by type. The branch for the hero list returns early, so the code after it
// serves selling and the wishing choice only.
void RoleTipsView::ShowButtons() {
    RoleTipsViewController& c = *_controller;
    const Hero& hero = *_param->Hero;
    const RoleTipsUserType type = _param->Type;
    const bool runData = _param->HeroCombatPrepareData.has_value();
    ViewKit::SetActive(c.SelectBtn, type == RoleTipsUserType::Wishing);
    // The hero list needs an owned hero. The recruit and competition types need run data, because
    // the button then acts on that entry.
    const bool upgradeShown =
        (type == RoleTipsUserType::HeroSys && hero.IsHave) ||
        ((type == RoleTipsUserType::Recruit || type == RoleTipsUserType::DungeonRecruit ||
          type == RoleTipsUserType::KungFu) &&
         runData);
    ViewKit::SetActive(c.UpgradeBtn, upgradeShown);
    if (type == RoleTipsUserType::HeroSys) {
        // At the cap there is nothing to pay, so the price is hidden and its lookup is not
        // reached.
        if (AtLevelCap()) {
            ViewKit::SetText(c.BtnDesc, ViewKit::Text(CodeI18NCfg::RoleTipVDes6_Index));
            SetColor(c.BtnDesc.Get(), "#444139");
            SetIconSprite(c.UpgradeBtnIcon.Get(), "Common_Btn_1_2_n");
            ViewKit::SetActive(c.Res, false);
            return;
        }
        ViewKit::SetText(c.BtnDesc, ViewKit::Text(CodeI18NCfg::UpGrade_Index));
        SetColor(c.BtnDesc.Get(), "#5A4121");
        ViewKit::SetActive(c.Res, true);
        const cfg::item::Simple* cost = _heroSystem ? _heroSystem->GetUpgradeCostItem(&hero) : nullptr;
        if (cost) {
            if (const ItemCfg* item = ItemHelper::GetItemCfg(cost->Id))
                StaticHelper::SetImageSpriteByRes(c.ResIcon.Get(), item->AltasName, item->Icon);
            ViewKit::SetText(c.ResNum, StaticHelper::LongFormat(cost->Num));
        }
        // A cost that cannot be met changes only the colour and the sprite. The button stays in
        // use, and OnClickUpgrade answers the click.
        const bool enough = _heroSystem && _heroSystem->CostIsEnough(&hero, nullptr);
        SetColor(c.ResNum.Get(), enough ? "#5A4121" : "#AA472F");
        SetIconSprite(c.UpgradeBtnIcon.Get(), enough ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n");
        return;
    }
    if (upgradeShown) {
        ViewKit::SetText(c.BtnDesc, ViewKit::Text(CodeI18NCfg::RoleTipVDes5_Index));
        SetColor(c.BtnDesc.Get(), "#5A4121");
        SetIconSprite(c.UpgradeBtnIcon.Get(), "Common_Btn_1_1_n");
        SetIconSprite(c.ResIcon.Get(), "Status_Icon_4_n");
        const CombatPrepareHero& place = *_param->HeroCombatPrepareData;
        const CombatPrepareSystem* prepare = System<CombatPrepareSystem>();
        // The price stays 0 for the competition type, where the price display is hidden below.
        int32_t price = 0;
        if (prepare && type == RoleTipsUserType::Recruit) price = prepare->GetHeroSellPrice(place);
        // The dungeon price also depends on what one copy costs, which is HeroRank + 1: a rank of
        // 2 gives 3.
        if (prepare && type == RoleTipsUserType::DungeonRecruit)
            price = prepare->GetDungeonHeroSellPrice(place, HeroSystem::GetConsumNum(place.ID));
        ViewKit::SetText(c.ResNum, std::to_string(price));
        ViewKit::SetActive(c.Res, type != RoleTipsUserType::KungFu);
        std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
        // For these types a click leads to OnClickSell, which picks the feature to tell by type.
        ViewKit::BindMember(
            c.UpgradeBtn.Get(), [weak] { return std::dynamic_pointer_cast<RoleTipsView>(weak.lock()); },
            &RoleTipsView::OnClickSell);
    }
    if (type == RoleTipsUserType::Wishing) {
        // The hero that is already the target gets the other caption and sprite, and OnClickSelect
        // ignores a click on it.
        const bool target = HeroViewNeighbours::Get().WishingTargetId() == hero.Id;
        ViewKit::SetText(c.SelectBtnDesc,
                         target
                             ? "<color=#423C31>" + ViewKit::Text(CodeI18NCfg::HasSelect_Index) + "</color> "
                             : "<color=#5A4121>" + ViewKit::Text(CodeI18NCfg::Select_Index) + "</color>");
        SetIconSprite(c.SelectBtnIcon.Get(), target ? "Common_Btn_1_2_n" : "Common_Btn_1_1_n");
    }
}

// Tests copies, level cap and cost in that order. Each failed test returns before the sound and
// the animation, so these accompany only an upgrade that is really requested.
void RoleTipsView::OnClickUpgrade() {
    if (!_param || !_param->Hero) return;
    if (_param->Type == RoleTipsUserType::Recruit) {
        Close();
        return;
    }
    if (_param->Type != RoleTipsUserType::HeroSys || !_heroSystem) return;
    Hero& hero = *_param->Hero;
    // A hero at level 5 needs 5 spare copies; with 4 the player gets a toast and nothing is sent.
    if (hero.Num < hero.Level) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::RoleTipsToastDes1_Index));
        return;
    }
    if (_heroSystem->LevelIsUplimit(&hero)) return;
    const cfg::item::Simple* cost = nullptr;
    // When the cost cannot be met, the item handed back through the pointer opens the dialog for
    // getting more of it. Without such an item the click just ends.
    if (!_heroSystem->CostIsEnough(&hero, &cost)) {
        if (cost) HeroViewNeighbours::Get().OpenResouceAchived(cost->Id);
        return;
    }
    if (auto* audio = Lumo::Manager::AudioManager::Instance())
        audio->PlayOneShot(std::string(AudioPathHelper::ShengJiFX), nullptr, Lumo::Manager::AudioLoadType::AA)
            .Forget();
    PlayOnce(_controller->UpgradeAnim.Get(), "xiake");
    // The command has to come before ShowPassiveSkills, which reads the hero's level and the noted
    // unlock; the other way round the list would show the state before the upgrade.
    if (auto* a = ViewKit::Architecture()) a->SendCommand(HeroUpgradeCommand(hero.Id));
    ShowPassiveSkills(true);
    // A higher hero level can fulfil a SwordmanLevelUp condition, so the rank's red dot is asked
    // to check again.
    ViewKit::Send(IsCanUpGradeEvent{});
}

// Takes the hero out of the place the popup was opened from: the competition team, the run's list
// or the dungeon's list. The popup then closes, because the entry it described is no longer there.
void RoleTipsView::OnClickSell() {
    if (!_param || !_param->HeroCombatPrepareData) return;
    const int32_t id = _param->HeroCombatPrepareData->ID;
    switch (_param->Type) {
    case RoleTipsUserType::KungFu:
        HeroViewNeighbours::Get().RemoveHeroInCompetitionTeam(id);
        break;
    case RoleTipsUserType::Recruit:
        if (auto* prepare = System<CombatPrepareSystem>()) prepare->SellHeroInList(id);
        break;
    case RoleTipsUserType::DungeonRecruit:
        if (auto* dungeons = System<DungeonSystem>()) dungeons->SellHeroInList(id);
        break;
    default:
        break;
    }
    Close();
}

void RoleTipsView::OnClickSelect() {
    if (_param && _param->Type == RoleTipsUserType::Wishing && _param->Hero) {
        const int32_t id = _param->Hero->Id;
        // Choosing the present target again sends nothing and leaves the popup open; a new target
        // is sent and the popup closes.
        if (HeroViewNeighbours::Get().WishingTargetId() == id) return;
        HeroViewNeighbours::Get().ReplaceSSRItem(id);
    }
    Close();
}

void RoleTipsView::OnSuccessUpgrade(const SuccessUpgradeEvent& e) {
    if (!_param || !e.Hero) return;
    // The event's hero replaces the one in _param first, because the three redraws below read it
    // from there. Name, icon and careers do not depend on the level and are left alone.
    _param->Hero = e.Hero;
    ShowStarsAndLevel();
    ShowValues();
    ShowButtons();
    const cfg::Tables* t = ConfigManager::Tables();
    // A negative quality is not cast to the enum. Without a growth row the toast shows 0.
    const int32_t quality = e.Hero->Quality();
    const cfg::Heros::UpgradeGrowingRateCfg* growth =
        t && t->UpgradeGrowingRate && quality >= 0
            ? t->UpgradeGrowingRate->GetOrDefault(static_cast<cfg::TypeQuality>(quality))
            : nullptr;
    // Seven significant digits first, so 0.07 shows 7 and not 7.0000005 cut to 7 by luck.
    const float percent = growth ? std::stof(Lumo::Game::FloatText(growth->GrowingRate * 100.0f)) : 0.0f;
    // Decimals are cut, not rounded: a rate of 0.075 becomes 7.5 and is shown as 7.
    StaticHelper::ShowToast(ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::RoleTipsToastDes2_Index), "{}",
                                                std::to_string(static_cast<int64_t>(std::trunc(percent)))));
}

void RoleTipsView::OnClose() {
    ViewKit::Send(HeroTipOverEvent{});
    if (_successUpgrade) _successUpgrade->Unregister();
    // Cleared after unregistering, so a later OnShow does not unregister the same registration
    // again.
    _successUpgrade = nullptr;
    UIViewOf::OnClose();
}

} // namespace Game::Runtime
