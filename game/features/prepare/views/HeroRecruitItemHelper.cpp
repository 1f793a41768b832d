/*
 * Fills the recruit widgets from the run's model and the config tables, and turns taps into
 * purchases, toasts, popups and events. The header's ShowUI gives the team places and fetters to
 * two adapters, whose BindItem looks up the run's live entry before filling a widget, since a fill
 * uses up the entry's rise mark. Buying an offer adds the hero, spends Coppers, empties the list
 * entry, saves the run and then sends RecruitTeamListRefreshEvent, on which the offer cards redraw
 * their fetters. Widgets can be filled again with other data, so a fill first resets what an
 * earlier one may have switched on.
 */
#include "game/features/prepare/views/HeroRecruitItemHelper.h"

#include <algorithm>
#include <optional>
#include <string>

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/Log.h"
#include "framework/ui/UIDefines.h"
#include "framework/ui/UIManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/growth/advice/GenreRecommendSystem.h"
#include "game/features/growth/advice/GenreRecommendView.h"
#include "game/features/growth/heroes/HeroScreens.h"
#include "game/features/growth/heroes/HeroSystem.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareEvents.h"
#include "game/features/prepare/views/RunViewKit.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
using HeroCfg = cfg::Heros::HeroCfg;

namespace {

// Gives null when the tables or the fetter table are not there, so callers must check the row
// before reading it.
const cfg::Heros::FettersCfg* FetterRow(int32_t id) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Fetters ? t->Fetters->GetOrDefault(id) : nullptr;
}

// Looks up the hero system at the moment of the tap and does nothing without it. A team place
// passes a copy of itself, while an offer card passes no place because its hero is not taken from
// one. The task is let go with Forget, so nobody waits for the popup.
void OpenRoleTips(int32_t heroId, RoleTipsUserType type, float centerPoint,
                  std::optional<CombatPrepareHero> place, Lumo::UI::UILayer layer) {
    auto* a = ViewKit::Architecture();
    HeroSystem* heroes = a ? a->GetSystem<HeroSystem>() : nullptr;
    if (!heroes) return;
    HeroScreens::OpenRoleTipsView(RoleTipsViewParam(type, heroes->GetHero(heroId), centerPoint,
                                                    std::move(place), static_cast<int32_t>(layer)))
        .Forget();
}

} // namespace

// ---- fetter entry ------------------------------------------------------------------------------

std::string& ItemCareerShow::sb() {
    // One string serves all entries and keeps its capacity between fills. Its content lasts only
    // until the next use, which is why ThresholdText returns a copy.
    static std::string builder;
    return builder;
}

// Opens the colour at the first reached threshold and closes it at the first unreached one after
// that, relying on ascending thresholds for a single run. With thresholds 2, 4, 6 and stayNum 4,
// the result is "<color=#50F67B>2/4/</color>6": the slash is added before the tag closes. An empty
// list gives an empty string.
std::string ItemCareerShow::ThresholdText(const std::vector<int32_t>& thresholds, int32_t stayNum) {
    std::string& out = sb();
    out.clear();
    bool open = false;
    for (size_t i = 0; i < thresholds.size(); ++i) {
        if (i > 0) out += "/";
        const int32_t t = thresholds[i];
        if (stayNum < t) {
            if (open) out += "</color>";
            open = false;
            out += std::to_string(t);
        } else {
            if (!open) out += "<color=#50F67B>";
            open = true;
            out += std::to_string(t);
            // When the last threshold is reached too, no unreached one follows to close the tag,
            // so it is closed here.
            if (i + 1 == thresholds.size()) out += "</color>";
        }
    }
    return out;
}

void ItemCareerShow::RefreshShow(FetterItemData* data, int index) {
    CombatPrepareModle* run = ViewKit::Modle();
    // The count check comes before the lookup by brackets below, which on a standard map would
    // insert an empty entry for an unknown id.
    if (!data || !run || !run->FettersMap.count(data->Id)) return;
    const cfg::Heros::FettersCfg* row = run->FettersMap[data->Id];
    if (!row) return;
    sb().clear();
    ViewKit::SetActive(objLock, data->IsLock);
    if (Name) Name->SetColor(data->IsLock ? StaticHelper::s_LimitColor : StaticHelper::s_NoLimitColor);
    GetSceneObject()->name = "Career" + std::to_string(index);
    // Hidden first on every fill, so an entry that showed a rise earlier does not keep the effect
    // when it has nothing new to show.
    ViewKit::SetActive(LevelUpAnim, false);
    // Read exactly once into a local, because the read itself clears the mark. It happens before
    // the lock check, so a locked fetter uses up its mark without a toast.
    const bool up = data->GetIsUp();
    // Levels count from 1 and the row's lists from 0, so level 3 reads index 2. Level 0 stays at
    // index 0, because subtracting would wrap to a huge size_t.
    const size_t level = data->FetterLevel > 0 ? static_cast<size_t>(data->FetterLevel - 1) : 0;
    if (up && !data->IsLock && data->FetterLevel >= 1) {
        // A row with fewer entries than levels yields an empty number or no arguments instead of a
        // read past the end.
        const std::string need =
            level < row->FettersInvokeNum.size() ? std::to_string(row->FettersInvokeNum[level]) : "";
        const std::vector<std::string> args =
            level < row->DecNum.size() ? row->DecNum[level] : std::vector<std::string>{};
        // With a threshold of 4 the heading reads as the career name followed by "(4)". The
        // no-break spaces keep the colon from being parted from its neighbours at a line wrap.
        StaticHelper::ShowToastDelayOneByOne("<color=#4AFD8B>" + row->CareerName + "(" + need +
                                             ")</color>\u00A0:\u00A0" +
                                             ViewKit::FormatIndexed(row->Dec, args));
        ViewKit::SetActive(LevelUpAnim, true);
        StaticHelper::SkeletonGraphicPlayAnimationByName(LevelUpAnim.Get(), "1", false);
    }
    const std::string thresholds = ThresholdText(row->FettersInvokeNum, data->StayNum());
    ViewKit::SetText(Name, row->CareerName);
    ViewKit::SetText(NumList, thresholds);
    ViewKit::SetText(Num, std::to_string(data->StayNum()));
    // The handler keeps the raw pointer, so the fetter entry must outlive this binding. The list
    // adapter passes an entry of the run's teamFetters for this.
    ViewKit::Bind(btn.Get(), [data] { ViewKit::Send(ClickCareerItemEvent{data}); });
    // The icon depends on the level alone: below level 1 it is the LockIcon, whether or not IsLock
    // is set.
    StaticHelper::SetImageSpriteByRes(Icon.Get(), row->AltasName,
                                      data->FetterLevel < 1 ? row->LockIcon : row->Icon);
}

// ---- team place --------------------------------------------------------------------------------

void ItemTeamHeroShow::RefreshShow(CombatPrepareHero& hero) {
    // Resets the place to a bare state, then takes one of three ways: locked, empty or hero. Only
    // the hero way turns the icon and count on again and records shownId_.
    CombatPrepareModle* run = ViewKit::Modle();
    if (StarController) StarController->Init();
    auto* button = GetSceneObject()->GetComponent<Engine::Button>();
    // Drops the tap action of the previous fill, since an empty place, or one with isCanInter off,
    // binds no new one.
    ViewKit::Bind(button, nullptr);
    ViewKit::SetActive(Icon, false);
    ViewKit::SetActive(Num, false);
    ViewKit::SetActive(FullStarAnim, false);
    // Reset before the early returns, so ShownHeroId also gives 0 for a hero whose config row
    // cannot be found.
    shownId_ = 0;
    // In a locked place Star is not a star count but the key into HeroTeamPlaceRelayChapter.
    if (hero.ID == kLockedPlace) {
        int32_t chapter = 0;
        if (run)
            if (auto it = run->HeroTeamPlaceRelayChapter.find(hero.Star);
                it != run->HeroTeamPlaceRelayChapter.end())
                chapter = it->second;
        // The chapter is captured by value, as the place may change before the tap. The toast
        // shows it less one: a place mapped to 5 names 4.
        ViewKit::Bind(button, [chapter] {
            StaticHelper::ShowToast(ViewKit::FormatIndexed(ViewKit::Text(CodeI18NCfg::NorChapterReq_Index),
                                                           {std::to_string(chapter - 1)}));
        });
        StaticHelper::SetImageSpriteByRes(Bg.Get(), "Icon", "Quality_1_0");
        ViewKit::SetActive(Lock, true);
        ViewKit::SetActive(Go, true);
        return;
    }
    ViewKit::SetActive(Lock, false);
    if (hero.ID < 1 || !run) {
        // The background goes back to the plain one, because the widget may still carry the rank
        // background of a hero shown earlier.
        StaticHelper::SetImageSpriteByRes(Bg.Get(), "Icon", "Quality_1_0");
        ViewKit::SetActive(Go, true);
        return;
    }
    auto found = run->HerosMap.find(hero.ID);
    const HeroCfg* cfg = found == run->HerosMap.end() ? nullptr : found->second;
    if (!cfg) {
        Engine::Log::Warning("ItemTeamHeroShow: no hero row " + std::to_string(hero.ID));
        ViewKit::SetActive(Go, true);
        return;
    }
    shownId_ = hero.ID;
    ViewKit::SetActive(Icon, true);
    ViewKit::SetActive(Num, true);
    const cfg::RankToResCfg* res = ViewKit::RankRes(cfg->HeroRank);
    const ItemCfg* item = ItemHelper::GetItemCfg(cfg->ItemID);
    const bool full = hero.Star >= HeroHighestStar();
    ViewKit::SetActive(FullStarAnim, full);
    if (hero.isUp) {
        StaticHelper::SkeletonGraphicPlayAnimationByName(UpAnim.Get(), "PGFX_210", false);
        std::string toast = "【" + (item ? item->Name : std::string()) + "】" +
                            ViewKit::FormatIndexed(ViewKit::Text(CodeI18NCfg::HeroShowUpgrade_Index),
                                                   {std::to_string(hero.Star)});
        // Only a rise to exactly 3 stars adds the clause about the activated effect; a rise to 2
        // or 4 ends with the exclamation mark alone.
        toast +=
            hero.Star == 3 ? "，" + ViewKit::Text(CodeI18NCfg::HeroShowActive3Effect_Index) + "！" : "！";
        if (auto* ui = Lumo::UI::UIManager::Instance()) ui->ShowToast(toast);
        hero.isUp = false;
    }
    // Below the highest star the text is copies held over copies needed, so 1 held with 3 needed
    // gives "1/3". The need takes the run's UpStarNeedNumSubValue into account. At the highest
    // star a coloured label replaces the count.
    ViewKit::SetText(Num, full
                              ? "<color=#E97C27>" + ViewKit::Text(CodeI18NCfg::HighestStar_Index) + "</color>"
                              : std::to_string(hero.StayNum) + "/" +
                                    std::to_string(hero.GetUpStarNeedNum(run->UpStarNeedNumSubValue)));
    if (StarController) StarController->ShowStar(hero.Star, full);
    if (res) StaticHelper::SetImageSpriteByRes(Bg.Get(), "Icon", res->CubeBgKye);
    if (item) StaticHelper::SetImageSpriteByRes(Icon.Get(), item->AltasName, item->Icon);
    if (isCanInter) {
        // The order decides when several flags are set: dungeon wins over kung fu, and both win
        // over IsShowDisband. That flag is true by default, so testing it earlier would hide the
        // other two.
        const RoleTipsUserType type = IsDungeonDisband  ? RoleTipsUserType::DungeonRecruit
                                      : IsKungFuDisband ? RoleTipsUserType::KungFu
                                      : IsShowDisband   ? RoleTipsUserType::Recruit
                                                        : RoleTipsUserType::Battle;
        // Copied for the handler, because the referenced place can change or move in the team list
        // before the tap. The copy is taken after the rise mark was cleared, so it carries no
        // pending rise.
        const CombatPrepareHero place = hero;
        ViewKit::Bind(button, [place, type] {
            OpenRoleTips(place.ID, type, 0.3f, place, Lumo::UI::UILayer::UIFloating);
        });
    }
    ViewKit::SetActive(Go, true);
}

// ---- offer card --------------------------------------------------------------------------------

void ItemHeroShow::Awake() {
    // A sold card has a null heroCfg, for which ShowFettersInfo returns at once, so the card
    // ignores this event until it is filled again. The second listener only sets a flag; the
    // refresh animation plays in the next RefreshShow.
    ViewKit::Listen<RecruitTeamListRefreshEvent>(
        GetSceneObject(), [this](const RecruitTeamListRefreshEvent&) { ShowFettersInfo(heroCfg, true); });
    ViewKit::Listen<RecruitHeroBuyRefreshEvent>(
        GetSceneObject(), [this](const RecruitHeroBuyRefreshEvent&) { isShowAnim = true; });
}

// An index outside the list leaves the card untouched. The Buy handler keeps both the list pointer
// and the index, so the list must outlive the card's binding and keep its order while the card is
// shown.
void ItemHeroShow::RefreshShow(std::vector<const HeroCfg*>* list, int index) {
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return;
    const HeroCfg* entry = (*list)[static_cast<size_t>(index)];
    // A null entry is an offer already bought. Leaving here keeps isShowAnim set, so the animation
    // waits for the next fill with a hero.
    if (!entry) {
        ViewKit::SetActive(View, false);
        return;
    }
    if (isShowAnim) {
        StaticHelper::SkeletonGraphicPlayAnimationByName(RefreshAnim1.Get(), "UI_Shuaxin01", false);
        StaticHelper::SkeletonGraphicPlayAnimationByName(RefreshAnim2.Get(), "UI_Shuaxin02", false);
        // Cleared after one play, so a plain redraw of the same offer does not repeat the
        // animation.
        isShowAnim = false;
    }
    ViewKit::SetActive(View, true);
    heroCfg = entry;
    // Computed once and captured by the Buy handler, so the sum charged is the sum printed on the
    // card.
    const int32_t price = HeroSystem::GetConsumNum(entry);
    price_ = price;
    ViewKit::SetActive(HeroAnimSSR, entry->HeroRank == cfg::TypeQuality::SSR);
    if (!entry->ResName.empty())
        StaticHelper::SetSkeletonDataAssetAndPlay(HeroAnim.Get(), entry->ResName, "idle", true);
    ViewKit::Bind(Buy.Get(), [this, price, list, index] { BuyOffer(price, list, index); });
    const int32_t id = entry->ID;
    ViewKit::Bind(Hero.Get(), [id] {
        OpenRoleTips(id, RoleTipsUserType::Recruit, 0.5f, std::nullopt, Lumo::UI::UILayer::UIGuide);
    });
    ShowFettersInfo(entry, true);
    if (const cfg::RankToResCfg* res = ViewKit::RankRes(entry->HeroRank)) {
        StaticHelper::SetImageSpriteByRes(RankBg.Get(), "Icon", res->RankBgKey);
        StaticHelper::SetImageSpriteByRes(RankImage.Get(), "Icon", res->RankKey);
        StaticHelper::SetImageSpriteByRes(RankBtm.Get(), "IconHeroRecruit", res->HeroBuKey);
    }
    const ItemCfg* item = ItemHelper::GetItemCfg(entry->ItemID);
    ViewKit::SetText(HeroName, item ? item->Name : std::string());
    ViewKit::SetText(HeroCost, std::to_string(price));
    // BuyOffer hides the whole object and not just View, so a refilled card has to be switched on
    // here.
    ViewKit::SetActive(GetSceneObject(), true);
}

// Checks everything again at the tap, since the entry may have been emptied or the list shortened
// after the fill. A negative index cannot arrive, as RefreshShow turns it away before binding. The
// Coppers are tested before the hero is added but spent only afterwards.
void ItemHeroShow::BuyOffer(int32_t price, std::vector<const HeroCfg*>* list, int index) {
    CombatPrepareModle* run = ViewKit::Modle();
    if (!run || !list || index >= static_cast<int>(list->size()) || !(*list)[static_cast<size_t>(index)])
        return;
    if (!ItemHelper::IsEnough(ItemFlag::Coppers, price)) {
        StaticHelper::ShowToast(ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::CommonToastDes1_Index), "{}",
                                                    ViewKit::ItemNameOfFlag(ItemFlag::Coppers)));
        return;
    }
    const HeroCfg* hero = (*list)[static_cast<size_t>(index)];
    // When the team does not take the hero, this returns before anything is spent, and the offer
    // stays on sale.
    if (!run->AddHeroInList(hero->ID, 1)) return;
    ViewKit::SetActive(GetSceneObject(), false);
    ItemHelper::UseItem(ItemFlag::Coppers, price);
    (*list)[static_cast<size_t>(index)] = nullptr;
    // Cleared before the event below goes out, so this card's own listener finds no hero and does
    // not refill the fetters of a sold offer.
    heroCfg = nullptr;
    // The save follows the added hero and the payment, and the event comes last, so listeners that
    // redraw read the finished state.
    run->Save();
    ViewKit::Send(RecruitTeamListRefreshEvent{});
}

// Walks the fetter slots in child order, filling one per fetter and hiding the surplus. With
// isRefreshAllInfo false it updates just the count and visibility of a slot, leaving name, lock,
// icon and tap action alone.
void ItemHeroShow::ShowFettersInfo(const HeroCfg* cfg, bool isRefreshAllInfo) {
    CombatPrepareModle* run = ViewKit::Modle();
    if (!cfg || !run) return;
    ViewKit::SetActive(HeroHasAnim, run->IsHasHeroOrFullStar(cfg->ID));
    const std::vector<int32_t> fetters = run->GetTempHeroFetterList(*cfg, false);
    // A card without Careers counts as having 0 slots, so neither loop below touches the null
    // reference.
    const int slots = Careers ? Careers->ChildCount() : 0;
    // A hero with more fetters than the card has slots shows the first ones.
    const int shown = std::min(slots, static_cast<int>(fetters.size()));
    // Tap handlers from the last fill may point at these objects, so the slots have to be bound
    // again after the clear. The loop does so when isRefreshAllInfo is true.
    absentFetters_.clear();
    for (int i = 0; i < shown; ++i) {
        Engine::SceneObject* slot = Careers->GetChild(i)->GetSceneObject();
        ViewKit::SetActive(slot, true);
        const int32_t id = fetters[static_cast<size_t>(i)];
        const cfg::Heros::FettersCfg* row = FetterRow(id);
        if (!row) return;
        auto team = run->teamFetters.find(id);
        // Points at the team's own entry, or is null for a fetter the team lacks, which is then
        // shown with a count of 0.
        FetterItemData* data = team == run->teamFetters.end() ? nullptr : &team->second;
        ViewKit::SetText(ViewKit::Child<Engine::Text>(slot, "Num/NumText"),
                         std::to_string(data ? data->StayNum() : 0));
        if (!isRefreshAllInfo) continue;
        const bool locked = run->IsCareerLimit(id);
        ViewKit::SetActive(ViewKit::Child(slot, "Image/ObjLock"), locked);
        auto* name = ViewKit::Child<Engine::Text>(slot, "Name");
        ViewKit::SetText(name, row->CareerName);
        if (name) name->SetColor(locked ? StaticHelper::s_LimitColor : StaticHelper::s_NoLimitColor2);
        if (!data) {
            absentFetters_.push_back(std::make_unique<FetterItemData>());
            absentFetters_.back()->Id = id;
            data = absentFetters_.back().get();
        }
        ViewKit::Bind(slot->GetComponent<Engine::Button>(),
                      [data] { ViewKit::Send(ClickCareerItemEvent{data}); });
        StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(slot, "Image"), row->AltasName,
                                          row->Icon);
    }
    // A card filled earlier with more fetters would still show the extra slots: with 3 slots and 2
    // fetters, the one at index 2 is hidden here.
    for (int i = shown; i < slots; ++i)
        ViewKit::SetActive(Careers->GetChild(i)->GetSceneObject(), false);
}

// ---- lists -------------------------------------------------------------------------------------

void HeroRecruiTeamItemListAdapter::BindItem(HeroRecruiTeamItemListItemViewsHolder& holder,
                                             const CombatPrepareHero& item) {
    if (!holder.ItemHeroShowHandler) return;
    // The live place, so that a shown star rise is not shown again.
    CombatPrepareModle* run = ViewKit::Modle();
    const size_t i = static_cast<size_t>(holder.ItemIndex);
    // The position alone is not enough, because the team may have changed since the items were
    // set. The ID must match too, or the fill would draw a different hero than the item names.
    if (run && i < run->GetTeamListNow(-1).size() && run->GetTeamListNow(-1)[i].ID == item.ID) {
        holder.ItemHeroShowHandler->RefreshShow(run->GetTeamListNow(-1)[i]);
        return;
    }
    // The item is const but RefreshShow needs a place it can write to, so the cleared rise mark
    // lands in this temporary copy.
    CombatPrepareHero copy = item;
    holder.ItemHeroShowHandler->RefreshShow(copy);
}

void HeroRecruitViewCareerListAdapter::BindItem(HeroRecruitViewCareerListItemViewsHolder& holder,
                                                const std::pair<int32_t, FetterItemData>& item) {
    if (!holder.ItemHeroShowHandler) return;
    // The team's own entry, whose level-up mark the fill consumes.
    CombatPrepareModle* run = ViewKit::Modle();
    if (!run) return;
    // Only the item's key is used. Unlike the team list there is no fallback to the item, so a
    // fetter that has left the team is not redrawn.
    auto it = run->teamFetters.find(item.first);
    if (it == run->teamFetters.end()) return;
    holder.ItemHeroShowHandler->RefreshShow(&it->second, holder.ItemIndex);
}

// ---- header ------------------------------------------------------------------------------------

void HeroRecruitItemHelper::Start() {
    // ShowUI also calls this method, so the flag makes the second call do nothing. Without it the
    // red dot listener would be registered twice.
    if (started_) return;
    started_ = true;
    ViewKit::Bind(RecommendBtn.Get(), [] {
        if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<GenreRecommendView>().Forget();
    });
    ViewKit::Listen<RefreshRecommendRedDotEvent>(
        GetSceneObject(), [this](const RefreshRecommendRedDotEvent&) { RefreshRedDot(); });
}

void HeroRecruitItemHelper::ShowUI() {
    // Called here because the header may be shown before its own start has run. The fixed labels
    // come next and need no run, so they are translated even when the method returns early below.
    Start();
    const Engine::Ref<const Engine::Component> self(this);
    // The path names the child objects below this widget, so renaming or moving one of them in the
    // scene must be matched here.
    LanguageManager::SafeSetText(self, "Top/CareerFetters/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::Fetter_Index));
    LanguageManager::SafeSetText(self, "MyHeroButtom/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::HeroRecruitMyHero_Index));
    LanguageManager::SafeSetText(self, "LastButton/GiveUp/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::GiveupBattle_Index));
    CombatPrepareModle* run = ViewKit::Modle();
    CombatPrepareSystem* prepare = ViewKit::System();
    if (!run || !prepare) return;
    // Three heroes with room for five read as "3/5" after the label, with only the 3 coloured.
    ViewKit::SetText(CurTeamNum, ViewKit::Text(CodeI18NCfg::HeroRecruitItemDes1_Index) + "：<color=#4AFD8B>" +
                                     std::to_string(run->GetTeamListNumNow()) + "</color>/" +
                                     std::to_string(prepare->GetMaxHeroPlace()));
    if (TeamListAdapter) TeamListAdapter->SetItems(run->GetTeamListNow(-1));
    if (CareerListAdapter) CareerListAdapter->SetItems(run->GetTeamCareersAndSort());
    RefreshRedDot();
}

// Runs on each ShowUI and each RefreshRecommendRedDotEvent. Without the recommendation system the
// dot is switched off rather than left as it was.
void HeroRecruitItemHelper::RefreshRedDot() {
    auto* a = ViewKit::Architecture();
    const GenreRecommendSystem* advice = a ? a->GetSystem<GenreRecommendSystem>() : nullptr;
    ViewKit::SetActive(RecommendRedDot, advice && advice->IsHaveRedDotShow());
}

} // namespace Game::Runtime
