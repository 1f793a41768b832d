/*
 * Shows the gens the player owns, with a details panel to upgrade or sell the selected one, plus a
 * catalogue and a popup for a single gen. The run model holds the owned gens and the selection;
 * clicks change it, and GenSelectedEvent makes the owned-gen view redraw its grid and panel
 * together. Click handlers keep ids or config rows and look the gen up again, because it may be
 * gone by then. A star value below 0 means there is no star to show, and one above 2 is displayed
 * as the maximum.
 */
#include "game/features/prepare/views/GenView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/gens/GenTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareEvents.h"
#include "game/features/prepare/views/RunViewKit.h"
#include "game/features/stages/ChapterModle.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;

namespace {

// Falls back to 0 when the tables or the Vertical entry are missing.
int32_t UpExpCost() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Vertical ? t->Vertical->Data().GenUpExpCost : 0;
}

void Rebuild(Engine::Transform* t) {
    // The cast gives null for a null transform as well as for one that is not a rectangle, so both
    // are skipped and callers need not check.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(t))
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}
void RebuildWithParent(Engine::Component* c) {
    if (!c) return;
    // The child is laid out before its parent, so the parent can take the new text size into
    // account.
    Rebuild(c->GetTransform());
    Rebuild(c->GetTransform()->Parent());
}

} // namespace

// ---- cells -------------------------------------------------------------------------------------

void GenGridItemShow::Show(const GenItem& gen, int32_t curID) {
    ViewKit::SetActive(selected, curID == gen.ID);
    ViewKit::SetActive(fullStar, false);
    if (starController) starController->ShowStarInGenView(gen.Star);
    ViewKit::SetActive(nullStar, gen.Star < 0);
    ViewKit::SetActive(hasStar, gen.Star >= 0);
    // Above 2 stars the text is MAX. Below that, 3 of 4 experience points give a fill of 0.75 and
    // the text 3/4; a NextExp of 0 gives an empty bar instead of a division by zero.
    if (gen.Star > 2) {
        ViewKit::SetText(sliderText, "MAX");
        ViewKit::SetActive(fullStar, true);
    } else {
        if (slider)
            slider->SetFillAmount(
                gen.NextExp > 0 ? static_cast<float>(gen.Exp()) / static_cast<float>(gen.NextExp) : 0.0f);
        ViewKit::SetText(sliderText, std::to_string(gen.Exp()) + "/" + std::to_string(gen.NextExp));
    }
    // The click keeps the ID alone, because the reference to gen is only good for the duration of
    // this call.
    const int32_t id = gen.ID;
    ViewKit::Bind(itemBtn.Get(), [id] {
        if (CombatPrepareModle* run = ViewKit::Modle()) run->SetCurSelectGen(id);
    });
    if (gen.Cfg) {
        StaticHelper::SetImageSpriteByRes(Icon.Get(), "IconGen", gen.Cfg->Res);
        StaticHelper::SetQualityImage(ImgQuality.Get(), gen.Cfg->Quality, "Icon");
    }
}

// The battle version of the cell has no selection, so the ID is ignored and a click opens the
// popup instead.
void GenGridItemBattleUIShow::Show(const GenItem& gen, int32_t /*curID*/) {
    if (starController) starController->ShowStarInGenView(gen.Star);
    if (gen.Cfg) {
        StaticHelper::SetImageSpriteByRes(Icon.Get(), "IconGen", gen.Cfg->Res);
        StaticHelper::SetQualityImage(Quality.Get(), gen.Cfg->Quality, "Icon");
    }
    // The handler owns a copy made at drawing time, so the popup shows the gen as the cell showed
    // it, whatever happens to the source object later.
    auto shown = std::make_shared<GenItem>(gen);
    ViewKit::Bind(itemBtn.Get(), [shown] {
        auto* ui = Lumo::UI::UIManager::Instance();
        if (!ui) return;
        auto param = std::make_shared<GenTipsViewParam>();
        param->Gen = shown;
        ui->OpenView<GenTipsView>(param).Forget();
    });
}

// Draws a catalogue entry straight from its config row. It has no experience bar, since a row is
// not an owned gen.
void GenGridItemShow::GenManualShow(const cfg::GenItemCfg& cfg) {
    ViewKit::SetActive(SliderGo, false);
    StaticHelper::SetImageSpriteByRes(Icon.Get(), "IconGen", cfg.Res);
    StaticHelper::SetQualityImage(ImgQuality.Get(), cfg.Quality, "Icon");
    const ChapterModle* chapters = ViewKit::Chapters();
    // The highest chapter counts as reached but not yet passed. At chapter 5 there are 4 passed,
    // so a gen with UnLockChapter 4 is open and one with 5 is locked. Without chapter data 0 are
    // passed.
    const int32_t passed = (chapters ? chapters->HighestChapter() : 1) - 1;
    const bool locked = passed < cfg.UnLockChapter;
    ViewKit::SetActive(Mask, locked);
    ViewKit::SetActive(Lock, locked);
    ViewKit::SetActive(NameText, true);
    ViewKit::SetText(NameText, cfg.Name);
    if (NameText) NameText->SetColor(StaticHelper::GetColorByQuality(cfg.Quality));
    const cfg::GenItemCfg* row = &cfg;
    ViewKit::Bind(itemBtn.Get(), [row] {
        auto* ui = Lumo::UI::UIManager::Instance();
        if (!ui) return;
        auto param = std::make_shared<GenTipsViewParam>();
        // A temporary gen is built on each click just for the popup. Its star of -1 makes the
        // popup hide the star display.
        param->Gen = std::make_shared<GenItem>(*row);
        param->Gen->Star = -1;
        ui->OpenView<GenTipsView>(param).Forget();
    });
}

// ---- details panel -----------------------------------------------------------------------------

void GenViewItemDecController::ShowDesc(GenItem* gen) {
    if (!gen || !gen->Cfg) {
        ViewKit::SetActive(hasGen, false);
        ViewKit::SetActive(nullGenTextGo, true);
        return;
    }
    ViewKit::SetActive(hasGen, true);
    // The shift is relative, so isInit must stop it from running again; a second pass would leave
    // the panel 10000 from its starting point instead of 5000.
    if (!isInit && hasGen) {
        // The panel waits off to the side in the template until the first gen is shown.
        Engine::Transform* t = hasGen->GetTransform();
        Engine::Vector3 p = t->LocalPosition();
        p.x += 5000;
        t->SetLocalPosition(p);
        isInit = true;
    }
    ViewKit::SetActive(nullGenTextGo, false);
    const cfg::GenItemCfg& cfg = *gen->Cfg;
    ViewKit::SetText(name, cfg.Name);
    if (name) name->SetColor(StaticHelper::GetColorByQuality(cfg.Quality));
    StaticHelper::SetImageSpriteByRes(icon.Get(), "IconGen", cfg.Res);
    StaticHelper::SetQualityImage(quality.Get(), cfg.Quality, "Icon");
    ViewKit::SetText(Desc, StaticHelper::GenDescContentFormatHelper(cfg, gen->Star));
    // The description differs in length from gen to gen, so its layout is rebuilt as soon as the
    // text is set.
    RebuildWithParent(Desc.Get());
    if (starController) starController->ShowStarInGenView(gen->Star);
    // The panel counts 0 stars as starless too, whereas the grid cell does so only below 0. A gen
    // with Star 0 gets the empty slider here and cannot be upgraded.
    const bool starless = gen->Star < 1;
    ViewKit::SetActive(nullSlider, starless);
    ViewKit::SetActive(hasSlider, !starless);
    if (gen->Star > 2) {
        ViewKit::SetText(expText, "MAX");
        ViewKit::SetActive(Fullslider, true);
    } else {
        ViewKit::SetActive(Fullslider, false);
        ViewKit::SetText(expText, std::to_string(gen->Exp()) + "/" + std::to_string(gen->NextExp));
        if (slider)
            slider->SetFillAmount(
                gen->NextExp > 0 ? static_cast<float>(gen->Exp()) / static_cast<float>(gen->NextExp) : 0.0f);
    }
    // Fixed when the panel is drawn, so the amount shown on the button is exactly the one paid on
    // confirmation.
    const int32_t price = gen->GetPrice();
    ViewKit::SetText(sellText, "+" + std::to_string(price));
    const cfg::GenItemCfg* row = gen->Cfg;
    // Binds the config row and the price, not the gen pointer, as the dialog can be answered long
    // after this draw.
    ViewKit::Bind(sellBtn.Get(), [row, price] {
        auto* ui = Lumo::UI::UIManager::Instance();
        if (!ui) return;
        auto param = std::make_shared<Lumo::Game::UI::UIAlertViewParam>();
        param->title = ViewKit::Text(CodeI18NCfg::TipDesc_Index);
        param->content = ViewKit::Text(CodeI18NCfg::AlertDes4_Index);
        param->btnConfirmText = ViewKit::Text(CodeI18NCfg::SellDesc_Index);
        param->btnCancelText = ViewKit::Text(CodeI18NCfg::CancelDesc_Index);
        param->btnConfirmCallback = [row, price] {
            CombatPrepareModle* run = ViewKit::Modle();
            // Checked at confirmation, not at the click. If the gen has left the run in the
            // meantime, no Coppers are paid for it.
            if (!run || !run->FindGen(row->ID)) return;
            ItemHelper::AddItemByFlag(ItemFlag::Coppers, price);
            run->RemoveGen(*row);
            // Comes after the removal, so the selection no longer names the gen that was just
            // sold.
            run->SetCurSelectGen(-1);
        };
        ui->OpenView<Lumo::Game::UI::UIAlertView>(param).Forget();
    });
    // The two buttons exclude each other: the upgrade button is bound and shown only from 1 star
    // up, otherwise the blocked one takes its place.
    if (!starless) {
        ViewKit::SetActive(addExpBtn, true);
        ViewKit::SetActive(CanNotUpBtnGo, false);
        HandleAddExpBtn(gen);
    } else {
        ViewKit::SetActive(CanNotUpBtnGo, true);
        ViewKit::SetActive(addExpBtn, false);
    }
}

// Prepares the upgrade button for a gen with at least 1 star. The button stays clickable at the
// maximum or without enough Coppers, and the click then explains the refusal with a toast.
void GenViewItemDecController::HandleAddExpBtn(GenItem* gen) {
    const int32_t cost = UpExpCost();
    StaticHelper::SetImageSpriteByRes(addExpImage.Get(), "Icon",
                                      gen->Star == 3 ? "Common_Btn_1_2_n" : "Common_Btn_1_1_n");
    const std::string text = std::to_string(cost);
    // The red price reflects the balance at drawing time only, which is why the click checks the
    // balance again.
    ViewKit::SetText(addExpText, ItemHelper::IsEnough(ItemFlag::Coppers, cost)
                                     ? text
                                     : "<color=#FF241E>" + text + "</color>");
    // Only the ID, the cost and the animation reference go into the handler. The gen is found
    // again in the run on each click, and nothing happens if it is no longer there.
    const int32_t id = gen->ID;
    Engine::Ref<Engine::SkeletonGraphic> anim = UpExpAnim;
    ViewKit::Bind(addExpBtn.Get(), [id, cost, anim] {
        CombatPrepareModle* run = ViewKit::Modle();
        GenItem* live = run ? run->FindGen(id) : nullptr;
        if (!live) return;
        // The maximum is tested before the balance, so a player at 3 stars is told about the limit
        // and not about missing Coppers.
        if (live->Star == 3) {
            StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::GenToastDes3_Index));
            return;
        }
        if (!ItemHelper::IsEnough(ItemFlag::Coppers, cost)) {
            StaticHelper::ShowToast(ViewKit::ReplaceAll(ViewKit::Text(CodeI18NCfg::CommonToastDes1_Index),
                                                        "{}", ViewKit::ItemNameOfFlag(ItemFlag::Coppers)));
            return;
        }
        // One click buys a single point of experience; the run is saved after the change so that
        // the point is part of what is stored.
        live->SetExp(live->Exp() + 1);
        StaticHelper::SkeletonGraphicPlayAnimationByName(anim.Get(), "baoshi", false);
        run->Save();
        ViewKit::Send(GenSelectedEvent{});
        ItemHelper::UseItem(ItemFlag::Coppers, cost);
        // Drawn again once the Coppers are spent, so the next click's price shows red in time.
        ViewKit::Send(GenSelectedEvent{});
    });
}

// ---- grids -------------------------------------------------------------------------------------

void GenItemGridAdapter::SetGens(std::vector<std::pair<int32_t, GenItem>> items) {
    if (IsInitialized()) ClearVisibleItems();
    SetItems(std::move(items));
}

void GenItemGridAdapter::BindItem(GenItemGridItemViewsHolder& holder,
                                  const std::pair<int32_t, GenItem>& item) {
    // The selection is read while binding, so cells scrolled into view later also get the current
    // highlight. Without a run the ID 0 is passed.
    CombatPrepareModle* run = ViewKit::Modle();
    if (holder._genGridItemShow) holder._genGridItemShow->Show(item.second, run ? run->CurSelectGen() : 0);
}

// ---- owned-gen view ----------------------------------------------------------------------------

Engine::Task<> GenView::OnPreload() {
    auto atlas = Lumo::Manager::ResManager::LoadSpriteAtlasAsync("IconGen");
    co_await atlas;
    auto base = UIView::OnPreload();
    co_await base;
}

void GenView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    ViewKit::Bind(_controller->GenManualBtn.Get(), [] {
        if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<GenManualView>().Forget();
    });
    // The one route by which an upgrade redraws the view. The weak pointer keeps the listener from
    // extending the view's life.
    ViewKit::Listen<GenSelectedEvent>(_controller->GetSceneObject(), [weak](const GenSelectedEvent&) {
        if (auto v = std::dynamic_pointer_cast<GenView>(weak.lock())) v->ShowAboutGen();
    });
}

void GenView::OnShow() {
    UIViewOf::OnShow();
    const Engine::Ref<const Engine::Component> self(_controller);
    LanguageManager::SafeSetText(self, "Text (Legacy)", ViewKit::Text(CodeI18NCfg::GenTitle_Index));
    LanguageManager::SafeSetText(self, "GenList/NullGenText", ViewKit::Text(CodeI18NCfg::GenNullDesc_Index));
    LanguageManager::SafeSetText(self, "ViewButtom/GenManual/Text",
                                 ViewKit::Text(CodeI18NCfg::GenBtnDesc_Index));
    ShowAboutGen();
}

// Redraws the grid and the panel from the run in one go, so they cannot show different states.
// Without a run or controller it returns and does not count as a redraw.
void GenView::ShowAboutGen() {
    CombatPrepareModle* run = ViewKit::Modle();
    if (!run || !_controller) return;
    ++redraws_;
    // The grid gets its own copy of the owned gens, while the panel below works with the pointer
    // from the run.
    std::vector<std::pair<int32_t, GenItem>> gens(run->ownGenItemDic.begin(), run->ownGenItemDic.end());
    ViewKit::SetActive(_controller->NullText, gens.empty());
    if (_controller->Adapter) _controller->Adapter->SetGens(std::move(gens));
    if (_controller->GenDecController) _controller->GenDecController->ShowDesc(run->GetCurGenItem());
}

// ---- catalogue and popup -----------------------------------------------------------------------

void GenManualView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
}

void GenManualView::OnShow() {
    UIViewOf::OnShow();
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(_controller), "Root/TitleText",
                                 ViewKit::Text(CodeI18NCfg::GenManualTitle_Index));
    CombatPrepareSystem* prepare = ViewKit::System();
    // Takes the rows from the prepare system, not from the run's owned gens, so the list does not
    // depend on what the player holds.
    if (prepare && _controller->genManualGridAdapter)
        _controller->genManualGridAdapter->SetItems(prepare->GetGenItemCfgList());
}

// Shows the gen handed over in the parameter, which may be a copy of an owned one or a temporary
// from the catalogue. Without a gen or its config row the widgets are left untouched.
void GenTipsView::OnShow() {
    UIViewOf::OnShow();
    const GenItem* gen = _param->Gen.get();
    if (!gen || !gen->Cfg) return;
    const cfg::GenItemCfg& cfg = *gen->Cfg;
    ViewKit::SetText(_controller->Name, cfg.Name);
    if (_controller->Name) _controller->Name->SetColor(StaticHelper::GetColorByQuality(cfg.Quality));
    // Star 0 still counts as having a star display; only a negative value, as set by the
    // catalogue, hides it.
    ViewKit::SetActive(_controller->StarFlag, gen->Star >= 0);
    if (_controller->IconStarControllerRef) _controller->IconStarControllerRef->ShowStarInGenView(gen->Star);
    ViewKit::SetText(_controller->Dec, StaticHelper::GenDescContentFormatHelper(cfg, gen->Star));
    // The text is laid out before the background, so the background is sized around the final
    // description and not the previous one.
    if (_controller->Dec) Rebuild(_controller->Dec->GetTransform());
    if (Engine::RectTransform* bg = _controller->BgRec.Get()) {
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*bg);
        // Puts the background's parent back to its local origin after the resize.
        if (Engine::Transform* parent = bg->Parent()) parent->SetLocalPosition({0, 0, 0});
    }
    StaticHelper::SetImageSpriteByRes(_controller->Icon.Get(), "IconGen", cfg.Res);
    StaticHelper::SetQualityImage(_controller->Quality.Get(), cfg.Quality, "Icon");
}

} // namespace Game::Runtime
