#pragma once
// A lightning bolt: when its object starts it strikes the cast's target once, and while the object
// lives it draws a jagged line from the caster to the target, jagged anew every frame.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/objects/BattleComponent.h"

namespace Engine {
class LineRenderer;
}

namespace Game::Battle {

class BattleRole;
class BattleSceneObject;

class ChainLightningComp : public BattleComponent {
public:
    void OnInit(BattleGenerateObject* owner) override;
    void OnUpdate() override;
    void OnRecycle() override;
    void OnDispose() override;

    // Segments whose displacement is below this are not split again.
    float Detail = 0.2f;
    // The largest sideways displacement, used for the first split.
    float Displacement = 0.6f;

    const std::vector<Engine::Vector3>& LinePoints() const { return _linePosList; }

private:
    void Draw();
    void Collect(Engine::Vector3 start, Engine::Vector3 end, float displacement);
    void Forget();

    BattleSceneObject* _caster = nullptr;
    BattleRole* _target = nullptr;
    Engine::LineRenderer* _lineRenderer = nullptr;
    bool _prepared = false;
    std::vector<Engine::Vector3> _linePosList;
};

// Line materials a bolt template offers; one is chosen at random when there are several.
class ChainMateriaslComp : public Engine::Behaviour {
public:
    template <class V> void Fields(V& v) { v("Materials", Materials); }
    std::vector<std::string> Materials;
};

} // namespace Game::Battle
