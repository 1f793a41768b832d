/*
 * Shows one artifact's level, its bonus now and at the next level, and the price of that level. A
 * click only sends a command; the outcome comes back as events, which either redraw the level and
 * the costs or show a toast. Changes in the silver or artifact debris count redraw the costs
 * alone. The artifact id comes from _param, which the refresh methods read without a check, so it
 * has to be set before OnShow.
 */
#include "game/features/growth/artifacts/views/ArtifactIntensifyView.h"

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/ui/LayoutRebuilder.h"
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

// The row count serves as the highest level of the table. Without a table it is 0, which makes
// RefreshRes treat each level as the last one.
int32_t IntensifyRows() {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->ArtifactIntensify ? static_cast<int32_t>(t->ArtifactIntensify->DataList().size()) : 0;
}

std::string NameAndLevel(const std::string& name, int32_t level) {
    return name + "<color=#229258>+" + std::to_string(level) + "</color>";
}

} // namespace

// Only the two percent attributes have a label. Any other type gives an empty string, and the
// bonus line then starts directly at its plus sign.
std::string ArtifactIntensifyView::GetDescByAttrType(cfg::Role::AttrType type) {
    if (type == cfg::Role::AttrType::HPP) return ViewKit::Text(CodeI18NCfg::ArtifactVDes10_Index);
    if (type == cfg::Role::AttrType::AttackP) return ViewKit::Text(CodeI18NCfg::ArtifactVDes9_Index);
    return std::string();
}

void ArtifactIntensifyView::OnCreate() {
    UIViewOf::OnCreate();
    // The callbacks hold a weak pointer, so they don't keep the view alive. Once the view is gone,
    // self() returns null and the success handler leaves at once.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ArtifactIntensifyView>(weak.lock()); };
    ViewKit::BindMember(_controller->IntensifyBtn.Get(), self, &ArtifactIntensifyView::OnIntensifyClick);
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    Engine::SceneObject* owner = _controller->GetSceneObject();
    ViewKit::Listen<ArtifactIntensifySuccessEvent>(owner, [self](const ArtifactIntensifySuccessEvent&) {
        auto v = self();
        if (!v) return;
        v->RefreshArtifactInfo();
        v->RefreshRes();
        Kit::PlayOnce(v->_controller->IntensifySpine.Get(), Kit::kIdleAnimation);
        if (auto* audio = Lumo::Manager::AudioManager::Instance())
            audio
                ->PlayOneShot(std::string(AudioPathHelper::QiangHuaFX), nullptr,
                              Lumo::Manager::AudioLoadType::AA)
                .Forget();
    });
    auto toast = [](size_t text) { StaticHelper::ShowToast(ViewKit::Text(text)); };
    ViewKit::Listen<ArtifactIntensifyFailedEvent>(
        owner, [toast](const ArtifactIntensifyFailedEvent&) { toast(CodeI18NCfg::ArtifactToastDes1_Index); });
    ViewKit::Listen<LevelArriveCurrStarUplimitEvent>(owner, [toast](const LevelArriveCurrStarUplimitEvent&) {
        toast(CodeI18NCfg::ArtifactToastDes2_Index);
    });
    ViewKit::Listen<LevelArriveQuenChinglimitEvent>(owner, [toast](const LevelArriveQuenChinglimitEvent&) {
        toast(CodeI18NCfg::ArtifactToastDes3_Index);
    });
    // The callback is kept in a member because OnDestroy has to pass the same one to unregister
    // it. hooked_ records that both registrations were made, so OnDestroy removes them once and
    // does nothing if OnCreate never got this far.
    countChanged_ = ItemHasEvent::Callback(this, &ArtifactIntensifyView::OnCountChanged);
    ItemHelper::RegisterOnValueChanged(ItemFlag::Silver, countChanged_);
    ItemHelper::RegisterOnValueChanged(ItemFlag::ArtifactDebris, countChanged_);
    hooked_ = true;
    const Engine::Ref<const Engine::Component> root(_controller);
    LanguageManager::SafeSetText(root, "Title", ViewKit::Text(CodeI18NCfg::ArtifactVDes11_Index));
    LanguageManager::SafeSetText(root, "IntensifyBg/Title", ViewKit::Text(CodeI18NCfg::ArtifactVDes15_Index));
    LanguageManager::SafeSetText(root, "IntensifyBg/Center/IntensifyPre/Title",
                                 ViewKit::Text(CodeI18NCfg::ArtifactVDes13_Index));
    LanguageManager::SafeSetText(root, "IntensifyBg/Center/IntensifyAfter/Title",
                                 ViewKit::Text(CodeI18NCfg::ArtifactVDes14_Index));
}

void ArtifactIntensifyView::OnShow() {
    UIViewOf::OnShow();
    const int quality = static_cast<int>(Kit::QualityOf(_param->Id));
    // The two conditions are complementary for whole numbers, so exactly one top bar is visible:
    // quality 3 shows the silver one, quality 4 the YuanBao one.
    ViewKit::SetActive(_controller->SiliverTopGo, quality < 4);
    ViewKit::SetActive(_controller->YuanBaoTopGo, quality > 3);
    RefreshBaseInfo();
    RefreshArtifactInfo();
    RefreshRes();
}

void ArtifactIntensifyView::OnClose() {
    UIViewOf::OnClose();
    if (ArtifactSystem* system = Kit::System()) system->ShowGift();
}

void ArtifactIntensifyView::OnDestroy() {
    if (hooked_) {
        ItemHelper::UnRegisterOnValueChanged(ItemFlag::Silver, countChanged_);
        ItemHelper::UnRegisterOnValueChanged(ItemFlag::ArtifactDebris, countChanged_);
        hooked_ = false;
    }
    UIViewOf::OnDestroy();
}

// The registration dates from OnCreate, so a count can change before there is a _param; without
// the check RefreshRes would read the id through null.
void ArtifactIntensifyView::OnCountChanged(int64_t) {
    if (_param) RefreshRes();
}

void ArtifactIntensifyView::RefreshBaseInfo() {
    const cfg::Artifacts::ArtifactCfg* row = Kit::Row(_param->Id);
    if (!row) return;
    Kit::PlaySkeleton(_controller->ArtifactSpine.Get(), row->AnimationAsset, Kit::kIdleAnimation, true);
    Kit::SetName(_controller->Name.Get(), Kit::ItemOf(row));
}

// Leaves the previous texts in place when the artifact, its config row or the system can't be
// found.
void ArtifactIntensifyView::RefreshArtifactInfo() {
    ArtifactModel* model = Kit::Model();
    ArtifactSystem* system = Kit::System();
    const Artifact* artifact = model ? model->GetArtifactInDressedOrAlreadyHave(_param->Id) : nullptr;
    const cfg::Artifacts::ArtifactCfg* row = artifact ? model->GetArtifactCfg(artifact->Id) : nullptr;
    if (!row || !system) return;
    const ItemCfg* item = Kit::ItemOf(row);
    const std::string name = item ? item->Name : std::string();
    const int32_t level = artifact->Level;
    const int32_t cap = system->GetMaxLevelLimit(_param->Id);
    const std::string desc = GetDescByAttrType(row->BaseAttr.Type);
    auto attr = [&](int32_t n) {
        return desc + "<color=#229258>+" + Kit::AttrValueText(*row, n) + "%</color>";
    };
    ArtifactIntensifyViewController& c = *_controller;
    ViewKit::SetText(c.Level, ViewKit::Text(CodeI18NCfg::IntensifyLevel_Index) + " +" +
                                  std::to_string(level) + "/" + std::to_string(cap));
    ViewKit::SetText(c.PreNameAndLevel, NameAndLevel(name, level));
    ViewKit::SetText(c.PreAttr, attr(level));
    // The cap here is the system's limit for this artifact, not the end of the level table that
    // RefreshRes checks. At level 19 with cap 20 the text reads +19/20 and the preview shows +20;
    // at level 20 the preview gives way to the limit display, while the button stays enabled if
    // the table has further rows.
    const bool below = level < cap;
    ViewKit::SetText(c.AfterTitle,
                     ViewKit::Text(below ? CodeI18NCfg::ArtifactVDes14_Index : CodeI18NCfg::HasManJi_Index));
    ViewKit::SetActive(c.NotUpLimit, below);
    ViewKit::SetActive(c.UpLimit, !below);
    if (below) {
        ViewKit::SetText(c.AfterNameAndLevel, NameAndLevel(name, level + 1));
        ViewKit::SetText(c.AfterAttr, attr(level + 1));
    }
}

// Rebuilds the cost list from the current level and sets the button. It depends on the level as
// well as on the item counts, so it runs after a successful intensify too.
void ArtifactIntensifyView::RefreshRes() {
    ArtifactModel* model = Kit::Model();
    ArtifactSystem* system = Kit::System();
    const Artifact* artifact = model ? model->GetArtifactInDressedOrAlreadyHave(_param->Id) : nullptr;
    Engine::Transform* group = _controller->ResGroup.Get();
    if (!artifact || !system || !group) return;
    const int32_t level = artifact->Level;
    const int32_t size = IntensifyRows();
    // With a table of 100 rows, level 99 asks for the costs of level 100. Level 100 is the end:
    // the items of level 1 are listed with amount 0, and the button is disabled.
    const bool atEnd = level >= size;
    // At the end of the table the list keeps the first level's items, with nothing to pay.
    const std::vector<cfg::item::Simple> costs =
        system->GetLevelCostSimples(_param->Id, atEnd ? 1 : level + 1);
    // Children are reused between refreshes and added only when too few exist. The break matters:
    // a failed copy leaves ChildCount unchanged, and the loop would never end.
    while (group->ChildCount() < static_cast<int>(costs.size())) {
        Engine::SceneObject* copy = Engine::SceneObject::Instantiate(_controller->ResItem.Get(), group);
        if (!copy) break;
    }
    for (int i = 0; i < group->ChildCount(); ++i) {
        Engine::SceneObject* child = group->GetChild(i)->GetSceneObject();
        auto* show = ViewKit::Child<Engine::Button>(child, "CommonItem/Views");
        // A reused child still carries the listener of the previous refresh. Without this, one
        // click would open the item once for each refresh so far.
        if (show) show->onClick.RemoveAllListeners();
        // Surplus children are hidden, not destroyed. With three children and two costs, the third
        // is switched off and stays ready for a longer list.
        const bool used = i < static_cast<int>(costs.size());
        child->SetActive(used);
        if (!used) continue;
        const cfg::item::Simple& cost = costs[static_cast<size_t>(i)];
        const ItemCfg* item = ItemHelper::GetItemCfg(cost.Id);
        Kit::SetItemImages(ViewKit::Child<Engine::Image>(child, "CommonItem/Views"),
                           ViewKit::Child<Engine::Image>(child, "CommonItem/Views/Icon"), item);
        const char* color = atEnd || system->CostIsEnough(cost.Id, cost.Num) ? "31415A" : "AA472F";
        ViewKit::SetText(ViewKit::Child<Engine::Text>(child, "ResNumBg/Num"),
                         std::string("<color=#") + color + ">" +
                             StaticHelper::LongFormat(atEnd ? 0 : cost.Num) + "</color>");
        // The id and amount are copied for the lambda, since cost refers into the local costs
        // vector, which is gone by the time of a click.
        const int32_t id = cost.Id;
        const int64_t num = cost.Num;
        if (show) show->onClick.AddListener([id, num] { ItemHelper::ShowItem(id, num); });
    }
    Kit::SetButton(_controller->IntensifyBtn.Get(), _controller->IntensifyBtnIcon.Get(),
                   _controller->IntensifyBtnDesc.Get(), !atEnd,
                   ViewKit::Text(atEnd ? CodeI18NCfg::HasManJi_Index : CodeI18NCfg::Intensify_Index),
                   atEnd ? kUplimitColor : kNotLevelUplimitColor);
    // The number of active children may just have changed, so the layout is recomputed now instead
    // of waiting for the next layout pass.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(group))
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Changes nothing on screen and checks neither cost nor level. The listeners from OnCreate react
// to whichever event follows.
void ArtifactIntensifyView::OnIntensifyClick() {
    auto* a = ViewKit::Architecture();
    if (!a || !_param) return;
    ArtifactgIntensifyCommand command;
    command.Id = _param->Id;
    a->SendCommand(command);
}

} // namespace Game::Runtime
