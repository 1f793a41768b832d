// The personalisation hub's three screens (rename, the head-portrait grid, the skin list), the
// settings dialog's account binding and the home screen's notice.
#include <memory>
#include <optional>
#include <string>

#include "app/PlayerNotes.h"
#include "app/PlayerRoutes.h"
#include "engine/sdk/Sdks.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "framework/ui/views/UIMessageView.h"
#include "framework/utils/SecureRandom.h"
#include "game/common/ItemHelper.h"
#include "game/features/home/profile/IndividuationViews.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/PlayerSystem.h"
#include "game/features/home/profile/SkinViews.h"
#include "game/features/home/settings/SettingViews.h"
#include "game/features/home/views/MainView.h"
#include "startup/loader/Loader.h"

namespace App::Play {

using namespace Game::Runtime;
namespace Player = Game::Runtime::GameLogic::Player;

namespace {

// A missing view, or one without a scene object, counts as hidden, so callers can pass a lookup
// result straight in.
bool Shown(Lumo::UI::UIView* v) {
    return v && v->ViewObject && v->ViewObject->ActiveInHierarchy();
}

// An unset reference reads as empty text, which lets the report lines be joined without a check
// for each label.
std::string TextOf(const Engine::Ref<Engine::Text>& t) {
    return t ? t->GetText() : std::string();
}

// The hub's name, its rename button, the popup with a new name confirmed, the popup closed.
Engine::Task<> Rename(Player::PlayerModel* profile) {
    auto* hub = ControllerOf<Player::IndividuationViewController>(Open<Player::IndividuationView>());
    // The press runs only when the hub was found, and its result doubles as the test that the
    // button can be used.
    if (!hub || !Press(hub->RenameBtn.Get())) {
        Say("IndividuationView's rename button does not react");
        co_return;
    }
    auto* popup = co_await WaitForScreen<Player::RenameView>();
    auto* c = ControllerOf<Player::RenameViewController>(popup);
    if (!c || !c->InputField) {
        Say("the rename popup (RenameView) did not open");
        co_return;
    }
    // A new name each session: the same name again is refused.
    const std::string name = "游侠" + std::to_string(SessionsBefore() + 1);
    // A copy, because the model's name is what the rename changes; the wait below compares against
    // this old value.
    const std::string before = profile->UserName;
    // With two sessions noted before, the name typed is 游侠3. The session count is fixed for the
    // process, so a second rename in the same run would type the same name.
    c->InputField->SetText(name);
    Say("RenameView: types " + c->InputField->GetText() + " over " + before + "; taps confirm");
    Press(c->ConfirmBtn.Get());
    // Ends as soon as the model holds another name. A refused name leaves the model as it was, so
    // that case waits out the limit before the toast is read.
    auto renamed = FramesUntil([profile, before] { return profile->UserName != before; }, 120);
    co_await renamed;
    auto toast = WaitFrames(5);
    co_await toast;
    // Looked up again, since the pointer from the start was taken before several waits and the
    // view may have gone in the meantime.
    hub = ControllerOf<Player::IndividuationViewController>(Open<Player::IndividuationView>());
    Say("IndividuationView shows " + (hub ? TextOf(hub->Name) : std::string("?")) + ", toast \"" +
        LastToast() + "\"");
    // The popup may have closed by itself after the confirmation, so close is pressed only if a
    // fresh lookup still finds it.
    if ((c = ControllerOf<Player::RenameViewController>(Open<Player::RenameView>())))
        Press(c->CloseBtn.Get());
    auto closed = FramesUntil([] { return !Open<Player::RenameView>(); }, 30);
    co_await closed;
    // Judged by the typed name standing in the model, which is stricter than the wait above: there
    // a change to some other name was enough.
    Say(profile->UserName == name ? "rename played" : "rename refused");
}

// The grid of owned heroes' portraits: the first one not chosen now, confirmed, then closed.
Engine::Task<> ChangeHeadPortrait(Player::PlayerModel* profile) {
    auto* hub = ControllerOf<Player::IndividuationViewController>(Open<Player::IndividuationView>());
    if (!hub || !Press(hub->ChangeHeadPortraitBtn.Get())) {
        Say("IndividuationView's head-portrait button does not react");
        co_return;
    }
    auto* grid = co_await WaitForScreen<Player::HeadPortraitSelectView>();
    auto* c = ControllerOf<Player::HeadPortraitSelectViewController>(grid);
    Player::HeadPortraitGridAdapter* cells = c ? c->HeadPortraitGridAdapter_.Get() : nullptr;
    if (!cells) {
        Say("the head-portrait grid (HeadPortraitSelectView) did not open");
        co_return;
    }
    const int32_t before = profile->HeadPortraitId;
    Player::HeadPortraitGridItemViewsHolder* pick = nullptr;
    int count = 0;
    for (Engine::ItemViewsHolder* h : cells->VisibleItems()) {
        // The cast is unchecked: it relies on this adapter creating holders of this one type. The
        // skin list below makes the same assumption about its rows.
        auto* cell = static_cast<Player::HeadPortraitGridItemViewsHolder*>(h);
        ++count;
        // Takes the first cell whose selection mark exists and is off, which is a portrait other
        // than the current one. Only cells the grid has on show are looked at, so the count below
        // is of visible portraits.
        if (!pick && cell->Select && !cell->Select->ActiveSelf() && cell->SelectBtn) pick = cell;
    }
    Say("HeadPortraitSelectView shows " + std::to_string(count) + " portraits");
    // Selecting and confirming are separate steps, with a few frames between them for the
    // selection to register before confirm acts on it.
    if (pick && Press(pick->SelectBtn.Get())) {
        auto marked = WaitFrames(3);
        co_await marked;
        Press(c->ConfirmBtn.Get());
        auto chosen = FramesUntil([profile, before] { return profile->HeadPortraitId != before; }, 60);
        co_await chosen;
        // The portrait id is also an item id, so the item table supplies its name. Without an
        // entry there, the bare number is reported.
        const ItemCfg* item = ItemHelper::GetItemCfg(profile->HeadPortraitId);
        Say("HeadPortraitSelectView: taps a portrait and confirm; the portrait is " +
            (item ? item->Name : std::to_string(profile->HeadPortraitId)) + ", toast \"" + LastToast() +
            "\"");
    } else {
        Say("HeadPortraitSelectView: no other portrait to choose");
    }
    if ((c = ControllerOf<Player::HeadPortraitSelectViewController>(Open<Player::HeadPortraitSelectView>())))
        Press(c->CloseBtn.Get());
    auto closed = FramesUntil([] { return !Open<Player::HeadPortraitSelectView>(); }, 30);
    co_await closed;
    Say(profile->HeadPortraitId != before ? "head portrait played" : "head portrait unchanged");
}

// The skin list: an owned skin other than the worn one chosen and confirmed; with none, closed.
Engine::Task<> ChangeSkin(Player::PlayerModel* profile) {
    auto* hub = ControllerOf<Player::IndividuationViewController>(Open<Player::IndividuationView>());
    if (!hub || !Press(hub->ChangeSkinBtn.Get())) {
        Say("IndividuationView's skin button does not react");
        co_return;
    }
    auto* list = co_await WaitForScreen<Player::SkinView>();
    auto* c = ControllerOf<Player::SkinViewController>(list);
    Player::SkinListAdapter* rows = c ? c->SkinListAdapter_.Get() : nullptr;
    if (!rows) {
        Say("the skin list (SkinView) did not open");
        co_return;
    }
    const int32_t before = profile->SkinId;
    Player::SkinListItemViewsHolder* pick = nullptr;
    int owned = 0, count = 0;
    for (Engine::ItemViewsHolder* h : rows->VisibleItems()) {
        auto* row = static_cast<Player::SkinListItemViewsHolder*>(h);
        ++count;
        // A row is owned when its lock mark is present and off; a row without the mark counts as
        // not owned. Of three rows with the lock on, off and off, the report says 2 of 3.
        const bool have = row->Lock && !row->Lock->ActiveSelf();
        owned += have ? 1 : 0;
        if (!pick && have && row->Select && !row->Select->ActiveSelf()) pick = row;
    }
    // The controller needs no check here, because a list adapter was found through it.
    Say("SkinView: " + TextOf(c->Level) + ", " + TextOf(c->Exp) + ", " + std::to_string(owned) + " of " +
        std::to_string(count) + " skins owned");
    if (pick && Press(pick->SelectBtn.Get())) {
        Say("SkinView: taps " + TextOf(pick->Name) + " and confirm");
        auto marked = WaitFrames(3);
        co_await marked;
        Press(c->ConfirmBtn.Get());
    } else {
        // Only this branch presses close. After a confirmation the wait below relies on the list
        // going away by itself.
        Say("SkinView: no other owned skin; closes it");
        Press(c->CloseBtn.Get());
    }
    auto closed = FramesUntil([] { return !Open<Player::SkinView>(); }, 30);
    co_await closed;
    Say(profile->SkinId != before ? "skins played (skin " + std::to_string(profile->SkinId) + ")"
                                  : "skins played (skin unchanged)");
}

} // namespace

Engine::Task<> UseProfileHub(Lumo::Architecture::IArchitecture* arch) {
    auto* profile = arch ? arch->GetModel<Player::PlayerModel>() : nullptr;
    // The hub must be open already; this routine does not open it. The three visits run strictly
    // one after another, as each presses a hub button and waits for its own screen to close before
    // the next begins. One that fails returns early and the next still gets its turn.
    if (!profile || !Open<Player::IndividuationView>()) co_return;
    auto rename = Rename(profile);
    co_await rename;
    auto portrait = ChangeHeadPortrait(profile);
    co_await portrait;
    auto skin = ChangeSkin(profile);
    co_await skin;
}

// A visitor binds a TapTap account with the settings dialog's button, once: the platform's
// login window is answered by the player (the desktop has none, so a scripted one stands in).
Engine::Task<> BindInSettings() {
    using Game::Runtime::View::UITempSettingView;
    using Game::Runtime::View::UITempSettingViewController;
    auto* dialog = ControllerOf<UITempSettingViewController>(Open<UITempSettingView>());
    const auto login = Lumo::Game::Loader::TryInfo();
    if (!dialog || !login) co_return;
    Engine::Button* tapTap = dialog->btnBindTapTap.Get();
    // Only a visitor account goes on to bind. In later sessions the account is no longer a
    // visitor, so the routine just reports the state of the button and leaves.
    if (login->authSource != Lumo::Service::AuthSource::Visitor) {
        Say("UITempSettingView: the account is bound already" +
            (tapTap && tapTap->GetSceneObject()->ActiveInHierarchy()
                 ? std::string(" (") +
                       (tapTap->Interactable() ? "TapTap button open" : "TapTap button greyed") + ")"
                 : std::string()));
        co_return;
    }
    auto answer = std::make_shared<Engine::FakeLoginSdk>();
    Engine::LoginResult ok;
    ok.status = Engine::LoginStatus::Success;
    // Unguessable, as a platform's open id is; the login record keeps it once bound.
    ok.profile.openId = "player-demo-" + Lumo::Utils::Security::SecureRandomHex(16);
    ok.profile.name = "player";
    answer->results.push_back(ok);
    // Has to be in place before the press, which is what starts the login. It replaces the login
    // provider for the whole program, so both ways out after this line put the desktop one back.
    Engine::Sdks::SetLogin(answer);
    if (!Press(tapTap)) {
        Engine::Sdks::SetLogin(std::make_shared<Engine::DesktopLoginSdk>());
        Say("UITempSettingView's TapTap button cannot be pressed");
        co_return;
    }
    Say("UITempSettingView: taps bind TapTap; the login window is approved");
    // The login record is read anew on each check, so a record replaced during binding is noticed.
    // Leaving the visitor state ends the wait, whichever provider is then set.
    auto bound = FramesUntil(
        [] {
            const auto info = Lumo::Game::Loader::TryInfo();
            return info && info->authSource != Lumo::Service::AuthSource::Visitor;
        },
        300);
    co_await bound;
    // The desktop login returns as soon as the wait is over, bound or not, so that the scripted
    // answer does not serve a later login.
    Engine::Sdks::SetLogin(std::make_shared<Engine::DesktopLoginSdk>());
    auto toast = WaitFrames(5);
    co_await toast;
    const auto after = Lumo::Game::Loader::TryInfo();
    // Stricter than the wait: the source must now be TapTap. It also proves the record is there,
    // which the account number in the last report depends on.
    const bool done = after && after->authSource == Lumo::Service::AuthSource::TapTap;
    dialog = ControllerOf<UITempSettingViewController>(Open<UITempSettingView>());
    Engine::Text* label =
        dialog && dialog->btnBindTapTap
            ? dialog->btnBindTapTap->GetSceneObject()->GetComponentInChildren<Engine::Text>(true)
            : nullptr;
    Say(std::string("UITempSettingView: TapTap button reads \"") + (label ? label->GetText() : "?") +
        "\", toast \"" + LastToast() + "\"");
    Say(done ? "account binding played (account " + std::to_string(after->userId) + ", TapTap)"
             : "account binding failed");
}

// The home screen's notice button: the notice from the cloud in the rules popup, read and closed.
Engine::Task<> ReadNotice() {
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    // Taken before the press, so that on failure a toast is quoted only if it differs from the one
    // that stood there earlier.
    const std::string toastBefore = LastToast();
    if (!home || !Press(home->noticeBtn.Get())) {
        Say("MainView's notice button does not react");
        co_return;
    }
    Say("presses MainView's notice button");
    const auto* entry = Lumo::UI::UIViewRegistry::FindByName("UIMessageView");
    Lumo::UI::UIView* popup = nullptr;
    // Gives the topmost initialised message popup, or null when the manager, the registry entry or
    // such a view is missing. It is shared by the opening wait, the lookup after it and the
    // closing check, so they agree on which popup is meant.
    auto find = [entry] {
        auto* ui = Lumo::UI::UIManager::Instance();
        auto views = ui && entry ? ui->GetViews(entry->type) : std::nullopt;
        return views && !views->empty() && views->back()->IsInitialized ? views->back() : nullptr;
    };
    for (int frame = 0; frame < 120 && !(popup = find()) && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
    }
    auto shown = WaitFrames(10);
    co_await shown;
    // Fetched again after the ten frames, as a popup that closed in that time must not be read
    // through the old pointer.
    popup = find();
    auto* c = ControllerOf<Lumo::Game::UI::UIMessageViewController>(popup);
    if (!c) {
        Say("the notice did not open" +
            (LastToast() != toastBefore ? ": toast \"" + LastToast() + "\"" : std::string()));
        co_return;
    }
    const std::string content = TextOf(c->txtContent);
    // The size is in bytes, not characters: in UTF-8 a common Chinese character takes three, so
    // ten of them are reported as 30.
    Say("the notice (UIMessageView): \"" + TextOf(c->txtTitle) + "\", " + std::to_string(content.size()) +
        " bytes of text; closes it");
    Press(c->btnClose.Get());
    // A popup that is hidden but still listed by the manager counts as closed, which a plain test
    // for null would miss.
    auto closed = FramesUntil([find] { return !Shown(find()); }, 60);
    co_await closed;
    Say("notice played");
}

} // namespace App::Play
