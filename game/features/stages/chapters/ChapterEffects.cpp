/*
 * Applies, removes and describes the elite handicaps. An effect takes its parameters from the
 * bound ElitLimit row, finds its owner through the shared context and passes its own Name() to a
 * setter that maps the name to a field. LimitArtifact and the other numeric kinds therefore
 * inherit the whole flow and override little more than names and texts. The registry holds one
 * instance of each kind, and Clone copies one together with its context pointer, so the context
 * must outlive them all.
 */
#include "game/features/stages/chapters/ChapterEffects.h"

#include "config/ConfigManager.h"
#include "config/text/CodeI18N.h"
#include "engine/core/Log.h"
#include "game/battle/enemies/EnemyBattleProcessCtrl.h"
#include "game/features/prepare/CombatPrepareModle.h"

namespace Game::Runtime {
namespace {

template <class F> std::string Text(F text) {
    const cfg::Tables* t = ConfigManager::Tables();
    return t && t->CodeI18N ? std::string(text(*t->CodeI18N)) : std::string();
}

// A missing owner is an expected case: it is logged and the effect is skipped.
void NoOwner(std::string_view name) {
    Engine::Log::Warning("StackTrace=> elite effect " + std::string(name) +
                         ", Message => its owner does not exist; nothing is set");
}

// Opens the colour span that LimitCareer::GetDesc closes after the last name.
constexpr std::string_view kOpen = "<color=#209259>";

} // namespace

bool SetRunProperty(CombatPrepareModle& run, std::string_view name, const ChapterEffectValue& value) {
    // Tests which alternative the variant holds, not whether a list is present: an empty optional
    // passes and clears the restriction, while a number is refused.
    const auto* list = std::get_if<std::optional<std::vector<int32_t>>>(&value);
    if (!list) return false;
    // These names must match the Name() of the list kinds exactly; a new kind needs a branch here.
    if (name == "LimitCareer") {
        run.LimitCareer = *list;
        return true;
    }
    if (name == "LimitArtifact") {
        run.LimitArtifact = *list;
        return true;
    }
    return false;
}

bool SetEnemyProcessProperty(Game::Battle::EnemyBattleProcessCtrl& process, std::string_view name,
                             const ChapterEffectValue& value) {
    // Numbers travel as double and are cast to the field's type, so the integer fields drop any
    // fraction: 2.9 is stored as 2.
    const double* number = std::get_if<double>(&value);
    if (!number) return false;
    if (name == "AddEliteRate")
        process.AddEliteRate = static_cast<int32_t>(*number);
    else if (name == "PointAddEnemyCountPer")
        process.PointAddEnemyCountPer = static_cast<float>(*number);
    else if (name == "ShortenedInterval")
        process.ShortenedInterval = static_cast<float>(*number);
    else if (name == "AddSpawnPointCount")
        process.AddSpawnPointCount = static_cast<int32_t>(*number);
    else if (name == "AddSpawnBossCount")
        process.AddSpawnBossCount = static_cast<int32_t>(*number);
    else
        return false;
    return true;
}

void AbstractChatperEffectBase::SetIsSelect(bool value) {
    // Stored before the event goes out, so a listener reads the new choice. Choosing does not
    // apply the effect; that takes ExeEffect.
    _isSelect = value;
    if (context_ && context_->SendSelectChange) context_->SendSelectChange();
}

// ---- list kinds --------------------------------------------------------------------------------

void LimitCareer::SetPropertyValue(const ChapterEffectValue& value) {
    // The owner is asked for on every write and not kept, so the effect follows whichever run is
    // current.
    CombatPrepareModle* run = context_ && context_->Run ? context_->Run() : nullptr;
    if (!run) {
        NoOwner(Name());
        return;
    }
    SetRunProperty(*run, Name(), value);
}

void LimitCareer::ExeEffect() {
    const std::vector<int32_t>* params = Params();
    // Wrapped in an optional to select the list alternative of the variant. Without a bound row
    // this writes no restriction, the same as RemoveEffect; a row with no parameters writes an
    // empty list instead.
    SetPropertyValue(params ? std::optional<std::vector<int32_t>>(*params) : std::nullopt);
}

void LimitCareer::RemoveEffect() {
    SetPropertyValue(std::optional<std::vector<int32_t>>());
}

std::string LimitCareer::ItemName(int32_t id) const {
    return context_ && context_->CareerName ? context_->CareerName(id) : std::string();
}

std::string LimitCareer::NoUseText() const {
    return Text([](const cfg::CodeI18NCfg& c) { return c.EliteCareerNoUse; });
}

std::string LimitCareer::GetDesc() {
    const std::vector<int32_t>* params = Params();
    // No row or no ids gives an empty description, not a bare coloured frame.
    if (!params || params->empty()) return {};
    std::string desc(kOpen);
    for (int32_t id : *params) {
        const std::string name = ItemName(id);
        // Ids without a name are left out. If 3 is "A", 7 is "B" and 9 has no name, the coloured
        // part reads 【A】【B】.
        if (!name.empty()) desc += "【" + name + "】";
    }
    desc += "</color> ";
    desc += NoUseText();
    return desc;
}

std::string LimitArtifact::ItemName(int32_t id) const {
    return context_ && context_->ArtifactName ? context_->ArtifactName(id) : std::string();
}

std::string LimitArtifact::NoUseText() const {
    return Text([](const cfg::CodeI18NCfg& c) { return c.EliteSkillNoUse; });
}

// ---- numeric kinds -----------------------------------------------------------------------------

void AddEliteRate::SetPropertyValue(const ChapterEffectValue& value) {
    Game::Battle::EnemyBattleProcessCtrl* process =
        context_ && context_->EnemyProcess ? context_->EnemyProcess() : nullptr;
    if (!process) {
        NoOwner(Name());
        return;
    }
    // Name() is virtual, so this one body sets a different field for each numeric kind.
    SetEnemyProcessProperty(*process, Name(), value);
}

void AddEliteRate::ExeEffect() {
    const std::vector<int32_t>* params = Params();
    // Only the first parameter counts. Without one nothing is written and the field keeps its
    // earlier value, unlike the list kinds, which clear theirs.
    if (params && !params->empty()) SetPropertyValue(static_cast<double>(params->front()));
}

void AddEliteRate::RemoveEffect() {
    // Zero is the neutral value for all five numeric fields. The literal must be a double to
    // select the number alternative.
    SetPropertyValue(0.0);
}

std::string AddEliteRate::GetDesc() {
    const std::vector<int32_t>* params = Params();
    if (!params || params->empty()) return {};
    std::string format(Format());
    const size_t at = format.find("{0}");
    // Fills the first placeholder only, which is three characters long. A parameter of 20 makes
    // the AddEliteRate text end in +20%.
    if (at != std::string::npos) format.replace(at, 3, std::to_string(params->front()));
    return format;
}

std::string_view AddEliteRate::Format() const {
    return "<color=#209259>【精英怪】</color>出现概率+{0}%";
}
std::string_view PointAddEnemyCountPer::Format() const {
    return "<color=#209259>【刷怪数量】</color>+ {0}%";
}
// The minus sign is only in the text; the parameter itself is passed on with its sign unchanged.
std::string_view ShortenedInterval::Format() const {
    return "<color=#209259>【刷怪时间间隔】</color>- {0}%";
}
std::string_view AddSpawnPointCount::Format() const {
    return "<color=#209259>【每次刷新怪物时的刷怪点】</color>+ {0}";
}
std::string_view AddSpawnBossCount::Format() const {
    return "<color=#209259>【每5关的首领怪物数量】</color>+ {0}";
}

// ---- registry ----------------------------------------------------------------------------------

std::map<std::string, std::unique_ptr<AbstractChatperEffectBase>, std::less<>>
MakeChapterEffectRegistry(const ChapterEffectContext* context) {
    // The transparent comparator lets callers look up by string_view without building a string.
    std::map<std::string, std::unique_ptr<AbstractChatperEffectBase>, std::less<>> map;
    // Titles are read once, here, so the text configuration has to be loaded before the registry
    // is built or they stay empty.
    const std::string enemy = Text([](const cfg::CodeI18NCfg& c) { return c.EnemyDesc; });
    auto add = [&](std::unique_ptr<AbstractChatperEffectBase> effect, std::string title) {
        effect->Title = std::move(title);
        std::string name(effect->Name());
        // emplace keeps the first entry of a name, so two kinds sharing a Name() would lose the
        // second.
        map.emplace(std::move(name), std::move(effect));
    };
    add(std::make_unique<LimitCareer>(context), Text([](const cfg::CodeI18NCfg& c) { return c.CareerDesc; }));
    add(std::make_unique<LimitArtifact>(context),
        Text([](const cfg::CodeI18NCfg& c) { return c.ArtifactDesc; }));
    add(std::make_unique<AddEliteRate>(context), enemy);
    add(std::make_unique<PointAddEnemyCountPer>(context), enemy);
    add(std::make_unique<ShortenedInterval>(context), enemy);
    add(std::make_unique<AddSpawnPointCount>(context), enemy);
    add(std::make_unique<AddSpawnBossCount>(context), enemy);
    return map;
}

} // namespace Game::Runtime
