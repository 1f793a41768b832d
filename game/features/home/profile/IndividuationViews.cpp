/*
 * Drives the profile hub, the rename popup and the skin preview the hub shows. The views only read
 * PlayerModel: changes go out as commands, and the hub redraws the name, portrait or skin when the
 * matching success event arrives. OnCreate has to run first in both views, since it fetches the
 * model and, in the hub, hands the scene references to the preview. Skin art loads asynchronously,
 * and the preview's shared id decides whether an arriving asset is still wanted.
 */
#include "game/features/home/profile/IndividuationViews.h"

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/home/profile/PlayerCommands.h"
#include "game/features/home/profile/PlayerEvents.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/PlayerNameRules.h"

namespace Game::Runtime::GameLogic::Player {

using cfg::CodeI18NCfg;
using Lumo::Manager::ResManager;

namespace {

const cfg::Tables* T() {
    return ConfigManager::Tables();
}
template <class C> void Send(C command) {
    if (auto* a = ViewKit::Architecture()) a->SendCommand(std::move(command));
}
void Toast(size_t index) {
    StaticHelper::ShowToast(ViewKit::Text(index));
}
// Opens a screen of the profile by its name; one this build lacks only logs.
void OpenByName(const char* name) {
    // Needs both the UI manager and a registry entry. The name is not checked at compile time, so
    // a misspelt one shows up only in the log.
    auto* ui = Lumo::UI::UIManager::Instance();
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName(name);
    if (!ui || !entry) {
        Engine::Log::Info(std::string("IndividuationView: ") + name + " is not part of this build");
        return;
    }
    Engine::Log::Info(std::string("IndividuationView opens ") + name);
    ui->OpenView(entry->type).Forget();
}
// An empty name leaves the image's current sprite in place.
void SetSprite(const Engine::Ref<Engine::Image>& image, const std::string& atlas, const std::string& name) {
    if (image && !name.empty()) StaticHelper::SetImageSpriteByRes(image.Get(), atlas, name);
}

} // namespace

// ---- skin preview --------------------------------------------------------------------------

void SkinPreview::Show(const cfg::Individuation::SkinCfg& row) {
    *showing = row.Id;
    // All three are hidden first, because a skin uses either the single head image or the two
    // skeletons, and the loads may finish later. The previous skin would otherwise stay visible
    // until then.
    ViewKit::SetActive(head, false);
    ViewKit::SetActive(headSkeleton, false);
    ViewKit::SetActive(tailSkeleton, false);
    // Shared with the load callbacks rather than reached through this preview, so they can still
    // read the id after the preview is gone.
    std::shared_ptr<int32_t> now = showing;
    const int32_t id = row.Id;
    // The row is looked up again on arrival: a cell rebound meanwhile shows another one.
    auto current = [now, id]() -> const cfg::Individuation::SkinCfg* {
        // If skin 5 is requested and then 7, the late load for 5 finds 7 in *now and gets null, so
        // its asset is dropped.
        const cfg::Tables* t = T();
        return *now == id && t && t->Skin ? t->Skin->GetOrDefault(id) : nullptr;
    };
    if (row.Type == cfg::SkinType::SpriteHead) {
        if (row.UIRes.empty()) return;
        Engine::Ref<Engine::Image> image = head;
        const std::string key = row.UIRes[0];
        ResManager::LoadAssetAsync<Engine::Sprite>(key, [image, current, key](Engine::Sprite* sprite) {
            const auto* shown = current();
            // The key is compared too, in case the row now names another resource under the same
            // id.
            if (!sprite || !image || !shown || shown->UIRes.empty() || shown->UIRes[0] != key) return;
            StaticHelper::SkinSetSprite(image.Get(), sprite, *shown);
        });
        return;
    }
    // Every other type is built from two skeletons, UIRes[0] for the head and UIRes[1] for the
    // tail; with fewer than two entries neither is loaded.
    if (row.UIRes.size() < 2) return;
    for (int part = 0; part < 2; ++part) {
        // The two loads may finish in either order, so each callback carries its own part number
        // and key.
        Engine::Ref<Engine::SkeletonGraphic> target = part == 0 ? headSkeleton : tailSkeleton;
        const std::string key = row.UIRes[static_cast<size_t>(part)];
        ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(
            key, [target, current, key, part](Engine::SkeletonDataAsset* data) {
                const auto* shown = current();
                if (!data || !target || !shown || shown->UIRes.size() < 2 ||
                    shown->UIRes[static_cast<size_t>(part)] != key)
                    return;
                StaticHelper::SkinSetSkeleton(target.Get(), data, part == 0, *shown);
            });
    }
}

// ---- the hub -------------------------------------------------------------------------------

void IndividuationView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    playerModel_ = a ? a->GetModel<PlayerModel>() : nullptr;
    preview_.head = _controller->SkinHead;
    preview_.headSkeleton = _controller->SkeletonHead;
    preview_.tailSkeleton = _controller->SkeletonTail;
    // Another player's name is text, never markup.
    if (_controller->Name) _controller->Name->SetSupportRichText(false);
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    ViewKit::Bind(_controller->CloseBtn.Get(), [weak] {
        // The exit command goes out even if the view is already gone.
        Send(ExitIndividuationCommand{});
        if (auto v = weak.lock()) v->Close();
    });
    ViewKit::Bind(_controller->ChangeHeadPortraitBtn.Get(), [] { OpenByName("HeadPortraitSelectView"); });
    ViewKit::Bind(_controller->RenameBtn.Get(), [] { OpenByName("RenameView"); });
    ViewKit::Bind(_controller->ChangeSkinBtn.Get(), [] { OpenByName("SkinView"); });
    auto self = [weak] { return std::dynamic_pointer_cast<IndividuationView>(weak.lock()); };
    Engine::SceneObject* owner = _controller->GetSceneObject();
    // The redraw needs the view but the toast does not, so the toast is shown even when the view
    // can no longer be locked. The two listeners below work the same way.
    ViewKit::Listen<SuccessRenameEvent>(owner, [self](const SuccessRenameEvent&) {
        if (auto v = self()) v->RefreshName();
        Toast(CodeI18NCfg::IndividuateToastDes1_Index);
    });
    ViewKit::Listen<SuccessSelectHeadPortraitEvent>(owner, [self](const SuccessSelectHeadPortraitEvent&) {
        if (auto v = self()) v->RefreshHeadPortrait();
        Toast(CodeI18NCfg::IndividuateToastDes2_Index);
    });
    ViewKit::Listen<SuccessSelectSkinEvent>(owner, [self](const SuccessSelectSkinEvent&) {
        if (auto v = self()) v->RefreshSkin();
        Toast(CodeI18NCfg::IndividuateToastDes3_Index);
    });
}

void IndividuationView::OnShow() {
    UIViewOf::OnShow();
    RefreshHeadPortrait();
    RefreshName();
    RefreshSkin();
    if (playerModel_)
        Engine::Log::Info("IndividuationView: " + playerModel_->UserName + ", portrait " +
                          std::to_string(playerModel_->HeadPortraitId) + ", skin " +
                          std::to_string(playerModel_->SkinId) + " (collection level " +
                          std::to_string(playerModel_->SkinLevel) + ", " +
                          std::to_string(playerModel_->Exp()) + " experience)");
}

void IndividuationView::RefreshHeadPortrait() {
    const cfg::Tables* t = T();
    const ItemCfg* item = playerModel_ ? ItemHelper::GetItemCfg(playerModel_->HeadPortraitId) : nullptr;
    // The frame is chosen by the item's quality, not by the portrait id. Unless both rows exist,
    // neither image is touched.
    const auto* frame = item && t && t->HeadPortrait ? t->HeadPortrait->GetOrDefault(item->Quality) : nullptr;
    if (!item || !frame) return;
    SetSprite(_controller->HeadPortraitBg, frame->AtlasName, frame->Icon);
    SetSprite(_controller->HeadPortrait, item->AltasName, item->Icon);
}

void IndividuationView::RefreshName() {
    if (playerModel_) ViewKit::SetText(_controller->Name, playerModel_->UserName);
}

void IndividuationView::RefreshSkin() {
    const cfg::Tables* t = T();
    // Overwritten even when the row is missing, so skinCfg_ is null then, while the images keep
    // their former look.
    skinCfg_ = playerModel_ && t && t->Skin ? t->Skin->GetOrDefault(playerModel_->SkinId) : nullptr;
    if (!skinCfg_) return;
    // Name and quality come from the skin's item row. Without one these fields keep their old
    // values, but the preview is still drawn.
    if (const ItemCfg* item = ItemHelper::GetItemCfg(skinCfg_->ItemID)) {
        if (const auto* rank = ViewKit::RankRes(item->Quality)) {
            SetSprite(_controller->QualityBg, "Icon", rank->RankBgKey);
            SetSprite(_controller->Quality, "Icon", rank->RankKey);
        }
        ViewKit::SetText(_controller->SkinName, item->Name);
        if (_controller->SkinName)
            _controller->SkinName->SetColor(StaticHelper::GetColorByQuality(item->Quality));
    }
    preview_.Show(*skinCfg_);
}

// ---- the rename popup ----------------------------------------------------------------------

void RenameView::OnCreate() {
    UIViewOf::OnCreate();
    auto* a = ViewKit::Architecture();
    playerModel_ = a ? a->GetModel<PlayerModel>() : nullptr;
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<RenameView>(weak.lock()); };
    if (Engine::InputField* input = _controller->InputField.Get()) {
        // Drops earlier listeners, so that one edit is cut and reported once.
        input->onValueChanged.RemoveAllListeners();
        input->onValueChanged.AddListener([self](const std::string& text) {
            if (auto v = self()) v->OnInputChanged(text);
        });
        if (auto* shown = input->TextComponent()) shown->SetSupportRichText(false);
    }
    ViewKit::BindMember(_controller->ConfirmBtn.Get(), self, &RenameView::OnConfirm);
    ViewKit::BindClose(_controller->CloseBtn.Get(), weak);
}

void RenameView::OnShow() {
    UIViewOf::OnShow();
    const Engine::Ref<const Engine::Component> owner(_controller);
    // These texts are addressed by path from the controller, so moving or renaming the nodes means
    // changing the paths here too.
    LanguageManager::SafeSetText(owner, "Bg/Top/Title", ViewKit::Text(CodeI18NCfg::RenameVDesc1_Index));
    LanguageManager::SafeSetText(owner, "Bg/Bg/InputField/Placeholder",
                                 ViewKit::Text(CodeI18NCfg::RenameVDesc2_Index));
    LanguageManager::SafeSetText(owner, "Bg/ConfirmBtn/Text", ViewKit::Text(CodeI18NCfg::SureDesc_Index));
    // Starts with an empty field, set without notifying so that OnInputChanged does not run for
    // it.
    if (_controller->InputField) _controller->InputField->SetTextWithoutNotify("");
}

void RenameView::OnInputChanged(const std::string& text) {
    auto cut = PlayerNameRules::CutToLimit(text, nameLengthLimit_);
    if (!cut) return;
    // Writing the shortened text without notifying keeps this handler from being called again by
    // its own change.
    if (_controller->InputField) _controller->InputField->SetTextWithoutNotify(*cut);
    // The message gets half the limit and the full limit: a limit of 12 would pass 6 and 12.
    StaticHelper::ShowToast(
        ViewKit::FormatIndexed(ViewKit::Text(CodeI18NCfg::RenameToastDes5_Index),
                               {std::to_string(nameLengthLimit_ / 2), std::to_string(nameLengthLimit_)}));
}

void RenameView::OnConfirm() {
    Engine::InputField* input = _controller->InputField.Get();
    if (!input || !playerModel_) return;
    const std::string name = input->GetText();
    using PlayerNameRules::Refusal;
    // Each refusal shows its own toast and leaves the popup open for another try. Only a profane
    // name also clears the field; the other cases leave the text there to be edited.
    switch (PlayerNameRules::Check(name, playerModel_->UserName)) {
    case Refusal::Empty:
        Toast(CodeI18NCfg::RenameToastDes1_Index);
        return;
    case Refusal::Profane:
        input->SetTextWithoutNotify("");
        Toast(CodeI18NCfg::RenameToastDes2_Index);
        return;
    case Refusal::SameAsCurrent:
        Toast(CodeI18NCfg::RenameToastDes3_Index);
        return;
    case Refusal::HasBlank:
        Toast(CodeI18NCfg::RenameToastDes4_Index);
        return;
    case Refusal::None:
        break;
    }
    // The model is not written here: the name goes out with the command, and the hub redraws it on
    // SuccessRenameEvent.
    Send(ChangePlayerNameCommand{name});
}

} // namespace Game::Runtime::GameLogic::Player
