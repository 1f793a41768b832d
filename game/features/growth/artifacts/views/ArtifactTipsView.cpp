/*
 * Shows one artifact's details, owned or not, and leads on to dressing, star rise and
 * intensifying. Each show takes a typed pointer to the parameter and runs Refresh, which draws
 * everything and keeps a copy of the artifact and both limits for the star button. When the
 * parameter, the config or the system is missing, the view closes a frame later. Dressing sends a
 * command and leaves the closing to the success event, while the other two buttons open the next
 * screen and then close this one.
 */
#include "game/features/growth/artifacts/views/ArtifactTipsView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/ui/UIManager.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/artifacts/views/ArtifactIntensifyView.h"
#include "game/features/growth/artifacts/views/ArtifactStarRiseView.h"
#include "game/features/growth/artifacts/views/ArtifactViewKit.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;
namespace Kit = ArtifactViewKit;

constexpr const char* kNormalColor = "#5A421F";
constexpr const char* kLevelUplimitColor = "#454239";

// Closing from inside the show would cut the opening short: the close waits a frame.
Engine::Task<> CloseNextFrame(std::weak_ptr<Lumo::UI::UIView> view) {
    auto next = Engine::NextFrame();
    co_await next;
    // The view may have been destroyed during the wait, so the weak pointer is locked only now.
    if (auto v = view.lock()) v->Close();
}

int32_t RowCount(const auto* table) {
    return table ? static_cast<int32_t>(table->DataList().size()) : 0;
}

} // namespace

void ArtifactTipsView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ArtifactTipsView>(weak.lock()); };
    ViewKit::BindMember(_controller->IntensifyBtn.Get(), self, &ArtifactTipsView::OnIntensifyClick);
    ViewKit::BindMember(_controller->StarRiseBtn.Get(), self, &ArtifactTipsView::OnStarClick);
    ViewKit::BindMember(_controller->DressOrTakeOffBtn.Get(), self, &ArtifactTipsView::OnDressOrTakeOffClick);
    // Closes on each success event without looking at which artifact it was for.
    ViewKit::Listen<ArtifactDressOrTakeOffSuccessEvent>(_controller->GetSceneObject(),
                                                        [self](const ArtifactDressOrTakeOffSuccessEvent&) {
                                                            if (auto v = self()) v->Close();
                                                        });
    // The two section titles are found by path below this root, so the paths must match the
    // scene's hierarchy.
    const Engine::Ref<const Engine::Component> root(_controller);
    LanguageManager::SafeSetText(root, "Bg/Top/AttrAndSkill/BaseAttr/Title",
                                 ViewKit::Text(CodeI18NCfg::ArtifactVDes5_Index));
    LanguageManager::SafeSetText(root, "Bg/Top/AttrAndSkill/Skill/Title",
                                 ViewKit::Text(CodeI18NCfg::ArtifactVDes6_Index));
}

void ArtifactTipsView::OnShow() {
    UIViewOf::OnShow();
    // The cast gives null for a missing parameter or one of another type, and Refresh answers that
    // by closing. The pointer is borrowed: Param keeps the object alive.
    param_ = dynamic_cast<const ArtifactTipsViewParam*>(Param.get());
    Refresh();
}

void ArtifactTipsView::CloseSoon() {
    CloseNextFrame(weak_from_this()).Forget();
}

void ArtifactTipsView::Refresh() {
    ArtifactModel* model = Kit::Model();
    ArtifactSystem* system = Kit::System();
    // A missing parameter or model gives a null row, so the single test below covers those cases
    // as well.
    const cfg::Artifacts::ArtifactCfg* row = param_ && model ? model->GetArtifactCfg(param_->Id) : nullptr;
    const ItemCfg* item = Kit::ItemOf(row);
    if (!row || !item || !system) {
        CloseSoon();
        return;
    }
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::TypeQuality q = item->Quality;
    const cfg::RankToResCfg* rank = ViewKit::RankRes(q);
    const Artifact* owned = model->GetArtifactInDressedOrAlreadyHave(param_->Id);
    // A copy, so the star button later tests the same star count that was drawn here. An artifact
    // the player doesn't own gets a default record with its id, which lets the rest of the drawing
    // run without null tests.
    artifact_ = owned ? *owned : Artifact{param_->Id, 0, 1, 0};
    ArtifactTipsViewController& c = *_controller;

    // Without a rank row the three quality images keep what they showed before.
    if (rank) {
        StaticHelper::SetImageSpriteByRes(c.QualityBg.Get(), "Icon", rank->CubeBgKye);
        StaticHelper::SetImageSpriteByRes(c.SpineQualityBg.Get(), "Icon", rank->RankBgKey);
        StaticHelper::SetImageSpriteByRes(c.SpineQualityIcon.Get(), "Icon", rank->RankKey);
    }
    StaticHelper::SetImageSpriteByRes(c.Icon.Get(), item->AltasName, item->Icon);
    Kit::SetName(c.Name.Get(), item);

    if (q >= cfg::TypeQuality::UR)
        Kit::PlaySkeleton(c.QualitySpine.Get(), UrSkeletonAssetName, UrAniName, true);
    else if (q == cfg::TypeQuality::SSR)
        Kit::PlaySkeleton(c.QualitySpine.Get(), SsrSkeletonAssetName, SsrAniName, true);
    // Below SSR no skeleton is set above, so the object is hidden.
    ViewKit::SetActive(c.QualitySpine, q >= cfg::TypeQuality::SSR);

    const int32_t cap = system->GetMaxLevelLimit(param_->Id);
    // The row counts serve as the star and quench limits. Without tables both are 0, and the star
    // button is drawn as already at its limit.
    starUpLimit_ = t ? RowCount(t->ArtifactPromoteStar) : 0;
    quenChingUpLimit_ = t ? RowCount(t->ArtifactQuenChing) : 0;
    ViewKit::SetActive(c.ButtonGroup, param_->ArtifactTipType == ArtifactTipType::ShowBottom);

    // Level 0 hides the badge and leaves its text alone; level 3 shows +3.
    ViewKit::SetActive(c.Level, artifact_.Level != 0);
    if (artifact_.Level != 0) ViewKit::SetText(c.Level, "+" + std::to_string(artifact_.Level));
    ViewKit::SetText(c.StarNum, std::to_string(artifact_.Star));
    ViewKit::SetText(c.IntensifyLevel, ViewKit::Text(CodeI18NCfg::IntensifyLevel_Index) + ":<color=#208E59>" +
                                           std::to_string(artifact_.Level) + "/" + std::to_string(cap) +
                                           "</color>");
    Kit::DrawStars(c.StarGroup.Get(), artifact_.Star);
    ViewKit::SetText(c.BaseAttrDesc, ViewKit::ReplaceAll(row->BaseAttrDesc, "{0}",
                                                         Kit::AttrValueText(*row, artifact_.Level) + "%"));
    // The list starts at the first star, so star 1 reads entry 0. Star 0 gives -1, which becomes
    // the largest size_t, fails the range test below and puts in an empty text.
    const size_t skill = static_cast<size_t>(artifact_.Star - 1);
    ViewKit::SetText(
        c.SkillDesc,
        ViewKit::ReplaceAll(row->SkillDesc, "<color=#229258>{0}</color>",
                            skill < row->SkillDescNumList.size() ? row->SkillDescNumList[skill] : ""));

    // With a cap of 10, level 9 still offers the next level, while level 10 gets the full label
    // and the duller colour.
    const bool canLevel = artifact_.Level < cap;
    Kit::SetButton(c.IntensifyBtn.Get(), c.IntensifyBtnIcon.Get(), c.IntensifyBtnDesc.Get(), canLevel,
                   ViewKit::Text(canLevel ? CodeI18NCfg::Intensify_Index : CodeI18NCfg::HasManJi_Index),
                   canLevel ? kNormalColor : kLevelUplimitColor);
    ViewKit::SetText(c.DressOrTakeOffBtnDesc,
                     ViewKit::Text(model->ArtifactIsDressed(param_->Id) ? CodeI18NCfg::ArtifactVDes8_Index
                                                                        : CodeI18NCfg::UpTop_Index));
    // The ownership test comes first, so an artifact the player doesn't have never shows the dot.
    ViewKit::SetActive(c.StarRiseRedDot,
                       owned && (system->IsCanStarRise(param_->Id) || system->IsCanQuenChing(param_->Id)));
    // Stars come before quenching. With limits of 5 stars and 10 quenches, star 4 offers a star,
    // star 5 with quench 2 offers a quench, and star 5 with quench 10 shows the limit. OnStarClick
    // tests in the same order, so the label and the action agree.
    const int32_t quench = model->GetArtifactQuenChingValue(param_->Id);
    if (artifact_.Star < starUpLimit_)
        Kit::SetButton(c.StarRiseBtn.Get(), c.StarRiseBtnIcon.Get(), c.StarRiseBtnDesc.Get(), true,
                       ViewKit::Text(CodeI18NCfg::ArtifactVDes17_Index), kNormalColor);
    else if (quench < quenChingUpLimit_)
        Kit::SetButton(c.StarRiseBtn.Get(), c.StarRiseBtnIcon.Get(), c.StarRiseBtnDesc.Get(), true,
                       ViewKit::Text(CodeI18NCfg::ArtifactVDes7_Index), kNormalColor);
    else
        Kit::SetButton(c.StarRiseBtn.Get(), c.StarRiseBtnIcon.Get(), c.StarRiseBtnDesc.Get(), false,
                       ViewKit::Text(CodeI18NCfg::ArtifactSyDes6_Index), kLevelUplimitColor);
    // Comes last, because the texts set above can change the size of the content.
    if (c.Bg) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*c.Bg);
}

void ArtifactTipsView::OnDressOrTakeOffClick() {
    auto* a = ViewKit::Architecture();
    if (!a || !param_) return;
    // The view closes when the success arrives; with every slot full it stays.
    dressOrTakeOffArtifactCommand_.Id = param_->Id;
    a->SendCommand(dressOrTakeOffArtifactCommand_);
}

// Uses the star count and limits kept by Refresh but reads the quench value afresh. With both at
// their limits the click does nothing.
void ArtifactTipsView::OnStarClick() {
    ArtifactModel* model = Kit::Model();
    if (!model || !param_) return;
    if (artifact_.Star < starUpLimit_)
        OpenStarRise(ArtifactUpType::StartUp);
    else if (model->GetArtifactQuenChingValue(param_->Id) < quenChingUpLimit_)
        OpenStarRise(ArtifactUpType::QuenChing);
}

// Callers must have checked param_. The id is copied into the new parameter before Close, and the
// opening isn't awaited, so this view starts closing without waiting for the next screen to
// appear.
void ArtifactTipsView::OpenStarRise(ArtifactUpType type) {
    if (auto* ui = Lumo::UI::UIManager::Instance())
        ui->OpenView<ArtifactStarRiseView>(std::make_shared<ArtifactStarRiseViewParam>(param_->Id, type))
            .Forget();
    Close();
}

// Follows the same order as OpenStarRise: open first, then close. Without a UI manager the view
// only closes.
void ArtifactTipsView::OnIntensifyClick() {
    if (!param_) return;
    if (auto* ui = Lumo::UI::UIManager::Instance())
        ui->OpenView<ArtifactIntensifyView>(std::make_shared<ArtifactIntensifyViewParam>(param_->Id))
            .Forget();
    Close();
}

} // namespace Game::Runtime
