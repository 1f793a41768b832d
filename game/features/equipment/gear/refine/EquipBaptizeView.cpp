/*
 * Shows one piece with its secondary attributes, lets the player lock rows, and sends the command
 * that re-rolls the rest. OnCreate binds the buttons, the success event and two item-count
 * callbacks; OnShow takes the parameter and the system and draws. Later changes come back as
 * redraws that reread the piece: the success event redraws top and attributes, a lock click or a
 * count change just the attributes. Row i on screen stands for attribute i throughout, and the
 * count callbacks must be removed before the view dies.
 */
#include "game/features/equipment/gear/refine/EquipBaptizeView.h"

#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/equips/EquipTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/anim/SkeletonGraphic.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipCommands.h"
#include "game/features/equipment/gear/EquipEvents.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/gear/refine/RefineKit.h"

namespace Game::Runtime {
namespace {

using cfg::CodeI18NCfg;
// Attributes of this type are passed over both when rows are drawn and when the re-roll animation
// plays. The cast lets the value be compared with EquipAttr::Type.
constexpr int32_t kAwakening = static_cast<int32_t>(cfg::Role::AttrType::SecondaryAllAttrP);
// Registering and unregistering both walk this list, so a flag added here is also released.
constexpr const char* kCountFlags[] = {"Silver", "Iron"};

} // namespace

// Covers a view that is destroyed without OnDestroy; after a normal OnDestroy the call does
// nothing.
EquipBaptizeView::~EquipBaptizeView() {
    StopListening();
}

void EquipBaptizeView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // The callbacks hold the view weakly, so a bound button or listener neither keeps it alive nor
    // reaches it once it is gone.
    auto self = [weak] { return std::dynamic_pointer_cast<EquipBaptizeView>(weak.lock()); };
    ViewKit::BindClose(_controller->CloseBtn.Get(), weak);
    ViewKit::BindMember(_controller->BaptizeBtn.Get(), self, &EquipBaptizeView::OnBaptize);
    ViewKit::Bind(_controller->RuleBtn.Get(), [] {
        const cfg::Tables* t = ConfigManager::Tables();
        RefineKit::ShowRules(t && t->Vertical ? t->Vertical->Data().EquipBaptizeRule : std::string());
    });
    ViewKit::Listen<SuccessBaptizeEvent>(_controller->GetSceneObject(), [self](const SuccessBaptizeEvent&) {
        if (auto v = self()) {
            v->DrawTop();
            v->DrawAttrs();
        }
    });
    // The action is kept as a member because unregistering needs the same one that was registered.
    // It is built on a plain this pointer, hence the cleanup in both OnDestroy and the destructor.
    _countChanged = Lumo::Action<int64_t>(this, &EquipBaptizeView::OnCountChanged);
    for (const char* flag : kCountFlags)
        ItemHelper::RegisterOnValueChanged(flag, _countChanged);
    _listening = true;
}

void EquipBaptizeView::OnShow() {
    UIViewOf::OnShow();
    // A missing parameter or one of another type gives null here, and the draw methods and
    // OnBaptize then return early. The labels are still set.
    _param = std::dynamic_pointer_cast<const EquipBaptizeViewParam>(Param);
    _system = RefineKit::System();
    SetLabels();
    DrawTop();
    DrawAttrs();
}

void EquipBaptizeView::OnDestroy() {
    StopListening();
    UIViewOf::OnDestroy();
}

void EquipBaptizeView::StopListening() {
    if (!_listening) return;
    // Cleared first, so a second call returns at once and the callbacks are unregistered a single
    // time.
    _listening = false;
    for (const char* flag : kCountFlags)
        ItemHelper::UnRegisterOnValueChanged(flag, _countChanged);
}

// The new count is ignored: DrawAttrs asks ItemHelper again for each cost, which updates the
// enough or not enough colours. The guard skips a callback that comes when the view has no object
// to draw on.
void EquipBaptizeView::OnCountChanged(int64_t) {
    if (_controller && !ViewObject.IsNull()) DrawAttrs();
}

void EquipBaptizeView::SetLabels() {
    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "Top/Title", ViewKit::Text(CodeI18NCfg::EquipBaptizeVDesc1_Index));
    LanguageManager::SafeSetText(owner, "Bg/MainAttr/Title",
                                 ViewKit::Text(CodeI18NCfg::EquipPromotionVDesc2_Index));
    LanguageManager::SafeSetText(owner, "Bg/SecAttrTitle",
                                 ViewKit::Text(CodeI18NCfg::EquipPromotionVDesc3_Index));
    LanguageManager::SafeSetText(owner, "Bg/CanBaptize/BaptizeBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::EquipTipsVDesc6_Index));
    LanguageManager::SafeSetText(owner, "Bg/NotCanBaptize/Desc",
                                 ViewKit::Text(CodeI18NCfg::EquipBaptizeVDesc2_Index));
}

void EquipBaptizeView::DrawTop() {
    if (!_system || !_param || !_param->Equip) return;
    const Equip& piece = *_param->Equip;
    RefineKit::SetCubeBg(_controller->QualityBg.Get(), piece.Quality);
    // The piece id is a row of the equipment table, and the icon comes from that row's ItemID.
    // Without a row the icon stays as it was.
    if (const cfg::Equipments::EquipCfg* row = _system->GetEquipCfg(piece.Id))
        RefineKit::SetItemIcon(_controller->EquipIcon.Get(), row->ItemID);
    ViewKit::SetActive(_controller->Level, piece.Level >= 1);
    ViewKit::SetText(_controller->Level, "+" + std::to_string(piece.Level));
    const bool red = piece.Quality > static_cast<int32_t>(cfg::TypeQuality::SSR);
    ViewKit::SetActive(_controller->Star, red);
    if (red) {
        ViewKit::SetText(_controller->StarNum, std::to_string(piece.Star));
        Engine::Transform* group = _controller->StarGroup ? _controller->StarGroup->GetTransform() : nullptr;
        // Bounded by both the star count and the children present: 3 stars in a group of 5 light
        // children 0 to 2, and 6 stars light just the 5 that exist.
        for (int i = 0; group && i < piece.Star && i < group->ChildCount(); ++i)
            RefineKit::SetSprite(group->GetChild(i)->GetSceneObject()->GetComponent<Engine::Image>(), "Icon",
                                 "Common_Icon_Star_2_1");
    }
    RefineKit::ShowSameAttr(_controller->SameAttrIcon.Get(), _system->GetSameSecAttrMaxNum(piece));
}

// Redraws the main attribute, the rows, the price and the costs from the piece's current state. It
// runs again after every lock click, since one more lock changes the price and the amounts as well
// as the row.
void EquipBaptizeView::DrawAttrs() {
    if (!_system || !_param || !_param->Equip) return;
    EquipPtr piece = _param->Equip;
    ViewKit::SetText(_controller->MainAttrName, RefineKit::AttrName(piece->MainAttr.Type, piece->Quality));
    ViewKit::SetText(_controller->MainAttrValue,
                     std::to_string(_system->GetEquipMainAttrValueByMainAttrPAdd(*piece)) + "%");
    // A piece without secondary attributes shows the other panel and stops here, leaving rows,
    // price and costs untouched.
    const bool any = piece->SecondaryAttrs && !piece->SecondaryAttrs->empty();
    ViewKit::SetActive(_controller->NotCanBaptize, !any);
    ViewKit::SetActive(_controller->CanBaptize, any);
    if (!any) return;

    Engine::Transform* rows = _controller->SecAttrs ? _controller->SecAttrs->GetTransform() : nullptr;
    // Zero without a row container, so neither loop over the rows below dereferences a null
    // pointer.
    const int rowCount = rows ? rows->ChildCount() : 0;
    const auto count = static_cast<int>(piece->SecondaryAttrs->size());
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    for (int i = 0; i < count && i < rowCount; ++i) {
        const EquipAttr& attr = (*piece->SecondaryAttrs)[static_cast<size_t>(i)];
        // Skipping without closing the gap keeps row i tied to attribute i. The lock click and the
        // animation in OnBaptize both depend on that match.
        if (attr.Type == kAwakening) continue;
        Engine::SceneObject* row = rows->GetChild(i)->GetSceneObject();
        ViewKit::SetActive(RefineKit::ObjectAt(row, "SelectBtn/Lock"), attr.IsLock);
        ViewKit::SetActive(RefineKit::ObjectAt(row, "SelectBtn/UnLock"), !attr.IsLock);
        RefineKit::SetSprite(RefineKit::At<Engine::Image>(row, "QualityIcon"), "Icon",
                             RefineKit::SecondaryLevelIcon(attr.AttrQualityLevel));
        auto* name = RefineKit::At<Engine::Text>(row, "AttrName");
        auto* num = RefineKit::At<Engine::Text>(row, "Num");
        ViewKit::SetText(name, RefineKit::AttrName(attr.Type, piece->Quality));
        // Base and additional values are added first and then converted to a percentage.
        ViewKit::SetText(num,
                         std::to_string(RefineKit::Percent(attr.BaseValue + attr.AdditionalValue)) + "%");
        const char* colour = attr.IsLock ? "#AA472F" : "#21925A";
        RefineKit::SetColor(name, colour);
        RefineKit::SetColor(num, colour);
        ViewKit::Bind(RefineKit::At<Engine::Button>(row, "SelectBtn"), [weak, piece, i] {
            auto v = std::dynamic_pointer_cast<EquipBaptizeView>(weak.lock());
            auto* a = ViewKit::Architecture();
            // The list is checked again at click time because the piece may have changed since the
            // row was drawn, and the index dates from then.
            if (!v || !a || !piece->SecondaryAttrs || i >= static_cast<int>(piece->SecondaryAttrs->size()))
                return;
            // The command receives a pointer into the piece's own list, so the lock is set on the
            // live attribute and the redraw that follows can show it.
            a->SendCommand(SetEquipAttrLockStatusCommand{&(*piece->SecondaryAttrs)[static_cast<size_t>(i)]});
            v->DrawAttrs();
        });
        ViewKit::SetActive(row, true);
    }
    // Hides the leftover rows: with 6 rows and 4 attributes, rows 4 and 5 go off. With as many
    // attributes as rows or more, nothing is hidden.
    for (int i = count; i < rowCount; ++i)
        ViewKit::SetActive(rows->GetChild(i)->GetSceneObject(), false);

    // Every lock adds one full base price. With 2 locks the label reads 300% and a base cost of 50
    // becomes 150.
    const int32_t locks = _system->GetEquipLockSecAttrNum(*piece);
    ViewKit::SetText(_controller->Price,
                     "洗练费用：<color=#21925A>" + std::to_string(100 * (locks + 1)) + "%</color>");
    // The old cells go first; otherwise each redraw would append another set of costs.
    RefineKit::DestroyChildren(_controller->Costs.Get());
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::Equipments::EquipPromoteCfg* promote =
        t && t->EquipPromote ? t->EquipPromote->GetOrDefault(static_cast<cfg::TypeQuality>(piece->Quality))
                             : nullptr;
    if (promote)
        for (const cfg::item::Simple& cost : promote->BaptizeCost) {
            Engine::SceneObject* cell =
                RefineKit::Copy(_controller->CostItem.Get(), _controller->Costs.Get());
            if (!cell) break;
            // Widened before multiplying, so 1,000,000,000 with 2 locks gives 3,000,000,000
            // instead of overflowing 32 bits.
            const int64_t n = static_cast<int64_t>(cost.Num) * (locks + 1);
            RefineKit::SetItemIcon(RefineKit::At<Engine::Image>(cell, "Icon"), cost.Id);
            auto* text = RefineKit::At<Engine::Text>(cell, "Num");
            ViewKit::SetText(text, StaticHelper::LongFormat(n));
            RefineKit::SetColor(text, ItemHelper::IsEnough(cost.Id, n) ? "#313C52" : "#AA472F");
        }
    ViewKit::SetActive(_controller->CanBaptize, true);
    ViewKit::SetActive(_controller->NotCanBaptize, false);
}

// Checks in order that something is left to re-roll and that the cost is covered, each with its
// own toast, and then sends the command. The new values are not drawn here; they appear when
// SuccessBaptizeEvent arrives.
void EquipBaptizeView::OnBaptize() {
    if (!_system || !_param || !_param->Equip) return;
    EquipPtr piece = _param->Equip;
    if (!piece->SecondaryAttrs || piece->SecondaryAttrs->empty()) return;
    // The awakening attribute is never re-rolled, so it neither counts nor locks.
    if (_system->GetEquipLockSecAttrNum(*piece) >= _system->GetShowAttrCount(*piece)) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::EquipToastDes1_Index));
        return;
    }
    if (!_system->CostIsEnough(_system->GetEndBaptizeCost(*piece))) {
        StaticHelper::ShowToast(ViewKit::Text(CodeI18NCfg::EquipToastDes2_Index));
        return;
    }
    auto* a = ViewKit::Architecture();
    if (!a) return;
    a->SendCommand(EquipBaptizeCommand{piece});
    Engine::Transform* rows = _controller->SecAttrs ? _controller->SecAttrs->GetTransform() : nullptr;
    for (int i = 0; rows && i < static_cast<int>(piece->SecondaryAttrs->size()) && i < rows->ChildCount();
         ++i) {
        const EquipAttr& attr = (*piece->SecondaryAttrs)[static_cast<size_t>(i)];
        // The effect plays just on rows open to the re-roll; locked and awakening rows stay still.
        if (attr.IsLock || attr.Type == kAwakening) continue;
        if (auto* spine =
                RefineKit::At<Engine::SkeletonGraphic>(rows->GetChild(i)->GetSceneObject(), "BaptizeSpine")) {
            // The object is activated before the animation is started on it. The last argument
            // makes it play once.
            spine->GetSceneObject()->SetActive(true);
            StaticHelper::SkeletonGraphicPlayAnimationByName(spine, "3", false);
        }
    }
}

} // namespace Game::Runtime
