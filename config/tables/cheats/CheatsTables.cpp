/*
 * Fills in skill descriptions, picks a level's upgrade cost by quality, computes base attribute
 * amounts and instantiates the domain's registration for TableRegistry.
 */
#include "config/tables/cheats/CheatsTables.h"

#include "config/TableRegistration.h"

namespace cfg {

template void RegisterCheatsTables(TableRegistry&);

namespace Skill {

std::string CheatSkillCfg::Describe() const {
    const std::string v = std::to_string(SkillValue);
    std::string out = Des;
    // The search resumes past the inserted digits, so replaced text is not scanned again.
    for (size_t at = out.find("{}"); at != std::string::npos; at = out.find("{}", at + v.size()))
        out.replace(at, 2, v);
    return out;
}

} // namespace Skill

namespace Cheats {

item::Simple CheatsUpLevelCfg::CostFor(TypeQuality q) const {
    const item::Simple* s = nullptr;
    switch (q) {
    case TypeQuality::N:
        s = &ComsumGoldN;
        break;
    case TypeQuality::R:
        s = &ComsumGoldR;
        break;
    case TypeQuality::SR:
        s = &ComsumGoldSR;
        break;
    case TypeQuality::SSR:
        s = &ComsumGoldSSR;
        break;
    default:
        return item::Simple(0, 0);
    }
    return item::Simple(s->Id, s->Num);
}

double BaseAttrAmount(float value, float levelLift, float rankUseLift, bool inUse, float rankNotUseShare) {
    // The rank's use lift counts even for a manual not in use: 100 with lifts 0.5 and 0.25 gives
    // 187.5, and a share of 0.5 leaves 93.75.
    double amount = static_cast<double>(value) * (1.0 + levelLift) * (1.0 + rankUseLift);
    return inUse ? amount : amount * rankNotUseShare;
}

} // namespace Cheats

} // namespace cfg
