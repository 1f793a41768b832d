/*
 * Turns a Tables property into a TableBinding for its table class, checks that class against the
 * table list, and passes the binding to Insert, which keeps load order.
 */
#pragma once
// TableRegistry::Add. Included by the .cpp file of each domain, which instantiates the domain's
// registration for the registry.
#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "framework/base/Exceptions.h"

namespace cfg {

template <class T> void TableRegistry::Add(const T* Tables::*property) {
    const TableInfo* info = FindTableInfo(T::RegistryName);
    if (!info)
        throw Lumo::InvalidOperationError("table class " + std::string(T::RegistryName) +
                                          " is not a table of the config pack");
    if (info->mode != T::Mode)
        throw Lumo::InvalidOperationError("table class " + std::string(T::RegistryName) +
                                          " does not have the mode of the table list");
    TableBinding b;
    b.info = info;
    b.create = [](TableBuffer& buf) -> std::unique_ptr<ConfigTable> { return std::make_unique<T>(buf); };
    // The cast has no runtime check: it holds because the table passed in comes from create of
    // this same binding, which makes a T.
    b.bind = [property](Tables& tables, const ConfigTable* t) {
        tables.*property = static_cast<const T*>(t);
    };
    Insert(std::move(b));
}

} // namespace cfg
