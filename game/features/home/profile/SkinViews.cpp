/*
 * Fills the cells and popups for choosing a skin or a head portrait, and the tips of a skin item.
 * A tap on a cell sends a pre-select command; the success event that answers it makes the open
 * view set its whole list again, and each cell then marks itself by comparing its id with the
 * temporary choice held in PlayerSystem. Confirm sends its own command, and closing a selection
 * view sends a reset. The views keep no choice of their own, so what they draw is what the system
 * and the models hold at that moment.
 */
#include "game/features/home/profile/SkinViews.h"

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/assets/Material.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonItemGrid.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/home/profile/PlayerCommands.h"
#include "game/features/home/profile/PlayerEvents.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/PlayerSystem.h"

namespace Game::Runtime::GameLogic::Player {

using cfg::CodeI18NCfg;

namespace {

const cfg::Tables* T() {
    return ConfigManager::Tables();
}
// Looked up on each call instead of being kept, and null without an architecture or when the
// system is not registered, so callers test the result.
PlayerSystem* System() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetSystem<PlayerSystem>() : nullptr;
}
PlayerModel* Model() {
    auto* a = ViewKit::Architecture();
    return a ? a->GetModel<PlayerModel>() : nullptr;
}
// The command is dropped without a word when there is no architecture, so a handler may call this
// at any time.
template <class C> void Send(C command) {
    if (auto* a = ViewKit::Architecture()) a->SendCommand(std::move(command));
}
// An empty name leaves the image with the sprite it already has; it does not clear it.
void SetSprite(const Engine::Ref<Engine::Image>& image, const std::string& atlas, const std::string& name) {
    if (image && !name.empty()) StaticHelper::SetImageSpriteByRes(image.Get(), atlas, name);
}
// Climbs levelsUp parents from the text and lays that ancestor out at once. With 0 it would be the
// text itself. Running out of parents, or ending on a transform that is not a RectTransform, does
// nothing.
void Rebuild(const Engine::Ref<Engine::Text>& inside, int levelsUp) {
    Engine::Transform* t = inside ? inside->GetTransform() : nullptr;
    for (int i = 0; i < levelsUp && t; ++i)
        t = t->Parent();
    if (auto* rect = t ? dynamic_cast<Engine::RectTransform*>(t) : nullptr)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

} // namespace

// ---- skin cells ----------------------------------------------------------------------------

void SkinListItemViewsHolder::CollectViews() {
    // The paths are relative to the cell's root object and have to match the cell's template. Bg
    // and SelectBtn are two components of the same object.
    Engine::SceneObject* o = Object();
    Bg = CellChild<Engine::Image>(o, "Views/Bg");
    SelectBtn = CellChild<Engine::Button>(o, "Views/Bg");
    QualityBg = CellChild<Engine::Image>(o, "Views/Bg/LeftTop/QualityBg");
    Quality = CellChild<Engine::Image>(o, "Views/Bg/LeftTop/QualityBg/Quality");
    Name = CellChild<Engine::Text>(o, "Views/Bg/LeftTop/Name");
    // The experience group is the first child of ExpBg, whatever its name.
    if (Engine::Transform* expBg = o->GetTransform()->Find("Views/Bg/LeftTop/Name/ExpBg"))
        if (expBg->ChildCount() > 0) {
            // Without a child here ExpIcon and Exp stay unset, which is why Show tests them or
            // passes them to helpers that take the unset reference.
            Engine::SceneObject* group = expBg->GetChild(0)->GetSceneObject();
            ExpIcon = CellChild<Engine::Image>(group, "ExpIcon");
            Exp = CellChild<Engine::Text>(group, "Exp");
        }
    Select = CellChild<Engine::SceneObject>(o, "Views/Bg/Select");
    Lock = CellChild<Engine::SceneObject>(o, "Views/Bg/Lock");
    Preview.head = CellChild<Engine::Image>(o, "Views/Bg/Head");
    Preview.headSkeleton = CellChild<Engine::SkeletonGraphic>(o, "Views/Bg/SkeletonHead");
    Preview.tailSkeleton = CellChild<Engine::SkeletonGraphic>(o, "Views/Bg/SkeletonTail");
}

// Cells are recycled, so a state is written in both directions: the lock is switched on or off,
// and the experience icon gets either the grey material or none. A cell that served a locked skin
// would otherwise keep its look for an owned one. Without a PlayerSystem the skin counts as not
// owned.
void SkinListItemViewsHolder::Show(const cfg::Individuation::SkinCfg& row) {
    PlayerSystem* system = System();
    const bool owned = system && system->IsHaveSkikn(row.Id);
    Preview.Show(row);
    // Name and rank come from the skin's item, not from the skin row; without that item the cell
    // keeps the texts and rank images it had.
    if (const ItemCfg* item = ItemHelper::GetItemCfg(row.ItemID)) {
        if (const auto* rank = ViewKit::RankRes(item->Quality)) {
            SetSprite(QualityBg, "Icon", rank->RankBgKey);
            SetSprite(Quality, "Icon", rank->RankKey);
        }
        ViewKit::SetText(Name, item->Name);
        if (Name) Name->SetColor(StaticHelper::GetColorByQuality(item->Quality));
    }
    // The mark follows the temporary choice, not the skin in use, so it moves on a tap before
    // anything is confirmed.
    ViewKit::SetActive(Select, system && row.Id == system->TempSkinId);
    // An owned skin with Exp 20 gives "+20" in green, a locked one the same text in grey.
    ViewKit::SetText(Exp, ViewKit::FormatIndexed("<color={0}>+{1}</color>",
                                                 {owned ? "#4CFD7B" : "#A1A2A2", std::to_string(row.Exp)}));
    ViewKit::SetActive(Lock, !owned);
    Engine::Ref<Engine::Text> exp = Exp;
    // Runs from the inside out, since the outer group's size depends on the inner one. From Exp,
    // one step up is the experience group; four steps pass the group, ExpBg and Name and end at
    // LeftTop. The text must already be set. The reference is captured by value because the locked
    // branch runs this after the load.
    auto layout = [exp] {
        Rebuild(exp, 1); // the experience group
        Rebuild(exp, 4); // the left-top group
    };
    if (owned) {
        if (ExpIcon) ExpIcon->SetMaterial(nullptr);
        layout();
    } else {
        Engine::Ref<Engine::Image> icon = ExpIcon;
        Lumo::Manager::ResManager::LoadAssetAsync<Engine::Material>("UIGreyMat",
                                                                    [icon, layout](Engine::Material* m) {
                                                                        // The image is tested again because the load may end
                                                                        // after this call has returned. The layout runs even
                                                                        // when no material arrived.
                                                                        if (icon && m) icon->SetMaterial(m);
                                                                        layout();
                                                                    });
    }
    // The id is copied so that the handler does not hold a reference to the row. Ownership is also
    // fixed at this moment; a skin gained later shows as owned only after the cell is shown again.
    const int32_t id = row.Id;
    ViewKit::Bind(SelectBtn.Get(), [id, owned] {
        if (owned)
            Send(PreSelectSkinCommand{id});
        else
            StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::SkinToastDes1_Index));
    });
}

// ---- the skin list -------------------------------------------------------------------------

void SkinView::OnCreate() {
    UIViewOf::OnCreate();
    // The handlers are stored in the buttons and the listener, so they hold the view weakly; a
    // strong pointer would keep it alive through its own controls.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::Bind(_controller->ConfirmBtn.Get(), [weak] {
        // The confirm has to go out before Close, because OnClose sends the reset of the temporary
        // choice.
        Send(ConfirmSelectSkinCommand{});
        if (auto v = weak.lock()) v->Close();
    });
    ViewKit::BindClose(_controller->CloseBtn.Get(), weak);
    ViewKit::Listen<SuccessPreSelectSkinEvent>(
        _controller->GetSceneObject(), [weak](const SuccessPreSelectSkinEvent&) {
            if (auto v = std::dynamic_pointer_cast<SkinView>(weak.lock())) v->RefreshList();
        });
}

void SkinView::OnShow() {
    UIViewOf::OnShow();
    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "Top/Title", ViewKit::Text(CodeI18NCfg::SkinVDesc3_Index));
    LanguageManager::SafeSetText(owner, "ConfirmBtn/Text", ViewKit::Text(CodeI18NCfg::SureDesc_Index));
    // Sent ahead of the two refreshes, which read the model and the system afterwards.
    Send(EnterSkinViewCommand{});
    RefreshLevel();
    RefreshList();
}

void SkinView::OnClose() {
    // The choice left unconfirmed goes back, however the view closes.
    Send(ResetTempSkinCommand{});
    UIViewOf::OnClose();
}

// The progress bar and the "have/need" text use the row of the next level, the bonuses the row of
// the present one. At level 3 below the limit that is row 4 for the experience and row 3 for the
// bonuses; at the limit both are the present row. If either row is missing, only the level text is
// renewed.
void SkinView::RefreshLevel() {
    PlayerModel* model = Model();
    PlayerSystem* system = System();
    const cfg::Tables* t = T();
    if (!model || !system || !t || !t->SkinLevel) return;
    ViewKit::SetText(_controller->Level,
                     ViewKit::FormatIndexed("{0}：Lv.{1}", {ViewKit::Text(CodeI18NCfg::SkinVDesc1_Index),
                                                            std::to_string(model->SkinLevel)}));
    const auto* next =
        t->SkinLevel->GetOrDefault(system->IsLevelUplimit() ? model->SkinLevel : model->SkinLevel + 1);
    const auto* current = t->SkinLevel->GetOrDefault(model->SkinLevel);
    if (!next || !current) return;
    // The cast keeps the division from being a whole-number one: 30 of 120 fills 0.25, not 0. A
    // needed experience of 0 or less shows a full bar instead of dividing by it.
    if (_controller->Progress)
        _controller->Progress->SetFillAmount(next->Exp > 0 ? static_cast<float>(model->Exp()) / next->Exp
                                                           : 1.0f);
    ViewKit::SetText(_controller->Exp, std::to_string(model->Exp()) + "/" + std::to_string(next->Exp));
    ViewKit::SetText(
        _controller->Attr,
        ViewKit::FormatIndexed("{0}{1}+{2}%、{3}+{4}%、{5}+{6}%",
                               {ViewKit::Text(CodeI18NCfg::SkinVDesc2_Index),
                                ViewKit::Text(CodeI18NCfg::Attack_Index), std::to_string(current->Attack),
                                ViewKit::Text(CodeI18NCfg::Def_Index), std::to_string(current->Def),
                                ViewKit::Text(CodeI18NCfg::Hp_Index), std::to_string(current->Hp)}));
}

// Lists the rows of the skin table in table order, owned or not; the cells tell them apart. It
// also runs after each accepted pre-selection, so that both the old and the new cell redraw their
// marks.
void SkinView::RefreshList() {
    const cfg::Tables* t = T();
    SkinListAdapter* list = _controller->SkinListAdapter_.Get();
    if (!list || !t || !t->Skin) return;
    std::vector<const cfg::Individuation::SkinCfg*> rows;
    for (const auto& row : t->Skin->DataList())
        rows.push_back(row);
    list->SetItems(std::move(rows));
}

// ---- head portraits ------------------------------------------------------------------------

void HeadPortraitGridItemViewsHolder::CollectViews() {
    Engine::SceneObject* o = Object();
    Frame = CellChild<Engine::Image>(o, "Views");
    SelectBtn = CellChild<Engine::Button>(o, "Views");
    Icon = CellChild<Engine::Image>(o, "Views/Icon");
    Select = CellChild<Engine::SceneObject>(o, "Views/Select");
    Mask = CellChild<Engine::SceneObject>(o, "Views/Mask");
}

// A portrait is identified by the item id of its hero, not by the hero's own id: the mark, the
// mask and the command all use hero.ItemID. The frame is chosen by the item's quality, which is
// the key of the HeadPortrait table.
void HeadPortraitGridItemViewsHolder::Show(const cfg::Heros::HeroCfg& hero) {
    const cfg::Tables* t = T();
    if (const ItemCfg* item = ItemHelper::GetItemCfg(hero.ItemID)) {
        if (const auto* frame = t && t->HeadPortrait ? t->HeadPortrait->GetOrDefault(item->Quality) : nullptr)
            SetSprite(Frame, frame->AtlasName, frame->Icon);
        SetSprite(Icon, item->AltasName, item->Icon);
    }
    PlayerSystem* system = System();
    const bool chosen = system && hero.ItemID == system->TempHeadPortraitId;
    ViewKit::SetActive(Select, chosen);
    ViewKit::SetActive(Mask, chosen);
    const int32_t id = hero.ItemID;
    ViewKit::Bind(SelectBtn.Get(), [id] { Send(PreSelectHeadPortraitCommand{id}); });
}

void HeadPortraitSelectView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::BindClose(_controller->CloseBtn.Get(), weak);
    // The grid stays open after a confirm.
    ViewKit::Bind(_controller->ConfirmBtn.Get(), [] { Send(ConfirmSelectHeadPortraitCommand{}); });
    // The view is looked up again through the weak pointer, so an event that arrives after the
    // view is gone does nothing.
    ViewKit::Listen<SuccessPreSelectHeadPortraitEvent>(
        _controller->GetSceneObject(), [weak](const SuccessPreSelectHeadPortraitEvent&) {
            if (auto v = std::dynamic_pointer_cast<HeadPortraitSelectView>(weak.lock())) v->RefreshGrid();
        });
}

void HeadPortraitSelectView::OnShow() {
    UIViewOf::OnShow();
    RefreshGrid();
}

void HeadPortraitSelectView::OnClose() {
    // Sent on each close, also after a confirm, since the confirm button leaves this view open.
    Send(ResetTempHeadPortraitCommand{});
    UIViewOf::OnClose();
}

// Offers the heroes the player already has, in the order the model gives. Without a hero model the
// grid is emptied, not left with old cells.
void HeadPortraitSelectView::RefreshGrid() {
    auto* a = ViewKit::Architecture();
    auto* heroes = a ? a->GetModel<HeroModel>() : nullptr;
    if (HeadPortraitGridAdapter* grid = _controller->HeadPortraitGridAdapter_.Get())
        grid->SetItems(heroes ? heroes->GetAlreadyHaveSortHeroCfgs()
                              : std::vector<const cfg::Heros::HeroCfg*>{});
}

// ---- skin item tips ------------------------------------------------------------------------

void SkinItemTipsView::OnShow() {
    // Fills the popup in two stages: icon, name and colour need only the item, while rank, preview
    // and experience need its skin row. Without an item it stops before the first stage, without a
    // row before the second.
    UIViewOf::OnShow();
    const ItemCfg* item = _param->itemCfg;
    if (!item) return;
    SetSprite(_controller->Icon, item->AltasName, item->Icon);
    if (const auto* rank = ViewKit::RankRes(item->Quality))
        SetSprite(_controller->QualityIcon, "Icon", rank->CubeBgKye);
    ViewKit::SetText(_controller->NameText, item->Name);
    if (_controller->NameText)
        _controller->NameText->SetColor(StaticHelper::GetColorByQuality(item->Quality));
    // Hidden before the row is looked up, so the early return below leaves no skeleton in view.
    ViewKit::SetActive(_controller->HeadSkeletonGraphic, false);
    ViewKit::SetActive(_controller->TailSkeletonGraphic, false);
    const cfg::Tables* t = T();
    const auto* row = t && t->Skin ? t->Skin->GetOrDefault(item->ID) : nullptr;
    if (!row) return;
    if (const ItemCfg* skinItem = ItemHelper::GetItemCfg(row->ItemID))
        if (const auto* rank = ViewKit::RankRes(skinItem->Quality)) {
            SetSprite(_controller->QualityBg, "Icon", rank->RankBgKey);
            SetSprite(_controller->Quality, "Icon", rank->RankKey);
        }
    // Only a skeleton skin with a head and a tail has a preview here.
    if (row->UIRes.size() >= 2 && row->Type != cfg::SkinType::SpriteHead) {
        // The preview's still head image stays unset, as this popup's controller has no field for
        // one. A row with two UIRes entries gets here, one with a single entry does not.
        preview_.headSkeleton = _controller->HeadSkeletonGraphic;
        preview_.tailSkeleton = _controller->TailSkeletonGraphic;
        preview_.Show(*row);
    }
    ViewKit::SetText(_controller->SkinExpText, "+" + std::to_string(row->Exp));
}

// The adapters are registered under the same strings their TypeName returns, so a renamed adapter
// needs both changed. Each view is paired with the controller named in its UIViewOf base.
void RegisterSkinViews() {
    Engine::ComponentRegistry::Register<SkinListAdapter>("SkinListAdapter");
    Engine::ComponentRegistry::Register<HeadPortraitGridAdapter>("HeadPortraitGridAdapter");
    Lumo::UI::RegisterView<SkinView, SkinViewController>();
    Lumo::UI::RegisterView<HeadPortraitSelectView, HeadPortraitSelectViewController>();
    Lumo::UI::RegisterView<SkinItemTipsView, SkinItemTipsViewController>();
}

} // namespace Game::Runtime::GameLogic::Player
