#pragma once
// The stored instance of a plain singleton, behind a per-class re-entrant lock that every read
// takes. A disposed instance is only dropped from the slot: whoever still holds it may keep
// using it, so it is retired, not deleted, and freed at exit.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/ProcessReset.h"
#include "framework/base/Exceptions.h"
#include "framework/singleton/ClassName.h"
#include "framework/singleton/SingletonCreator.h"

namespace Lumo::Singleton::detail {

template <class T, class Tag> class PlainSlot {
public:
    static T& Get() {
        std::lock_guard lock(Mutex());
        auto& s = State();
        if (!s.instance) {
            if (s.creating)
                throw InvalidOperationError(std::string(FullClassName<T>()) +
                                            ": Instance was read during its own OnSingletonInit");
            s.creating = true;
            try {
                s.instance = SingletonCreator::CreateSingleton<T>();
            } catch (...) {
                s.creating = false;
                throw;
            }
            s.creating = false;
            if (!s.listed) {
                s.listed = true;
                Engine::ProcessReset::Add([] { Drop(); });
            }
        }
        return *s.instance;
    }

    static void Drop() {
        std::lock_guard lock(Mutex());
        auto& s = State();
        if (s.instance) s.retired.push_back(std::move(s.instance));
    }

private:
    struct Data {
        std::unique_ptr<T> instance;
        std::vector<std::unique_ptr<T>> retired;
        bool creating = false;
        bool listed = false; // its drop is on the process reset list
    };
    static Data& State() {
        static Data d;
        return d;
    }
    static std::recursive_mutex& Mutex() {
        static std::recursive_mutex m;
        return m;
    }
};

} // namespace Lumo::Singleton::detail
