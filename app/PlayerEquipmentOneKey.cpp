// The one-key wear and take-off of the martial-study books: the home screen's martial-studies
// button, the frame's JueXue tab, and on the slot page (ExcellentLearnEquipView) its one-key wear
// button while the selected career has a free slot, then its one-key take-off button once every
// open slot is worn, and the books worn again with one key.
#include "app/PlayerRoutes.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/growth/martial/views/ExcellentLearnBottomView.h"
#include "game/features/growth/martial/views/ExcellentLearnEquipView.h"
#include "game/features/growth/martial/views/ExcellentLearnView.h"
#include "game/features/home/views/MainView.h"

namespace App::Play {

using namespace Game::Runtime;

Engine::Task<> OneKeyBooks(Lumo::Architecture::IArchitecture* arch) {
    auto* books = arch ? arch->GetModel<ExcellentLearnModel>() : nullptr;
    auto* learn = arch ? arch->GetSystem<ExcellentLearnSystem>() : nullptr;
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    if (!books || !learn || !home || !Press(home->JueXueBtn.Get())) {
        Say("one-key books: cannot tap MainView's martial-studies button");
        co_return;
    }
    auto framing = WaitForScreen<ExcellentLearnBottomView>();
    ExcellentLearnBottomView* frame = co_await framing;
    auto studying = WaitForScreen<ExcellentLearnView>();
    co_await studying;
    auto* fc = ControllerOf<ExcellentLearnBottomViewController>(frame);
    if (!fc || !fc->ELBottomController || !Press(fc->ELBottomController->JueXue.Get())) {
        Say("one-key books: ExcellentLearnBottomView shows no JueXue tab");
        co_return;
    }
    auto slotting = WaitForScreen<ExcellentLearnEquipView>();
    ExcellentLearnEquipView* slots = co_await slotting;
    auto* sc = ControllerOf<ExcellentLearnEquipViewController>(slots);
    if (!sc) {
        Say("one-key books: the JueXue tab did not open ExcellentLearnEquipView");
        co_return;
    }
    const int32_t career = books->CurOnClickCareerId;
    const std::string name = sc->CareerNameText ? sc->CareerNameText->GetText() : std::string("?");
    auto state = [&] {
        return std::to_string(books->GetEquipSlots(career).size()) + " of " +
               std::to_string(learn->GetUnlockSlotCount()) + " open slots worn, the package holds " +
               std::to_string(books->GetPackage().size());
    };
    // One button of the page and what it left; false when the page does not show it.
    auto tap = [&](Engine::Button* button, std::string what) -> Engine::Task<bool> {
        const std::string before = state(), toast = LastToast();
        if (!Press(button)) co_return false;
        auto settle = SettleFrames(3);
        co_await settle;
        const std::string told = LastToast();
        Say(what + " played: ExcellentLearnEquipView's " + what + " button for career " + name + ": " +
            before + " -> " + state() +
            (told.empty() || told == toast ? std::string() : " (\"" + told + "\")"));
        co_return true;
    };
    auto wear = tap(sc->OneKeyEquipBtn.Get(), "one-key wear");
    const bool wore = co_await wear;
    auto off = tap(sc->OneKeyDemountBtn.Get(), "one-key take-off");
    const bool tookOff = co_await off;
    if (tookOff) {
        auto again = tap(sc->OneKeyEquipBtn.Get(), "one-key wear");
        co_await again;
    } else {
        Say(std::string("one-key books: ExcellentLearnEquipView shows no one-key take-off button (") +
            state() + (wore ? ")" : "; no one-key wear button either)"));
    }
    Press(fc->BackCloseBtn.Get());
    auto closing = WaitFrames(5);
    co_await closing;
}

} // namespace App::Play
