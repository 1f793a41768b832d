/*
 * Drives a developer panel laid over the game: typed numbers become item grants, chapter and level
 * changes, test skill settings and attribute dumps. OnCreate looks up the widgets by path and
 * binds the buttons, and from then on each click runs one handler. A handler reads its fields
 * through ReadValue or ReadLongValue, gives up when a number is out of range, then changes the
 * game's models and systems directly or sends events. Results go to one scrollable text, input
 * errors to a separate line that clears itself. Opening the panel pauses a battle and closing
 * resumes it.
 */
#include "tools/gm/GMView.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

#include "config/ConfigManager.h"
#include "config/Tables.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/cheats/CheatsTables.h"
#include "config/tables/guide/GuideTables.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventData.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/events/TypeEventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/skills/SkillHelper.h"
#include "game/battle/skills/SkillSystem.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/common/StaticHelper.h"
#include "game/common/ViewKit.h"
#include "game/features/equipment/gear/EquipSystem.h"
#include "game/features/equipment/manuals/CheatsModel.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/home/guide/GuideSystem.h"
#include "game/features/payment/MallModel.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/CombatPrepareSystem.h"
#include "game/features/prepare/PrepareEvents.h"
#include "game/features/prepare/PrepareServices.h"
#include "game/features/shop/views/RewardItemView.h"
#include "game/features/stages/ChapterModle.h"
#include "game/features/stages/chapters/EliteChapterModel.h"
#include "game/features/stages/custom/CustomLevelSystem.h"
#include "game/features/stages/dungeons/DungeonSystem.h"
#include "startup/storage/StorageManager.h"

// Compiled into developer builds only, as the rest of the developer tools.
#ifndef NDEBUG

namespace Tools::GM {

using namespace Game::Runtime;

namespace {

// Gift-trigger kinds this panel reports (the gift packs' numbering).
constexpr int32_t kGiftChapterPass = 1;
constexpr int32_t kGiftEliteChapterCondition = 5;
// What "all resources" grants: the bag's currencies and VIP experience.
constexpr std::string_view kAllResourceFlags[] = {ItemFlag::Silver,      ItemFlag::YuanBao, ItemFlag::TiLi,
                                                  ItemFlag::JiangHuLing, ItemFlag::Coppers, ItemFlag::VipExp};
// Between an attribute's name and its value.
constexpr const char* kSeparator = "   \u00A0";

// True for an empty text as well. A sign, a space or a decimal point makes it false.
bool AllDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Empty or non-digit text counts as 0, so the only failure is a number too big for T. "12" gives
// 12 and "-5" gives 0; "3000000000" gives no value as int32_t but parses as int64_t.
template <class T> std::optional<T> Parse(const std::string& text) {
    if (text.empty() || !AllDigits(text)) return T{0};
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Can be null, and Model and System pass that on as null, so their callers test the result before
// using it.
Lumo::Architecture::IArchitecture* Arch() {
    return ViewKit::Architecture();
}
template <class M> M* Model() {
    auto* a = Arch();
    return a ? a->GetModel<M>() : nullptr;
}
template <class S> S* System() {
    auto* a = Arch();
    return a ? a->GetSystem<S>() : nullptr;
}

const cfg::Role::AttrCfg* AttrRow(cfg::Role::AttrType type) {
    const cfg::Tables* t = ConfigManager::Tables();
    // Rows describe an attribute by their Key; their ID is a row number of its own.
    return t && t->Attr ? t->Attr->FindByKey(type) : nullptr;
}

} // namespace

std::optional<int32_t> GetValue(const std::string& text) {
    return Parse<int32_t>(text);
}

std::optional<int64_t> GetLongValue(const std::string& text) {
    return Parse<int64_t>(text);
}

// Binds the widgets once the controller and its panel are known. The paths must match the panel's
// object names.
void GMView::OnCreate() {
    UIView::OnCreate();
    _controller = dynamic_cast<GMViewController*>(Controller.Get());
    if (!_controller || !_controller->transPanel) {
        // A null controller marks the view as unusable: OnShow, the open and close handlers and
        // ShowCurError all return early on it.
        _controller = nullptr;
        Engine::Log::Error("GMViewController not found");
        return;
    }
    Engine::SceneObject* panel = _controller->transPanel->GetSceneObject();
    verticalLayoutGroup = ViewKit::Child<Engine::VerticalLayoutGroup>(panel, "Scroll View/Viewport/Content");
    txtAttrInfo = ViewKit::Child<Engine::Text>(panel, "Scroll View/Viewport/Content/AttrInfo");
    input1 = Input("Item1/InputField");
    input11 = Input("Item1/InputField2");
    input2 = Input("Item2/InputField");
    input3 = Input("Item3/InputField");
    input4 = Input("Item4/InputField");
    input5 = Input("Item5/InputField");
    input6 = Input("Item6/InputField");
    input7 = Input("Item7/InputField");
    input8 = Input("Item8/InputField");
    input9 = Input("Item9/InputField");
    systemInfoDropdown = ViewKit::Child<Engine::Dropdown>(panel, "DropdownTest");

    // The handlers stored in the widgets hold a weak pointer, so they do not keep the view alive.
    // Once the view is gone self() gives null and the click does nothing.
    std::weak_ptr<Lumo::UI::UIView> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<GMView>(weak.lock()); };
    auto bind = [&](Engine::Button* button, void (GMView::*method)()) {
        ViewKit::BindMember(button, self, method);
    };
    auto at = [panel](const char* path) { return ViewKit::Child<Engine::Button>(panel, path); };
    bind(_controller->buttonOpen.Get(), &GMView::OnButtonOpenClick);
    bind(_controller->buttonClose.Get(), &GMView::OnCloseClick);
    bind(ViewKit::Child<Engine::Button>(panel, ""), &GMView::OnclickBlankButton);
    bind(at("Item1/Button"), &GMView::AddItem);
    bind(at("Item2/Button"), &GMView::SetChapter);
    bind(at("Item3/Button"), &GMView::AddBaoShi);
    bind(at("Item4/Button"), &GMView::AddRecharge);
    // bind takes void methods, but this handler returns a task, so it goes through a lambda that
    // starts it and lets it run on unawaited.
    ViewKit::Bind(at("Item5/Button"), [self] {
        if (auto v = self()) v->OnSetTestSkillID().Forget();
    });
    bind(at("Item6/Button"), &GMView::OnSetTestSkillDamage);
    bind(at("Item7/Button"), &GMView::AddHeroInHeroRecruit);
    bind(at("Item8/Button"), &GMView::ChangeCurLevel);
    if (Engine::Button* nine = at("Item9/Button")) nine->onClick.RemoveAllListeners();
    bind(at("AllResouccesAddBtn"), &GMView::OnClickallResouccesAddBtn);
    bind(at("SkipGuide"), &GMView::OnBtnSkipGuide);
    bind(at("PlotButton"), &GMView::OnButtonSystemInfoClick);
    if (systemInfoDropdown) {
        systemInfoDropdown->onValueChanged.RemoveAllListeners();
        systemInfoDropdown->onValueChanged.AddListener([self](int index) {
            if (auto v = self()) v->OnDropDownChange(index);
        });
    }
}

void GMView::OnShow() {
    UIView::OnShow();
    if (!_controller) return;
    ClearInputs();
    if (systemInfoDropdown) {
        systemInfoDropdown->ClearOptions();
        // The number after the underscore picks the dump in OnButtonSystemInfoClick, so the text
        // before it may change but the number must stay matched to its dump.
        systemInfoDropdown->AddOptions(std::vector<std::string>{"装备_1", "秘籍_2", "侠客_3"});
        // Set without notifying, so resetting the list does not run OnDropDownChange.
        systemInfoDropdown->SetValueWithoutNotify(0);
        systemInfoDropdown->RefreshShownValue();
    }
    Engine::Log::Info("GMView: shown; the open button shows the panel");
}

// Uses _controller without a test, so it may be called only after OnCreate has checked it.
Engine::InputField* GMView::Input(const char* path) const {
    return ViewKit::Child<Engine::InputField>(_controller->transPanel->GetSceneObject(), path);
}

// A missing field reads as empty text and so as 0. No value means out of range, and the error is
// already on screen, so callers just return.
std::optional<int32_t> GMView::ReadValue(Engine::InputField* field) {
    auto value = GetValue(field ? field->GetText() : std::string());
    if (!value) ShowCurError("数字超出范围");
    return value;
}

std::optional<int64_t> GMView::ReadLongValue(Engine::InputField* field) {
    auto value = GetLongValue(field ? field->GetText() : std::string());
    if (!value) ShowCurError("数字超出范围");
    return value;
}

void GMView::SetResult(const std::string& text) {
    ViewKit::SetText(txtAttrInfo, text);
}

// Lays the scroll content out again at once, since a new result text can change its height.
// Handlers call it after SetResult.
void GMView::RebuildContent() {
    if (!verticalLayoutGroup) return;
    if (auto* rect =
            dynamic_cast<Engine::RectTransform*>(verticalLayoutGroup->GetSceneObject()->GetTransform()))
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Empties the result and the fields of the first five items; the fields of items 6 to 9 keep their
// text.
void GMView::ClearInputs() {
    SetResult("");
    for (Engine::InputField* f : {input1, input2, input3, input4, input5, input11})
        if (f) f->SetTextWithoutNotify("");
}

// ---- open and close ------------------------------------------------------------------------------

void GMView::OnButtonOpenClick() {
    if (!_controller) return;
    Engine::SceneObject* panel = _controller->transPanel->GetSceneObject();
    panel->SetActive(!panel->ActiveSelf());
    // Also when the flip hides the panel: only the close button resumes the battle.
    auto* battle = System<Game::Battle::BattleSystem>();
    if (battle) battle->Pause();
    Engine::Log::Info(std::string("GMView: the open button ") + (panel->ActiveSelf() ? "shows" : "hides") +
                      " the panel" + (battle ? "; the game is paused" : ""));
}

// Also called by AddItem and SetChapter when they succeed, so a successful grant or chapter change
// resumes the battle too.
void GMView::OnCloseClick() {
    if (!_controller) return;
    _controller->transPanel->GetSceneObject()->SetActive(false);
    auto* battle = System<Game::Battle::BattleSystem>();
    if (battle) battle->Resume();
    Engine::Log::Info(std::string("GMView: the close button hides the panel") +
                      (battle ? "; the game resumes" : ""));
}

void GMView::OnclickBlankButton() {
    ClearInputs();
}

// ---- grants and progress ---------------------------------------------------------------------------

void GMView::AddItem() {
    auto id = ReadValue(input1);
    auto count = ReadLongValue(input11);
    if (!id || !count) return;
    // An empty count field reads as 0 and means one item.
    if (*count == 0) *count = 1;
    if (!ItemHelper::GetItemCfg(*id)) {
        SetResult("id不存在");
        RebuildContent();
        return;
    }
    std::vector<ItemExtend> rewards;
    const Item* held = ItemHelper::GetItem(*id);
    // Copied to a number before the grant, because held may point to the very item that AddItem
    // changes. With 95 held, 10 asked and 100 afterwards, made is 5 and the log adds "(10 asked)".
    const int64_t before = held ? held->LeftNum : 0;
    // What was made, not what was asked: a count may cap, a feature may cut a huge grant.
    int64_t made = 0;
    if (const Item* counted = ItemHelper::AddItem(*id, *count, &rewards, true)) {
        made = counted->LeftNum - before;
    } else {
        // With no item returned, the grant is added up from the rewards list. Entries under other
        // ids are left out, and several entries under this id are summed.
        for (const ItemExtend& r : rewards)
            if (r.Cfg && r.Cfg->ID == *id) made += r.Num;
    }
    Engine::Log::Info("GMView: granted " + std::to_string(made) + " of item " + std::to_string(*id) +
                      (made == *count ? std::string() : " (" + std::to_string(*count) + " asked)"));
    // The reward window opens only where its view is registered; the grant itself does not depend
    // on it.
    if (auto* ui = Lumo::UI::UIManager::Instance();
        ui && Lumo::UI::UIViewRegistry::Find(typeid(RewardItemView))) {
        auto param = std::make_shared<RewardItemViewParam>();
        param->Rewards = rewards;
        ui->OpenView<RewardItemView>(param).Forget();
    }
    OnclickBlankButton();
    OnCloseClick();
    RebuildContent();
}

void GMView::SetChapter() {
    auto chapter = ReadValue(input2);
    if (!chapter) return;
    auto* prepare = System<CombatPrepareSystem>();
    IChapterDataCtrl* ctrl = prepare ? prepare->ChapterDataCtrl() : nullptr;
    // Without a chapter controller the maximum is 0, so the range check below refuses every
    // number. An empty field reads as 0 and is refused as well.
    const int32_t max = ctrl ? ctrl->GetMaxChapter() : 0;
    if (*chapter < 1 || *chapter > max) {
        SetResult("超过最大章节" + std::to_string(max));
        RebuildContent();
        return;
    }
    auto* run = Model<CombatPrepareModle>();
    int32_t kind = kGiftChapterPass;
    // The run's mode decides which progress is written: an elite run changes the elite chapters,
    // otherwise the normal ones. The gift kind sent below follows the same choice.
    if (run && run->IsElite()) {
        if (auto* elite = Model<EliteChapterModel>()) {
            elite->SetEliteHighestChapter(EliteChapterModel::ChapterIdToChapterCfgId(*chapter));
            elite->Save();
        }
        kind = kGiftEliteChapterCondition;
    } else if (auto* chapters = Model<ChapterModle>()) {
        chapters->SetHighestChapter(*chapter);
        chapters->Save();
    }
    ViewKit::Send(RecordGiftProgressEvent{kind, 0});
    // Closing leaves the result text alone, so the message set next is still there when the open
    // button shows the panel again.
    OnCloseClick();
    SetResult("章节设置成功");
    ViewKit::Send(RefreshMainViewChapterEvent{});
    RecordTaskProgressEvent task;
    task.ConType = static_cast<int32_t>(TaskConType::PassChapter);
    // The chapter set is the one reached, so the last one passed is one lower: setting chapter 5
    // reports 4, and chapter 1 reports 0.
    task.Value = *chapter - 1;
    task.IsJudgeMaxNum = true;
    task.IsSaveData = true;
    Lumo::Event::TypeEventSystem::Global().Send(task);
    RebuildContent();
}

void GMView::AddBaoShi() {
    auto id = ReadValue(input3);
    if (!id) return;
    auto* run = Model<CombatPrepareModle>();
    // Without a run this is a blank iterator that must not be compared, so the condition below
    // tests run first. The decltype only names the type and does not dereference run.
    auto it = run ? run->GenConfigMap.find(*id) : decltype(run->GenConfigMap)::iterator{};
    if (run && it != run->GenConfigMap.end() && it->second) {
        run->AddGen(*it->second);
        SetResult("添加成功");
    } else {
        SetResult("添加失败");
    }
}

// Applies the model's after-purchase step with the typed amount, then shows the total as the model
// itself reports it.
void GMView::AddRecharge() {
    auto amount = ReadValue(input4);
    if (!amount) return;
    auto* mall = Model<MallModel>();
    if (!mall) return;
    mall->AfterBuyUseRMB(*amount);
    SetResult("当前累计充值CumulativeCharge:" + std::to_string(mall->CumulativeCharge()));
}

// ---- the test skill ----------------------------------------------------------------------------------

Engine::Task<> GMView::OnSetTestSkillID() {
    auto* battle = System<Game::Battle::BattleSystem>();
    if (!battle || !battle->IsBattle()) {
        ShowCurError("不在战斗中，设置无效");
        co_return;
    }
    auto skill = ReadValue(input5);
    if (!skill) co_return;
    if (!Game::Battle::SkillSystem::GetSkillCfg(*skill)) {
        ShowCurError("无效的技能ID，设置无效");
        co_return;
    }
    Game::Battle::SkillHelper::s_TestSkillId = *skill;
    // Queued before LoadAddRes is called, so that load can include the new skill's resources.
    if (auto* skills = Game::Battle::SkillSystem::Active()) skills->AddPreLoadRes(*skill);
    auto load = battle->LoadAddRes();
    // The click handler's shared pointer does not last through this wait, so the view may be gone
    // afterwards. Nothing of it is used past this point, and code added here must not use it
    // unchecked.
    co_await load;
}

// Only an out-of-range number leaves the old damage in place; an empty field writes 0. The value
// is static, so it outlives the panel.
void GMView::OnSetTestSkillDamage() {
    if (auto damage = ReadLongValue(input6)) Game::Battle::SkillHelper::s_TestSkillDamage = *damage;
}

void GMView::ShowCurError(const std::string& text) {
    if (!_controller) return;
    ViewKit::SetText(_controller->txtError, text);
    // Stops the previous countdown. Otherwise an error shown one second after another would be
    // wiped one second too early by the older routine.
    _errorClear.Stop();
    Engine::Text* line = _controller->txtError.Get();
    _errorClear = Engine::Routines::Start(_controller, [line]() -> Engine::Task<> {
        // Unscaled, so the line still clears when the game's time scale is slowed or stopped.
        auto wait = Engine::Delay(kErrorSeconds, Engine::DelayType::Unscaled);
        co_await wait;
        ViewKit::SetText(line, "");
    });
}

// ---- the run ---------------------------------------------------------------------------------------

void GMView::AddHeroInHeroRecruit() {
    auto id = ReadValue(input7);
    if (!id) return;
    auto* heroes = Model<HeroModel>();
    auto* run = Model<CombatPrepareModle>();
    // Only heroes listed in the hero model can join. Other ids, including the 0 of an empty field,
    // are dropped without a message.
    if (!heroes || !run || !heroes->Heros.contains(*id)) return;
    run->AddHeroInList(*id, 1);
    // Both refreshes follow the change to the list, so the views that listen read it with the new
    // hero in.
    ViewKit::Send(RecruitTeamListRefreshEvent{});
    ViewKit::Send(RefreshDungeonRecruitEvent{});
}

void GMView::ChangeCurLevel() {
    auto level = ReadValue(input8);
    if (!level) return;
    if (auto* run = Model<CombatPrepareModle>()) run->SetCurLevel(*level);
}

void GMView::OnClickallResouccesAddBtn() {
    // The resources by their flags, so the grant follows the ids the content gives them.
    std::string granted, missing;
    for (std::string_view flag : kAllResourceFlags) {
        const ItemCfg* item = ItemHelper::GetItemCfgByFlag(flag);
        // Picks the list this resource's name goes to: the item's name when the content has it,
        // the bare flag when it does not. The separator is added only from the second name on.
        std::string& list = item ? granted : missing;
        list += (list.empty() ? "" : "、") + (item ? item->Name : std::string(flag));
        // No rewards list is passed, so unlike AddItem this grant opens no reward window; the
        // result text reports it.
        if (item) ItemHelper::AddItem(item->ID, kAllResourcesAmount, nullptr, true);
    }
    std::string text = granted.empty() ? std::string("没有可增加的资源")
                                       : granted + "增加：" + StaticHelper::LongFormat(kAllResourcesAmount);
    if (!missing.empty()) text += "\n没有物品：" + missing;
    SetResult(text);
}

void GMView::OnBtnSkipGuide() {
    using Lumo::Game::Storage::StorageManager;
    const cfg::Tables* t = ConfigManager::Tables();
    if (auto* guide = Lumo::Game::UI::GuideSystem::Instance(); guide && t && t->TbGuide)
        for (const cfg::GuideGroup* group : t->TbGuide->DataList())
            if (group) guide->EndGuide(group->Id);
    // Turned off before the SaveData at the end, which has to store the skipped state.
    StorageManager::SetIgnoreSave(false);
    if (auto* custom = System<CustomLevelSystem>()) {
        // The custom level's state is set before the win is sent, so whoever handles the event
        // finds it already in place.
        custom->Stage = 2;
        custom->SetCompleteBattleNum(1);
    }
    ViewKit::Send(
        Game::Battle::LevelResultEvent{Game::Battle::LevelResult::Win, Game::Battle::LevelType::Custom});
    // Comes last, so the save takes in the ended guides and the custom level state set above.
    StorageManager::SaveData(false);
    Engine::Log::Info("GMView: the tutorial is skipped");
}

// ---- attribute dumps ---------------------------------------------------------------------------------

void GMView::OnButtonSystemInfoClick() {
    std::string caption;
    if (systemInfoDropdown && systemInfoDropdown->CaptionText())
        caption = systemInfoDropdown->CaptionText()->GetText();
    const size_t at = caption.rfind('_');
    // Takes the number after the last underscore: "秘籍_2" gives 2 and shows the manuals. A caption
    // without an underscore, or with no valid number after it, gives 0, and the old result stays.
    const int32_t which = at == std::string::npos ? 0 : GetValue(caption.substr(at + 1)).value_or(0);
    if (which == 1) SetResult(EquipmentDump());
    if (which == 2) SetResult(ManualsDump());
    if (which == 3) SetResult(HeroesDump());
    RebuildContent();
}

std::string GMView::EquipmentDump() const {
    auto* equip = System<EquipSystem>();
    // A missing system yields an empty map, so it shows the same message as having nothing
    // equipped.
    const EquipSystem::AttrMap attrs = equip ? equip->GetFinalAllAttrsValue() : EquipSystem::AttrMap{};
    if (attrs.empty()) return "还未穿戴装备";
    std::string text;
    for (const auto& [type, value] : attrs) {
        const cfg::Role::AttrCfg* row = AttrRow(type);
        // An attribute without a table row still shows its value, with the name left blank.
        text += (row ? row->Name : std::string()) + kSeparator + std::to_string(value) + "\n";
    }
    return text;
}

std::string GMView::ManualsDump() const {
    auto* manuals = Model<CheatsModel>();
    std::string text;
    const cfg::Cheats::CheatsAttrCfg* used =
        manuals && manuals->GetCheatsUse() ? manuals->GetCheatsUse()->Cfg() : nullptr;
    const auto* item = used ? ItemHelper::GetItemCfg(used->ItemID) : nullptr;
    if (item)
        text = "当前使用秘籍:" + item->Name + "\n";
    else
        text = "还未使用秘籍\n";
    // The attributes are listed whether or not a manual is in use, since they come from the model
    // as a whole.
    if (manuals)
        for (const auto& [type, value] : manuals->GetAllAttrs()) {
            const cfg::Role::AttrCfg* row = AttrRow(type);
            // Shown in hundredths, cut toward zero and not rounded: 0.256 becomes 25.
            text += (row ? row->Name : std::string()) + kSeparator +
                    std::to_string(static_cast<int64_t>(std::trunc(static_cast<double>(value) * 100))) + "\n";
        }
    Engine::Log::Info(text);
    return text;
}

std::string GMView::HeroesDump() const {
    auto* heroes = Model<HeroModel>();
    const cfg::Tables* t = ConfigManager::Tables();
    if (!heroes || !t || !t->Attr) return {};
    const auto& all = heroes->AllAttrsCtrl.AllAttrs();
    std::string text;
    // Walks the table and not the hero's map, so the lines come in table order. Attributes the
    // heroes have no entry for are skipped.
    for (const cfg::Role::AttrCfg* row : t->Attr->DataList()) {
        if (!row) continue;
        auto it = all.find(row->Key);
        if (it == all.end() || !it->second) continue;
        const std::string info = it->second->Info();
        text += heroes->AllAttrsCtrl.GetAttrKeyName(row->Key) + kSeparator +
                std::to_string(it->second->Value()) + " \n" + "<color=#7B6969>" + info + "</color>";
        // The value already ends with a line break, so a second one is needed only after an info
        // text; without this test an empty info would leave a blank line.
        if (!info.empty()) text += "\n";
    }
    return text;
}

// Only logs the change. The dump waits for the button, which reads the dropdown's caption at that
// moment.
void GMView::OnDropDownChange(int index) {
    Engine::Log::Info("GMView: dropdown " + std::to_string(index));
}

void GMView::OnPointerDown(const Engine::PointerEventData& eventData) {
    Engine::Log::Info("GMView: click count " + std::to_string(eventData.clickCount));
}

void GMView::ResetScrollText() {
    SetResult("");
}

} // namespace Tools::GM

#endif
