/*
 * Drives the top bars: Start turns each row of Sources into a value callback on its item, the
 * callback writes one text through Show, and OnDestroy removes the callbacks again. They capture
 * the bar itself, so none may stay registered once it is destroyed. Stamina is written from Energy
 * and not from the count delivered.
 */
#include "game/common/CommenTopBars.h"

#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIViewRegistry.h"
#include "game/common/CommonEvents.h"
#include "game/common/CommonServices.h"
#include "game/common/Energy.h"
#include "game/common/StaticHelper.h"

namespace Game::Runtime {

std::string CommenTopBar::StaminaText() {
    Energy energy;
    return "<color=#49FF8B>" + std::to_string(energy.Num()) + "</color>/" + std::to_string(energy.max());
}

// A stamina row ignores count, which is why the privilege handler can pass 0. A text that is not
// set is skipped.
void CommenTopBar::Show(const Source& s, int64_t count) {
    Engine::Text* text = s.text->Get();
    if (!text) return;
    text->SetText(s.stamina ? StaminaText() : StaticHelper::LongFormat(count));
}

void CommenTopBar::Start() {
    for (const Source& s : Sources()) {
        ItemHasEvent* item = ItemHelper::GetItemHasEventByFlag(s.flag);
        // A flag without an item costs only its own text: the other rows still subscribe.
        if (!item) {
            Engine::Log::Warning(std::string(TypeName()) + ": no item has the flag \"" + std::string(s.flag) +
                                 "\"");
            continue;
        }
        // The vector of rows is gone after this loop, so the callback keeps the pointer to the
        // bar's member and the stamina mark, and builds a row again from them.
        Engine::Ref<Engine::Text>* field = s.text;
        const bool stamina = s.stamina;
        ItemHasEvent::Callback cb = [this, field, stamina](int64_t count) {
            Show(Source{"", field, {}, stamina}, count);
        };
        subscriptions_.push_back({std::string(s.flag), cb});
        item->RegisterOnValueChangedWithInitValue(cb);
    }
    if (Engine::Ref<Engine::Button>* btn = FreeAttachTiLiBtn()) {
        if (auto* arch = CommonServices::Architecture()) {
            // A level change need not alter the item's count, so the stamina rows are redrawn on
            // this event as well.
            registrations_.push_back(arch->RegisterEvent<TeQuanLevelChangeEvent>(
                Lumo::Action<const TeQuanLevelChangeEvent&>([this](const TeQuanLevelChangeEvent&) {
                    for (const Source& s : Sources())
                        if (s.stamina) Show(s, 0);
                })));
        }
        if (Engine::Button* b = btn->Get()) {
            // Drops earlier listeners, including those added elsewhere, so one click opens the
            // shop once.
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([] {
                // Looked up by name at the click, so the bar needs no include of the shop view and
                // still works where that view is not registered.
                const auto* entry = Lumo::UI::UIViewRegistry::FindByName("ShopTiLiView");
                auto* ui = Lumo::UI::UIManager::Instance();
                if (!entry || !ui) {
                    Engine::Log::Warning(
                        "ShopTiLiView is not registered: the stamina purchase does not open");
                    return;
                }
                ui->OpenView(entry->type).Forget();
            });
        }
    }
}

// Both lists are cleared after use, so a second call finds nothing left to remove.
void CommenTopBar::OnDestroy() {
    for (const Subscription& s : subscriptions_)
        ItemHelper::UnRegisterOnValueChanged(s.flag, s.callback);
    subscriptions_.clear();
    for (auto& r : registrations_)
        if (r) r->Unregister();
    registrations_.clear();
}

std::string CommenTopBar::Describe() const {
    std::string out;
    // Sources is not const because it hands out pointers to mutable members; they are only read
    // here. An unset text prints as nothing, as in "Silver=, YuanBao=5".
    for (const Source& s : const_cast<CommenTopBar*>(this)->Sources()) {
        if (!out.empty()) out += ", ";
        out += std::string(s.field) + "=" + (s.text->Get() ? s.text->Get()->GetText() : std::string());
    }
    return out;
}

void EquipOrCheatsTopBaseData::SetBaseData() {
    for (const Source& s : Sources())
        if (Engine::Text* t = s.text->Get()) {
            // A missing item is written as a count of 0 here, while Start leaves its text
            // untouched.
            Item* item = ItemHelper::GetItemByFlag(s.flag);
            t->SetText(StaticHelper::LongFormat(item ? item->LeftNum : 0));
        }
}

void CommonTopKungFuBaseData::Start() {
    _kungFuCompetitionSystem = CommonServices::ChallengeTokens();
    // Registering need not report the present count (HeldChallengeTokens just adds the listener),
    // so it is written by hand first.
    SetChallengeToken(_kungFuCompetitionSystem->ChallengeToken());
    tokenSetter_ = Lumo::Action<int32_t>([this](int32_t count) { SetChallengeToken(count); });
    _kungFuCompetitionSystem->RegisterChallengeTokenChangeEvent(tokenSetter_);
    CommenTopBar::Start();
}

void CommonTopKungFuBaseData::OnDestroy() {
    // The test covers a bar destroyed before its Start has run.
    if (_kungFuCompetitionSystem) _kungFuCompetitionSystem->UnRegisterChallengeTokenChangeEvent(tokenSetter_);
    _kungFuCompetitionSystem.reset();
    CommenTopBar::OnDestroy();
}

void CommonTopKungFuBaseData::SetChallengeToken(int32_t count) {
    if (Engine::Text* t = ChallengeToken.Get()) t->SetText(ChallengeTokenText(count));
}

} // namespace Game::Runtime
