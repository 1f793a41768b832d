#pragma once
// The newcomer prompts' state: the two saved flags and, in memory only, the moment from which the
// open prompt's confirm button works.
#include <memory>

#include "framework/architecture/Architecture.h"
#include "framework/utils/DateTime.h"
#include "game/features/home/newcomer/NewComerHeroModelData.h"

namespace Game::Runtime {

class NewComerHeroModel : public Lumo::Architecture::AbstractModel {
public:
    bool GetHaveBeenToBattle() const { return newComerHeroModelData->HaveBeenToBattle; }
    bool GetHaveBeenToHero() const { return newComerHeroModelData->HaveBeenToHero; }
    // Set the flag and ask for a save.
    void EnterBattleView();
    void EnterHeroRecruitView();
    void SaveData();
    Lumo::Utils::DateTime GetOnClickTime() const { return _onClickTime; }
    void SetOnClickTime(Lumo::Utils::DateTime time) { _onClickTime = time; }

protected:
    void OnInit() override;

private:
    std::shared_ptr<NewComerHeroModelData> _own = std::make_shared<NewComerHeroModelData>();
    NewComerHeroModelData* newComerHeroModelData = _own.get();
    Lumo::Utils::DateTime _onClickTime;
};

} // namespace Game::Runtime
