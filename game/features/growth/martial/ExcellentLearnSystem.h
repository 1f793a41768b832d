#pragma once
// The martial-study operations. Here: the item-type hooks of books (ExtremeLearn), through which
// every grant of a book item adds books to the package and every show of one opens its popup.
#include <cstdint>
#include <vector>

#include "framework/architecture/Architecture.h"
#include "game/common/ItemHelper.h"

namespace cfg {
struct ExcellentLearnCfg;
}

namespace Game::Runtime {

class ExcellentLearnModel;

class ExcellentLearnSystem : public Lumo::Architecture::AbstractSystem {
public:
    ~ExcellentLearnSystem() override;

    // The add hook: `count` new level-1 books of the item's row into the package, one entry of 1
    // each in the extend list; sorted and saved when isSave. An item no row names adds nothing.
    void AddJueXue(int32_t itemId, int64_t count, bool isSave, std::vector<ItemExtend>* itemExtendList);
    // The show hook: the book that `id` names where the model's ElEquipType says, else the first
    // package book of that item id; opens its popup without waiting.
    void ShowJueXueInfo(int32_t id, int64_t count);
    // The first ExcellentLearn row, in table order, of a book item; null when none.
    static const cfg::ExcellentLearnCfg* GetJueXueId(int32_t itemId);

protected:
    void OnInit() override;

private:
    ExcellentLearnModel* _model = nullptr;
    bool hooked_ = false;
};

} // namespace Game::Runtime
