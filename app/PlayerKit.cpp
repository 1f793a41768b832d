/*
 * Supplies the scripted player's routes with lookups of views and table names, button presses, log
 * lines and frame waits. The view lookups go through the UIManager singleton and give null, false
 * or an empty string while it or the view is absent, so a route can poll them at any time. The
 * waits are coroutines that advance one engine frame at a time and give up early when the
 * application quits. A caller therefore checks the screen again after waiting instead of taking it
 * for granted.
 */
#include "app/PlayerKit.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/features/shop/views/RewardItemView.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

// The first screen, by name: its header clashes with the chapter progress's.
bool CommonViewOpen() {
    UIManager* ui = UIManager::Instance();
    const Lumo::UI::UIViewRegistry::Entry* entry = Lumo::UI::UIViewRegistry::FindByName("CommonView");
    Lumo::UI::UIView* v = ui && entry ? ui->GetSingletonView(entry->type) : nullptr;
    // A view that exists but has not finished initialising counts as closed.
    return v && v->IsInitialized;
}

bool Press(Engine::Button* button) {
    if (!button || !button->GetSceneObject()->ActiveInHierarchy() || !button->Interactable()) return false;
    // The click handlers are invoked directly, without a pointer event. True therefore means that
    // they ran, not that the game granted what was asked; callers look at toasts, screens or the
    // purse for that.
    button->onClick.Invoke();
    return true;
}

std::string HeroName(const cfg::Heros::HeroCfg* hero) {
    const ItemCfg* item = hero ? ItemHelper::GetItemCfg(hero->ItemID) : nullptr;
    // The name comes from the hero's item row, but the number in brackets is the hero's own id.
    return item ? item->Name + " (" + std::to_string(hero->ID) + ")" : "?";
}

std::string ItemLabel(int32_t id) {
    const ItemCfg* item = ItemHelper::GetItemCfg(id);
    return item ? item->Name : std::to_string(id);
}

std::string AttrName(cfg::Role::AttrType type) {
    const cfg::Tables* t = ConfigManager::Tables();
    const cfg::Role::AttrCfg* row = t && t->Attr ? t->Attr->FindByKey(type) : nullptr;
    // A missing table, a missing row and an empty name all fall back to the enum's name.
    return row && !row->Name.empty() ? row->Name : std::string(cfg::EnumName(type));
}

int64_t Coppers() {
    const Item* item = ItemHelper::GetItemByFlag(ItemFlag::Coppers);
    return item ? item->LeftNum : 0;
}

void Say(const std::string& line) {
    // Markup handling is done here for the whole line, so callers may pass game text as it is. The
    // fixed format keeps a percent sign in that text literal.
    std::printf("player: %s\n", PlainText(line).c_str());
    std::fflush(stdout);
}

// The newest toast on the screen, or empty.
std::string LastToast() {
    UIManager* ui = UIManager::Instance();
    Engine::Transform* root = ui && ui->SafeAreaRT ? ui->SafeAreaRT->Find("UIToast") : nullptr;
    if (!root || root->ChildCount() == 0) return "";
    // The last child is taken as the newest toast.
    auto* text =
        root->GetChild(root->ChildCount() - 1)->GetSceneObject()->GetComponentInChildren<Engine::Text>();
    return text ? text->GetText() : "";
}

std::string TextOfChild(Lumo::UI::UIView* view, const char* path) {
    Engine::Transform* t = view && view->ViewObject ? view->ViewObject->GetTransform()->Find(path) : nullptr;
    // The Text must sit on the object at the path itself; its children are not searched.
    auto* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : "";
}

CommenButtomView* TabBar() {
    UIManager* ui = UIManager::Instance();
    const Lumo::UI::UIViewRegistry::Entry* entry = Lumo::UI::UIViewRegistry::FindByName("CommonView");
    Lumo::UI::UIView* v = ui && entry ? ui->GetSingletonView(entry->type) : nullptr;
    auto* c = v && v->IsInitialized ? ControllerOf<CommonViewController>(v) : nullptr;
    return c ? c->CommenButtom.Get() : nullptr;
}

Engine::Task<> SettleFrames(int frames) {
    for (int i = 0; i < frames && !Engine::Application::IsQuitting(); ++i) {
        auto next = Engine::NextFrame();
        co_await next;
    }
}

// The predicate is taken by value, so it lives in the coroutine's frame across the waits.
Engine::Task<bool> WaitForOpen(std::function<bool()> open, int frames) {
    for (int frame = 0; frame < frames && !Engine::Application::IsQuitting(); ++frame) {
        if (open()) {
            // Shown once its first frames have run.
            auto shown = SettleFrames(2);
            co_await shown;
            co_return true;
        }
        auto next = Engine::NextFrame();
        co_await next;
    }
    // Asked once more, so a screen that opened during the last frame still counts.
    co_return open();
}

Engine::Task<> TapRewardsAway(int frames, int settle) {
    auto shown = WaitForScreen<Game::Runtime::RewardItemView>(frames);
    // No popup in time is not an error: the tap is skipped and only the settling wait follows.
    if (auto* rewards = co_await shown) {
        Say("taps the rewards popup (RewardItemView) away");
        rewards->OnClickMaskArea();
    }
    auto settled = WaitFrames(settle);
    co_await settled;
}

Engine::Task<> WaitFrames(int frames) {
    for (int i = 0; i < frames && !Engine::Application::IsQuitting(); ++i) {
        auto next = Engine::NextFrame();
        co_await next;
    }
}

// The safe area's child at a slash path (where the tutorial's targets live).
Engine::Transform* ViewPath(const std::string& path) {
    UIManager* ui = UIManager::Instance();
    return ui && ui->SafeAreaRT ? ui->SafeAreaRT->Find(path) : nullptr;
}

} // namespace App::Play
