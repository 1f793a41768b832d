// The martial-studies pages beyond a study and a worn book: the study page's tier jump and auto
// study, the slot page's one-key buttons, career bonus summary and decompositions, and the store.
#include "app/PlayerRoutes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/constants/Vertical.h"
#include "config/tables/shop/ShopTables.h"
#include "config/tables/stores/StoreTables.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/views/UIAlertView.h"
#include "game/common/ItemHelper.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/growth/martial/MartialServices.h"
#include "game/features/growth/martial/views/ExcellentLearnBottomView.h"
#include "game/features/growth/martial/views/ExcellentLearnEquipView.h"
#include "game/features/growth/martial/views/ExcellentLearnStoreView.h"
#include "game/features/growth/martial/views/ExcellentLearnView.h"
#include "game/features/growth/martial/views/JueXueTipsView.h"
#include "game/features/growth/martial/views/RapidDecompositionView.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

namespace {

// Unlike the text lambda in UseMartialStudies, which returns the label as it is, this passes the
// string through PlainText. A missing label gives an empty string.
std::string Label(const Engine::Ref<Engine::Text>& t) {
    return t ? PlainText(t->GetText()) : std::string();
}

// No item record counts as 0 held, so the before and after pairs in the log still work for an item
// the player has never had.
int64_t Held(int32_t id) {
    const Item* item = ItemHelper::GetItem(id);
    return item ? item->LeftNum : 0;
}

std::string BookLine(const JueXueItem& b) {
    return ItemLabel(b.Id) + " Lv." + std::to_string(b.Level);
}

// A book without an item row has no quality rather than a default one. SpareBook then skips it,
// and the N count in QuickDecomposeBooks leaves it out, because an empty optional never equals N.
std::optional<cfg::TypeQuality> Quality(const JueXueItem& b) {
    const ItemCfg* item = ItemHelper::GetItemCfg(b.Id);
    return item ? std::optional<cfg::TypeQuality>(item->Quality) : std::nullopt;
}

// The package book the player parts with: the last (lowest) N or R book.
std::optional<size_t> SpareBook(ExcellentLearnModel& books) {
    const std::vector<JueXueItem>& package = books.GetPackage();
    // The condition tests i and then lowers it, which keeps the unsigned index from running below
    // zero: a package of 3 visits 2, 1, 0 and stops, and an empty one never enters the loop. The
    // comparison with R relies on the enum's order of qualities.
    for (size_t i = package.size(); i-- > 0;)
        if (const auto q = Quality(package[i]); q && *q <= cfg::TypeQuality::R) return i;
    return std::nullopt;
}

// One book from its package cell: its popup's decompose button, then the dialog's.
Engine::Task<> DecomposeOneBook(ExcellentLearnModel& books, ExcellentLearnEquipViewController& sc) {
    const std::optional<size_t> index = SpareBook(books);
    if (!index) {
        Say("ExcellentLearnEquipView: the package holds no N or R book to decompose");
        co_return;
    }
    // Copied because the decomposition is meant to take the book out of the package, while its
    // name and level are still needed for the last log line.
    const JueXueItem book = books.GetPackage()[*index];
    // SpareBook searches from the end of the package, so the cell may well lie outside the visible
    // part of the grid. The two frames after the scroll give the grid time to build the cell. The
    // caller has already checked that the adapter exists.
    sc.ELEquipGridAdapter->ScrollTo(static_cast<int>(*index));
    auto scrolled = WaitFrames(2);
    co_await scrolled;
    auto* cell = dynamic_cast<ElEquipGridItemViewsHolder*>(
        sc.ELEquipGridAdapter->GetItemViewsHolderIfVisible(static_cast<int>(*index)));
    if (!cell || !Press(cell->OpenTipsBtn)) {
        Say("ExcellentLearnEquipView: " + BookLine(book) + " is not on screen to open");
        co_return;
    }
    auto tipping = WaitForScreen<JueXueTipsView>();
    auto* tc = ControllerOf<JueXueTipsViewController>(co_await tipping);
    if (!tc || !Press(tc->DecompositionBtn.Get())) {
        Say("JueXueTipsView on " + BookLine(book) + " offers no decompose button");
        // Closes a popup that opened but can't be used, so that it does not stay over the slot
        // page for the quick decomposition. If none opened, the lookup gives null and nothing is
        // closed.
        if (JueXueTipsView* still = Open<JueXueTipsView>()) still->Close();
        co_return;
    }
    auto dialog = WaitForScreen<ExcellentLearnDecompositionView>();
    ExcellentLearnDecompositionView* view = co_await dialog;
    auto* dc = ControllerOf<ExcellentLearnDecompositionViewController>(view);
    if (!dc) {
        Say("JueXueTipsView's decompose button: ExcellentLearnDecompositionView did not open");
        co_return;
    }
    // Collects the amounts the dialog promises, before the press that may close it. Children
    // without a Num text are skipped; two children reading 10 and 2 give "10, 2".
    std::string returns;
    if (Engine::Transform* group = dc->DecompositionItemGroup.Get())
        for (int i = 0; i < group->ChildCount(); ++i)
            if (Engine::Transform* num = group->GetChild(i)->Find("Num"))
                if (auto* t = num->GetSceneObject()->GetComponent<Engine::Text>())
                    returns += std::string(returns.empty() ? "" : ", ") + t->GetText();
    // The package size and the item count are taken just before the press. The line after it is
    // logged whatever happened, so equal numbers on both sides of an arrow mean that nothing
    // changed.
    const size_t before = books.GetPackage().size();
    const int64_t exp = Held(2017);
    Say("ExcellentLearnDecompositionView shows " + Label(dc->NameText) + " " + Label(dc->Level) +
        ", returns " + returns + "; taps decompose");
    Press(dc->DecompositionBtn.Get());
    auto done = WaitFrames(3);
    co_await done;
    Say("book decomposition played: " + BookLine(book) + " leaves the package (" + std::to_string(before) +
        " -> " + std::to_string(books.GetPackage().size()) + " books), " + ItemLabel(2017) + " " +
        std::to_string(exp) + " -> " + std::to_string(Held(2017)));
    auto rewards = TapRewardsAway(30, 5);
    co_await rewards;
}

// The quick decomposition dialog of the slot page, with only the N row ticked.
Engine::Task<> QuickDecomposeBooks(ExcellentLearnModel& books, ExcellentLearnSystem& learn,
                                   ExcellentLearnEquipViewController& sc) {
    // Counted before the dialog is used, since the books are expected to be gone by the time the
    // log names the number. With no N book the dialog is not opened at all.
    size_t nBooks = 0;
    for (const JueXueItem& b : books.GetPackage())
        nBooks += Quality(b) == cfg::TypeQuality::N ? 1 : 0;
    if (nBooks == 0) {
        Say("ExcellentLearnEquipView: no N book in the package; no quick decomposition");
        co_return;
    }
    if (!Press(sc.RapidDecompositionBtn.Get())) co_return;
    auto opening = WaitForScreen<RapidDecompositionView>();
    auto* d = ControllerOf<RapidDecompositionViewController>(co_await opening);
    if (!d) {
        Say("ExcellentLearnEquipView's quick decomposition: RapidDecompositionView did not open");
        co_return;
    }
    Engine::Transform* rows = d->QualityGroup.Get();
    // The child index of a row is used as its quality value, both for the comparison with N and
    // for the status lookup, so the rows must stand in enum order. A missing group ends the loop
    // at once.
    for (int i = 0; rows && i < rows->ChildCount(); ++i) {
        const bool wanted = i == static_cast<int>(cfg::TypeQuality::N);
        // The button toggles, so only rows in the wrong state are pressed. With N off and R on,
        // both are pressed; with N on and the rest off, none is. The state is read from the
        // system, not from what the dialog draws.
        if (learn.GetCheckStatusByQuality(i) == wanted) continue;
        if (Engine::Transform* frame = rows->GetChild(i)->Find("Frame"))
            Press(frame->GetSceneObject()->GetComponent<Engine::Button>());
    }
    // Taken after the ticks are set and right before the decompose press, so the difference logged
    // below belongs to that press.
    const size_t before = books.GetPackage().size();
    const int64_t exp = Held(2017);
    Press(d->RapidDecompositionBtn.Get());
    auto done = WaitFrames(3);
    co_await done;
    Say("book quick decomposition played: RapidDecompositionView ticks N and decomposes " +
        std::to_string(nBooks) + " N books: the package goes from " + std::to_string(before) + " to " +
        std::to_string(books.GetPackage().size()) + ", " + ItemLabel(2017) + " " + std::to_string(exp) +
        " -> " + std::to_string(Held(2017)));
    auto rewards = TapRewardsAway(30, 5);
    co_await rewards;
    // The book dialog stays open over the page.
    if (auto* still = ControllerOf<RapidDecompositionViewController>(Open<RapidDecompositionView>());
        still && Press(still->CloseBtn.Get()))
        Say("RapidDecompositionView: taps its close button");
    auto closed = WaitFrames(5);
    co_await closed;
}

} // namespace

// Waits for an alert and presses its confirm button. True means that the button was found and
// pressed, not that the action behind it was accepted; false means no usable alert turned up, in
// which case a caller can look at the last toast instead. Call it after the press that should
// raise the alert.
Engine::Task<bool> ConfirmAlert() {
    Lumo::Game::UI::UIAlertView* alert = nullptr;
    // Gives up after 30 frames or as soon as the application is quitting. Each pass waits a frame
    // before it looks, so an alert raised by the press just before has time to appear.
    for (int frame = 0; frame < 30 && !alert && !Engine::Application::IsQuitting(); ++frame) {
        auto next = Engine::NextFrame();
        co_await next;
        UIManager* ui = UIManager::Instance();
        // The result is absent without a UIManager and may also be an empty list; both mean
        // another pass. The lookup is by the alert's exact type, which is what the static_cast
        // below relies on.
        auto views = ui ? ui->GetViews(typeid(Lumo::Game::UI::UIAlertView)) : std::nullopt;
        auto* v =
            views && !views->empty() ? static_cast<Lumo::Game::UI::UIAlertView*>(views->front()) : nullptr;
        // An alert that exists but is not initialized yet is not taken; the next pass looks at it
        // again.
        if (v && v->IsInitialized) alert = v;
    }
    auto* ac = ControllerOf<Lumo::Game::UI::UIAlertViewController>(alert);
    auto settle = WaitFrames(3);
    co_await settle;
    if (!ac || !ac->btnConfirm) co_return false;
    Say("UIAlertView asks \"" + (ac->txtContent ? PlainText(ac->txtContent->GetText()) : std::string()) +
        "\"; confirms");
    Press(ac->btnConfirm.Get());
    auto closing = WaitFrames(3);
    co_await closing;
    co_return true;
}

// On the study page: from the first tier the lighten button jumps to the second-highest tier
// (privileged, a few a day); then auto study (month card) runs a few passes and is stopped by a
// second press; what it studied is collected.
Engine::Task<> JumpTierAndAutoStudy(Lumo::Architecture::IArchitecture* arch) {
    auto* books = arch ? arch->GetModel<ExcellentLearnModel>() : nullptr;
    auto* pc = ControllerOf<ExcellentLearnViewController>(Open<ExcellentLearnView>());
    if (!books || !pc) co_return;
    const cfg::Tables* t = ConfigManager::Tables();
    // Used only to name the item and show how much of it is held in the log. The default value
    // without tables therefore changes the text, not what the jump costs.
    const cfg::item::Simple price =
        t && t->Vertical ? t->Vertical->Data().JueXueLightnResConSum : cfg::item::Simple{};
    // One jump a day is enough for the player: the day's first.
    const int32_t privilege = MartialServices::TeQuanLevel().value_or(0);
    // Stays 0 if no row matches the privilege level; if several match, the last one counts.
    int32_t daily = 0;
    if (t && t->TeQuanLevel)
        for (const cfg::Shop::TeQuanLevelCfg* row : t->TeQuanLevel->DataList())
            if (row->Level == privilege) daily = row->JueXueClickHeroCount;
    // The jump is tried only from tier 0 and only while none of the day's jumps is used: with 3 a
    // day, 3 left goes ahead and 2 left does not. When the allowance and the remainder are both 0
    // the test holds too, so the button is still tapped and its answer logged.
    if (books->CurStudyHeroIndex == 0 && books->UseGuoHeroRemainCount == daily) {
        // This is the amount held before the jump, the left side of the arrow in the log line, not
        // the price.
        const int64_t paid = Held(price.Id);
        Say("ExcellentLearnView at tier 0 (privilege " +
            std::to_string(MartialServices::TeQuanLevel().value_or(0)) + ", " +
            std::to_string(books->UseGuoHeroRemainCount) + " jumps left today): taps \"" +
            Label(pc->LightenGuoHeroBtnText) + "\"");
        Press(pc->LightenGuoHeroBtn.Get());
        auto confirm = ConfirmAlert();
        if (co_await confirm)
            Say("tier jump played: ExcellentLearnView now at tier " +
                std::to_string(books->CurStudyHeroIndex) + ", " + ItemLabel(price.Id) + " " +
                std::to_string(paid) + " -> " + std::to_string(Held(price.Id)) + ", " +
                std::to_string(books->UseGuoHeroRemainCount) + " jumps left");
        else
            Say("ExcellentLearnView's lighten button: no dialog, toast \"" + LastToast() + "\"");
    }
    // Read after the tier jump, so the silver and study counts logged below cover the auto study
    // alone.
    const size_t listed = books->GetGainBookList().size();
    const int64_t silver = Held(1001);
    Say("ExcellentLearnView taps \"" + Label(pc->AutoStudyBtnText) + "\" at tier " +
        std::to_string(books->CurStudyHeroIndex) + " with silver " + std::to_string(silver));
    Press(pc->AutoStudyBtn.Get());
    auto started = WaitFrames(3);
    co_await started;
    // A refused start leaves the flag unset after 3 frames. Returning here matters because the
    // press further down would otherwise act as a first press and not as a stop.
    if (!books->IsAutoStudyHaveOpen) {
        Say("ExcellentLearnView's auto study does not start: toast \"" + LastToast() + "\"");
        co_return;
    }
    // A few passes at one per 0.75 s, then the second press stops it.
    auto passes = FramesUntil([books] { return !books->IsAutoStudyHaveOpen; }, 200);
    // The wait ends when auto study clears its flag or when its limit of 200 frames runs out; the
    // flag tells the next line which of the two happened.
    co_await passes;
    // The same button starts and stops auto study, so it is pressed only while the flag is still
    // set. Pressing it after the study had stopped by itself could start a new run.
    const bool stopped = books->IsAutoStudyHaveOpen && Press(pc->AutoStudyBtn.Get());
    // Leaves time for a pass that was under way at the stop, so that its book and its cost are in
    // the numbers logged next.
    auto settle = WaitFrames(50);
    co_await settle;
    // The sizes are unsigned, so std::min keeps the difference from wrapping if the list got
    // shorter: 4 before and 9 now gives 5 studies, 4 before and 1 now gives 0 and not a huge
    // number.
    Say("auto study played: " +
        std::string(stopped ? "stopped by a second press" : "stopped itself (" + LastToast() + ")") +
        " after " +
        std::to_string(books->GetGainBookList().size() - std::min(listed, books->GetGainBookList().size())) +
        " studies; tier " + std::to_string(books->CurStudyHeroIndex) + ", " + Label(pc->SlotUseNum) +
        ", silver " + std::to_string(silver) + " -> " + std::to_string(Held(1001)));
    Press(pc->AllGetBtn.Get());
    Say("ExcellentLearnView collects all: " + Label(pc->SlotUseNum) + ", the package holds " +
        std::to_string(books->GetPackage().size()));
}

// On the slot page: one-key take-off and wear, the career's bonus summary, one book decomposed
// from its popup and the N books by the quick decomposition.
Engine::Task<> UseSlotPageButtons(Lumo::Architecture::IArchitecture* arch) {
    auto* books = arch ? arch->GetModel<ExcellentLearnModel>() : nullptr;
    auto* learn = arch ? arch->GetSystem<ExcellentLearnSystem>() : nullptr;
    auto* sc = ControllerOf<ExcellentLearnEquipViewController>(Open<ExcellentLearnEquipView>());
    // The adapter is part of this test because DecomposeOneBook uses it without a check of its
    // own.
    if (!books || !learn || !sc || !sc->ELEquipGridAdapter) co_return;
    const int32_t career = books->CurOnClickCareerId;
    // Reads the model anew at each call, so the same lambda gives the state before a press and
    // after it, for example "[A Lv.3, B Lv.1], package 12".
    auto wearing = [&] {
        std::string line;
        for (const JueXueItem& b : books->GetEquipSlots(career))
            line += std::string(line.empty() ? "" : ", ") + BookLine(b);
        return "[" + line + "], package " + std::to_string(books->GetPackage().size());
    };
    // The initializer of the if runs before its condition, so before holds the worn books as they
    // were ahead of the press. Taking off comes first, which leaves the one-key wear that follows
    // free slots to fill.
    if (const std::string before = wearing(); Press(sc->OneKeyDemountBtn.Get())) {
        auto off = WaitFrames(3);
        co_await off;
        Say("one-key take-off played: career " + Label(sc->CareerNameText) + " wore " + before + "; now " +
            wearing());
    }
    // The last toast is remembered so that an old one is not reported as the answer to this press.
    // A new toast with exactly the same text can't be told apart and is left out.
    if (const std::string before = wearing(), toast = LastToast(); Press(sc->OneKeyEquipBtn.Get())) {
        auto on = WaitFrames(3);
        co_await on;
        Say("one-key wear played: career " + Label(sc->CareerNameText) + " wore " + before + "; now " +
            wearing() + (LastToast() == toast ? "" : "; toast \"" + LastToast() + "\""));
    }
    if (Press(sc->LookAdditionBtn.Get())) {
        auto opening = WaitForScreen<ExcellentLearnAdditionView>();
        ExcellentLearnAdditionView* summary = co_await opening;
        auto* ac = ControllerOf<ExcellentLearnAdditionViewController>(summary);
        if (ac) {
            std::string rows;
            if (Engine::Transform* group = ac->QualityGroup.Get())
                for (int i = 0; i < group->ChildCount(); ++i) {
                    Engine::Transform* row = group->GetChild(i);
                    // An absent node or one without a text component gives an empty string, so a
                    // row of another shape still yields a log entry.
                    auto textAt = [row](const char* path) {
                        Engine::Transform* at = row->Find(path);
                        auto* label = at ? at->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
                        return label ? PlainText(label->GetText()) : std::string();
                    };
                    Engine::Transform* have = row->Find("HaveJueXue");
                    Engine::Transform* lock = row->Find("Lock");
                    // A row is read by which of its nodes is active: HaveJueXue first, then Lock,
                    // and the NotHaveAdd text if neither is. A third row whose Lock is active
                    // becomes " 3: " followed by the lock text and a semicolon.
                    rows += " " + std::to_string(i + 1) + ": " +
                            (have && have->GetSceneObject()->ActiveSelf()
                                 ? textAt("HaveJueXue/Text") + " " + textAt("HaveJueXue/Des")
                             : lock && lock->GetSceneObject()->ActiveSelf()
                                 ? textAt("Lock/Text")
                                 : textAt("NotHaveAdd/Text (Legacy)")) +
                            ";";
                }
            Say("career bonus summary played: ExcellentLearnAdditionView shows " + Label(ac->TitleText) +
                ":" + rows);
            // The summary is closed before the decompositions, which go on to press cells and
            // buttons of the slot page beneath it.
            Press(ac->CloseBtn.Get());
            auto closed = WaitFrames(5);
            co_await closed;
        }
    }
    // The single decomposition can use up an N book, so the quick one runs after it has finished
    // and counts what is left. If that was the last N book, the quick one only logs that there is
    // none.
    auto one = DecomposeOneBook(*books, *sc);
    co_await one;
    auto quick = QuickDecomposeBooks(*books, *learn, *sc);
    co_await quick;
}

// The store tab: the cheapest good the player can pay for, bought with its buy button.
Engine::Task<> BuyAtMartialStore(Lumo::Architecture::IArchitecture* arch) {
    auto* books = arch ? arch->GetModel<ExcellentLearnModel>() : nullptr;
    auto* fc = ControllerOf<ExcellentLearnBottomViewController>(Open<ExcellentLearnBottomView>());
    const cfg::Tables* t = ConfigManager::Tables();
    if (!books || !fc || !fc->ELBottomController || !t || !t->ExcellentLearnStore) co_return;
    // Leaves without a log line if the tab can't be pressed; a store page that fails to open after
    // a press is reported below.
    if (!Press(fc->ELBottomController->Shop.Get())) co_return;
    auto opening = WaitForScreen<ExcellentLearnStoreView>();
    auto* stc = ControllerOf<ExcellentLearnStoreViewController>(co_await opening);
    if (!stc || !stc->ExcellentLearnStoreGridAdapter) {
        Say("ExcellentLearnBottomView's store tab: ExcellentLearnStoreView did not open");
        co_return;
    }
    const auto& goods = t->ExcellentLearnStore->DataList();
    std::optional<size_t> pick;
    // The strict comparison keeps the first of equally cheap goods: affordable prices of 300, 100
    // and 100 pick index 1. Only the amounts are compared, not the items they are paid in, so
    // "cheapest" has meaning while the goods share one currency.
    for (size_t i = 0; i < goods.size(); ++i)
        if (ItemHelper::IsEnough(goods[i]->Consum.Id, goods[i]->Consum.Num) &&
            (!pick || goods[i]->Consum.Num < goods[*pick]->Consum.Num))
            pick = i;
    // The first good stands for the store's currency in the log line; the purchase below uses the
    // price item of the picked good itself.
    const int32_t priceId = goods.empty() ? 0 : goods.front()->Consum.Id;
    Say("taps the store tab: ExcellentLearnStoreView shows " + std::to_string(goods.size()) + " goods; " +
        ItemLabel(priceId) + " held " + std::to_string(Held(priceId)));
    if (!pick) {
        Say("ExcellentLearnStoreView: no good the player can pay for yet");
        co_return;
    }
    const cfg::ExcellentLearnStoreCfg& good = *goods[*pick];
    // The position in the table serves as the cell index, so the grid must list the goods in table
    // order. The cell is fetched only after the scroll and two frames, since a good outside the
    // visible part has no cell to press.
    stc->ExcellentLearnStoreGridAdapter->ScrollTo(static_cast<int>(*pick));
    auto scrolled = WaitFrames(2);
    co_await scrolled;
    auto* cell = dynamic_cast<ELGridItemViewsHolder*>(
        stc->ExcellentLearnStoreGridAdapter->GetItemViewsHolderIfVisible(static_cast<int>(*pick)));
    // Both counts are taken before the press; the log line after the wait sets them against the
    // new ones, and unchanged numbers there mean that the purchase did not go through.
    const int64_t before = Held(good.Consum.Id);
    const size_t package = books->GetPackage().size();
    if (!cell || !Press(cell->BuyBtn)) {
        Say("ExcellentLearnStoreView: " + good.Name + " is not on screen to buy");
        co_return;
    }
    auto bought = WaitFrames(3);
    co_await bought;
    Say("book store played: ExcellentLearnStoreView buys " + ItemLabel(good.ItmeId) + " for " +
        std::to_string(good.Consum.Num) + " " + ItemLabel(good.Consum.Id) + " (" + std::to_string(before) +
        " -> " + std::to_string(Held(good.Consum.Id)) + "); the package " + std::to_string(package) + " -> " +
        std::to_string(books->GetPackage().size()));
    // Awaited before returning, because the caller's next step is to press the frame's close
    // button.
    auto rewards = TapRewardsAway(30, 5);
    co_await rewards;
}

} // namespace App::Play
