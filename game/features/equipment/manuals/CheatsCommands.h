#pragma once
// The commands the manual screens send.
#include <cstdint>
#include <memory>

#include "config/records/Role.h"
#include "framework/architecture/Architecture.h"
#include "game/features/equipment/manuals/CheatsEquipTerms.h"
#include "game/features/equipment/manuals/CheatsSystem.h"

namespace Game::Runtime {

// One level for one manual.
class CheatsUpLevelCommand : public Lumo::Architecture::AbstractCommand {
public:
    explicit CheatsUpLevelCommand(std::shared_ptr<CheatsAtr> record = nullptr)
        : cheatsAtr(std::move(record)) {}
    std::shared_ptr<CheatsAtr> cheatsAtr;

protected:
    void OnExecute() override {
        if (CheatsSystem* system = GetSystem<CheatsSystem>()) system->CheatsUpLevel(cheatsAtr);
    }
};

// Puts a manual in use.
class ChangeIdCommand : public Lumo::Architecture::AbstractCommand {
public:
    explicit ChangeIdCommand(std::shared_ptr<CheatsAtr> record = nullptr) : cheats(std::move(record)) {}
    std::shared_ptr<CheatsAtr> cheats;

protected:
    void OnExecute() override {
        if (CheatsSystem* system = GetSystem<CheatsSystem>()) system->SetUseCheats(cheats);
    }
};

// The display value of one base attribute at a level.
class GetAttrCommand : public Lumo::Architecture::AbstractCommand {
public:
    const cfg::Cheats::CheatsAttrCfg* cheatsAttrCfg = nullptr;
    const cfg::Cheats::CheatsUpLevelCfg* cheatsUpLevelCfg = nullptr;
    cfg::Role::AttrType type = cfg::Role::AttrType::NU;
    int32_t value = 0;

    int32_t GetValue() const { return value; }

protected:
    void OnExecute() override {
        CheatsSystem* system = GetSystem<CheatsSystem>();
        value = system && cheatsAttrCfg && cheatsUpLevelCfg
                    ? system->CalCheatsAttrOrUpAttr(*cheatsAttrCfg, *cheatsUpLevelCfg, type)
                    : 0;
    }
};

// The manual screen opens on the manual in use (or the first), and the equipment shows the change
// a manual made to its totals.
class InitPresentAttrCommand : public Lumo::Architecture::AbstractCommand {
protected:
    void OnExecute() override {
        if (CheatsModel* model = GetModel<CheatsModel>()) model->SetInitShowPresentAttr();
        const Lumo::Architecture::Rule::IBelongToArchitecture& self = *this;
        if (CheatsEquipTerms::AttrIsChange(self.GetArchitecture()))
            CheatsEquipTerms::ShowChangeAttr(self.GetArchitecture());
    }
};

} // namespace Game::Runtime
