/*
 * Draws the star-rise and quench screen and its result popup from the artifact model, the artifact
 * system and the config tables. On creation the screen binds its buttons, listens for success and
 * failure and watches the silver count. Showing it draws everything; a later success redraws the
 * artifact and the cost, and a silver change the cost alone. A click only sends a command, and the
 * result comes back as an event. RefreshRes also stores the config row that the cost item's button
 * reads, so it has to run before that button can show an item.
 */
#include "game/features/growth/artifacts/views/ArtifactStarRiseView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/text/CodeI18N.h"
#include "framework/audio/AudioManager.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/artifacts/views/ArtifactViewKit.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;
namespace Kit = ArtifactViewKit;

constexpr const char* kNotLevelUplimitColor = "#5A4118";
constexpr const char* kUplimitColor = "#454239";

// The name in its quality's colour and the artifact's idle loop, for both screens.
void DrawBase(int32_t id, Engine::Text* name, Engine::SkeletonGraphic* spine) {
    const cfg::Artifacts::ArtifactCfg* row = Kit::Row(id);
    // An id without a config row leaves the name and the skeleton as they were.
    if (!row) return;
    Kit::SetName(name, Kit::ItemOf(row));
    Kit::PlaySkeleton(spine, row->AnimationAsset, Kit::kIdleAnimation, true);
}

// The row count serves as the highest star or quench value, so the rows must be keyed from 1 up to
// the count without gaps. A missing table counts as 0.
template <class Table> int32_t RowCount(const Table* table) {
    return table ? static_cast<int32_t>(table->DataList().size()) : 0;
}

} // namespace

// ---- star-rise screen ----------------------------------------------------------------------------

void ArtifactStarRiseView::OnCreate() {
    UIViewOf::OnCreate();
    // The handlers hold the view weakly: they don't keep it alive, and one that runs after the
    // view has gone gets null from self().
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ArtifactStarRiseView>(weak.lock()); };
    ViewKit::BindMember(_controller->StarRiseBtn.Get(), self, &ArtifactStarRiseView::OnStarRiseClick);
    ViewKit::BindMember(_controller->ShowResBtn.Get(), self, &ArtifactStarRiseView::OnShowResClick);
    ViewKit::BindMember(_controller->ShowArtifactBtn.Get(), self, &ArtifactStarRiseView::OnShowArtifactClick);
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    Engine::SceneObject* owner = _controller->GetSceneObject();
    ViewKit::Listen<ArtifactStarRiseSuccessEvent>(owner, [self](const ArtifactStarRiseSuccessEvent&) {
        auto v = self();
        // The event can arrive when the view is gone or has no parameter, and the refreshes below
        // read _param without testing it.
        if (!v || !v->_param) return;
        v->RefreshArtifactInfo();
        v->RefreshRes();
        Kit::PlayOnce(v->_controller->StarRiseSpine.Get(), SuccessAnimation);
        if (auto* audio = Lumo::Manager::AudioManager::Instance())
            audio
                ->PlayOneShot(std::string(AudioPathHelper::ShengXingFX), nullptr,
                              Lumo::Manager::AudioLoadType::AA)
                .Forget();
    });
    // Needs nothing from the view, so it captures nothing and shows the toast without changing the
    // screen.
    ViewKit::Listen<ArtifactStarRiseFailedEvent>(owner, [](const ArtifactStarRiseFailedEvent&) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::ArtifactToastDes4_Index));
    });
    // Only silver is watched, whatever the cost item is.
    silverChanged_ = ItemHasEvent::Callback(this, &ArtifactStarRiseView::OnSilverChanged);
    // Registered at creation, before the first show, which is why OnSilverChanged has to test for
    // a parameter.
    ItemHelper::RegisterOnValueChanged(ItemFlag::Silver, silverChanged_);
    hooked_ = true;
}

void ArtifactStarRiseView::OnShow() {
    UIViewOf::OnShow();
    // The two limits meet, so exactly one top bar is active: quality 3 shows SiliverTopGo and
    // quality 4 shows YuanBaoTopGo.
    const int quality = static_cast<int>(Kit::QualityOf(_param->Id));
    ViewKit::SetActive(_controller->SiliverTopGo, quality < 4);
    ViewKit::SetActive(_controller->YuanBaoTopGo, quality > 3);
    RefreshBaseInfo();
    RefreshArtifactInfo();
    RefreshRes();
}

void ArtifactStarRiseView::OnDestroy() {
    // The callback was built on this view's address, so it must be removed before the view goes.
    // The flag pairs the removal with a registration and makes a second call do nothing here.
    if (hooked_) {
        ItemHelper::UnRegisterOnValueChanged(ItemFlag::Silver, silverChanged_);
        hooked_ = false;
    }
    UIViewOf::OnDestroy();
}

void ArtifactStarRiseView::OnSilverChanged(int64_t) {
    // The new amount is ignored: RefreshRes works the cost and its colours out again from the
    // current state.
    if (_param) RefreshRes();
}

void ArtifactStarRiseView::RefreshBaseInfo() {
    DrawBase(_param->Id, _controller->Name.Get(), _controller->ArtifactSpine.Get());
}

void ArtifactStarRiseView::RefreshArtifactInfo() {
    ArtifactModel* model = Kit::Model();
    ArtifactSystem* system = Kit::System();
    if (!model || !system) return;
    const Artifact* artifact = model->GetArtifactInDressedOrAlreadyHave(_param->Id);
    // An artifact that the model doesn't find is drawn with no stars, and the texts are still
    // filled in.
    Kit::DrawStars(_controller->StarGroup.Get(), artifact ? artifact->Star : 0);
    // Both calls return their six texts in the same order: the titles before and after, the
    // descriptions before and after, then the heading and its text. The assignments below rely on
    // that order.
    const std::array<std::string, 6> texts = _param->Type == ArtifactUpType::QuenChing
                                                 ? system->GetQuenChingAttrStr(_param->Id)
                                                 : system->GetStarAttrStr(_param->Id);
    ArtifactStarRiseViewController& c = *_controller;
    ViewKit::SetText(c.StarRiseAPreTitle, texts[0]);
    ViewKit::SetText(c.StarRiseAfterTitle, texts[1]);
    ViewKit::SetText(c.StarRisePreDesc, texts[2]);
    ViewKit::SetText(c.StarRiseAfterDesc, texts[3]);
    ViewKit::SetText(c.TitleDes, texts[4]);
    ViewKit::SetText(c.Des, texts[5]);
}

void ArtifactStarRiseView::RefreshRes() {
    ArtifactModel* model = Kit::Model();
    ArtifactSystem* system = Kit::System();
    const cfg::Tables* t = ConfigManager::Tables();
    const Artifact* artifact = model ? model->GetArtifactInDressedOrAlreadyHave(_param->Id) : nullptr;
    // Without an owned artifact there is no star or copy count to compare with the cost, so
    // whatever was drawn before stays.
    if (!artifact || !system || !t) return;
    if (_param->Type == ArtifactUpType::QuenChing) {
        if (!t->ArtifactQuenChing) return;
        const int32_t size = RowCount(t->ArtifactQuenChing);
        const int32_t q = model->GetArtifactQuenChingValue(_param->Id);
        // Row q + 1 describes the next quench. At the limit there is no such row, so the last one
        // is used again to keep an item to draw: with 10 rows, value 4 reads row 5 and value 10
        // reads row 10.
        artifactQuenChingCfg_ = t->ArtifactQuenChing->GetOrDefault(q < size ? q + 1 : q);
        // A null row also stops the cost item's button, which tests the same pointer.
        if (!artifactQuenChingCfg_) return;
        SetInfo(system->GetQurnChingCostSimple(*artifactQuenChingCfg_, _param->Id), q, size, *artifact,
                artifactQuenChingCfg_->CostOrigin,
                ViewKit::Text(q < size ? CodeI18NCfg::ArtifactVDes7_Index : CodeI18NCfg::HasManJi_Index));
        return;
    }
    if (!t->ArtifactPromoteStar) return;
    const int32_t size = RowCount(t->ArtifactPromoteStar);
    const int32_t s = artifact->Star;
    // The same choice as for quenching, by star: with 5 rows, an artifact at 3 stars reads row 4,
    // and one at 5 stars reads row 5 again.
    artifactPromoteStarCfg_ = t->ArtifactPromoteStar->GetOrDefault(s < size ? s + 1 : s);
    if (!artifactPromoteStarCfg_) return;
    SetInfo(system->GetStarCostSimple(*artifactPromoteStarCfg_, artifact->Id), s, size, *artifact,
            artifactPromoteStarCfg_->CostOrigin,
            ViewKit::Text(s < size ? CodeI18NCfg::ArtifactVDes17_Index : CodeI18NCfg::ArtifactVDes12_Index));
}

// Draws the cost for either kind of rise, so both branches of RefreshRes end here. Below the limit
// it shows the real cost; at the limit both needed amounts become 0. With 1 copy in hand and 2
// needed, the copy text is 1/2 while cur is 3 of 5, and 1/0 once cur is 5.
void ArtifactStarRiseView::SetInfo(const cfg::item::Simple& cost, int32_t cur, int32_t max,
                                   const Artifact& artifact, int32_t costOrigin, std::string label) {
    ArtifactSystem* system = Kit::System();
    if (!system) return;
    // The first colour is for the cost item and the second for the spare copies. Both must come
    // without a leading #, because the tags below add it.
    const auto [c1, c2] = system->GetColorStr(artifact, cost, cur, max, costOrigin);
    ArtifactStarRiseViewController& c = *_controller;
    const bool more = cur < max;
    ViewKit::SetText(c.ResNum,
                     "<color=#" + c1 + ">" + (more ? StaticHelper::LongFormat(cost.Num) : "0") + "</color>");
    ViewKit::SetText(c.CostArtifactNum, "<color=#" + c2 + ">" + std::to_string(artifact.Num) + "</color>/" +
                                            std::to_string(more ? costOrigin : 0));
    // At the limit the button gets false, the full label chosen by the caller and the duller
    // colour.
    Kit::SetButton(c.StarRiseBtn.Get(), c.StarRiseBtnIcon.Get(), c.StarRiseBtnDesc.Get(), more,
                   std::move(label), more ? kNotLevelUplimitColor : kUplimitColor);
    Kit::SetItemImages(c.ResQualityBg.Get(), c.ResIcon.Get(), ItemHelper::GetItemCfg(cost.Id));
    Kit::SetItemImages(c.CostArtifactQualityBg.Get(), c.CostArtifactIcon.Get(),
                       Kit::ItemOf(Kit::Row(artifact.Id)));
}

// Sends only the id and the kind of rise. Nothing is redrawn here, since the success listener set
// up in OnCreate does that.
void ArtifactStarRiseView::OnStarRiseClick() {
    auto* a = ViewKit::Architecture();
    if (!a || !_param) return;
    ArtifactStarRiseCommand command;
    command.Id = _param->Id;
    command.ArtifactUpType = _param->Type;
    a->SendCommand(command);
}

// Works the cost out again from the row that the last RefreshRes kept, choosing the table by the
// same type test. Without that row, or without an owned artifact, the click does nothing.
void ArtifactStarRiseView::OnShowResClick() {
    ArtifactModel* model = Kit::Model();
    ArtifactSystem* system = Kit::System();
    const Artifact* artifact =
        model && _param ? model->GetArtifactInDressedOrAlreadyHave(_param->Id) : nullptr;
    if (!artifact || !system) return;
    cfg::item::Simple cost;
    if (_param->Type == ArtifactUpType::QuenChing) {
        if (!artifactQuenChingCfg_) return;
        cost = system->GetQurnChingCostSimple(*artifactQuenChingCfg_, _param->Id);
    } else {
        if (!artifactPromoteStarCfg_) return;
        cost = system->GetStarCostSimple(*artifactPromoteStarCfg_, artifact->Id);
    }
    const ItemCfg* item = ItemHelper::GetItemCfg(cost.Id);
    if (item) ItemHelper::ShowItem(cost.Id, static_cast<int32_t>(item->Type), 1);
}

void ArtifactStarRiseView::OnShowArtifactClick() {
    ArtifactModel* model = Kit::Model();
    const Artifact* artifact =
        model && _param ? model->GetArtifactInDressedOrAlreadyHave(_param->Id) : nullptr;
    // Id 0 is looked up when there is no parameter, which avoids reading through null. The
    // artifact is null in that case too, so the test below shows nothing.
    const ItemCfg* item = ItemHelper::GetItemCfg(_param ? _param->Id : 0);
    if (artifact && item) ItemHelper::ShowItem(_param->Id, static_cast<int32_t>(item->Type), artifact->Num);
}

// ---- success popup -------------------------------------------------------------------------------

void ArtifactStarRiseSuccessView::OnCreate() {
    UIViewOf::OnCreate();
    // Weak for the same reason as on the star-rise screen: the button must not keep the popup
    // alive.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ArtifactStarRiseSuccessView>(weak.lock()); };
    ViewKit::BindMember(_controller->ConfirmBtn.Get(), self, &ArtifactStarRiseSuccessView::OnConfirmBtnClick);
}

void ArtifactStarRiseSuccessView::OnShow() {
    UIViewOf::OnShow();
    // Each effect is switched on or off on every show, so one left from an earlier kind of rise
    // can't stay visible.
    ViewKit::SetActive(_controller->StarUpSuccessSpineGo, _param->Type == ArtifactUpType::StartUp);
    ViewKit::SetActive(_controller->QuenChingSuccessSpineGo, _param->Type == ArtifactUpType::QuenChing);
    DrawBase(_param->Id, _controller->Name.Get(), _controller->ArtifactSpine.Get());
    RefreshArtifactInfo();
}

void ArtifactStarRiseSuccessView::RefreshArtifactInfo() {
    ArtifactModel* model = Kit::Model();
    ArtifactSystem* system = Kit::System();
    if (!model || !system) return;
    const Artifact* artifact = model->GetArtifactInDressedOrAlreadyHave(_param->Id);
    // Only a star rise adds a lit star: an artifact at 2 stars is drawn with 3, while a quench
    // leaves the count alone.
    const bool starUp = _param->Type == ArtifactUpType::StartUp;
    // The change is applied once this popup has shown: the star being gained is drawn lit.
    Kit::DrawStars(_controller->StarGroup.Get(), (artifact ? artifact->Star : 0) + (starUp ? 1 : 0));
    // Both calls return the text before the change first and the text after it second.
    const auto [pre, after] =
        starUp ? system->GetStarSuccessAttrStr(_param->Id) : system->GetQuenChingSuccessAttrStr(_param->Id);
    ViewKit::SetText(_controller->StarRisePreDesc, pre);
    ViewKit::SetText(_controller->StarRiseAfterDesc, after);
}

} // namespace Game::Runtime
