/*
 * Runs three reward popups that build on each other: a plain one, one that doubles the rewards for
 * an ad, and the battle result. The granted items travel in the param's RewardList, which ShowList
 * logs and puts into the grid. Each OnCreate runs its parent's first and then replaces the
 * listeners it wants different, whereas the two derived OnShow methods go straight to
 * UIViewOf::OnShow and pick their own steps. The battle result also chooses an animation and the
 * visible blocks from the levels cleared, and changes from intro to loop when the intro completes.
 */
#include "game/common/CommonRewardViews.h"

#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/constants/Vertical.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/core/Log.h"
#include "engine/ui/TextAnchor.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

namespace {

// Above Split (80): the currency and token kinds; object kinds and Split are never doubled.
constexpr int32_t kDoubledFromType = 80;

} // namespace

// The name comes from the entry's own Cfg, with no table lookup, so an entry without one shows its
// id: a row named Gold with 100 and a bare id 205 with 1 give "Gold x100, 205 x1".
std::string RewardListText(const std::vector<ItemExtend>& list) {
    std::string out;
    for (const auto& e : list) {
        if (!out.empty()) out += ", ";
        out += (e.Cfg ? e.Cfg->Name : std::to_string(e.ID)) + " x" + std::to_string(e.Num);
    }
    // A result without rewards (a tutorial battle's) says so rather than listing nothing.
    return out.empty() ? std::string("no rewards") : out;
}

void CommonFinalAchiveRewardView::OnCreate() {
    UIViewOf::OnCreate();
    if (Engine::Button* ok = _controller->OKBtn.Get()) {
        ok->onClick.RemoveAllListeners();
        std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
        ok->onClick.AddListener([weak] {
            if (auto v = std::dynamic_pointer_cast<CommonFinalAchiveRewardView>(weak.lock()))
                if (v->_param && v->_param->FinalOkAction) v->_param->FinalOkAction();
        });
        ok->onClick.AddListener([weak] {
            if (auto v = weak.lock()) v->Close();
        });
    }
    // The plain popup offers no doubling; CommonAchiveRewardView turns the button on again after
    // calling this method.
    if (Engine::Button* d = _controller->DoubleBtn.Get()) d->GetSceneObject()->SetActive(false);
}

void CommonFinalAchiveRewardView::OnShow() {
    UIViewOf::OnShow();
    StaticHelper::SkeletonGraphicPlayAnimationByName(_controller->TitleSkeleton.Get(),
                                                     StaticHelper::PopupTitleAnimation, false);
    ShowList();
    PlayRewardSound();
    if (_param->FinalOkAction) _param->FinalOkAction();
}

// Starts the sound and does not wait for it; without an audio manager the popup simply stays
// silent.
void PlayRewardSound() {
    if (auto* audio = Lumo::Manager::AudioManager::Instance())
        audio
            ->PlayOneShot(std::string(AudioPathHelper::LingJiangFX), nullptr,
                          Lumo::Manager::AudioLoadType::AA)
            .Forget();
}

void CommonFinalAchiveRewardView::ShowList() {
    CommonItemGridAdapter* grid = _controller->Adapter.Get();
    // Logged before the grid check, so the list is on record even when the layout has no grid.
    Engine::Log::Info(Name + ": " + RewardListText(_param->RewardList));
    if (!grid) return;
    // Up to five items are centred; from six on they are aligned to the left.
    grid->childAlignment =
        _param->RewardList.size() < 6 ? Engine::TextAnchor::UpperCenter : Engine::TextAnchor::UpperLeft;
    grid->SetItems(_param->RewardList);
}

void CommonAchiveRewardView::OnCreate() {
    CommonFinalAchiveRewardView::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    if (Engine::Button* ok = _controller->OKBtn.Get()) {
        // Drops the two listeners the parent's OnCreate has just added: OK runs MiddleAction here
        // in place of FinalOkAction, then closes.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([weak] {
            auto v = std::dynamic_pointer_cast<CommonAchiveRewardView>(weak.lock());
            if (!v) return;
            if (v->_param && v->_param->MiddleAction) v->_param->MiddleAction();
            v->Close();
        });
    }
    if (Engine::Button* d = _controller->DoubleBtn.Get()) {
        d->GetSceneObject()->SetActive(true);
        d->onClick.RemoveAllListeners();
        d->onClick.AddListener([weak] {
            if (auto v = std::dynamic_pointer_cast<CommonAchiveRewardView>(weak.lock())) v->GetDouble();
        });
    }
}

void CommonAchiveRewardView::OnShow() {
    UIViewOf::OnShow(); // the param only: no title animation and no FinalOkAction here
    PlayRewardSound();
    ShowList();
    ShowCurLanguage();
}

void CommonAchiveRewardView::ShowCurLanguage() {
    const Engine::Ref<const Engine::Component> owner(_controller);
    // The space at the end belongs to the path, like the odd spacing in the paths of the battle
    // popup; a tidied string would be a different path.
    LanguageManager::SafeSetText(owner, "Label ",
                                 StaticHelper::Text(cfg::CodeI18NCfg::CommonBattleRewardDesc_Index));
    LanguageManager::SafeSetText(owner, "CommonBtn/Text (Legacy) (1)",
                                 StaticHelper::Text(cfg::CodeI18NCfg::GetDesc_Index));
    LanguageManager::SafeSetText(owner, "CommonBtnD (1)/Text (Legacy) (1)",
                                 StaticHelper::Text(cfg::CodeI18NCfg::CommonAchiveRewardDouble_Index));
}

void CommonAchiveRewardView::GetDouble() {
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    StaticHelper::WatchRewardAd([weak](bool success) {
        if (!success) return; // the popup stays open
        if (auto v = std::dynamic_pointer_cast<CommonAchiveRewardView>(weak.lock())) v->DoGetDoubleReward();
    }).Forget();
}

// Second grant of the list, reached from GetDouble after a successful ad. The caller has already
// granted everything once, so adding Num again makes the double: 100 of a kind 81 item become 200,
// while an item of kind 80 or lower stays at its single grant. First rewards and items without a
// config row are passed over.
void CommonAchiveRewardView::DoGetDoubleReward() {
    if (!_param) {
        Close();
        return;
    }
    const std::vector<ItemExtend> list = _param->RewardList; // a grant must not see the list change
    for (const ItemExtend& e : list) {
        if (e.isFristReward) continue;
        const ItemCfg* row = e.Cfg ? e.Cfg : ItemHelper::GetItemCfg(e.ID);
        if (!row || row->Type <= kDoubledFromType) continue;
        ItemHelper::AddItem(e.ID, e.Num, nullptr, true);
    }
    // The same exit as the OK button, but after the grant, so the caller's action runs with the
    // doubled items already added.
    if (_param->MiddleAction) _param->MiddleAction();
    Close();
}

} // namespace Game::Runtime

// ---- the battle result -------------------------------------------------------------------------

namespace Game::Runtime {

namespace {

// The values of the level kinds the popup tells apart.
constexpr Game::Battle::LevelType kNormal{0};
// This kind turns on the kill-count bar and, once the run is done, the permanent-card line.
constexpr Game::Battle::LevelType kSweepEnemy{3};
// At the end of a run this kind is treated like one without a cleared level: no label, no
// doubling, and the SureDesc text on the button.
constexpr Game::Battle::LevelType kCustom{5};

// Loads the skeleton data named by one template field. Null and an empty string both mean no
// asset, which SetSekelton accepts by leaving the skeleton as it is. Another type is reported
// through the context with the offending value, and an absent field makes at() throw, so a
// template must at least hold a null.
Engine::AssetLoad<Engine::SkeletonDataAsset> ReadSkeletonKey(const nlohmann::json& fields, const char* name,
                                                             Engine::TemplateContext& ctx) {
    const nlohmann::json& v = fields.at(name);
    if (v.is_null()) return {};
    if (!v.is_string())
        ctx.Fail(std::string("\"") + name + "\" must be a skeleton data key, got " + v.dump());
    const std::string& key = v.get_ref<const std::string&>();
    if (key.empty()) return {};
    return Engine::LoadForTemplate<Engine::SkeletonDataAsset>(ctx, key);
}

// Wraps the number in a rich-text colour tag and writes all its digits, unlike the shortened form
// that LongFormat gives elsewhere.
std::string Green(int64_t value) {
    return "<color=#4AFD8B>" + std::to_string(value) + "</color>";
}

void SetShown(Engine::Component* c, bool shown) {
    if (c) c->GetSceneObject()->SetActive(shown);
}

} // namespace

// A reader given to v.Custom is not told the field's name, so Win, Pass and Fail each need a
// function of their own that supplies it to ReadSkeletonKey.
void CommonBattleOverAchiveRewardViewController::ReadWin(CommonBattleOverAchiveRewardViewController& c,
                                                         const nlohmann::json& f,
                                                         Engine::TemplateContext& ctx) {
    c.Win = ReadSkeletonKey(f, "Win", ctx);
}
void CommonBattleOverAchiveRewardViewController::ReadPass(CommonBattleOverAchiveRewardViewController& c,
                                                          const nlohmann::json& f,
                                                          Engine::TemplateContext& ctx) {
    c.Pass = ReadSkeletonKey(f, "Pass", ctx);
}
void CommonBattleOverAchiveRewardViewController::ReadFail(CommonBattleOverAchiveRewardViewController& c,
                                                          const nlohmann::json& f,
                                                          Engine::TemplateContext& ctx) {
    c.Fail = ReadSkeletonKey(f, "Fail", ctx);
}

// Shows level out of max as text, bar and sprite: 3 of 10 gives "3/10", 0.3 and the Fail sprite,
// 10 of 10 gives "10/10", 1 and the Pass sprite. The casts come before the division because whole
// numbers would give 0 for 3 of 10.
void BattaleProcessSliderShow::Show(int32_t level, int32_t max) {
    if (Engine::Text* t = ChapterText.Get()) t->SetText(std::to_string(level) + "/" + std::to_string(max));
    // An empty target (no kills asked) shows an empty bar rather than a value that is no number.
    const float value = max != 0 ? static_cast<float>(level) / static_cast<float>(max) : 0.0f;
    if (auto* bar = GetSceneObject()->GetComponent<Engine::Slider>()) bar->SetValue(value);
    StaticHelper::SetImageSpriteByRes(Fill.Get(), "Icon", level == max ? Pass : Fail);
}

void CommonBattleOverAchiveRewardView::OnCreate() {
    CommonAchiveRewardView::OnCreate();
    // The other methods use this pointer without a check, so it has to be set before the first
    // show.
    _battleController = RequireController<CommonBattleOverAchiveRewardViewController>();
    if (Engine::Button* b = _battleController->DamageStatisticsBtn.Get()) {
        b->onClick.RemoveAllListeners();
        std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
        b->onClick.AddListener([weak] {
            if (auto v = std::dynamic_pointer_cast<CommonBattleOverAchiveRewardView>(weak.lock()))
                v->OnShowDamageClick();
        });
    }
}

// Sets the labels that are the same for each result. The text of BtnText is left to OnShow, which
// picks it by how the run ended.
void CommonBattleOverAchiveRewardView::ShowCurLanguage() {
    const Engine::Ref<const Engine::Component> owner(_controller);
    using T = cfg::CodeI18NCfg;
    LanguageManager::SafeSetText(owner, "Label ", StaticHelper::Text(T::CommonBattleRewardDesc_Index));
    LanguageManager::SafeSetText(owner, "CopperRewardText/Drop/Label  (3)",
                                 StaticHelper::Text(T::CommonBattleRewardLabel1_Index));
    LanguageManager::SafeSetText(owner, "CopperRewardText/Base/Label  (3)",
                                 StaticHelper::Text(T::CommonBattleRewardLabel2_Index));
    LanguageManager::SafeSetText(owner, "CopperRewardText/Interest/Label  (3)",
                                 StaticHelper::Text(T::CommonBattleRewardLabel3_Index));
    LanguageManager::SafeSetText(owner, "DamageStatisticsBtn/Text",
                                 StaticHelper::Text(T::KungFuBattleFinalVDesc3_Index));
}

// The lift is a fraction: 0.5 is shown as "+50%". With the card, the line keeps the colour of its
// text widget and just the brackets are white; without it, the whole line is white and the state
// word inside the brackets is red.
std::string CommonBattleOverAchiveRewardView::PermanentCardLine(bool haveCard, float liftPercent) {
    char buf[32];
    const float percent = liftPercent * 100.0f;
    // Gives the shortest digits that stand for the value, "50" where std::to_string would write
    // "50.000000"; the shortest form of a float fits well within the buffer.
    const auto end = std::to_chars(buf, buf + sizeof buf, percent).ptr;
    const std::string p(buf, end);
    const std::string d = StaticHelper::Text(cfg::CodeI18NCfg::PermanentCardDesc_Index);
    if (haveCard)
        return d + "+" + p + "%   " + "<color=#" + "FFFFFF" + ">(</color>" +
               StaticHelper::Text(cfg::CodeI18NCfg::ActiveDesc_Index) + "<color=#" + "FFFFFF" + ">)</color>";
    return std::string("<color=#") + "FFFFFF" + ">" + d + "+" + p + "%   " + "(<color=#" + "FF0910" + ">" +
           StaticHelper::Text(cfg::CodeI18NCfg::DeactiveDesc_Index) + "</color>)</color>";
}

// Sorts the result into three cases. Level equal to MaxLevel is a full clear and plays Pass;
// otherwise IsDone plays Fail; anything else is a level won on the way and plays Win with the
// copper block. With 10 levels, 10 is Pass, 3 with IsDone is Fail, and 3 without it is Win. The
// reward sound goes with Pass and Win but not with Fail.
void CommonBattleOverAchiveRewardView::OnShow() {
    UIViewOf::OnShow();
    _battleParam = RequireParam<CommonBattleOverAchiveRewardViewParam>();
    CommonBattleOverAchiveRewardViewController& c = *_battleController;
    const CommonBattleOverAchiveRewardViewParam& p = *_battleParam;
    using T = cfg::CodeI18NCfg;

    ShowCurLanguage();
    ShowList();
    const bool sweep = p.LevelType == kSweepEnemy;
    SetShown(c.Sweepslider.Get(), sweep);
    SetShown(c.ForeverCarText.Get(), sweep && p.IsDone);
    ShowSlider(c.slider.Get(), p.Level, p.MaxLevel);
    if (sweep) {
        // Calls Show directly, not through ShowSlider, so a sweep with no kills yet still shows
        // its bar, for example "0/50".
        if (BattaleProcessSliderShow* bar = c.Sweepslider.Get())
            bar->Show(p.CurLevelKillEnemyCount, p.CurTargetKillEnemyCount);
        if (p.IsDone)
            if (Engine::Text* t = c.ForeverCarText.Get()) {
                // Without loaded tables the lift falls back to 0 and the line reads "+0%".
                cfg::Tables* tables = ConfigManager::Tables();
                const float lift = tables && tables->Vertical
                                       ? tables->Vertical->Data().PermanentCardLiftPercentSweepRewardValue
                                       : 0.0f;
                t->SetText(PermanentCardLine(CommonServices::Shop().IsHavePermanentCard(), lift));
            }
    }

    if (p.Level == p.MaxLevel || p.IsDone) {
        if (Engine::SceneObject* block = c.CopperReward.Get()) block->SetActive(false);
        if (p.Level == p.MaxLevel) {
            SetSekelton(c.Pass.Get());
            PlayRewardSound();
        } else {
            SetSekelton(c.Fail.Get());
        }
        // A run that ended without a cleared level has nothing to double. Of the other runs, the
        // normal kind alone offers doubling, while the rest keep the GetDesc button text without
        // it.
        if (p.Level != 0 && p.LevelType != kCustom) {
            const bool normal = p.LevelType == kNormal;
            SetShown(c.Label.Get(), normal);
            SetShown(c.DoubleBtn.Get(), normal);
            if (Engine::Text* t = c.BtnText.Get()) t->SetText(StaticHelper::Text(T::GetDesc_Index));
        } else {
            HideLabelAndDouble();
            if (Engine::Text* t = c.BtnText.Get()) t->SetText(StaticHelper::Text(T::SureDesc_Index));
        }
    } else {
        SetSekelton(c.Win.Get());
        PlayRewardSound();
        if (Engine::SceneObject* block = c.CopperReward.Get()) block->SetActive(true);
        HideLabelAndDouble();
        if (Engine::Text* t = c.BtnText.Get()) t->SetText(StaticHelper::Text(T::SureDesc_Index));
        const std::vector<int64_t> coppers = CommonServices::BattleResult().GetLevelCopperRewardToShow();
        // The service's list holds base, drop and interest in this order and may be shorter than
        // three: a missing entry is shown as 0 rather than read past the end.
        auto at = [&](size_t i) { return i < coppers.size() ? coppers[i] : 0; };
        if (Engine::Text* t = c.CopperBase.Get()) t->SetText(Green(at(0)));
        if (Engine::Text* t = c.CopperDarp.Get()) t->SetText(Green(at(1)));
        if (Engine::Text* t = c.CopperInter.Get()) t->SetText(Green(at(2)));
    }
    SetShown(c.DamageStatisticsBtn.Get(), CommonServices::BattleResult().IsHaveHeroHurtInfo());
}

// Hides the bar while no level is cleared, so Show runs for a count of 1 or more.
void CommonBattleOverAchiveRewardView::ShowSlider(BattaleProcessSliderShow* bar, int32_t cur,
                                                  int32_t target) {
    if (!bar) return;
    bar->GetSceneObject()->SetActive(cur > 0);
    if (cur > 0) bar->Show(cur, target);
}

void CommonBattleOverAchiveRewardView::HideLabelAndDouble() {
    SetShown(_battleController->Label.Get(), false);
    SetShown(_battleController->DoubleBtn.Get(), false);
}

// Swaps in the result's skeleton data and plays its animation 0 once as an intro;
// OnAnimationComplete then starts the loop. The data must be set and initialised before the
// animation is asked for, since index 0 has to come from the new asset. An asset without
// animations is shown but plays nothing.
void CommonBattleOverAchiveRewardView::SetSekelton(Engine::SkeletonDataAsset* asset) {
    Engine::SkeletonGraphic* skeleton = _battleController->ResultSkeleton.Get();
    if (!skeleton || !asset) return;
    skeleton->SetSkeletonDataAsset(asset);
    skeleton->Initialize(true);
    if (asset->AnimationCount() < 1) return;
    Engine::TrackEntry* entry = skeleton->PlayAnimationByIndex(0, 0, false);
    if (!entry) return;
    // A later result replaces the data: the intro of an earlier one then no longer counts.
    const int32_t generation = ++skeletonGeneration_;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Kept in a member because OnAnimationComplete must remove the same action that is added here.
    // The callback remembers its generation: if Win started as 1 and Pass then as 2, a late
    // completion of Win finds 2 and does nothing.
    onComplete_ = Lumo::Action<Engine::TrackEntry*>([weak, generation](Engine::TrackEntry* e) {
        auto v = std::dynamic_pointer_cast<CommonBattleOverAchiveRewardView>(weak.lock());
        if (v && v->skeletonGeneration_ == generation) v->OnAnimationComplete(e);
    });
    entry->Complete.Add(onComplete_);
}

// Follows the intro with animation 1 in a loop.
void CommonBattleOverAchiveRewardView::OnAnimationComplete(Engine::TrackEntry* entry) {
    if (entry) entry->Complete.Remove(onComplete_);
    // Moves past the number the finished callback holds, so a repeated completion is ignored: an
    // intro started as 1 leaves 2 here, and the next result starts as 3.
    ++skeletonGeneration_;
    if (Engine::SkeletonGraphic* skeleton = _battleController->ResultSkeleton.Get())
        StaticHelper::SkeletonGraphicPlayAnimationByIndex(skeleton, 1, true);
}

// Looks the damage view up by its registered name, so this layer needs no include of its class;
// without an entry or a UI manager the tap is only logged.
void CommonBattleOverAchiveRewardView::OnShowDamageClick() {
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName("DamageStatisticsView");
    auto* ui = Lumo::UI::UIManager::Instance();
    if (!entry || !ui) {
        Engine::Log::Warning("DamageStatisticsView is not part of this build yet");
        return;
    }
    ui->OpenView(entry->type).Forget();
}

} // namespace Game::Runtime
