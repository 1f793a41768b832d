#pragma once
// Checks of the scene graph's bookkeeping: parent and child links agree, the roots of each scene
// are roots and belong to it, every object's components are its own, the active flags follow
// the parents, the behaviour list holds live behaviours only, and what modules add (the physics
// bodies belong to live objects). TestLoop runs it after every frame in debug builds; each broken
// invariant is one error log naming the object, so the test that broke it fails there.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Engine {

class Object;

class TreeValidator {
public:
    // What a module's check is given: the live objects of the world (scene objects and their
    // components), and where to put what it finds.
    struct Context {
        std::unordered_set<const Object*> live;
        std::vector<std::string> problems;
        bool IsLive(const Object* o) const { return live.count(o) != 0; }
        void Problem(std::string text) { problems.push_back(std::move(text)); }
    };
    using Check = void (*)(Context&);

    // A module's check, run after the tree's; the same name again is a no-op.
    static void AddCheck(std::string_view name, Check check);
    // Logs one error per broken invariant and returns how many there were.
    static int Validate();
    // "Root/Panel/Button": an object's place, for messages.
    static std::string PathOf(const Object* o);
};

} // namespace Engine
