/*
 * Runs the details popup of one equipment piece: its level, attributes, stars, costs and the
 * buttons that act on it. OnShow stores the parameter and starts a drawing; refresh and baptize
 * events start further ones. A drawing is a coroutine in three parts, before the skeleton loads,
 * after it, and a layout pass one frame later, with a generation number deciding which of several
 * overlapping drawings may go on. The button handlers check their conditions, then send commands
 * or open another view, and leave changes to the piece to the receiver.
 */
#include "game/features/equipment/gear/views/EquipTipsView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/equips/EquipTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/SkeletonDataAsset.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/audio/AudioManager.h"
#include "framework/base/Exceptions.h"
#include "framework/resources/ResManager.h"
#include "game/common/AudioPathHelper.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipCommands.h"
#include "game/features/equipment/gear/EquipEvents.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/gear/views/EquipBadge.h"
#include "game/features/equipment/gear/views/GearViewKit.h"
#include "game/features/growth/heroes/UpGradeEvents.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;
using Lumo::Manager::ResManager;

constexpr int32_t kSSR = static_cast<int32_t>(cfg::TypeQuality::SSR);
constexpr int32_t kUR = static_cast<int32_t>(cfg::TypeQuality::UR);
constexpr int32_t kUR9 = static_cast<int32_t>(cfg::TypeQuality::UR9);
// Secondary attributes of this type are left out of the ordinary list in DrawAfterLoad.
constexpr int32_t kAwakenType = static_cast<int32_t>(cfg::Role::AttrType::SecondaryAllAttrP);

const cfg::Tables* T() {
    return ConfigManager::Tables();
}

// The row depends on both type and quality, so the same attribute type may have another row on a
// piece of another grade. Null without tables or a row.
const cfg::Equipments::EquipAttrCfg* AttrRow(int32_t type, int32_t quality) {
    const cfg::Tables* t = T();
    return t && t->EquipAttr ? t->EquipAttr->Get(static_cast<cfg::Role::AttrType>(type),
                                                 static_cast<cfg::TypeQuality>(quality))
                             : nullptr;
}

std::string SecondaryLevelIcon(int32_t level) {
    const cfg::Tables* t = T();
    const cfg::Equipments::SecondaryAttrLevelCfg* row =
        t && t->SecondaryAttrLevel ? t->SecondaryAttrLevel->GetOrDefault(level) : nullptr;
    return row ? row->IconName : std::string();
}

// Removal takes effect at once, so copies made right afterwards are the group's only children. The
// loop runs backwards because each removal shifts the indexes behind it.
void ClearChildren(Engine::Transform* parent) {
    if (!parent) return;
    for (int i = parent->ChildCount() - 1; i >= 0; --i)
        Engine::Object::DestroyImmediate(parent->GetChild(i)->GetSceneObject());
}

// Null when the template or the parent is unset; callers skip that row. The copy is activated
// because the template may be hidden.
Engine::SceneObject* Copy(const Engine::Ref<Engine::SceneObject>& item, Engine::Transform* parent) {
    if (!item || !parent) return nullptr;
    Engine::SceneObject* o = Engine::SceneObject::Instantiate(item.Get(), parent);
    o->SetActive(true);
    return o;
}

// Sent after the dress and intensify commands, so listeners are told once the command has been
// handed over.
void Send() {
    if (auto* a = ViewKit::Architecture()) a->SendEvent(IsCanUpGradeEvent{});
}

// Takes the command by value and moves it on; without an architecture it is dropped silently.
template <class C> void SendCommand(C command) {
    if (auto* a = ViewKit::Architecture()) a->SendCommand(std::move(command));
}

} // namespace

// Wires buttons and events once for the view's lifetime. _system is looked up here and may be
// null, so the drawing and several handlers test it.
void EquipTipsView::OnCreate() {
    UIViewOf::OnCreate();
    _system = GearViewKit::System();
    // Callbacks keep a weak pointer and lock it when they run, so neither the buttons nor the
    // event listeners extend the view's life, and a late event on a destroyed view does nothing.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<EquipTipsView>(weak.lock()); };
    ViewKit::BindMember(_controller->DressBtn.Get(), self, &EquipTipsView::OnDressBtn);
    // Both intensify buttons share one handler; the flag alone decides whether one step or the
    // one-key command is sent.
    ViewKit::Bind(_controller->IntersifyBtn.Get(), [self] {
        if (auto v = self()) v->OnIntersifyBtn(false);
    });
    ViewKit::Bind(_controller->OneKeyIntersifyBtn.Get(), [self] {
        if (auto v = self()) v->OnIntersifyBtn(true);
    });
    ViewKit::BindMember(_controller->PromoteBtn.Get(), self, &EquipTipsView::OnPromoteBtn);
    ViewKit::BindMember(_controller->BaptizeBtn.Get(), self, &EquipTipsView::OnBaptizeBtn);
    ViewKit::BindMember(_controller->DecompositionBtn.Get(), self, &EquipTipsView::OnDecompositionBtn);
    ViewKit::BindMember(_controller->LockBtn.Get(), self, &EquipTipsView::OnLockBtn);
    ViewKit::BindMember(_controller->SelectBtn.Get(), self, &EquipTipsView::OnSelectBtn);
    // The popup offers no way into awakening.
    ViewKit::Bind(_controller->AwakeBtn.Get(), nullptr);

    Engine::SceneObject* owner = _controller->GetSceneObject();
    ViewKit::Listen<RefreshEquipTipsEvent>(owner, [self](const RefreshEquipTipsEvent&) {
        if (auto v = self()) v->Redraw();
    });
    ViewKit::Listen<SuccessBaptizeEvent>(owner, [self](const SuccessBaptizeEvent&) {
        if (auto v = self()) v->Redraw();
    });
    // Close belongs to the base view, so the weak base pointer serves here without the cast to the
    // concrete type.
    ViewKit::Listen<CloseEquipTipsEvent>(owner, [weak](const CloseEquipTipsEvent&) {
        if (auto v = weak.lock()) v->Close();
    });
}

// Throws when the parameter has the wrong type or holds no piece, before any label is touched. The
// fixed labels are set here once per showing; all that depends on the piece is left to Redraw.
void EquipTipsView::OnShow() {
    UIViewOf::OnShow();
    auto* param = dynamic_cast<EquipTipsViewParam*>(Param.get());
    if (!param || !param->Equip) throw Lumo::NullReferenceError("EquipTipsViewParam not found");
    _param = param;
    // Keeps the parameter object alive for as long as the raw _param is used by handlers and by
    // drawings that resume later.
    keepParam_ = Param;

    const Engine::Ref<const Engine::Component> owner(_controller);
    // Captures owner by reference, which is fine because the lambda is used only inside OnShow; it
    // must not be stored.
    auto label = [&owner](const char* path, size_t index) {
        LanguageManager::SafeSetText(owner, path, ViewKit::Text(index));
    };
    label("Bg/Top/Top/Intensify/Text", CodeI18NCfg::EquipTipsVDesc3_Index);
    label("Bg/Top/Attrs/MainAttr/Title", CodeI18NCfg::EquipPromotionVDesc2_Index);
    label("Bg/Top/Attrs/SecondaryAttrs/Title", CodeI18NCfg::EquipPromotionVDesc3_Index);
    LanguageManager::SafeSetText(
        owner, "Bg/Top/Attrs/SecondaryAttrs/Title/Text (Legacy)",
        "(" + GearViewKit::Format(ViewKit::Text(CodeI18NCfg::EquipTipsVDesc1_Index), "4") + ")");
    label("Bg/Buttom/ButtonGroup/IntensifyBtn/Text", CodeI18NCfg::Intensify_Index);
    label("Bg/Buttom/ButtonGroup/OneKeyIntensifyBtn/Text", CodeI18NCfg::EquipTipsVDesc5_Index);
    label("Bg/Buttom/ButtonGroup/PromotionBtn/LockStatus/Left/Text", CodeI18NCfg::Promoted_Index);
    label("Bg/Buttom/ButtonGroup/PromotionBtn/UnLockStatus/Text", CodeI18NCfg::Promoted_Index);
    label("Bg/Buttom/ButtonGroup/AlreadyUplimit/Text", CodeI18NCfg::HasManJi_Index);
    label("Bg/Buttom/ButtonGroup/BaptizeBtn/Text", CodeI18NCfg::EquipTipsVDesc6_Index);
    label("Bg/Buttom/ButtonGroup/DecompositionBtn/Text", CodeI18NCfg::Decomposition_Index);
    // Redraw also reaches this, but only with an equipment system; the direct call sets the lock
    // marks without one too.
    DrawLockMarks();
    Redraw();
}

// In the CommonNotGet preview both pairs are hidden. Otherwise exactly one pair shows: a locked
// piece lights EquipLock and LockIcon and hides the two unlock marks.
void EquipTipsView::DrawLockMarks() {
    if (!_param || !_param->Equip) return;
    const bool preview = _param->EquipTipType == EquipTipType::CommonNotGet;
    const bool locked = _param->Equip->IsLock;
    ViewKit::SetActive(_controller->EquipLock, !preview && locked);
    ViewKit::SetActive(_controller->LockIcon, !preview && locked);
    ViewKit::SetActive(_controller->EquipUnLock, !preview && !locked);
    ViewKit::SetActive(_controller->UnLockIcon, !preview && !locked);
}

// Raising generation_ first makes every drawing still in a wait outdated. With drawing 4 waiting
// for its skeleton, a refresh starts drawing 5, and 4 stops when it resumes.
void EquipTipsView::Redraw() {
    if (!_param || !_param->Equip) return;
    DrawEquip(weak_from_this(), ++generation_).Forget();
}

// Each drawing starts from the beginning; one that finds a newer drawing begun after one of its
// waits stops there, so overlapping drawings end in the state of the newest.
Engine::Task<> EquipTipsView::DrawEquip(std::weak_ptr<Lumo::UI::UIView> weak, int32_t generation) {
    // Returns the view only if it still exists, its scene object is alive, no newer drawing has
    // begun and there is a piece to draw. It is asked again after each wait, because any of these
    // can change in between.
    auto current = [weak, generation]() -> EquipTipsView* {
        auto v = std::dynamic_pointer_cast<EquipTipsView>(weak.lock());
        if (!v || v->ViewObject.IsNull() || v->generation_ != generation || !v->_param || !v->_param->Equip)
            return nullptr;
        return v.get();
    };
    EquipTipsView* view = current();
    if (!view || !view->_system) co_return;
    // Held in a local so that both halves draw the same piece, even if _param is replaced during
    // the wait.
    EquipPtr piece = view->_param->Equip;
    view->DrawBeforeLoad(*piece);

    // SSR has its own skeleton and UR and above share another. Other grades have no key, so they
    // skip the load and go straight on without waiting.
    const char* key = piece->Quality == kSSR  ? _ssrSkeletonAssetName
                      : piece->Quality >= kUR ? _urSkeletonAssetName
                                              : nullptr;
    if (key) {
        auto load = ResManager::LoadAssetAsync<Engine::SkeletonDataAsset>(key);
        Engine::SkeletonDataAsset* data = co_await load;
        // The pointer taken before the wait may no longer be valid, so it is replaced here before
        // it is touched.
        view = current();
        if (!view) co_return;
        // A failed load leaves the spine unchanged and the rest of the drawing goes on. The new
        // data asset must be set and initialized before its animation can be played.
        if (Engine::SkeletonGraphic* spine = view->_controller->QualitySpine.Get(); spine && data) {
            spine->SetSkeletonDataAsset(data);
            spine->Initialize(true);
            spine->PlayAnimation(0, piece->Quality == kSSR ? _ssrAniName : _urAniName, true);
        }
    }
    view->DrawAfterLoad(*piece);

    // The rows and texts are given until the next frame's Update before they are measured; a
    // drawing overtaken in that frame skips the layout pass.
    auto frame = Engine::NextFrame(Engine::FramePhase::Update);
    co_await frame;
    view = current();
    if (!view) co_return;
    view->RebuildLayouts();
    // Counts only drawings that reached the end, so overtaken ones, or ones whose view went away,
    // leave no trace here.
    ++view->completedDraws_;
}

// The part that needs no loaded asset, so it runs at once: badge, level, name, level cap and
// quality images. The spine's visibility is also set here, before its data arrives.
void EquipTipsView::DrawBeforeLoad(const Equip& piece) {
    const auto quality = static_cast<cfg::TypeQuality>(piece.Quality);
    EquipBadge::Draw(_controller->Badge.Get(), piece, *_system);
    const int32_t level = _system->GetFinalLevel(piece);
    // White when the final level equals the piece's own. With an own level of 10 and a final level
    // of 12 the text turns gold.
    GearViewKit::Tint(_controller->EquipLevel.Get(), level == piece.Level ? "#FFFFFF" : "#FED452");
    DrawLockMarks();

    const cfg::Equipments::EquipCfg* row = _system->GetEquipCfg(piece.Id);
    // Falls back to the piece's id as item id when it has no equipment row. An item that isn't
    // found gives a blank name and keeps the name's colour.
    const ItemCfg* item = ItemHelper::GetItemCfg(row ? row->ItemID : piece.Id);
    ViewKit::SetText(_controller->Name, item ? item->Name : std::string());
    // The quality is capped at UR for the colour, so all higher grades share the UR name colour.
    if (_controller->Name && item)
        _controller->Name->SetColor(
            StaticHelper::GetColorByQuality(std::min(item->Quality, cfg::TypeQuality::UR)));
    const cfg::Tables* t = T();
    const cfg::Equipments::EquipPromoteCfg* cap =
        t && t->EquipPromote ? t->EquipPromote->GetOrDefault(quality) : nullptr;
    // Shows own level against the grade's promotion limit, such as "12/20". A grade without a row
    // shows 0 as its limit.
    ViewKit::SetText(_controller->IntensifyLevel,
                     std::to_string(piece.Level) + "/" + std::to_string(cap ? cap->PromoteUpperLimit : 0));
    if (const cfg::RankToResCfg* res = ViewKit::RankRes(quality)) {
        StaticHelper::SetImageSpriteByRes(_controller->QualityBg.Get(), "Icon", res->RankBgKey);
        StaticHelper::SetImageSpriteByRes(_controller->QualityIcon.Get(), "Icon", res->RankKey);
    }
    ViewKit::SetActive(_controller->QualitySpine, piece.Quality >= kSSR);
}

// Fills everything that follows the skeleton wait. Groups are cleared before being refilled, so
// running it again for the same piece gives the same rows and not doubled ones.
void EquipTipsView::DrawAfterLoad(const Equip& piece) {
    const cfg::Tables* t = T();
    // Stars: nine slots from UR up, the piece's own lit.
    const bool red = piece.Quality >= kUR;
    ViewKit::SetActive(_controller->Star, red);
    if (_controller->StarGroup) ViewKit::SetActive(_controller->StarGroup->GetSceneObject(), red);
    if (red) {
        ViewKit::SetText(_controller->StarNum, std::to_string(piece.Star));
        ClearChildren(_controller->StarGroup.Get());
        // With Star at 3, slots 0 to 2 get the lit sprite and 3 to 8 the other one. More than nine
        // stars still fill just nine slots, while the number shows the full value.
        for (int i = 0; i < 9; ++i)
            if (Engine::SceneObject* star = Copy(_controller->StarItem, _controller->StarGroup.Get()))
                StaticHelper::SetImageSpriteByRes(star->GetComponent<Engine::Image>(), "Icon",
                                                  i < piece.Star ? "Common_Icon_Star_1_1"
                                                                 : "Common_Icon_Star_1_3");
    }

    const cfg::Equipments::EquipAttrCfg* main = AttrRow(piece.MainAttr.Type, piece.Quality);
    ViewKit::SetText(_controller->MainAttrName, main ? main->Name : std::string());
    // The system's value is printed as it comes with a percent sign, unlike the secondary values
    // below, which are multiplied by 100 here.
    ViewKit::SetText(_controller->MainAttrValue,
                     "+" + std::to_string(_system->GetEquipMainAttrValueByMainAttrPAdd(piece)) + "%");

    const cfg::Equipments::EquipCfg* row = _system->GetEquipCfg(piece.Id);
    const ItemCfg* item = ItemHelper::GetItemCfg(row ? row->ItemID : piece.Id);
    const cfg::Equipments::EquipAttrRateCfg* rate =
        item && t && t->EquipAttrRate ? t->EquipAttrRate->GetOrDefault(item->Quality) : nullptr;
    // Both counts are 0 without a rate row, which hides the range text and makes no placeholder
    // rows.
    const auto [minCount, maxCount] = rate ? EquipSystem::GetPosibleMaxAttrCount(*rate) : std::pair{0, 0};
    // An unset list and an empty one mean different things: unset shows what the piece may get,
    // empty hides the whole section.
    const bool rolled = piece.SecondaryAttrs.has_value();
    ViewKit::SetActive(_controller->NotGetAttrDes, !rolled && maxCount > 0);
    // Counts of 2 and 4 give "2-4" in the text; equal counts of 3 give just "3".
    if (!rolled && maxCount > 0)
        ViewKit::SetText(_controller->NotGetAttrDes,
                         "(" +
                             GearViewKit::Format(ViewKit::Text(CodeI18NCfg::EquipTipsVDesc1_Index),
                                                 minCount == maxCount ? std::to_string(maxCount)
                                                                      : std::to_string(minCount) + "-" +
                                                                            std::to_string(maxCount)) +
                             ")");

    Engine::Transform* group = _controller->SecondaryAttrGroup.Get();
    ClearChildren(group);
    if (!rolled) {
        // One placeholder row for each attribute the piece could get at most, with the value part
        // hidden and the substitute text shown.
        for (int32_t i = 0; i < maxCount; ++i)
            if (Engine::SceneObject* r = Copy(_controller->SecondaryAttrItem, group)) {
                ViewKit::SetActive(ViewKit::Child(r, "AttrDes"), false);
                ViewKit::SetActive(ViewKit::Child(r, "NoneAttr"), true);
                ViewKit::SetText(ViewKit::Child<Engine::Text>(r, "NoneAttr"),
                                 ViewKit::Text(CodeI18NCfg::EquipTipsVDesc4_Index));
            }
        ViewKit::SetActive(_controller->SecondaryAttrTrans, true);
    } else if (piece.SecondaryAttrs->empty()) {
        ViewKit::SetActive(_controller->SecondaryAttrTrans, false);
    } else {
        for (const EquipAttr& attr : *piece.SecondaryAttrs) {
            // Skipped here because the awakened attribute has its own row further down.
            if (attr.Type == kAwakenType) continue;
            Engine::SceneObject* r = Copy(_controller->SecondaryAttrItem, group);
            if (!r) continue;
            ViewKit::SetActive(ViewKit::Child(r, "AttrDes"), true);
            ViewKit::SetActive(ViewKit::Child(r, "NoneAttr"), false);
            StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(r, "AttrDes/Icon"), "Icon",
                                              SecondaryLevelIcon(attr.AttrQualityLevel));
            const cfg::Equipments::EquipAttrCfg* a = AttrRow(attr.Type, piece.Quality);
            ViewKit::SetText(ViewKit::Child<Engine::Text>(r, "AttrDes/Name"), a ? a->Name : std::string());
            // Base and additional parts are added first, then scaled and cut to whole percents: a
            // sum of 0.0625 gives 6.25 and shows "+6%". Rounding each part separately could give a
            // different number.
            ViewKit::SetText(
                ViewKit::Child<Engine::Text>(r, "AttrDes/Value"),
                "+" + std::to_string(static_cast<int64_t>((attr.BaseValue + attr.AdditionalValue) * 100)) +
                    "%");
        }
        ViewKit::SetActive(_controller->SecondaryAttrTrans, true);
    }

    DrawButtons(piece);

    // Needs exactly UR9 and an awaken level of at least 1; other pieces hide the row and skip its
    // lookups.
    const bool awakened = piece.Quality == kUR9 && piece.AwakenLevel >= 1;
    ViewKit::SetActive(_controller->AwakeSecondaryAttrGo, awakened);
    if (awakened) {
        StaticHelper::SetImageSpriteByRes(_controller->AwakeSecondaryIcon.Get(), "Icon",
                                          SecondaryLevelIcon(piece.AwakenLevel));
        // The name is taken from the last secondary attribute, so this relies on the order of the
        // list. The emptiness test comes first because back() on an empty list is undefined.
        const cfg::Equipments::EquipAttrCfg* a =
            rolled && !piece.SecondaryAttrs->empty()
                ? AttrRow(piece.SecondaryAttrs->back().Type, piece.Quality)
                : nullptr;
        ViewKit::SetText(_controller->AwakeSecondaryName, a ? a->Name : std::string());
        ViewKit::SetText(_controller->AwakeSecondaryValue,
                         "+" +
                             std::to_string(static_cast<int64_t>(
                                 _system->GetAwakeAttrValue(piece, piece.AwakenLevel) * 100)) +
                             "%");
    }
    // Stays hidden whatever the piece, in step with the null binding in OnCreate.
    ViewKit::SetActive(_controller->AwakeBtn, false);
    const EquipTipType type = _param->EquipTipType;
    // The way the popup was opened decides its controls: ShowSelect gives the select button,
    // ShowBottomInfo the bottom group and the lock button, and other types give none of these.
    ViewKit::SetActive(_controller->SelectBtn, type == EquipTipType::ShowSelect);
    if (_controller->Buttom)
        ViewKit::SetActive(_controller->Buttom->GetSceneObject(), type == EquipTipType::ShowBottomInfo);
    ViewKit::SetActive(_controller->LockBtn, type == EquipTipType::ShowBottomInfo);
}

// Chooses by two limits. With neither reached the intensify buttons show, at the SSR limit the
// promote button, and at the final limit the notice alone without costs.
void EquipTipsView::DrawButtons(const Equip& piece) {
    const bool promotable = _system->IsSSRLevelUpLimit(piece);
    const bool capped = _system->IsLevelUpLimit(piece);
    // The two intensify buttons follow their group, wherever the template puts them.
    ViewKit::SetActive(_controller->IntersifyGo, !promotable && !capped);
    ViewKit::SetActive(_controller->IntersifyBtn, !promotable && !capped);
    ViewKit::SetActive(_controller->OneKeyIntersifyBtn, !promotable && !capped);
    ViewKit::SetActive(_controller->PromoteBtn, promotable);
    // The two lock states are exclusive, and the button image follows them. When unlocked the text
    // gives the star count the piece can reach by promotion; otherwise the chapter that opens it.
    if (promotable) {
        const bool unlocked = _system->EquipPromoteIsUnlock();
        ViewKit::SetActive(_controller->PromoteUnlockTrans, unlocked);
        ViewKit::SetActive(_controller->PromoteLockTrans, !unlocked);
        StaticHelper::SetImageSpriteByRes(_controller->PromoteBtnIcon.Get(), "Icon",
                                          unlocked ? "Common_Btn_1_1_n" : "Common_Btn_1_2_n");
        if (unlocked) {
            ViewKit::SetText(
                _controller->PromoteUnlockDesc,
                "（" +
                    GearViewKit::Format(ViewKit::Text(CodeI18NCfg::EquipTipsVDesc2_Index),
                                        std::to_string(_system->GetEquipCurrCanPromoteMaxStar())) +
                    "）");
        } else {
            // Without the constants row the chapter is shown as 0.
            const cfg::VerticalDefine* v = GearViewKit::Vertical();
            ViewKit::SetText(_controller->PromoteLockDesc,
                             "（" +
                                 GearViewKit::Format(ViewKit::Text(CodeI18NCfg::PassChapterUnlock_Index),
                                                     std::to_string(v ? v->EquipPromoteUnlockChapter : 0)) +
                                 "）");
        }
    }
    ViewKit::SetActive(_controller->AlreadyUplimitBtn, capped);
    if (_controller->ResGroup) ViewKit::SetActive(_controller->ResGroup->GetSceneObject(), !capped);
    // Cleared even when the piece is capped, so costs from an earlier drawing don't remain in the
    // hidden group.
    ClearChildren(_controller->ResGroup.Get());
    // The same cost call feeds the checks in OnIntersifyBtn and OnPromoteBtn, so the amounts shown
    // are the ones tested on a click.
    if (!capped)
        for (const cfg::item::Simple& cost : _system->GetIntensifyOrPromoteCost(piece)) {
            Engine::SceneObject* r = Copy(_controller->ResItem, _controller->ResGroup.Get());
            if (!r) continue;
            if (const ItemCfg* item = ItemHelper::GetItemCfg(cost.Id))
                StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(r, "Icon"), item->AltasName,
                                                  item->Icon);
            auto* num = ViewKit::Child<Engine::Text>(r, "Num");
            ViewKit::SetText(num, StaticHelper::LongFormat(cost.Num));
            // Each cost is coloured by itself: white when the player has enough of that item, red
            // when not.
            GearViewKit::Tint(num, ItemHelper::IsEnough(cost.Id, cost.Num) ? "#FFFFFF" : "#FD4242");
        }
    // The label names what a click will do: take off a piece that is in the current slot, put on
    // one that is not.
    ViewKit::SetText(_controller->Dress,
                     ViewKit::Text(_system->EquipInCurrSlot(piece) ? CodeI18NCfg::Disboard_Index
                                                                   : CodeI18NCfg::Equip_Index));
}

// The order matters: the attribute rows come first, then the containers around them, and Bg last,
// so each parent is measured with the finished size of its children. The group is held as a plain
// transform, hence the cast; null entries are skipped.
void EquipTipsView::RebuildLayouts() {
    auto* group = dynamic_cast<Engine::RectTransform*>(_controller->SecondaryAttrGroup.Get());
    for (Engine::RectTransform* rect :
         {_controller->Buttom.Get(), group, _controller->SecondaryAttrs.Get(), _controller->Attrs.Get(),
          _controller->Top.Get(), _controller->Bg.Get()})
        if (rect) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Sound and animation are independent, and either is left out when its manager or spine is absent.
// The animation plays once without looping, and the sound's task is not awaited.
void EquipTipsView::PlayIntensifyEffect() {
    if (auto* audio = Lumo::Manager::AudioManager::Instance())
        audio->PlayOneShot(std::string(AudioPathHelper::ShengJiFX), nullptr, Lumo::Manager::AudioLoadType::AA)
            .Forget();
    if (Engine::SkeletonGraphic* spine = _controller->IntensifySpine.Get()) {
        spine->GetSceneObject()->SetActive(true);
        StaticHelper::SkeletonGraphicPlayAnimationByName(spine, "3", false);
    }
}

// One command serves both directions, matching the label from DrawButtons. The popup closes right
// after sending, so it doesn't redraw the changed state.
void EquipTipsView::OnDressBtn() {
    if (!_param || !_param->Equip) return;
    SendCommand(EquipOrUnEquipCommand{_param->Equip});
    Send();
    Close();
}

// Effect and command follow only when the cost is covered. The one-key button is tested against
// the same single cost as the plain one. No redraw is started here; the popup redraws when a
// refresh event arrives.
void EquipTipsView::OnIntersifyBtn(bool oneKey) {
    if (!_param || !_param->Equip || !_system) return;
    // Holds the piece in a local, so the cost check and the command refer to the same one.
    EquipPtr piece = _param->Equip;
    if (!_system->IsEnough(_system->GetIntensifyOrPromoteCost(*piece))) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::ArtifactToastDes1_Index));
        return;
    }
    PlayIntensifyEffect();
    if (oneKey)
        SendCommand(OneKeyIntensifyEquipCommand{piece});
    else
        SendCommand(IntensifyEquipCommand{piece});
    Send();
}

// The unlock test comes before the cost, so a player who fails both sees the unlock message. The
// popup stays open after the command.
void EquipTipsView::OnPromoteBtn() {
    if (!_param || !_param->Equip || !_system) return;
    if (!_system->EquipPromoteIsUnlock()) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::EquipToastDes4_Index));
        return;
    }
    if (!_system->IsEnough(_system->GetIntensifyOrPromoteCost(*_param->Equip))) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::EquipToastDes5_Index));
        return;
    }
    SendCommand(PromotionEquipCommand{_param->Equip});
}

// The next view gets a parameter of its own with the piece, so it doesn't depend on this popup,
// which closes straight after.
void EquipTipsView::OnBaptizeBtn() {
    if (!_param || !_param->Equip) return;
    GearViewKit::OpenByName("EquipBaptizeView", std::make_shared<EquipBaptizeViewParam>(_param->Equip));
    Close();
}

// A locked piece is refused with a toast and the popup stays open. Otherwise the confirmation view
// opens and this one closes; nothing is decomposed yet at this point.
void EquipTipsView::OnDecompositionBtn() {
    if (!_param || !_param->Equip) return;
    if (_param->Equip->IsLock) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::EquipToastDes3_Index));
        return;
    }
    GearViewKit::OpenByName("DecompositionView", std::make_shared<DecompositionViewParam>(_param->Equip));
    Close();
}

// IsLock is read again after the command, so the marks follow whatever the piece holds by then.
// Only the lock marks are redrawn, without starting a new drawing.
void EquipTipsView::OnLockBtn() {
    if (!_param || !_param->Equip) return;
    SendCommand(LockEquipCommand{_param->Equip});
    DrawLockMarks();
}

// Hands the piece to the system, which handles the choice, and closes; the popup itself keeps no
// selection.
void EquipTipsView::OnSelectBtn() {
    if (!_param || !_param->Equip || !_system) return;
    _system->OnClickSelectBtn(_param->Equip);
    Close();
}

} // namespace Game::Runtime
