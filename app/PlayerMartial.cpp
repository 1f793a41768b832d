// Martial studies from the home screen: a study, the study list collected, a book worn and raised;
// the pages' other buttons are PlayerMartialPages.cpp's.
#include "app/PlayerRoutes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigManager.h"
#include "config/tables/heros/HeroTables.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "game/common/CommonView.h"
#include "game/common/ItemHelper.h"
#include "game/common/Ledger.h"
#include "game/common/ViewKit.h"
#include "game/features/growth/heroes/HeroModel.h"
#include "game/features/growth/martial/ExcellentLearnModel.h"
#include "game/features/growth/martial/ExcellentLearnSystem.h"
#include "game/features/growth/martial/views/ExcellentLearnBottomView.h"
#include "game/features/growth/martial/views/ExcellentLearnEquipView.h"
#include "game/features/growth/martial/views/ExcellentLearnView.h"
#include "game/features/growth/martial/views/JueXueTipsView.h"
#include "game/features/home/views/MainView.h"

namespace App::Play {

using namespace Game::Runtime;
using Lumo::UI::UIManager;

// Martial studies, after the last step: the home screen's martial-studies button opens the frame on
// its study page; the player studies once at the current tier (a player without the cost is
// granted it once, as a reward would), collects the study list, and on the slot page wears a
// package book of a kind the selected career lacks while it has a free slot (else says why not),
// then raises the first worn book a level from its slot's popup. The log names each screen, what
// took effect and the values the popup and the career's heroes show.
Engine::Task<> UseMartialStudies(Lumo::Architecture::IArchitecture* arch) {
    using namespace Game::Runtime;
    auto* books = arch ? arch->GetModel<ExcellentLearnModel>() : nullptr;
    const cfg::Tables* t = ConfigManager::Tables();
    // ExcellentLearnGain is tested here because the gain lookup below dereferences it without
    // another check. Nothing is logged when the model or the tables are missing.
    if (!books || !t || !t->ExcellentLearnGain) co_return;
    auto* home = ControllerOf<MainViewController>(Open<MainView>());
    if (!home || !Press(home->JueXueBtn.Get())) {
        Say("cannot tap MainView's martial-studies button");
        co_return;
    }
    auto framing = WaitForScreen<ExcellentLearnBottomView>();
    ExcellentLearnBottomView* frame = co_await framing;
    auto studying = WaitForScreen<ExcellentLearnView>();
    ExcellentLearnView* page = co_await studying;
    auto* fc = ControllerOf<ExcellentLearnBottomViewController>(frame);
    auto* pc = ControllerOf<ExcellentLearnViewController>(page);
    // The later steps rely on this one test: page->Tiers(), the labels of pc and both uses of
    // fc->ELBottomController come without further null checks. A frame that opens without its
    // study page ends the route here as well.
    if (!fc || !pc || !fc->ELBottomController) {
        Say("taps MainView's martial-studies button: ExcellentLearnBottomView did not open on its study "
            "page");
        co_return;
    }
    // A missing label yields an empty string, so the log lines can be joined without testing each
    // label first.
    auto text = [](const Engine::Ref<Engine::Text>& label) {
        return label ? label->GetText() : std::string();
    };
    auto bookName = [](const JueXueItem& b) {
        const ItemCfg* item = ItemHelper::GetItemCfg(b.Id);
        return (item ? item->Name : std::to_string(b.Id)) + " Lv." + std::to_string(b.Level);
    };
    // Kept as a copy because a study can move CurStudyHeroIndex; the log after the press compares
    // this value with the new one. The same number serves as the quality key of the gain table and
    // as the index into page->Tiers().
    const int32_t tier = books->CurStudyHeroIndex;
    const cfg::ExcellentLearnGainCfg* gain =
        t->ExcellentLearnGain->GetOrDefault(static_cast<cfg::TypeQuality>(tier));
    Say("taps MainView's martial-studies button: ExcellentLearnBottomView opens ExcellentLearnView at tier " +
        std::to_string(tier) + " of " + std::to_string(page->Tiers().size()) + ", " + text(pc->SlotUseNum));
    // A tier without a gain row skips the grant but not the press. The grant is the whole price,
    // not the shortfall: a player holding 40 of a cost of 100 is given 100 more, not 60.
    if (gain && !ItemHelper::IsEnough(gain->ConsumRes.Id, gain->ConsumRes.Num)) {
        {
            // The player's own grant to go on, booked as such (the week counts them).
            Ledger::Cause scripted(LedgerCause::Scripted, "martial study");
            // The inner braces end the life of scripted right after this call, so the Scripted
            // cause does not extend to the study press further down.
            ItemHelper::AddItem(gain->ConsumRes.Id, gain->ConsumRes.Num);
        }
        const ItemCfg* cost = ItemHelper::GetItemCfg(gain->ConsumRes.Id);
        Say("martial studies: granted " + std::to_string(gain->ConsumRes.Num) + " " +
            (cost ? cost->Name : std::to_string(gain->ConsumRes.Id)) + " for one study");
    }
    // Baseline for judging the study. The press result is not looked at; a list longer than this
    // afterwards is what counts as a drawn book.
    const size_t listed = books->GetGainBookList().size();
    // A tier at or past the end of the list gives null instead of an out-of-range read: with 5
    // tiers, tier 4 takes the last one and tier 5 gives null. The null then passes through the two
    // lookups below to Press.
    Engine::SceneObject* tierObject = tier < static_cast<int32_t>(page->Tiers().size())
                                          ? page->Tiers()[static_cast<size_t>(tier)].Get()
                                          : nullptr;
    Engine::Transform* tierButton =
        tierObject ? tierObject->GetTransform()->Find("CommonItem/Views") : nullptr;
    Press(tierButton ? tierButton->GetSceneObject()->GetComponent<Engine::Button>() : nullptr);
    // The list is compared once, after these 45 frames, so a book that arrives later than that
    // would be logged as no book.
    auto effect = WaitFrames(45);
    co_await effect;
    // Growth past the baseline means the list has at least one entry, so front() is valid. Naming
    // the front entry as the drawn book relies on new books being put at the head of the list.
    if (books->GetGainBookList().size() > listed)
        Say("ExcellentLearnView studies at tier " + std::to_string(tier) + ": drew " +
            bookName(books->GetGainBookList().front()) + "; now tier " +
            std::to_string(books->CurStudyHeroIndex) + ", " + text(pc->SlotUseNum));
    else
        Say("ExcellentLearnView studies at tier " + std::to_string(tier) + ": no book (" + LastToast() + ")");
    // There is no wait between this press and the log line, so the slot text and package size show
    // only what the press changes at once.
    Press(pc->AllGetBtn.Get());
    Say("ExcellentLearnView collects all: " + text(pc->SlotUseNum) + ", the package holds " +
        std::to_string(books->GetPackage().size()));
    // Has to run before the JueXue tab is pressed, because it looks up the open ExcellentLearnView
    // and returns without doing anything if it finds none.
    auto autoStudy = JumpTierAndAutoStudy(arch);
    co_await autoStudy;

    Press(fc->ELBottomController->JueXue.Get());
    auto slotting = WaitForScreen<ExcellentLearnEquipView>();
    ExcellentLearnEquipView* slots = co_await slotting;
    auto* sc = ControllerOf<ExcellentLearnEquipViewController>(slots);
    if (!sc || !sc->ELEquipGridAdapter) {
        Say("ExcellentLearnBottomView's JueXue tab: ExcellentLearnEquipView did not open");
        co_return;
    }
    // Read once and captured by heroesLine, so the slot counts and hero values logged below all
    // refer to the same career, even across the waits.
    const int32_t career = books->CurOnClickCareerId;
    // What the career's owned heroes get of an attribute from their worn books.
    auto heroesLine = [arch, books, career](cfg::Role::AttrType type) {
        std::string line;
        auto* roster = arch->GetModel<HeroModel>();
        // Without a roster the loop runs over an empty vector and the fallback text is returned. A
        // hero can have several careers, so the test below looks for this one anywhere in the
        // hero's list.
        for (const Hero* hero : roster ? roster->GetAllAlreadyHaveHeros() : std::vector<Hero*>{}) {
            if (!hero->Cfg || !std::count(hero->Cfg->Careers.begin(), hero->Cfg->Careers.end(), career))
                continue;
            const AllAttrsCtrl* set = books->GetHeroAllAttrsCtrl(hero->Cfg->ID);
            // A hero with no attribute set is still listed, with the value 0, so the lines logged
            // before and after a change name the same heroes and can be compared.
            line += (line.empty() ? "" : ", ") + HeroName(hero->Cfg) + " " + AttrName(type) + " " +
                    std::to_string(set ? set->GetFinalAttrValue(type) : 0);
        }
        return line.empty() ? std::string("no owned hero of the career") : line;
    };
    Say("ExcellentLearnEquipView shows career " + text(sc->CareerNameText) + " wearing " +
        std::to_string(books->GetEquipSlots(career).size()) + " books, " + text(sc->SlotUseNum));
    // The book to wear: the first in the package of a kind the career does not wear yet, while
    // the career has a free slot; the system refuses any other.
    auto* learn = arch->GetSystem<ExcellentLearnSystem>();
    // Without the system this is 0, and since the worn count can't be below 0, a package with
    // books then ends in the branch that reports the slots as taken.
    const int32_t open = learn ? learn->GetUnlockSlotCount() : 0;
    const size_t wornBefore = books->GetEquipSlots(career).size();
    std::optional<size_t> choice;
    for (size_t i = 0; i < books->GetPackage().size() && !choice; ++i) {
        const cfg::ExcellentLearnCfg* row =
            ExcellentLearnModel::GetExcellentLearnCfg(books->GetPackage()[i].Id);
        // A book without a config row is passed over, since its kind can't be checked. The loop
        // condition stops at the first match, and the index found is used again below as the cell
        // index in the grid.
        if (row && !books->IsContainTargetInSlots(row->Type)) choice = i;
    }
    // The order of these branches decides the message. An empty package also leaves choice unset,
    // so testing choice first would wrongly report that every kind is already worn; likewise full
    // slots are reported before the kinds are considered.
    if (books->GetPackage().empty()) {
        Say("ExcellentLearnEquipView: the package holds no book to wear");
    } else if (static_cast<int32_t>(wornBefore) >= open) {
        Say("ExcellentLearnEquipView: career " + text(sc->CareerNameText) + " wears no more books: its " +
            std::to_string(open) + " open slot" + (open == 1 ? " is" : "s are") +
            " taken; the next opens with an elite chapter passed");
    } else if (!choice) {
        Say("ExcellentLearnEquipView: every package book is of a kind career " + text(sc->CareerNameText) +
            " already wears");
    } else {
        // A copy, not a reference: wearing the book can change the package while the coroutine
        // waits, and the id, level and OnlyId are still needed for the check and the log
        // afterwards.
        const JueXueItem book = books->GetPackage()[*choice];
        const cfg::ExcellentLearnCfg* row = ExcellentLearnModel::GetExcellentLearnCfg(book.Id);
        const cfg::Role::AttrType type = row ? row->BaseAttr.Type : cfg::Role::AttrType::AttackP;
        // The package index is taken as the cell index, without scrolling first. A cell that is
        // not visible and a holder of another type both give null and lead to the same log line.
        auto* cell = dynamic_cast<ElEquipGridItemViewsHolder*>(
            sc->ELEquipGridAdapter->GetItemViewsHolderIfVisible(static_cast<int>(*choice)));
        if (!cell || !Press(cell->OpenTipsBtn)) {
            Say("ExcellentLearnEquipView: " + bookName(book) + " is not on screen to open");
        } else {
            auto tipping = WaitForScreen<JueXueTipsView>();
            JueXueTipsView* tips = co_await tipping;
            auto* tc = ControllerOf<JueXueTipsViewController>(tips);
            if (!tc) co_return;
            // heroesLine is evaluated here, before the button is pressed, to give the values
            // without the book; the lines after the wait call it again for the values to compare.
            Say("JueXueTipsView shows " + text(tc->JueXueName) + ", " + text(tc->JueXueType) + ", " +
                text(tc->AttrPreDes) + "; " + heroesLine(type) + "; taps " + text(tc->OtherBtnText));
            Press(tc->OtherBtn.Get());
            auto worn = WaitFrames(10);
            co_await worn;
            if (books->IsContainTargetInSlots(book.OnlyId))
                Say("ExcellentLearnEquipView: career " + text(sc->CareerNameText) + " wears " +
                    bookName(book) + ", " + std::to_string(books->GetEquipSlots(career).size()) +
                    " books in all; " + heroesLine(type));
            else
                Say("ExcellentLearnEquipView: " + bookName(book) + " is not worn (" + LastToast() + "); " +
                    heroesLine(type));
            // The next step waits for this same view type on the first slot, so a popup left over
            // from the package cell has to be gone before then.
            if (JueXueTipsView* still = Open<JueXueTipsView>()) {
                still->Close();
                auto closed = WaitFrames(5);
                co_await closed;
            }
        }
    }
    // Looked up again because the first worn book need not be the one just put on, so its
    // attribute may differ. The empty test protects front(), and a missing row falls back to
    // AttackP below.
    const cfg::ExcellentLearnCfg* wornRow =
        books->GetEquipSlots(career).empty()
            ? nullptr
            : ExcellentLearnModel::GetExcellentLearnCfg(books->GetEquipSlots(career).front().Id);
    const cfg::Role::AttrType type = wornRow ? wornRow->BaseAttr.Type : cfg::Role::AttrType::AttackP;
    // The conditions run left to right, so the button is pressed only if a book is worn and the
    // first slot object exists. The first slot object is taken to show the first entry of
    // GetEquipSlots, which is the book priced below.
    const bool slotOpened = !books->GetEquipSlots(career).empty() && !slots->Slots().empty() &&
                            slots->Slots().front() &&
                            Press(slots->Slots().front()->GetComponent<Engine::Button>());
    // If no slot was pressed the wait is given 0 frames, and tc below becomes null without looking
    // at tips.
    auto again = WaitForScreen<JueXueTipsView>(slotOpened ? 120 : 0);
    JueXueTipsView* tips = co_await again;
    auto* tc = slotOpened ? ControllerOf<JueXueTipsViewController>(tips) : nullptr;
    if (tc && !books->GetEquipSlots(career).empty()) {
        const JueXueItem wornBook = books->GetEquipSlots(career).front();
        // A null price skips only the grant; the upgrade button is pressed either way, and the
        // level read afterwards shows whether it took effect.
        const cfg::item::Simple* price =
            ExcellentLearnSystem::GetConsumSimple(wornBook.Id, wornBook.Level, true);
        if (price && !ItemHelper::IsEnough(price->Id, price->Num)) {
            {
                Ledger::Cause scripted(LedgerCause::Scripted, "book level");
                ItemHelper::AddItem(price->Id, price->Num);
            }
            const ItemCfg* paid = ItemHelper::GetItemCfg(price->Id);
            Say("martial studies: granted " + std::to_string(price->Num) + " " +
                (paid ? paid->Name : std::to_string(price->Id)) + " for the next level");
            // The popup was already open when the grant was made, so the refresh is sent before
            // its cost and attribute texts are read for the log.
            ViewKit::Send(RefreshTipsEvent{});
        }
        Say("JueXueTipsView on the slot: " + text(tc->JueXueLevel) + ", " + text(tc->AttrPreDes) + " -> " +
            text(tc->AttrAftDes) + ", costs " + text(tc->ConsumNumText) + "; taps " +
            TextOfChild(tips, "Bg/Bottom/UpLevel/CanupLevel/Text"));
        Press(tc->UpGradeBtn.Get());
        auto levelled = WaitFrames(5);
        co_await levelled;
        Say("JueXueTipsView: " + text(tc->JueXueLevel) + ", " + text(tc->AttrPreDes) + "; " +
            heroesLine(type));
        if (tips) tips->Close();
    }
    auto settle = WaitFrames(5);
    co_await settle;
    // The slot page's buttons come before the store, whose tab press moves the frame on to another
    // page; the helper finds the slot page by looking it up again.
    auto buttons = UseSlotPageButtons(arch);
    co_await buttons;
    auto store = BuyAtMartialStore(arch);
    co_await store;
    // fc dates from the start of the route, and the store helper looks up the same frame, so the
    // frame has to stay open until this press.
    Press(fc->BackCloseBtn.Get());
    auto closing = WaitFrames(5);
    co_await closing;
    Say("ExcellentLearnBottomView closes; back on MainView");
}

} // namespace App::Play
