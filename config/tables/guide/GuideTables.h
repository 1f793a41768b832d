#pragma once
// The scripted tutorial: groups of steps with the names of their conditions and actions, and the
// parameters of the named step actions.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "engine/core/Math.h"

namespace cfg {

struct GuideStep final : Record<GuideStep> {
    static constexpr std::string_view TypeName = "GuideStep";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    int32_t NextId = 0;
    std::string EnterAction;
    std::string LeaveAction;
    std::string NextAddCondition;
    int32_t Type = 0; // 0 dialog, 1 press, 2 press with tip, 3 highlight, 4 and 5 portrait
    std::string FocusView;
    std::string Dialog;
    std::string Dialog_l10n_key;
    std::string ClickTarget; // "/"-separated path below the safe area
    float HandRotation = 0;  // degrees
    Engine::Vector2 HandOffset;
    int32_t TipType = 0;
    float TipYoffset = 0;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("NextId", NextId);
        v("EnterAction", EnterAction);
        v("LeaveAction", LeaveAction);
        v("NextAddCondition", NextAddCondition);
        v("Type", Type);
        v("FocusView", FocusView);
        v.Text("Dialog", Dialog, Dialog_l10n_key);
        v("ClickTarget", ClickTarget);
        v("HandRotation", HandRotation);
        v("HandOffset", HandOffset);
        v("TipType", TipType);
        v("TipYoffset", TipYoffset);
    }
};

struct GuideGroup final : Record<GuideGroup> {
    static constexpr std::string_view TypeName = "GuideGroup";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Id = 0;
    std::string Condition; // the entry condition's name
    int32_t EndType = 0;   // 0: complete once opened; otherwise once the last step ends
    std::vector<GuideStep> StepList;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Condition", Condition);
        v("EndType", EndType);
        v("StepList", StepList);
    }
};

class TbGuide final : public MapTable<TbGuide, GuideGroup, &GuideGroup::Id> {
public:
    static constexpr std::string_view RegistryName = "TbGuide";
    using MapTable::MapTable;
};

// Parameters of the step action of the same name.
struct GuideStepActionCfg final : Record<GuideStepActionCfg> {
    static constexpr std::string_view TypeName = "GuideStepActionCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    std::string Id;
    int64_t CoppersNum = 0;
    std::vector<int32_t> Params; // hero or gem-perk ids

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("CoppersNum", CoppersNum);
        v("Params", Params);
    }
};

class GuideStepAction final : public MapTable<GuideStepAction, GuideStepActionCfg, &GuideStepActionCfg::Id> {
public:
    static constexpr std::string_view RegistryName = "GuideStepAction";
    using MapTable::MapTable;
};

template <class R> void RegisterGuideTables(R& r) {
    r.Add(&Tables::TbGuide);
    r.Add(&Tables::GuideStepAction);
}

} // namespace cfg
