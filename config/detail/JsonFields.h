#pragma once
// The JSON import of records, for the pack writer. JSON source rows use the field names of the
// records; a missing member keeps its default, an unknown member is an error (it is a typo in the
// source). Forms: numbers for numeric fields, member names or numbers for enums, strings, arrays
// for lists and vectors, objects for dictionaries (keys as text) and nested records, null for an
// absent optional, and "$type" ("item.RewardInTable") in a polymorphic record. A text field is
// either {"key": ..., "text": ...} or just its text, whose key is then derived as
// "<registry name>.<row key>.<field path>" ("Items.Item.1001.Name", "CodeI18N.SureDesc").
// Included by the pack writer alone (PackWriter.cpp): the JSON import of every table is compiled
// there and nowhere else.
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "config/ConfigRecord.h"
#include "config/ConfigTable.h"
#include "config/TableWriter.h"
#include "framework/base/Exceptions.h"

namespace cfg {

using Json = nlohmann::ordered_json;

namespace detail {

[[noreturn]] inline void JsonFail(const std::string& path, std::string_view what) {
    throw Lumo::ConfigFormatError(path + ": " + std::string(what));
}

inline std::string Join(const std::string& a, std::string_view b) {
    return a.empty() ? std::string(b) : a + "." + std::string(b);
}

template <class E> E EnumFromName(std::string_view name, const std::string& path) {
    if constexpr (NamedEnum<E>) {
        for (auto& m : EnumMembers(E{}))
            if (m.name == name) return m.value;
    }
    JsonFail(path, "\"" + std::string(name) + "\" is not a member of the enum");
}

template <class I> I IntegerFrom(const Json& j, const std::string& path) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                JsonFail(path, "number out of range");
            return static_cast<I>(u);
        }
        auto v = j.get<int64_t>();
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max())
            JsonFail(path, "number out of range");
        return static_cast<I>(v);
    }
    JsonFail(path, "expected an integer");
}

template <class K> K KeyFromText(const std::string& text, const std::string& path) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        int32_t v = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return static_cast<K>(v);
        return EnumFromName<K>(text, path);
    } else if constexpr (std::is_integral_v<K>) {
        K v{};
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size())
            JsonFail(path, "dictionary key \"" + text + "\" is not an integer");
        return v;
    } else {
        static_assert(sizeof(K) == 0, "no JSON form for this dictionary key");
    }
}

template <class T> void ImportValue(const Json& j, T& v, const std::string& path, const std::string& keyPath);

class JsonImportVisitor {
public:
    JsonImportVisitor(const Json& obj, std::string path, std::string keyPath)
        : obj_(obj), path_(std::move(path)), keyPath_(std::move(keyPath)) {
        if (!obj_.is_object()) JsonFail(path_, "expected an object");
    }

    // Not inlined: a record's Fields stays a list of calls, which keeps wide records cheap to build.
    template <class T> [[gnu::noinline]] void operator()(std::string_view name, T& value) {
        if (const Json* j = Member(name)) ImportValue(*j, value, Join(path_, name), Join(keyPath_, name));
    }
    [[gnu::noinline]] void Text(std::string_view name, std::string& text, std::string& key) {
        const Json* j = Member(name);
        if (!j) return;
        std::string path = Join(path_, name);
        if (j->is_string()) {
            text = j->get<std::string>();
            key = Join(keyPath_, name);
        } else if (j->is_object()) {
            for (auto& [k, _] : j->items())
                if (k != "key" && k != "text") JsonFail(path, "a text field has only \"key\" and \"text\"");
            if (auto it = j->find("key"); it != j->end()) ImportValue(*it, key, path + ".key", {});
            if (auto it = j->find("text"); it != j->end()) ImportValue(*it, text, path + ".text", {});
        } else {
            JsonFail(path, "expected a text or {\"key\", \"text\"}");
        }
    }
    template <class Id, class R> void Ref(std::string_view name, Id& id, R&, std::string_view) {
        (*this)(name, id);
    }

    // Every member must be a field of the record.
    void Finish() const {
        for (auto& [k, _] : obj_.items())
            if (k != "$type" && !seen_.count(k)) JsonFail(path_, "unknown field \"" + k + "\"");
    }

private:
    const Json* Member(std::string_view name) {
        std::string n(name);
        seen_.insert(n);
        auto it = obj_.find(n);
        return it == obj_.end() ? nullptr : &*it;
    }
    const Json& obj_;
    std::string path_;
    std::string keyPath_;
    std::unordered_set<std::string> seen_;
};

template <class T>
void ImportRecord(const Json& j, T& record, const std::string& path, const std::string& keyPath) {
    JsonImportVisitor v(j, path, keyPath);
    record.Fields(v);
    v.Finish();
}

// The kind named `type` of a polymorphic family, read from `j`; false when no kind has that name.
template <class Base, class... K>
bool ImportKind(KindList<K...>, std::string_view type, std::unique_ptr<Base>& v, const Json& j,
                const std::string& path, const std::string& keyPath) {
    auto one = [&]<class Kind>(Kind*) {
        if (Kind::TypeName != type) return false;
        auto record = std::make_unique<Kind>();
        ImportRecord(j, *record, path, keyPath);
        v = std::move(record);
        return true;
    };
    return (one(static_cast<K*>(nullptr)) || ...);
}

template <class T>
void ImportValue(const Json& j, T& v, const std::string& path, const std::string& keyPath) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) JsonFail(path, "expected true or false");
        v = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_string())
            v = EnumFromName<T>(j.get<std::string>(), path);
        else
            v = static_cast<T>(IntegerFrom<int32_t>(j, path));
    } else if constexpr (std::is_integral_v<T>) {
        v = IntegerFrom<T>(j, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) JsonFail(path, "expected a number");
        v = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) JsonFail(path, "expected a text");
        v = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Engine::Vector2> || std::is_same_v<T, Engine::Vector3>) {
        constexpr size_t n = std::is_same_v<T, Engine::Vector2> ? 2 : 3;
        if (!j.is_array() || j.size() != n)
            JsonFail(path, "expected an array of " + std::to_string(n) + " numbers");
        for (size_t i = 0; i < n; ++i) {
            float x = 0;
            ImportValue(j[i], x, path, keyPath);
            v[static_cast<int>(i)] = x;
        }
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            v.reset();
        } else {
            typename T::value_type x{};
            ImportValue(j, x, path, keyPath);
            v = std::move(x);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) JsonFail(path, "expected an array");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            std::string idx = std::to_string(i);
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = false;
                ImportValue(j[i], b, path + "[" + idx + "]", keyPath);
                v[i] = b;
            } else {
                ImportValue(j[i], v[i], path + "[" + idx + "]", Join(keyPath, idx));
            }
        }
    } else if constexpr (IsConfigMap<T>::value) {
        if (!j.is_object()) JsonFail(path, "expected an object (a dictionary)");
        v.clear();
        for (auto& [k, e] : j.items()) {
            std::string p = path + "[" + k + "]";
            auto key = KeyFromText<typename T::key_type>(k, p);
            typename T::mapped_type value{};
            ImportValue(e, value, p, Join(keyPath, k));
            if (!v.emplace(std::move(key), std::move(value)).second) JsonFail(p, "duplicate dictionary key");
        }
    } else if constexpr (IsPolymorphicPtr<T>::value) {
        using Base = typename T::element_type;
        if (!j.is_object()) JsonFail(path, "expected an object with \"$type\"");
        auto it = j.find("$type");
        if (it == j.end() || !it->is_string()) JsonFail(path, "a polymorphic record needs \"$type\"");
        std::string type = it->get<std::string>();
        if (!ImportKind(typename Base::KindTypes{}, type, v, j, path, keyPath))
            JsonFail(path, "unknown record kind \"" + type + "\"");
    } else if constexpr (ConcreteRecord<T>) {
        ImportRecord(j, v, path, keyPath);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

} // namespace detail

namespace detail {

// Every reference of a record that names a row must find it: ids above 0 and non-empty texts name
// a row, 0, negative ids and empty texts name none. Targets that this build does not load are
// skipped.
class RefCheckVisitor {
public:
    RefCheckVisitor(const TableMap& tables, std::string path) : tables_(tables), path_(std::move(path)) {}

    template <class T> void operator()(std::string_view name, const T& value) {
        Walk(value, Join(path_, name));
    }
    void Text(std::string_view, const std::string&, const std::string&) {}
    template <class Id, class R>
    void Ref(std::string_view name, const Id& id, const R& ref, std::string_view table) {
        if (!tables_.count(table)) return;
        Check(id, ref, Join(path_, name), table);
    }

    template <class T> void Walk(const T& v, const std::string& path) {
        if constexpr (IsOptional<T>::value) {
            if (v) Walk(*v, path);
        } else if constexpr (IsVector<T>::value) {
            if constexpr (std::is_class_v<typename T::value_type> &&
                          !std::is_same_v<typename T::value_type, std::string>)
                for (size_t i = 0; i < v.size(); ++i)
                    Walk(v[i], path + "[" + std::to_string(i) + "]");
        } else if constexpr (IsConfigMap<T>::value) {
            if constexpr (std::is_class_v<typename T::mapped_type> &&
                          !std::is_same_v<typename T::mapped_type, std::string>)
                for (auto& [k, e] : v)
                    Walk(e, path + "[" + KeyText(k) + "]");
        } else if constexpr (IsPolymorphicPtr<T>::value) {
            if (v) WalkKind(typename T::element_type::KindTypes{}, *v, path);
        } else if constexpr (ConcreteRecord<T>) {
            RefCheckVisitor inner(tables_, path);
            const_cast<T&>(v).Fields(inner);
        }
    }

private:
    template <class Base, class... K> void WalkKind(KindList<K...>, const Base& v, const std::string& path) {
        auto one = [&]<class Kind>(Kind*) {
            if (auto* k = dynamic_cast<const Kind*>(&v)) Walk(*k, path);
        };
        (one(static_cast<K*>(nullptr)), ...);
    }
    template <class R>
    void Check(const int32_t& id, const R& ref, const std::string& path, std::string_view table) {
        if (id > 0 && !ref) Fail(path, std::to_string(id), table);
    }
    template <class R>
    void Check(const std::string& id, const R& ref, const std::string& path, std::string_view table) {
        if (!id.empty() && !ref) Fail(path, "\"" + id + "\"", table);
    }
    template <class R>
    void Check(const std::optional<int32_t>& id, const R& ref, const std::string& path,
               std::string_view table) {
        if (id) Check(*id, ref, path, table);
    }
    template <class Id, class R>
    void Check(const std::vector<Id>& ids, const std::vector<R>& refs, const std::string& path,
               std::string_view table) {
        for (size_t i = 0; i < ids.size() && i < refs.size(); ++i)
            Check(ids[i], refs[i], path + "[" + std::to_string(i) + "]", table);
    }
    [[noreturn]] static void Fail(const std::string& path, const std::string& id, std::string_view table) {
        throw Lumo::ArgumentError(path + ": " + id + " names no row of " + std::string(table));
    }

    const TableMap& tables_;
    std::string path_;
};

} // namespace detail

// Raises naming the first reference of a loaded table of class T that names a missing row.
template <class T> void CheckTableRefs(const ConfigTable& table, const TableMap& tables) {
    const T& t = static_cast<const T&>(table);
    const std::string name(T::RegistryName);
    if constexpr (T::Mode == TableMode::One) {
        detail::RefCheckVisitor v(tables, name);
        const_cast<T&>(t).Fields(v);
    } else {
        const auto& rows = t.DataList();
        for (size_t i = 0; i < rows.size(); ++i) {
            detail::RefCheckVisitor v(tables, name + "[" + std::to_string(i) + "]");
            const_cast<typename T::RowType&>(*rows[i]).Fields(v);
        }
    }
}

// The table file of table class T from its JSON source: an array of rows (a one-row table also
// takes the row object itself). The row count written is the number of rows given.
template <class T> std::vector<uint8_t> EncodeTableJson(const Json& source) {
    using Row = typename T::RowType;
    const std::string name(T::RegistryName);
    Json rows = source;
    if (T::Mode == TableMode::One && source.is_object()) rows = Json::array({source});
    if (!rows.is_array()) detail::JsonFail(name, "expected an array of rows");
    if (rows.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        detail::JsonFail(name, "too many rows");
    TableWriter w;
    w.WriteInt(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string path = name + "[" + std::to_string(i) + "]";
        // The row's key names the l10n keys of its texts, so read the row once to learn its key.
        Row probe;
        detail::ImportRecord(rows[i], probe, path, {});
        std::string key = T::KeyText(probe);
        Row row;
        detail::ImportRecord(rows[i], row, path, key.empty() ? name : name + "." + key);
        try {
            WriteFields(row, w);
        } catch (const Lumo::ArgumentError& e) { // a polymorphic field left without its "$type"
            detail::JsonFail(path, e.what());
        }
    }
    return w.Take();
}

} // namespace cfg
