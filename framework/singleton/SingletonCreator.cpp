/*
 * Holds the non-template half of singleton creation: turning a hierarchy path into a scene object,
 * and keeping objects across scene loads outside unit-test mode. It also registers a process reset
 * that turns unit-test mode off again.
 */
#include "framework/singleton/SingletonCreator.h"

#include <vector>

#include "engine/core/ProcessReset.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Lumo::Singleton {

namespace {
// Empty pieces are dropped, so "/a//b/" gives "a" and "b", and "/" gives nothing. The views point
// into the caller's text and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}
} // namespace

void SingletonCreator::KeepAcrossLoads(Engine::SceneObject* obj) {
    if (!IsUnitTestMode) Engine::SceneManager::DontDestroyOnLoad(obj);
}

Engine::SceneObject* SingletonCreator::FindSceneObject(std::string_view path, bool build, bool keep) {
    auto parts = SplitPath(path);
    // With building on, this is how a path without names makes CreateComponentOnSceneObject fall
    // back to its "Singleton of" object.
    if (parts.empty()) return nullptr;

    Engine::SceneObject* current = nullptr;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string name(parts[i]);
        Engine::SceneObject* next = nullptr;
        if (i == 0) {
            next = Engine::SceneObject::Find(name);
        } else if (Engine::Transform* child = current->GetTransform()->Find(name)) {
            next = child->GetSceneObject();
        }
        // For "Managers/Audio" with Managers already present, only Audio is created, and Managers
        // keeps whatever lifetime it had.
        if (!next && build) {
            next = Engine::SceneObject::Create(name, i == 0 ? nullptr : current->GetTransform());
            if (i == 0 && keep) KeepAcrossLoads(next);
        }
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

namespace {
const Engine::ProcessReset kReset([] { SingletonCreator::IsUnitTestMode = false; });
} // namespace

} // namespace Lumo::Singleton
