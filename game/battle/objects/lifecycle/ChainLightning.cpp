/*
 * Strikes the cast's target once and keeps a jagged line between caster and target. OnInit takes
 * both roles from the skill data, draws, then deals the damage; OnUpdate only redraws. Draw
 * rebuilds the point list through the recursive Collect and hands it to the line renderer. Once
 * Draw finds either end gone or time stopped, it drops both pointers, and later frames leave the
 * line alone.
 */
#include "game/battle/objects/lifecycle/ChainLightning.h"

#include "config/tables/skills/SkillTables.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/BattleDefines.h"
#include "game/battle/BattleHelper.h"
#include "game/battle/BattleRole.h"
#include "game/battle/objects/BattleGenerateObject.h"

namespace Game::Battle {

namespace {
// A template's Detail of 0 or less would split without end: the split stops at this depth.
constexpr int kMaxDepth = 12;
// Shared by all bolts, which works because Draw resets it and finishes its whole recursion before
// another bolt can draw on the same thread.
int g_depth = 0;
} // namespace

void ChainLightningComp::OnInit(BattleGenerateObject* owner) {
    BattleComponent::OnInit(owner);
    if (!_owner || !_owner->SkillData()) return;
    // The renderer is set up on the first start only; later starts of the same object reuse it.
    if (!_prepared) {
        _prepared = true;
        _lineRenderer = _owner->GetComponent<Engine::LineRenderer>();
        if (_lineRenderer) {
            _lineRenderer->SetPositionCount(0);
            _lineRenderer->sortingOrder = SpriteSortOrder::HighEffect;
            const auto* materials = _owner->GetComponent<ChainMateriaslComp>();
            // The choice stays for every later flight of this pooled object.
            if (materials && materials->Materials.size() > 1)
                _lineRenderer->materialName = materials->Materials[static_cast<size_t>(
                    Engine::Random::Range(0, static_cast<int>(materials->Materials.size())))];
        }
    }
    const Game::Battle::SkillData* data = _owner->SkillData();
    _caster = data->Caster;
    _target = data->Target;
    // Drawn before the strike: if the strike kills the target, the next Draw gives up, and the
    // line would have no points for this bolt.
    Draw();

    const cfg::SkillGenerateObjectCfg* row = _owner->Cfg();
    static const std::string kNoEffect;
    BattleHelper::DealDamage(_target, _owner, _owner->CalculateDamage(),
                             BattleHelper::GetHitEffName(_owner, row ? row->HitEffect : kNoEffect),
                             row ? row->SharkLvl_Ref.Get() : nullptr, row ? &row->AttImpacts : nullptr,
                             nullptr, true);
}

void ChainLightningComp::OnUpdate() {
    Draw();
}

void ChainLightningComp::Draw() {
    if (Engine::Time::TimeScale() <= 0.001f || !_caster || !_target || !_caster->IsAlive ||
        !_target->IsAlive) {
        // The line keeps the points it last had.
        Forget();
        return;
    }
    _linePosList.clear();
    const Engine::Vector2 from = _caster->GetPos();
    const Engine::Vector2 to = _target->GetPos();
    g_depth = 0;
    Collect(Engine::Vector3(from.x, from.y, 0), Engine::Vector3(to.x, to.y, 0), Displacement);
    // Collect adds only the start of each segment, so the far end is added once here to close the
    // line.
    _linePosList.emplace_back(to.x, to.y, 0);
    if (_lineRenderer) _lineRenderer->SetPositions(_linePosList);
}

// Splits the segment at a shifted midpoint and halves the displacement for both halves, adding
// points in order from start to end. With 0.6 and a Detail of 0.2 it goes 0.6, 0.3, 0.15: two
// levels of splits, four segments and, with the end point from Draw, five points.
void ChainLightningComp::Collect(Engine::Vector3 start, Engine::Vector3 end, float displacement) {
    if (displacement < Detail || g_depth >= kMaxDepth) {
        _linePosList.push_back(start);
        return;
    }
    const float rx = Engine::Random::Range(-0.5f, 0.5f);
    const float ry = Engine::Random::Range(-0.5f, 0.5f);
    // Each axis moves by at most half the displacement, so the first split with 0.6 shifts the
    // middle by up to 0.3 in x and in y.
    const Engine::Vector3 mid((start.x + end.x) / 2 + displacement * rx,
                              (start.y + end.y) / 2 + displacement * ry, 0);
    // Raised around both halves and lowered after them, so it equals the current level and not the
    // number of splits made.
    ++g_depth;
    Collect(start, mid, displacement / 2);
    Collect(mid, end, displacement / 2);
    --g_depth;
}

void ChainLightningComp::Forget() {
    _caster = nullptr;
    _target = nullptr;
}

void ChainLightningComp::OnRecycle() {
    Forget();
    BattleComponent::OnRecycle();
}

void ChainLightningComp::OnDispose() {
    Forget();
    _linePosList.clear();
    _linePosList.shrink_to_fit();
    BattleComponent::OnDispose();
}

} // namespace Game::Battle
