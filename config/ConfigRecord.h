#pragma once
// Configuration records and the visitors that walk their fields.
//
// A record lists its fields once, in file order, in a member template:
//
//   template <class V> void Fields(V& v) {
//       v("ID", ID);                                        // any value form
//       v.Text("Name", Name, Name_l10n_key);                // text field: key, then text
//       v.Ref("ItemID", ItemID, ItemID_Ref, "Items.Item");  // id whose row is filled in by Resolve
//   }
//
// That one list drives the table read, the pack write, the JSON import (detail/JsonFields.h), the
// text form, reference resolution and text translation. A polymorphic parent names its concrete
// kinds, `using KindTypes = KindList<KindA, KindB>;` (forward declarations suffice); a field declared
// with it is a `std::unique_ptr<Parent>` and is stored as a type id followed by the concrete record.
// A record of hundreds of uniform fields keeps them in arrays and visits them in one loop (see
// CodeI18N.h), so no visitor is expanded hundreds of times in every file that reads it.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "config/TableBuffer.h"
#include "config/TableWriter.h"
#include "config/TypeId.h"
#include "engine/core/Math.h"

namespace cfg {

class ConfigTable;
class ConfigRecord;

// Registry name ("Items.Item") to table, as handed to every Resolve.
using TableMap = std::unordered_map<std::string_view, const ConfigTable*>;
// (l10n key, current text) -> new text.
using Translator = std::function<std::string(const std::string& key, const std::string& text)>;

// Dictionary fields keep file order: several readers walk them in that order.
template <class K, class V>
using ConfigMap = tsl::ordered_map<K, V, std::hash<K>, std::equal_to<K>, std::allocator<std::pair<K, V>>,
                                   std::vector<std::pair<K, V>>>;

// Names of an enum's members, for the text form and the JSON import. An enum offers them through
// `constexpr std::span<const EnumMember<E>> EnumMembers(E)` found by argument-dependent lookup.
template <class E> struct EnumMember {
    E value;
    std::string_view name;
};
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumMembers(e);
};

template <class E> std::string_view EnumName(E e) {
    if constexpr (NamedEnum<E>) {
        for (auto& m : EnumMembers(e))
            if (m.value == e) return m.name;
    }
    return {};
}

class ConfigRecord {
public:
    virtual ~ConfigRecord() = default;
    // "{ Name:value,Other:value,}"; an abstract parent gives "{ }".
    virtual std::string ToString() const { return "{ }"; }
    virtual int32_t GetTypeId() const = 0;
    virtual void Resolve(const TableMap& /*tables*/) {}
    virtual void TranslateText(const Translator& /*translator*/) {}

protected:
    ConfigRecord() = default;
    ConfigRecord(const ConfigRecord&) = default;
    ConfigRecord(ConfigRecord&&) = default;
    ConfigRecord& operator=(const ConfigRecord&) = default;
    ConfigRecord& operator=(ConfigRecord&&) = default;
};

// The row a reference field points at, or null. Rows are owned by their tables.
template <class T> class RowRef {
public:
    RowRef() = default;
    RowRef(std::nullptr_t) {}
    const T* Get() const { return static_cast<const T*>(record_); }
    const T* operator->() const { return Get(); }
    const T& operator*() const { return *Get(); }
    explicit operator bool() const { return record_ != nullptr; }
    friend bool operator==(const RowRef& r, std::nullptr_t) { return r.record_ == nullptr; }
    friend bool operator==(const RowRef& a, const RowRef& b) { return a.record_ == b.record_; }

    const ConfigRecord* Record() const { return record_; }
    void Set(const ConfigRecord* r) { record_ = r; }

private:
    const ConfigRecord* record_ = nullptr;
};

// The row of `table` with that key, or null when the table has no such row or is not part of this
// build yet. A name that is not a table of the registry is a programming error.
const ConfigRecord* LookupRow(const TableMap& tables, std::string_view table, int32_t key);
const ConfigRecord* LookupRow(const TableMap& tables, std::string_view table, std::string_view key);

// The concrete kinds of a polymorphic family, in the parent: `using KindTypes = KindList<A, B>;`.
template <class... Kinds> struct KindList {};

// One concrete kind of a polymorphic family.
template <class Base> struct PolyKind {
    int32_t typeId;
    std::string_view typeName;
    std::unique_ptr<Base> (*create)();
    void (*read)(Base&, TableBuffer&);
    void (*write)(const Base&, TableWriter&);
};

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsConfigMap : std::false_type {};
template <class K, class V> struct IsConfigMap<ConfigMap<K, V>> : std::true_type {};
template <class T> struct IsUniquePtr : std::false_type {};
template <class T> struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T> struct IsRowRef : std::false_type {};
template <class T> struct IsRowRef<RowRef<T>> : std::true_type {};

} // namespace detail

template <class T>
concept PolymorphicRecord = std::is_base_of_v<ConfigRecord, T> && std::is_abstract_v<T> && requires {
    typename T::KindTypes;
};
// A field of a polymorphic family: the type id, then the concrete record.
template <class T> struct IsPolymorphicPtr : std::false_type {};
template <class T> struct IsPolymorphicPtr<std::unique_ptr<T>> : std::bool_constant<PolymorphicRecord<T>> {};
template <class T>
concept ConcreteRecord = std::is_base_of_v<ConfigRecord, T> && !PolymorphicRecord<T>;

template <class T> void ReadFields(T& record, TableBuffer& buf);
template <class T> void WriteFields(const T& record, TableWriter& w);

namespace detail {

template <class Base, class... K> std::span<const PolyKind<Base>> MakeKinds(KindList<K...>) {
    if constexpr (sizeof...(K) == 0) {
        return {};
    } else {
        static constexpr PolyKind<Base> kinds[] = {PolyKind<Base>{
            K::TypeId,
            K::TypeName,
            []() -> std::unique_ptr<Base> { return std::make_unique<K>(); },
            [](Base& b, TableBuffer& buf) { ReadFields(static_cast<K&>(b), buf); },
            [](const Base& b, TableWriter& w) { WriteFields(static_cast<const K&>(b), w); },
        }...};
        return kinds;
    }
}

} // namespace detail

// The kinds of a polymorphic family, in the order its KindList names them.
template <class Base> std::span<const PolyKind<Base>> KindsOf() {
    return detail::MakeKinds<Base>(typename Base::KindTypes{});
}

template <class Base> const PolyKind<Base>* FindKind(int32_t typeId) {
    for (auto& k : KindsOf<Base>())
        if (k.typeId == typeId) return &k;
    return nullptr;
}

// ---- reading ---------------------------------------------------------------------------------

class ReadVisitor {
public:
    explicit ReadVisitor(TableBuffer& buf) : buf_(buf) {}

    template <class T> void operator()(std::string_view, T& value) { Read(value); }
    void Text(std::string_view, std::string& text, std::string& key) {
        key = buf_.ReadString();
        text = buf_.ReadString();
    }
    template <class Id, class R> void Ref(std::string_view, Id& id, R&, std::string_view) { Read(id); }

    template <class T> void Read(T& v) {
        if constexpr (std::is_same_v<T, bool>)
            v = buf_.ReadBool();
        else if constexpr (std::is_same_v<T, int32_t>)
            v = buf_.ReadInt();
        else if constexpr (std::is_same_v<T, int64_t>)
            v = buf_.ReadLong();
        else if constexpr (std::is_same_v<T, int16_t>)
            v = buf_.ReadShort();
        else if constexpr (std::is_same_v<T, float>)
            v = buf_.ReadFloat();
        else if constexpr (std::is_same_v<T, double>)
            v = buf_.ReadDouble();
        else if constexpr (std::is_same_v<T, std::string>)
            v = buf_.ReadString();
        else if constexpr (std::is_enum_v<T>)
            v = static_cast<T>(buf_.ReadInt());
        else if constexpr (std::is_same_v<T, Engine::Vector2>) {
            v.x = buf_.ReadFloat();
            v.y = buf_.ReadFloat();
        } else if constexpr (std::is_same_v<T, Engine::Vector3>) {
            v.x = buf_.ReadFloat();
            v.y = buf_.ReadFloat();
            v.z = buf_.ReadFloat();
        } else if constexpr (detail::IsOptional<T>::value) {
            if (buf_.ReadBool()) {
                typename T::value_type x{};
                Read(x);
                v = std::move(x);
            } else {
                v.reset();
            }
        } else if constexpr (detail::IsVector<T>::value) {
            int32_t n = buf_.ReadSize();
            v.clear();
            v.reserve(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i) {
                if constexpr (std::is_same_v<typename T::value_type, bool>)
                    v.push_back(buf_.ReadBool());
                else
                    Read(v.emplace_back());
            }
        } else if constexpr (detail::IsConfigMap<T>::value) {
            int32_t n = buf_.ReadSize();
            v.clear();
            v.reserve(static_cast<size_t>(n) * 3 / 2);
            for (int32_t i = 0; i < n; ++i) {
                typename T::key_type key{};
                Read(key);
                typename T::mapped_type value{};
                Read(value);
                if (!v.emplace(std::move(key), std::move(value)).second) DuplicateMapKey();
            }
        } else if constexpr (IsPolymorphicPtr<T>::value) {
            using Base = typename T::element_type;
            int32_t id = buf_.ReadInt();
            const PolyKind<Base>* kind = FindKind<Base>(id);
            if (!kind) buf_.Fail("unknown type id " + std::to_string(id));
            v = kind->create();
            kind->read(*v, buf_);
        } else if constexpr (ConcreteRecord<T>) {
            v.Fields(*this);
        } else {
            static_assert(sizeof(T) == 0, "no table form for this field type");
        }
    }

private:
    [[noreturn]] void DuplicateMapKey() const;
    TableBuffer& buf_;
};

template <class T> void ReadFields(T& record, TableBuffer& buf) {
    ReadVisitor v(buf);
    record.Fields(v);
}

// A record read from the buffer (the generic form of the per-class Deserialize factories).
template <class T> T Deserialize(TableBuffer& buf) {
    T record;
    ReadFields(record, buf);
    return record;
}

// ---- writing ---------------------------------------------------------------------------------

class WriteVisitor {
public:
    explicit WriteVisitor(TableWriter& w) : w_(w) {}

    template <class T> void operator()(std::string_view, const T& value) { Write(value); }
    void Text(std::string_view, const std::string& text, const std::string& key) {
        w_.WriteString(key);
        w_.WriteString(text);
    }
    template <class Id, class R> void Ref(std::string_view, const Id& id, const R&, std::string_view) {
        Write(id);
    }

    template <class T> void Write(const T& v) {
        if constexpr (std::is_same_v<T, bool>)
            w_.WriteBool(v);
        else if constexpr (std::is_same_v<T, int32_t>)
            w_.WriteInt(v);
        else if constexpr (std::is_same_v<T, int64_t>)
            w_.WriteLong(v);
        else if constexpr (std::is_same_v<T, int16_t>)
            w_.WriteShort(v);
        else if constexpr (std::is_same_v<T, float>)
            w_.WriteFloat(v);
        else if constexpr (std::is_same_v<T, double>)
            w_.WriteDouble(v);
        else if constexpr (std::is_same_v<T, std::string>)
            w_.WriteString(v);
        else if constexpr (std::is_enum_v<T>)
            w_.WriteInt(static_cast<int32_t>(v));
        else if constexpr (std::is_same_v<T, Engine::Vector2>) {
            w_.WriteFloat(v.x);
            w_.WriteFloat(v.y);
        } else if constexpr (std::is_same_v<T, Engine::Vector3>) {
            w_.WriteFloat(v.x);
            w_.WriteFloat(v.y);
            w_.WriteFloat(v.z);
        } else if constexpr (detail::IsOptional<T>::value) {
            w_.WriteBool(v.has_value());
            if (v) Write(*v);
        } else if constexpr (detail::IsVector<T>::value) {
            WriteCount(v.size());
            for (const auto& e : v)
                Write(e);
        } else if constexpr (detail::IsConfigMap<T>::value) {
            WriteCount(v.size());
            for (auto& [k, e] : v) {
                Write(k);
                Write(e);
            }
        } else if constexpr (IsPolymorphicPtr<T>::value) {
            using Base = typename T::element_type;
            const PolyKind<Base>* kind = v ? FindKind<Base>(v->GetTypeId()) : nullptr;
            if (!kind) MissingKind();
            w_.WriteInt(kind->typeId);
            kind->write(*v, w_);
        } else if constexpr (ConcreteRecord<T>) {
            const_cast<T&>(v).Fields(*this);
        } else {
            static_assert(sizeof(T) == 0, "no table form for this field type");
        }
    }

private:
    void WriteCount(size_t n);
    [[noreturn]] static void MissingKind();
    TableWriter& w_;
};

template <class T> void WriteFields(const T& record, TableWriter& w) {
    WriteVisitor v(w);
    const_cast<T&>(record).Fields(v);
}

// ---- text form -------------------------------------------------------------------------------

void AppendNumber(std::string& out, int64_t v);
void AppendNumber(std::string& out, double v);
void AppendNumber(std::string& out, float v);

class ToStringVisitor {
public:
    explicit ToStringVisitor(std::string& out) : out_(out) {}

    // Not inlined, like the JSON import: a record's Fields stays a list of calls.
    template <class T> [[gnu::noinline]] void operator()(std::string_view name, const T& value) {
        Field(name);
        Append(value);
        out_ += ',';
    }
    void Text(std::string_view name, const std::string& text, const std::string&) {
        Field(name);
        out_ += text;
        out_ += ',';
    }
    template <class Id, class R> void Ref(std::string_view name, const Id& id, const R&, std::string_view) {
        (*this)(name, id);
    }

    template <class T> void Append(const T& v) {
        if constexpr (std::is_same_v<T, bool>)
            out_ += v ? "True" : "False";
        else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
            AppendNumber(out_, v);
        else if constexpr (std::is_integral_v<T>)
            AppendNumber(out_, static_cast<int64_t>(v));
        else if constexpr (std::is_same_v<T, std::string>)
            out_ += v;
        else if constexpr (std::is_enum_v<T>) {
            std::string_view n = EnumName(v);
            if (n.empty())
                AppendNumber(out_, static_cast<int64_t>(v));
            else
                out_ += n;
        } else if constexpr (std::is_same_v<T, Engine::Vector2>) {
            out_ += '(';
            AppendNumber(out_, v.x);
            out_ += ", ";
            AppendNumber(out_, v.y);
            out_ += ')';
        } else if constexpr (std::is_same_v<T, Engine::Vector3>) {
            out_ += '(';
            AppendNumber(out_, v.x);
            out_ += ", ";
            AppendNumber(out_, v.y);
            out_ += ", ";
            AppendNumber(out_, v.z);
            out_ += ')';
        } else if constexpr (detail::IsOptional<T>::value) {
            if (v) Append(*v);
        } else if constexpr (detail::IsVector<T>::value) {
            out_ += '[';
            bool first = true;
            for (const auto& e : v) {
                if (!first) out_ += ',';
                first = false;
                Append(e);
            }
            out_ += ']';
        } else if constexpr (detail::IsConfigMap<T>::value) {
            out_ += '{';
            bool first = true;
            for (auto& [k, e] : v) {
                if (!first) out_ += ',';
                first = false;
                Append(k);
                out_ += ':';
                Append(e);
            }
            out_ += '}';
        } else if constexpr (detail::IsUniquePtr<T>::value) {
            if (v) out_ += v->ToString();
        } else if constexpr (std::is_base_of_v<ConfigRecord, T>) {
            out_ += v.ToString();
        } else {
            static_assert(sizeof(T) == 0, "no text form for this field type");
        }
    }

private:
    void Field(std::string_view name) {
        out_ += name;
        out_ += ':';
    }
    std::string& out_;
};

// ---- resolve and translate -------------------------------------------------------------------

// Calls fn on every record nested in a value (records, lists and maps of them, polymorphic ones).
template <class T, class Fn> void ForEachNestedRecord(T& v, Fn&& fn) {
    if constexpr (detail::IsOptional<T>::value) {
        if (v) ForEachNestedRecord(*v, fn);
    } else if constexpr (detail::IsVector<T>::value) {
        if constexpr (std::is_class_v<typename T::value_type> &&
                      !std::is_same_v<typename T::value_type, std::string>)
            for (auto& e : v)
                ForEachNestedRecord(e, fn);
    } else if constexpr (detail::IsConfigMap<T>::value) {
        if constexpr (std::is_class_v<typename T::mapped_type> &&
                      !std::is_same_v<typename T::mapped_type, std::string>)
            for (auto it = v.begin(); it != v.end(); ++it)
                ForEachNestedRecord(it.value(), fn);
    } else if constexpr (detail::IsUniquePtr<T>::value) {
        if (v) fn(*v);
    } else if constexpr (std::is_base_of_v<ConfigRecord, T>) {
        fn(v);
    }
}

class ResolveVisitor {
public:
    explicit ResolveVisitor(const TableMap& tables) : tables_(tables) {}

    template <class T> void operator()(std::string_view, T& value) {
        ForEachNestedRecord(value, [this](ConfigRecord& r) { r.Resolve(tables_); });
    }
    void Text(std::string_view, std::string&, std::string&) {}

    template <class T> void Ref(std::string_view, const int32_t& id, RowRef<T>& ref, std::string_view table) {
        Set(ref, LookupRow(tables_, table, id), table);
    }
    template <class T>
    void Ref(std::string_view, const std::string& id, RowRef<T>& ref, std::string_view table) {
        Set(ref, LookupRow(tables_, table, std::string_view(id)), table);
    }
    template <class T>
    void Ref(std::string_view, const std::optional<int32_t>& id, RowRef<T>& ref, std::string_view table) {
        Set(ref, id ? LookupRow(tables_, table, *id) : nullptr, table);
    }
    template <class Id, class T>
    void Ref(std::string_view name, const std::vector<Id>& ids, std::vector<RowRef<T>>& refs,
             std::string_view table) {
        refs.assign(ids.size(), RowRef<T>());
        for (size_t i = 0; i < ids.size(); ++i)
            Ref(name, ids[i], refs[i], table);
    }

private:
    template <class T> static void Set(RowRef<T>& ref, const ConfigRecord* row, std::string_view) {
        ref.Set(row);
    }
    const TableMap& tables_;
};

class TranslateVisitor {
public:
    explicit TranslateVisitor(const Translator& t) : t_(t) {}

    template <class T> void operator()(std::string_view, T& value) {
        ForEachNestedRecord(value, [this](ConfigRecord& r) { r.TranslateText(t_); });
    }
    void Text(std::string_view, std::string& text, const std::string& key) { text = t_(key, text); }
    template <class Id, class R> void Ref(std::string_view, Id&, R&, std::string_view) {}

private:
    const Translator& t_;
};

// Raises NullReferenceError for a translator that holds no function.
void RequireTranslator(const Translator& t);

// The base of every concrete record class: GetTypeId, the text form, Resolve and TranslateText,
// all driven by the class's Fields. `Self` declares `static constexpr std::string_view TypeName`
// ("namespace.Class") and `static constexpr int32_t TypeId = HashTypeName(TypeName)`.
template <class Self, class Base = ConfigRecord> class Record : public Base {
public:
    int32_t GetTypeId() const override { return Self::TypeId; }
    std::string ToString() const override {
        std::string out = "{ ";
        ToStringVisitor v(out);
        const_cast<Self&>(static_cast<const Self&>(*this)).Fields(v);
        out += '}';
        return out;
    }
    void Resolve(const TableMap& tables) override {
        ResolveVisitor v(tables);
        static_cast<Self&>(*this).Fields(v);
    }
    void TranslateText(const Translator& translator) override {
        RequireTranslator(translator);
        TranslateVisitor v(translator);
        static_cast<Self&>(*this).Fields(v);
    }
};

} // namespace cfg
