/*
 * Shows the team's fetters and the owned gens under two roots of the pause panel. Each root is
 * searched for a child with the matching adapter; if there is none, the template is instantiated
 * asynchronously and filled on arrival. The data is copied from the run first, since the fill may
 * happen after the call has returned.
 */
#include "game/features/prepare/views/BattlePauseLists.h"

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/resources/ResManager.h"
#include "game/features/prepare/CombatPrepareModle.h"
#include "game/features/prepare/views/GenView.h"
#include "game/features/prepare/views/HeroRecruitItemHelper.h"

namespace Game::Runtime {

namespace {

// The list under the root, made from its template the first time; `fill` runs once it exists.
template <class Adapter>
void ShowList(Engine::Transform* root, const char* templateKey, std::function<void(Adapter&)> fill) {
    if (!root) return;
    // This search over direct children is what keeps a later opening from adding a second list.
    for (Engine::Transform* child : root->Children())
        if (auto* adapter = child->GetSceneObject()->GetComponent<Adapter>()) {
            fill(*adapter);
            return;
        }
    // The root can be destroyed while the template loads. The Ref lets the callback notice that,
    // which a raw pointer could not.
    Engine::Ref<Engine::Transform> parent(root);
    Lumo::Manager::ResManager::InstantiateAsync(
        templateKey, root,
        std::function<void(Engine::SceneObject*)>([parent, fill](Engine::SceneObject* list) {
            if (!list || parent.IsNull()) return;
            if (auto* adapter = list->GetComponent<Adapter>()) fill(*adapter);
        }));
}

} // namespace

void ShowBattlePauseLists(const CombatPrepareModle& run, Engine::Transform* careerRoot,
                          Engine::Transform* genRoot) {
    std::vector<std::pair<int32_t, FetterItemData>> careers = run.GetTeamCareersAndSort();
    // Captured by value, because a reference to the local would dangle in a delayed fill.
    ShowList<HeroRecruitViewCareerListAdapter>(
        careerRoot, "BattlePauseCareerList",
        [careers](HeroRecruitViewCareerListAdapter& list) { list.SetItems(careers); });
    std::vector<std::pair<int32_t, GenItem>> gens = run.ownGenItemDic;
    ShowList<GenItemGridAdapter>(genRoot, "BattlePauseGenGrid",
                                 [gens](GenItemGridAdapter& grid) { grid.SetGens(gens); });
}

} // namespace Game::Runtime
