#pragma once

namespace Lumo::Pool {

class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    // Every object the pool made and still owns, handed out or idle.
    virtual int TotalCount() const = 0;
    virtual int UsedCount() const = 0;
};

} // namespace Lumo::Pool
