#pragma once

namespace Lumo::Singleton {

// What the singleton creator calls once on a new or adopted instance, before `Instance` hands it out.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

} // namespace Lumo::Singleton
