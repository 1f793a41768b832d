/*
 * Draws the artifact screen and keeps it current. OnPreload requests the skeleton data named in
 * the artifact table and waits a bounded number of frames; OnCreate hooks the events and the
 * debris count; OnShow paints slots, grid and totals. Later success events run the same refresh
 * methods, which read the model and system afresh, so slots and cells keep little more than an id
 * or a row pointer. Taps on them only open the tips. OnDestroy takes back the debris hook and
 * releases the loaded assets.
 */
#include "game/features/growth/artifacts/views/ArtifactView.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "game/common/NumberText.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/artifacts/ArtifactEvents.h"
#include "game/features/growth/artifacts/ArtifactModel.h"
#include "game/features/growth/artifacts/ArtifactServices.h"
#include "game/features/growth/artifacts/ArtifactSystem.h"
#include "game/features/growth/artifacts/views/ArtifactViewKit.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;
using Lumo::Manager::ResManager;
namespace Kit = ArtifactViewKit;

// Falls back to a shared empty list while the tables are not loaded, so callers can loop or take
// the size without a null check. The list is static because a reference to it is returned.
const std::vector<const cfg::Artifacts::ArtifactCfg*>& ArtifactRows() {
    static const std::vector<const cfg::Artifacts::ArtifactCfg*> none;
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Artifact ? t->Artifact->DataList() : none;
}

std::string LevelText(int32_t level) {
    return "+" + std::to_string(level);
}

// One dot stands for two upgrades: either a possible star rise or a possible quench lights it.
// Without a system there is no dot.
bool HasRedDot(int32_t id) {
    ArtifactSystem* system = Kit::System();
    return system && (system->IsCanStarRise(id) || system->IsCanQuenChing(id));
}

void OpenTips(int32_t id, ArtifactTipType type) {
    ArtifactServices::Screens().OpenArtifactTipsView(ArtifactTipsViewParam{id, type});
}

// The total is cut before it is formatted, so 12.38 shows as 12.3 and is not rounded up. The plus
// sign is fixed text inside the colour tag.
std::string TotalText(size_t label, float total) {
    return ViewKit::Text(label) + "<color=#50FF7E>+" +
           Lumo::Game::FloatText(Lumo::Game::CutToOneDecimal(total)) + "%</color>";
}

} // namespace

// ---- slot ----------------------------------------------------------------------------------------

void ArtifactSlot::Awake() {
    // The handler tests this reference on each click, so a click that arrives after the slot is
    // destroyed does nothing.
    Engine::Ref<ArtifactSlot> self(this);
    ViewKit::Bind(ShowTipsBtn.Get(), [self] {
        if (!self.IsNull()) self->OnShowTipsClick();
    });
}

// Only stores the two ids; nothing changes on screen until RefreshSlotInfo runs.
void ArtifactSlot::SetSlotAndArtifactId(int32_t slotId, int32_t artifactId) {
    slotId_ = slotId;
    artifactId_ = artifactId;
}

// Draws one of three states: locked, empty or dressed. Slot objects are reused from one refresh to
// the next, so the empty branch has to switch off what a dressed artifact left behind.
void ArtifactSlot::RefreshSlotInfo() {
    ArtifactModel* model = Kit::Model();
    if (!model) return;
    const cfg::Artifacts::UnlockArtifactSlotCfg* slotRow = model->GetUnlockArtifactSlotCfg(slotId_);
    const cfg::Artifacts::ArtifactCfg* cfg = model->GetArtifactCfg(artifactId_);
    // Slots open in number order: with 3 unlocked, slots 1 to 3 pass this test and slot 4 stays
    // locked.
    const bool unlocked = model->AlreadyUnlockSlotNum >= slotId_;
    ViewKit::SetActive(UnlockedTrans, unlocked);
    ViewKit::SetActive(LockTrans, !unlocked);
    if (!unlocked) {
        // A locked slot needs only its chapter condition. A slot number without a table row shows
        // chapter 0.
        ViewKit::SetText(UnlockCondition,
                         ViewKit::FormatIndexed(ViewKit::Text(CodeI18NCfg::NorChapterReq_Index),
                                                {std::to_string(slotRow ? slotRow->UnlockChapter : 0)}));
        return;
    }
    ViewKit::SetActive(ArtifactSpine, cfg != nullptr);
    // Searches the dressed artifacts only, so an id that has a table row but is no longer dressed
    // is drawn as an empty slot.
    const Artifact* artifact = cfg ? model->GetDressedArtifactById(artifactId_) : nullptr;
    if (!cfg || !artifact) {
        ViewKit::SetActive(ArtifactSpine, false);
        ViewKit::SetActive(LevelBg, false);
        ViewKit::SetText(Name, ViewKit::Text(CodeI18NCfg::ArtifactVDes2_Index));
        Kit::DrawStars(StarGroup.Get(), 0);
        ViewKit::SetActive(RedDot, false);
        return;
    }
    Kit::PlaySkeleton(ArtifactSpine.Get(), cfg->AnimationAsset, Kit::kIdleAnimation, true);
    // Level 0 skips the text because the next line hides the badge around it.
    if (artifact->Level > 0) ViewKit::SetText(Level, LevelText(artifact->Level));
    ViewKit::SetActive(LevelBg, artifact->Level > 0);
    const ItemCfg* item = Kit::ItemOf(cfg);
    ViewKit::SetText(Name, item ? item->Name : std::string());
    Kit::DrawStars(StarGroup.Get(), artifact->Star);
    ViewKit::SetActive(RedDot, HasRedDot(artifactId_));
}

void ArtifactSlot::OnShowTipsClick() {
    // An empty or locked slot passes -1, which has no row: the tips close again at once.
    OpenTips(artifactId_, ArtifactTipType::ShowBottom);
}

// ---- grid cell -----------------------------------------------------------------------------------

void ArtifactItemViewsHolder::CollectViews() {
    Engine::SceneObject* root = Object();
    Level = ViewKit::Child<Engine::Text>(root, "Views/LevelBg/Level");
    ArtifactSpine = ViewKit::Child<Engine::SkeletonGraphic>(root, "Views/ArtifactSpine");
    // The button sits on the same object as the skeleton graphic, so the figure itself is what the
    // player taps.
    ShowTipsBtn = ViewKit::Child<Engine::Button>(root, "Views/ArtifactSpine");
    Name = ViewKit::Child<Engine::Text>(root, "Views/NameBg/Name");
    RedDot = ViewKit::Child<Engine::Transform>(root, "Views/NameBg/RedDot");
    StarGroup = ViewKit::Child<Engine::Transform>(root, "Views/StarGroup");
    NotGetDesc = ViewKit::Child<Engine::Transform>(root, "Views/NotGetDesc");
    ViewKit::Bind(ShowTipsBtn, [this] { OnShowArtifactTips(); });
}

void ArtifactItemViewsHolder::UpdateArtifactInfo(const cfg::Artifacts::ArtifactCfg& row) {
    // Kept for the click handler. It points at the caller's row, which must outlive its time in
    // this cell.
    Cfg = &row;
    ArtifactModel* model = Kit::Model();
    const Artifact* owned = model ? model->GetAlreadyHaveArtifactById(row.ItemID) : nullptr;
    if (ArtifactSpine && !row.AnimationAsset.empty()) {
        // The load may finish after this call, so the callback takes a reference it can test and
        // the ownership as a plain bool. The pointer to the owned artifact is not captured, since
        // the model's data may have changed by then.
        Engine::Ref<Engine::SkeletonGraphic> target(ArtifactSpine);
        const bool isOwned = owned != nullptr;
        // The screen's preload holds the key; a cell only shows it.
        ResManager::ShowAssetAsync<Engine::SkeletonDataAsset>(
            row.AnimationAsset, [target, isOwned](Engine::SkeletonDataAsset* data) {
                if (target.IsNull() || !data) return;
                target->SetSkeletonDataAsset(data);
                // Passing true rebuilds the graphic even if it was initialized before, which a
                // reused cell needs to take on the new data. Colour and animation come after the
                // rebuild; an artifact not owned is tinted grey and gets no animation.
                target->Initialize(true);
                Kit::SetColor(target.Get(), isOwned ? "#FFFFFF" : "#717171");
                if (isOwned)
                    StaticHelper::SkeletonGraphicPlayAnimationByName(target.Get(), Kit::kIdleAnimation, true);
            });
    }
    // Written for owned artifacts only. For the others the badge and the star row are hidden
    // below, so values left over from the cell's previous row are not seen.
    if (owned) {
        ViewKit::SetText(Level, LevelText(owned->Level));
        Kit::DrawStars(StarGroup, owned->Star);
    }
    if (RedDot) ViewKit::SetActive(RedDot->GetSceneObject(), owned && HasRedDot(row.ID));
    Kit::SetName(Name, Kit::ItemOf(&row));
    // Hides the parent, not the text, so the badge background goes with it. An owned artifact at
    // level 0 gets its text set to +0 but shows no badge.
    if (Level && Level->GetTransform()->Parent())
        ViewKit::SetActive(Level->GetTransform()->Parent()->GetSceneObject(), owned && owned->Level != 0);
    if (StarGroup) ViewKit::SetActive(StarGroup->GetSceneObject(), owned != nullptr);
    if (NotGetDesc) {
        ViewKit::SetActive(NotGetDesc->GetSceneObject(), owned == nullptr);
        if (!owned)
            if (auto* text = NotGetDesc->GetSceneObject()->GetComponentInChildren<Engine::Text>())
                text->SetText(ViewKit::Text(CodeI18NCfg::NotGet_Index));
    }
}

// Ownership is looked up at the click, not remembered from the last draw, so the tip type fits the
// model's present state. A cell that has not been given a row yet ignores the click.
void ArtifactItemViewsHolder::OnShowArtifactTips() const {
    if (!Cfg) return;
    ArtifactModel* model = Kit::Model();
    const bool owned = model && model->GetArtifactInDressedOrAlreadyHave(Cfg->ID);
    OpenTips(Cfg->ID, owned ? ArtifactTipType::ShowBottom : ArtifactTipType::Common);
}

// ---- view ----------------------------------------------------------------------------------------

Engine::Task<bool> WaitForPreload(std::shared_ptr<const int32_t> remaining, int frameBound) {
    // The counter is tested before the bound, so a load that arrives during the last frame still
    // counts. With a bound of 2 it is tested up to three times, with a frame between tests, and
    // only the third can give up. A counter already at 0 returns true without waiting a frame.
    for (int frame = 0; *remaining >= 1; ++frame) {
        if (frame >= frameBound) co_return false;
        auto next = Engine::NextFrame();
        co_await next;
    }
    co_return true;
}

// The counter starts at the number of table rows, including null rows and rows without an
// animation key. OnPreload must therefore count every row down once, or the wait runs to its
// bound.
ArtifactView::ArtifactView()
    : loadAniCount_(std::make_shared<int32_t>(static_cast<int32_t>(ArtifactRows().size()))) {}

Engine::Task<> ArtifactView::OnPreload() {
    // Held weakly, so a callback that comes after the counter is gone has nothing to touch and
    // does not keep it alive.
    std::weak_ptr<int32_t> count = loadAniCount_;
    for (const cfg::Artifacts::ArtifactCfg* row : ArtifactRows()) {
        const std::string key = row ? row->AnimationAsset : std::string();
        // Empty keys are stored too, which keeps one entry for each table row; OnDestroy skips
        // them.
        animationAssets_.push_back(key);
        // A failed load calls back too (with null): it counts as arrived.
        auto arrived = [count](Engine::SkeletonDataAsset*) {
            if (auto c = count.lock()) --*c;
        };
        // A row without a key has nothing to load, so it is counted as arrived on the spot.
        if (key.empty())
            arrived(nullptr);
        else
            ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(key, arrived);
    }
    // All loads have been requested by now, so they share one frame budget instead of each getting
    // its own.
    auto wait = WaitForPreload(loadAniCount_, kPreloadFrameBound);
    const bool all = co_await wait;
    if (!all)
        Engine::Log::Warning("ArtifactView: " + std::to_string(*loadAniCount_) +
                             " artifact animations did not arrive in time; the screen opens without them");
    // Runs after a timeout as well: missing animations cost a warning, not the screen.
    auto base = UIViewOf::OnPreload();
    co_await base;
}

void ArtifactView::OnCreate() {
    UIViewOf::OnCreate();
    // The event handlers lock this weak pointer on each call, so they neither keep a closed view
    // alive nor act on one that is gone.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ArtifactView>(weak.lock()); };
    ViewKit::BindClose(_controller->BackBtn.Get(), weak);
    Engine::SceneObject* owner = _controller->GetSceneObject();
    ViewKit::Listen<ArtifactSlotFullEvent>(owner, [](const ArtifactSlotFullEvent&) {
        StaticHelper::ShowToast(ViewKit::Text(cfg::CodeI18NCfg::ArtifactToastDes6_Index));
    });
    // Dressing or taking off redraws slots and grid but leaves the attribute totals; intensify and
    // star rise redraw all three.
    ViewKit::Listen<ArtifactDressOrTakeOffSuccessEvent>(owner,
                                                        [self](const ArtifactDressOrTakeOffSuccessEvent&) {
                                                            if (auto v = self()) {
                                                                v->RefreshSlot();
                                                                v->RefreshArtifactGrid();
                                                            }
                                                        });
    auto redrawAll = [self] {
        if (auto v = self()) {
            v->RefreshSlot();
            v->RefreshArtifactGrid();
            v->RefreshAttr();
        }
    };
    ViewKit::Listen<ArtifactIntensifySuccessEvent>(
        owner, [redrawAll](const ArtifactIntensifySuccessEvent&) { redrawAll(); });
    ViewKit::Listen<ArtifactStarRiseSuccessEvent>(
        owner, [redrawAll](const ArtifactStarRiseSuccessEvent&) { redrawAll(); });
    // Kept as a member because OnDestroy has to unregister the same callback that was registered
    // here.
    debrisChanged_ = ItemHasEvent::Callback(this, &ArtifactView::OnArtifactChange);
    ItemHelper::RegisterOnValueChangedWithInitValue(ItemFlag::ArtifactDebris, debrisChanged_);
    debrisHooked_ = true;
    LanguageManager::SafeSetText(Engine::Ref<const Engine::Component>(_controller), "Top/Title",
                                 ViewKit::Text(cfg::CodeI18NCfg::ArtifactTitle_Index));
}

void ArtifactView::OnShow() {
    UIViewOf::OnShow();
    RefreshSlot();
    RefreshArtifactGrid();
    RefreshAttr();
    // Set after the slots are filled in, so the row opens at its start with its full content in
    // place.
    if (_controller->SlotsScroll) _controller->SlotsScroll->SetHorizontalNormalizedPosition(0);
}

void ArtifactView::OnDestroy() {
    // A view destroyed before OnCreate hooked the debris count has nothing to unregister.
    if (debrisHooked_) {
        ItemHelper::UnRegisterOnValueChanged(ItemFlag::ArtifactDebris, debrisChanged_);
        debrisHooked_ = false;
    }
    // One release for each load, and only what is still held: a failed load left nothing to release.
    for (const std::string& key : animationAssets_)
        if (!key.empty() && Engine::Assets::IsLoaded(key)) StaticHelper::UnloadTrackRes(key);
    UIViewOf::OnDestroy();
}

void ArtifactView::RefreshSlot() {
    ArtifactModel* model = Kit::Model();
    const cfg::Tables* t = ConfigManager::Tables();
    if (!model || !t || !t->UnlockArtifactSlot || !_controller) return;
    const auto& rows = t->UnlockArtifactSlot->DataList();
    const auto& dressed = model->GetDressedArtifactMap();
    ViewKit::SetText(_controller->DressedArtifactNum,
                     ViewKit::Text(CodeI18NCfg::ArtifactVDes1_Index) + "（<Color=#48FE89>" +
                         std::to_string(dressed.size()) + "</color>/" + std::to_string(rows.size()) + "）");
    Engine::Transform* content = _controller->SlotsContent.Get();
    if (!content) return;
    // Only adds what is missing: with 5 table rows and 2 children, three copies are made. Later
    // refreshes reuse them.
    while (content->ChildCount() < static_cast<int>(rows.size())) {
        Engine::SceneObject* copy = Engine::SceneObject::Instantiate(_controller->SlotItem.Get(), content);
        // Without a copy the child count would not grow, and the loop would never end.
        if (!copy) return;
        copy->SetActive(true);
    }
    for (int i = 0; i < content->ChildCount(); ++i) {
        Engine::SceneObject* child = content->GetChild(i)->GetSceneObject();
        // Children beyond the table's rows are hidden, not destroyed, so they stay available.
        if (i >= static_cast<int>(rows.size())) {
            child->SetActive(false);
            continue;
        }
        // The dressed map is keyed by slot number from 1, while children count from 0: child 0
        // looks up key 1. The table must therefore list its slots in order, starting at 1.
        auto found = dressed.find(i + 1);
        if (auto* slot = child->GetComponent<ArtifactSlot>()) {
            slot->SetSlotAndArtifactId(rows[static_cast<size_t>(i)]->Num,
                                       found != dressed.end() ? found->second.Id : -1);
            slot->RefreshSlotInfo();
        }
        child->SetActive(true);
    }
}

void ArtifactView::RefreshArtifactGrid() {
    ArtifactModel* model = Kit::Model();
    if (!model || !_controller || !_controller->ArtifactGrid) return;
    std::vector<const cfg::Artifacts::ArtifactCfg*> rows;
    for (const auto& [id, artifact] : model->GetAlreadyHaveArtifactMap())
        // An id an old save left without a row has no cell.
        if (const cfg::Artifacts::ArtifactCfg* row = model->GetArtifactCfg(id)) rows.push_back(row);
    // The second pass adds, in table order, only what the model does not report as owned, so the
    // owned rows stay in front and are not listed again.
    for (const cfg::Artifacts::ArtifactCfg* row : ArtifactRows())
        if (row && !model->IsHave(row->ItemID)) rows.push_back(row);
    _controller->ArtifactGrid->SetItems(std::move(rows));
}

void ArtifactView::RefreshAttr() {
    ArtifactSystem* system = Kit::System();
    if (!system || !_controller) return;
    ViewKit::SetText(_controller->AttackValue,
                     TotalText(CodeI18NCfg::ArtifactVDes3_Index,
                               system->GetAllArtifactAttrValueByType(cfg::Role::AttrType::AttackP)));
    ViewKit::SetText(_controller->HpValue,
                     TotalText(CodeI18NCfg::ArtifactVDes4_Index,
                               system->GetAllArtifactAttrValueByType(cfg::Role::AttrType::HPP)));
}

// Driven by the debris hook alone; none of the refresh methods redraw this number.
void ArtifactView::OnArtifactChange(int64_t num) {
    if (_controller) ViewKit::SetText(_controller->ResNum, StaticHelper::LongFormat(num));
}

} // namespace Game::Runtime
