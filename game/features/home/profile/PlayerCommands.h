/*
 * Wraps each profile action in a small command whose OnExecute looks up PlayerSystem, or
 * PlayerModel for the new-skin flag, and forwards to it. When the lookup gives null the command
 * does nothing. Portrait and skin choices follow the same path: a pre-select changes the temporary
 * choice, then a confirm writes it to the model or a reset puts the temporary choice back. No
 * command hands back a result, so a sender learns of a change from the events the system and model
 * send.
 */
#pragma once
// The commands the personalisation views send to the profile.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/architecture/Architecture.h"
#include "game/features/home/profile/PlayerModel.h"
#include "game/features/home/profile/PlayerSystem.h"

namespace Game::Runtime::GameLogic::Player {

// The name goes through as it is: neither this command nor Rename applies PlayerNameRules, so the
// sender has to run Check first.
class ChangePlayerNameCommand : public Lumo::Architecture::AbstractCommand {
public:
    explicit ChangePlayerNameCommand(std::string name = {}) : Name(std::move(name)) {}
    std::string Name;

protected:
    void OnExecute() override {
        if (auto* s = GetSystem<PlayerSystem>()) s->Rename(Name);
    }
};

class PreSelectHeadPortraitCommand : public Lumo::Architecture::AbstractCommand {
public:
    explicit PreSelectHeadPortraitCommand(int32_t id = 0) : Id(id) {}
    int32_t Id = 0;

protected:
    void OnExecute() override {
        if (auto* s = GetSystem<PlayerSystem>()) s->PreSelectHeadPortrait(Id);
    }
};

class PreSelectSkinCommand : public Lumo::Architecture::AbstractCommand {
public:
    explicit PreSelectSkinCommand(int32_t id = 0) : Id(id) {}
    int32_t Id = 0;

protected:
    void OnExecute() override {
        if (auto* s = GetSystem<PlayerSystem>()) s->PreSelectSkin(Id);
    }
};

class ConfirmSelectHeadPortraitCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<PlayerSystem>()) s->ConfirmSelectHeadPortrait();
    }
};

class ResetTempHeadPortraitCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<PlayerSystem>()) s->ResetTeampHeadPortrait();
    }
};

class ConfirmSelectSkinCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<PlayerSystem>()) s->ConfirmSelectSkin();
    }
};

class ResetTempSkinCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (auto* s = GetSystem<PlayerSystem>()) s->ResetTeampSkin();
    }
};

// Leaving the personalisation hub uploads what changed, without waiting for the answer.
class ExitIndividuationCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        auto* s = GetSystem<PlayerSystem>();
        // Upload clears IsChangedUserInfo after a success, so a failed upload is tried again on
        // the next exit.
        if (s && s->IsChangedUserInfo) s->UpLoadPlayerData().Forget();
    }
};

// Opening the skin view clears the new-skin flag (and its red dot); saved without an upload.
class EnterSkinViewCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        auto* m = GetModel<PlayerModel>();
        // SetIsHaveNewSkin sends its event even for an unchanged value, so leaving here spares a
        // needless event and save.
        if (!m || !m->IsHaveNewSkin()) return;
        m->SetIsHaveNewSkin(false);
        m->SaveData(false);
    }
};

} // namespace Game::Runtime::GameLogic::Player
