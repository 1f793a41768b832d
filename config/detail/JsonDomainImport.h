#pragma once
// For a domain's Import.cpp only: the registrar that instantiates the JSON import of each table a
// domain's Register...Tables names.
#include "config/detail/JsonFields.h"
#include "config/detail/JsonImport.h"

namespace cfg::detail {

struct JsonDomainImporter {
    JsonEncoders& encoders;
    template <class T> void Add(const T* Tables::*) {
        encoders.Insert(T::RegistryName, &EncodeTableJson<T>, &CheckTableRefs<T>);
    }
};

} // namespace cfg::detail
