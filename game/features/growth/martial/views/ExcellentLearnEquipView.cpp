/*
 * Draws the worn books of the career selected in ExcellentLearnModel and hands equip, demount and
 * decomposition taps to ExcellentLearnSystem. The views read the model, the system and the config
 * tables again at each refresh, so a change shows up once one of the three refresh events, or
 * OnShow, runs the drawing code. CurOnClickCareerId is the shared state that ties the career list,
 * the slots and the bonus summary together, while the decomposition dialog takes its book from
 * _param. Slot objects are built once and refilled, whereas summary rows and returned-item rows
 * are destroyed and rebuilt when their dialog is shown.
 */
#include "game/features/growth/martial/views/ExcellentLearnEquipView.h"

#include <memory>
#include <string>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/studies/StudyTables.h"
#include "config/text/CodeI18N.h"
#include "config/text/LanguageManager.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/ui/UIManager.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/martial/ExcellentLearnEvents.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/growth/martial/views/MartialViewKit.h"

namespace Game::Runtime {

using cfg::CodeI18NCfg;
namespace Kit = MartialViewKit;

namespace {

// The result is null when the tables or the Fetters table are absent, so callers test it before
// reading names or icons.
const cfg::Heros::FettersCfg* Career(int32_t id) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->Fetters ? t->Fetters->GetOrDefault(id) : nullptr;
}

// The chapter number goes into the localized pattern as its one argument, so chapter 3 supplies
// "3". The slot toast and the locked summary rows share this text and therefore always agree.
std::string ChapterRequirement(int32_t chapter) {
    return ViewKit::FormatIndexed(ViewKit::Text(CodeI18NCfg::NorEliteChapterReq_Index),
                                  {std::to_string(chapter)});
}

// Walks from the last child to the first, because DestroyImmediate removes a child at once and
// would shift the indices of those after it. With three children the order is 2, 1, 0. A null
// group starts the loop at -1, so nothing happens.
void DestroyChildren(Engine::Transform* group) {
    for (int i = group ? group->ChildCount() - 1 : -1; i >= 0; --i)
        Engine::Object::DestroyImmediate(group->GetChild(i)->GetSceneObject());
}

} // namespace

// ---- career cell -------------------------------------------------------------------------------

void ELCareerListItemViewsHolder::CollectViews() {
    Engine::SceneObject* root = Object();
    SelectBtn = ViewKit::Child<Engine::Button>(root, "Views");
    BgSelect = ViewKit::Child<Engine::Image>(root, "Views/BgSelect");
    NameText = ViewKit::Child<Engine::Text>(root, "Views/Name");
    IconCareer = ViewKit::Child<Engine::Image>(root, "Views/CareerIcon");
    NumText = ViewKit::Child<Engine::Text>(root, "Views/Num/NumText");
    // The handler reads _cfg at the moment of the tap instead of capturing a row. A recycled cell
    // therefore selects the career it shows now, and a cell that has not been filled yet ignores
    // the tap.
    ViewKit::Bind(SelectBtn, [this] {
        if (ExcellentLearnSystem* s = Kit::System(); s && _cfg) s->OnClickCareerSelect(_cfg->ID);
    });
}

void ELCareerListItemViewsHolder::UpDataInFo(const cfg::Heros::FettersCfg& row) {
    // Keeps a pointer to the caller's row, not a copy, for the tap handler. The row has to outlive
    // its use by this cell.
    _cfg = &row;
    ExcellentLearnModel* model = Kit::Model();
    StaticHelper::SetImageSpriteByRes(IconCareer, row.AltasName, row.Icon);
    // The highlight is set both on and off, since a recycled cell may still carry the state of the
    // career it showed before. Without a model it is switched off.
    if (BgSelect)
        ViewKit::SetActive(BgSelect->GetSceneObject(), model && row.ID == model->CurOnClickCareerId);
    ViewKit::SetText(NameText, row.CareerName);
    // Counts the books worn by this row's career, not by the selected one. A missing model shows
    // 0.
    ViewKit::SetText(NumText, std::to_string(model ? model->GetEquipSlots(row.ID).size() : 0));
}

// ---- slot page ---------------------------------------------------------------------------------

void ExcellentLearnEquipView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    // Handlers hold the view weakly, so a registered handler does not keep it alive. Once the view
    // is gone the lock gives null, and the event handlers below then do nothing.
    auto self = [weak] { return std::dynamic_pointer_cast<ExcellentLearnEquipView>(weak.lock()); };
    ViewKit::BindMember(_controller->LookAdditionBtn.Get(), self,
                        &ExcellentLearnEquipView::OnClickLookAdditionBtn);
    // The one-key handlers need nothing from the view, so they capture nothing and look the system
    // up when tapped. The new state comes back through the refresh events, not from here.
    ViewKit::Bind(_controller->OneKeyEquipBtn.Get(), [] {
        if (ExcellentLearnSystem* s = Kit::System()) s->OnClickOneKeyEquipBtn();
    });
    ViewKit::Bind(_controller->OneKeyDemountBtn.Get(), [] {
        if (ExcellentLearnSystem* s = Kit::System()) s->OnClickOneKeyDemountBtn();
    });
    ViewKit::BindMember(_controller->RuleBtn.Get(), self, &ExcellentLearnEquipView::OnRule);
    ViewKit::BindMember(_controller->RapidDecompositionBtn.Get(), self,
                        &ExcellentLearnEquipView::OnRapidDecomposition);
    Engine::SceneObject* owner = _controller->GetSceneObject();
    // The widest of the three refreshes: it runs the whole OnShow again, including the base class
    // part and the fixed labels. Anything added to OnShow must therefore stand being repeated
    // while the page is open.
    ViewKit::Listen<RefreshExcellenLearnEquipUIEvent>(owner, [self](const RefreshExcellenLearnEquipUIEvent&) {
        if (auto v = self()) v->OnShow();
    });
    ViewKit::Listen<RefreshExcellenLearnEquipSlotUIEvent>(
        owner, [self](const RefreshExcellenLearnEquipSlotUIEvent&) {
            // A slot change also alters the worn-book count in the career cells, so both are
            // redrawn. The package is left alone here and has its own event.
            if (auto v = self()) {
                v->RefreshCareers();
                v->RefreshEquipSlots();
            }
        });
    ViewKit::Listen<RefreshExcellenLearnEquipPackageUIEvent>(
        owner, [self](const RefreshExcellenLearnEquipPackageUIEvent&) {
            if (auto v = self()) v->RefreshPackage();
        });
}

void ExcellentLearnEquipView::OnShow() {
    UIViewOf::OnShow();
    // Slots must exist before RefreshEquipSlots, which walks _equipSlots and would draw nothing on
    // the first show if it ran earlier.
    BuildSlots();
    RefreshCareers();
    RefreshEquipSlots();
    RefreshPackage();
    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "Center/CheatsBg/LookMarkUpBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::JXLookAdditon_Index));
    LanguageManager::SafeSetText(owner, "PackageBg/Top/RapidDecompositionBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::RapidDecomposition_Index));
    LanguageManager::SafeSetText(owner, "Center/CheatsBg/OneKeyEquip/Text",
                                 ViewKit::Text(CodeI18NCfg::JXOneKeyEquip_Index));
    LanguageManager::SafeSetText(owner, "Center/CheatsBg/OneKeyDemount/Text",
                                 ViewKit::Text(CodeI18NCfg::JXOneKeyDisboard_Index));
    LanguageManager::SafeSetText(owner, "CareerFetters/Text (Legacy)",
                                 ViewKit::Text(CodeI18NCfg::JXCareerList_Index));
}

void ExcellentLearnEquipView::BuildSlots() {
    Engine::Transform* group = _controller->EquipSlotGroup.Get();
    // The child count makes this a one-time build: later calls from OnShow find the slots in place
    // and return. The group must therefore start empty in the scene, or no slot would be made and
    // _equipSlots would stay empty.
    if (!group || group->ChildCount() > 0 || !_controller->SlotItem) return;
    // One slot per equipment kind, Weapon to Shoes.
    for (int32_t kind = static_cast<int32_t>(cfg::Items::EquipType::Weapon);
         kind <= static_cast<int32_t>(cfg::Items::EquipType::Shoes); ++kind) {
        Engine::SceneObject* slot = Engine::SceneObject::Instantiate(_controller->SlotItem.Get(), group);
        slot->SetActive(true);
        // The position in _equipSlots is the slot index that RefreshEquipSlots passes to the lock
        // check, so the creation order matters.
        _equipSlots.emplace_back(slot);
    }
}

// Hands over the model's whole career list again. This also moves the highlight and updates the
// counts, as the cells work out both while being filled.
void ExcellentLearnEquipView::RefreshCareers() {
    ExcellentLearnModel* model = Kit::Model();
    if (model && _controller->ELCareerListAdapter)
        _controller->ELCareerListAdapter->SetItems(model->ListCareersCfgs);
}

// Each slot ends up locked, open but empty, or filled. Books have no slot number here: book i of
// the career's list goes into slot i, so the filled slots run from the front without gaps.
void ExcellentLearnEquipView::RefreshEquipSlots() {
    ExcellentLearnModel* model = Kit::Model();
    ExcellentLearnSystem* system = Kit::System();
    if (!model || !system) return;
    const std::vector<JueXueItem> books = model->GetEquipSlots(model->CurOnClickCareerId);
    // A negative count is raised to 0 before the cast, since -1 as size_t would become a huge
    // number and the comparisons below would go wrong.
    const auto n = static_cast<size_t>(std::max(0, system->GetUnlockSlotCount()));
    // Exactly one of the two buttons is active. With 4 unlocked slots, 3 worn books show the equip
    // button, and 4 show the demount button.
    ViewKit::SetActive(_controller->OneKeyDemountBtn, books.size() >= n);
    ViewKit::SetActive(_controller->OneKeyEquipBtn, books.size() < n);

    for (size_t i = 0; i < _equipSlots.size(); ++i) {
        Engine::SceneObject* slot = _equipSlots[i].Get();
        if (!slot) continue;
        const auto index = static_cast<int32_t>(i);
        const bool locked = system->IsSlotLocked(index);
        ViewKit::SetActive(ViewKit::Child(slot, "Lock"), locked);
        auto* button = slot->GetComponent<Engine::Button>();
        // Slot objects are reused, so handlers from the previous refresh are dropped first.
        // Otherwise a slot that has just been emptied would still open the book it used to hold,
        // as the empty case binds nothing new.
        if (button) button->onClick.RemoveAllListeners();
        Engine::SceneObject* icon = ViewKit::Child(slot, "Icon");
        Engine::SceneObject* level = ViewKit::Child(slot, "LevelNumText");
        Engine::SceneObject* name = ViewKit::Child(slot, "Icon/NameText");
        if (locked) {
            // The slot may have shown a book before, so its book parts are hidden explicitly. The
            // tap now names the chapter that opens the slot.
            for (Engine::SceneObject* o : {icon, level, name})
                ViewKit::SetActive(o, false);
            const int32_t chapter = ExcellentLearnSystem::GetSlotUnlockChapter(index);
            ViewKit::Bind(button,
                          [chapter] { MartialServices::Screens().ShowToast(ChapterRequirement(chapter)); });
            continue;
        }
        // With 2 books and 4 open slots, slots 0 and 1 are filled while slots 2 and 3 hide their
        // icon, level and name.
        const bool filled = i < books.size();
        for (Engine::SceneObject* o : {icon, level, name})
            ViewKit::SetActive(o, filled);
        if (!filled) continue;
        // A copy, because the tap handler below captures the book and runs long after the local
        // vector is gone. The handler passes the book as it was at this refresh, so a level change
        // needs another refresh to reach it.
        const JueXueItem book = books[i];
        const ItemCfg* item = Kit::BookItem(book.Id);
        if (!item) continue;
        const cfg::ExcellentLearnGainCfg* gain = Kit::Gain(item->Quality);
        Kit::ShowItemIcon(ViewKit::Child<Engine::Image>(slot, "Icon"), item);
        ViewKit::SetText(ViewKit::Child<Engine::Text>(slot, "LevelNumText"), Kit::LevelText(book.Level));
        Kit::ShowItemName(ViewKit::Child<Engine::Text>(slot, "Icon/NameText"), item);
        // The effect depends on the quality of the book's item. Without a gain row both names are
        // passed empty, and the call is still made so that a reused slot goes through the same
        // path.
        Kit::PlayQualityEffect(ViewKit::Child(slot, "Icon/Spine"), gain ? gain->SkeletonRes : std::string(),
                               gain ? gain->SkeletonName : std::string());
        ViewKit::Bind(button, [book] {
            if (ExcellentLearnSystem* s = Kit::System()) s->OnClickGridItem(book, ElEquipType::JueXue);
        });
    }

    // The career header is drawn after the slots and keeps its former icon and name if the
    // selected id has no row.
    if (const cfg::Heros::FettersCfg* career = Career(model->CurOnClickCareerId)) {
        StaticHelper::SetImageSpriteByRes(_controller->CareerIcon.Get(), career->AltasName, career->Icon);
        ViewKit::SetText(_controller->CareerNameText, career->CareerName);
    }
}

void ExcellentLearnEquipView::RefreshPackage() {
    ExcellentLearnModel* model = Kit::Model();
    const cfg::Tables* t = ConfigManager::Tables();
    if (!model || !t || !t->Vertical) return;
    // The fill compares the number of books in the package with the capacity set in the Vertical
    // table, for example 37 against 100. The label is drawn even when no grid adapter is set.
    Kit::ShowFill(_controller->SlotUseNum.Get(), ViewKit::Text(CodeI18NCfg::JXPackage_Index),
                  static_cast<int64_t>(model->GetPackage().size()),
                  t->Vertical->Data().JueXueEquipPackageCount, "#3F4556");
    if (_controller->ELEquipGridAdapter)
        _controller->ELEquipGridAdapter->SetItems(model->GetPackage(), ElEquipType::JueXue);
}

void ExcellentLearnEquipView::OnClickLookAdditionBtn() {
    // Forget means the page does not wait for the dialog to open. The dialog takes no parameter
    // and reads the selected career from the model itself.
    if (auto* ui = Lumo::UI::UIManager::Instance()) ui->OpenView<ExcellentLearnAdditionView>().Forget();
}

void ExcellentLearnEquipView::OnRule() {
    const cfg::Tables* t = ConfigManager::Tables();
    // A missing table still opens the rules, with an empty string as their text.
    Kit::OpenRule(t && t->Vertical ? t->Vertical->Data().JueXueEquipRule : std::string());
}

void ExcellentLearnEquipView::OnRapidDecomposition() {
    // The callback captures nothing from this view and finds the system when it runs, so it does
    // not depend on the page still being open.
    Kit::OpenRapidDecomposition([] {
        if (ExcellentLearnSystem* s = Kit::System()) s->OnRapidDecomposition();
    });
}

// ---- career bonus summary ----------------------------------------------------------------------

void ExcellentLearnAdditionView::OnCreate() {
    UIViewOf::OnCreate();
    ViewKit::BindClose(_controller->CloseBtn.Get(), weak_from_this());
}

// Rebuilds the summary for the career selected at the moment of showing. The checks come before
// the old rows are cleared, so a failed one leaves the earlier content untouched.
void ExcellentLearnAdditionView::OnShow() {
    UIViewOf::OnShow();
    ExcellentLearnModel* model = Kit::Model();
    ExcellentLearnSystem* system = Kit::System();
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::Heros::FettersCfg* career = model ? Career(model->CurOnClickCareerId) : nullptr;
    if (!career || !system || !t || !t->ExcellentLearnTypeDes) return;
    ViewKit::SetText(_controller->TitleText,
                     career->CareerName + ViewKit::Text(CodeI18NCfg::JXAddition_Index));
    const std::vector<JueXueItem> books = model->GetEquipSlots(model->CurOnClickCareerId);
    Engine::Transform* group = _controller->QualityGroup.Get();
    if (!group || !_controller->QualityItem) return;
    // Clearing first keeps rows from piling up when the dialog is shown again. The QualityItem
    // template must lie outside this group, or it would be destroyed along with the rows.
    DestroyChildren(group);
    for (int32_t i = 0; i < _maxCount; ++i) {
        Engine::SceneObject* row = Engine::SceneObject::Instantiate(_controller->QualityItem.Get(), group);
        row->SetActive(true);
        // The summary tests every row against its unlock row, the first included.
        const bool locked = system->IsSummaryRowLocked(i);
        // The lock wins over the book list, which keeps the three states exclusive. With 2 books
        // and rows 4 and 5 locked, rows 0 and 1 are filled, 2 and 3 show the no-bonus text, and 4
        // and 5 show their chapter.
        const bool filled = !locked && i < static_cast<int32_t>(books.size());
        for (const char* path : {"BgIcon/Icon", "BgIcon/Spine", "BgIcon/LevelText"})
            ViewKit::SetActive(ViewKit::Child(row, path), filled);
        ViewKit::SetActive(ViewKit::Child(row, "BgIcon/Lock"), locked);
        ViewKit::SetActive(ViewKit::Child(row, "HaveJueXue"), filled);
        ViewKit::SetActive(ViewKit::Child(row, "NotHaveAdd"), !locked && !filled);
        ViewKit::SetActive(ViewKit::Child(row, "Lock"), locked);
        if (locked) {
            ViewKit::SetText(ViewKit::Child<Engine::Text>(row, "Lock/Text"),
                             ChapterRequirement(ExcellentLearnSystem::GetSlotUnlockChapter(i)));
            continue;
        }
        if (!filled) {
            ViewKit::SetText(ViewKit::Child<Engine::Text>(row, "NotHaveAdd/Text (Legacy)"),
                             ViewKit::Text(CodeI18NCfg::JXNoneAddition_Index));
            continue;
        }
        // A reference is enough here, unlike on the slot page: no handler captures the book, and
        // the vector lives until the method ends.
        const JueXueItem& book = books[static_cast<size_t>(i)];
        const cfg::ExcellentLearnCfg* bookRow = Kit::Book(book.Id);
        const ItemCfg* item = Kit::BookItem(book.Id);
        if (!bookRow || !item) continue;
        // The three lookups are independent and each may be null. A missing one skips just its own
        // part: rank the quality images, typeDes the description and type, gain the two effects.
        const cfg::RankToResCfg* rank = ViewKit::RankRes(item->Quality);
        const cfg::ExcellentLearnTypeDesCfg* typeDes = t->ExcellentLearnTypeDes->GetOrDefault(bookRow->Type);
        const cfg::ExcellentLearnGainCfg* gain = Kit::Gain(item->Quality);
        Kit::ShowItemIcon(ViewKit::Child<Engine::Image>(row, "BgIcon/Icon"), item);
        if (rank) {
            StaticHelper::SetImageSpriteByRes(ViewKit::Child<Engine::Image>(row, "HaveJueXue/QualityBg"),
                                              "Icon", rank->RankBgKey);
            StaticHelper::SetImageSpriteByRes(
                ViewKit::Child<Engine::Image>(row, "HaveJueXue/QualityBg/QualityIcon"), "Icon",
                rank->RankKey);
        }
        ViewKit::SetText(ViewKit::Child<Engine::Text>(row, "BgIcon/LevelText"), Kit::LevelText(book.Level));
        Kit::ShowItemName(ViewKit::Child<Engine::Text>(row, "HaveJueXue/Text"), item);
        if (typeDes) {
            ViewKit::SetText(ViewKit::Child<Engine::Text>(row, "HaveJueXue/Des"),
                             ExcellentLearnSystem::GetAttrDes(*typeDes, *bookRow, book, false));
            // The colour tag wraps the type name alone, so the label before it keeps the text
            // component's own colour.
            ViewKit::SetText(ViewKit::Child<Engine::Text>(row, "HaveJueXue/TypeText"),
                             ViewKit::Text(CodeI18NCfg::JXType_Index) + "：<color=#AA4C33>" +
                                 typeDes->TypeName + "</color>");
        }
        if (gain) {
            Kit::PlayQualityEffect(ViewKit::Child(row, "HaveJueXue/QualityBg/Spine"),
                                   gain->QualitySkeletonRes, gain->QualitySkeletonName);
            Kit::PlayQualityEffect(ViewKit::Child(row, "BgIcon/Spine"), gain->SkeletonRes,
                                   gain->SkeletonName);
        }
    }
}

// ---- single-book decomposition -----------------------------------------------------------------

void ExcellentLearnDecompositionView::OnCreate() {
    UIViewOf::OnCreate();
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ExcellentLearnDecompositionView>(weak.lock()); };
    // Closing needs no more than the base view pointer, so it takes weak directly, while the
    // decomposition button goes through self to reach a method of this class.
    ViewKit::BindClose(_controller->CloseBtn.Get(), weak);
    ViewKit::BindMember(_controller->DecompositionBtn.Get(), self,
                        &ExcellentLearnDecompositionView::OnDecompositionEquip);
    const Engine::Ref<const Engine::Component> owner(_controller);
    LanguageManager::SafeSetText(owner, "Bg/Top/Title/Text",
                                 ViewKit::Text(CodeI18NCfg::JXDecomposition_Index));
    LanguageManager::SafeSetText(owner, "Bg/Buttom/DecompositionBtn/Text",
                                 ViewKit::Text(CodeI18NCfg::Decomposition_Index));
}

void ExcellentLearnDecompositionView::OnShow() {
    UIViewOf::OnShow();
    // Shows the book passed in by the opener, which need not belong to the selected career. An id
    // without an item row ends the method before anything is drawn.
    const JueXueItem& book = _param->JueXueItem;
    const ItemCfg* item = ItemHelper::GetItemCfg(book.Id);
    if (!item) return;
    const cfg::ExcellentLearnGainCfg* gain = Kit::Gain(item->Quality);
    Kit::ShowItemIcon(_controller->Icon.Get(), item);
    ViewKit::SetText(_controller->Level, Kit::LevelText(book.Level));
    Kit::ShowItemName(_controller->NameText.Get(), item);
    Kit::PlayQualityEffect(_controller->Spine.Get(), gain ? gain->SkeletonRes : std::string(),
                           gain ? gain->SkeletonName : std::string());

    Engine::Transform* group = _controller->DecompositionItemGroup.Get();
    // Removes the rows of an earlier show and accepts a null group. DecompositionItem must not be
    // a child of this group, since it is instantiated right afterwards.
    DestroyChildren(group);
    if (group && _controller->DecompositionItem)
        for (const cfg::item::Simple& back : ExcellentLearnSystem::GetDecompositionItems(book)) {
            const ItemCfg* got = ItemHelper::GetItemCfg(back.Id);
            Engine::SceneObject* row =
                Engine::SceneObject::Instantiate(_controller->DecompositionItem.Get(), group);
            // The frame follows the quality of the returned item, not that of the decomposed book.
            // Without an item or rank row, the template's own image stays.
            if (got)
                if (const cfg::RankToResCfg* rank = ViewKit::RankRes(got->Quality))
                    StaticHelper::SetImageSpriteByRes(row->GetComponent<Engine::Image>(), "Icon",
                                                      rank->CubeBgKye);
            Kit::ShowItemIcon(ViewKit::Child<Engine::Image>(row, "Icon"), got);
            ViewKit::SetText(ViewKit::Child<Engine::Text>(row, "Num"), StaticHelper::LongFormat(back.Num));
            row->SetActive(true);
            // The tap comes after this method has returned, so the handler captures a copy of the
            // id instead of a reference to the loop's entry.
            const int32_t id = back.Id;
            ViewKit::Bind(row->GetComponent<Engine::Button>(), [id] { ItemHelper::ShowTips(id); });
        }
    const cfg::Tables* t = ConfigManager::Tables();
    ViewKit::SetText(_controller->Des,
                     t && t->Vertical ? t->Vertical->Data().JueXueEquipDecompositionRule : "");
    // Runs last because the rows and the rules text change the size of the content. An immediate
    // rebuild applies the new sizes now instead of waiting for the next layout pass.
    if (_controller->Bg) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_controller->Bg);
    if (_controller->Center) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_controller->Center);
}

// Sends the book and its kind from _param to the system, then closes the dialog whatever came of
// it, even when there is no system. Pages behind it are redrawn through events, not from here.
void ExcellentLearnDecompositionView::OnDecompositionEquip() {
    if (ExcellentLearnSystem* s = Kit::System())
        s->DecompositionEquip(_param->ElEquipType, _param->JueXueItem, false);
    Close();
}

} // namespace Game::Runtime
