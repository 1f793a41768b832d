#pragma once
// The four table shapes. A table class derives from one of them, names itself and its rows:
//
//   class Item final : public MapTable<Item, ItemCfg, &ItemCfg::ID> {
//   public:
//       static constexpr std::string_view RegistryName = "Items.Item";
//       using MapTable::MapTable;
//   };
//
// Tables read their rows once, at load, and are read-only afterwards (apart from TranslateText).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "config/ConfigRecord.h"
#include "framework/base/Exceptions.h"

namespace cfg {

enum class TableMode { Map, One, IndexedList, UnionKey };

class ConfigTable {
public:
    virtual ~ConfigTable() = default;
    virtual void Resolve(const TableMap& tables) = 0;
    virtual void TranslateText(const Translator& translator) = 0;
    // Reference targets: the row with that key, or null. Tables keyed otherwise find nothing.
    virtual const ConfigRecord* FindRecord(int32_t) const { return nullptr; }
    virtual const ConfigRecord* FindRecord(std::string_view) const { return nullptr; }

protected:
    ConfigTable() = default;
    ConfigTable(const ConfigTable&) = delete;
    ConfigTable& operator=(const ConfigTable&) = delete;
};

namespace detail {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class K> struct KeyTraits {
    using Arg = K;
    using Hash = std::hash<K>;
    using Eq = std::equal_to<K>;
};
template <> struct KeyTraits<std::string> {
    using Arg = std::string_view;
    using Hash = StringHash;
    using Eq = std::equal_to<>;
};

// Text keys are views of the rows' own key fields (rows never move), so the dictionary copies no
// text; entries sit in one array instead of a node each.
template <class K> struct StoredKey { using type = K; };
template <> struct StoredKey<std::string> { using type = std::string_view; };
template <class K, class V>
using KeyMap =
    tsl::ordered_map<typename StoredKey<K>::type, V, typename KeyTraits<K>::Hash, typename KeyTraits<K>::Eq,
                     std::allocator<std::pair<typename StoredKey<K>::type, V>>,
                     std::vector<std::pair<typename StoredKey<K>::type, V>>>;

template <auto Member> struct MemberOf;
template <class C, class M, M C::*Member> struct MemberOf<Member> {
    using Class = C;
    using Type = M;
};

template <class K> std::string KeyText(const K& k) {
    if constexpr (std::is_same_v<K, std::string>)
        return k;
    else if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<int64_t>(k));
    else
        return std::to_string(k);
}

struct PairHash {
    template <class A, class B> size_t operator()(const std::pair<A, B>& p) const {
        size_t a = typename KeyTraits<A>::Hash{}(p.first), b = typename KeyTraits<B>::Hash{}(p.second);
        return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
    }
};

[[noreturn]] void ThrowDuplicateKey(std::string_view table, std::string_view file, const std::string& key);
[[noreturn]] void ThrowKeyNotFound(std::string_view table, const std::string& key);
[[noreturn]] void ThrowOneRowCount(std::string_view table, std::string_view file);

// Rows owned in file order, with a read-only view of them. Rows live in chunks of growing size, so
// a table of many rows makes and frees a few blocks instead of one per row; a row never moves.
template <class Row> class RowList {
public:
    void Reserve(int32_t n, const TableBuffer& buf) {
        // The row count is not bounded by the data; every row takes at least a byte.
        size_t hint = static_cast<size_t>(n < buf.Size() ? n : buf.Size());
        view_.reserve(hint);
        next_ = hint < kFirstChunk ? (hint < 1 ? 1 : hint) : kFirstChunk;
    }
    Row* Add(TableBuffer& buf) {
        Row* row = NewRow();
        ReadFields(*row, buf);
        view_.push_back(row);
        return row;
    }
    // A row count, then the rows; a count of 0 or less gives no row.
    void ReadAll(TableBuffer& buf) {
        int32_t n = buf.ReadInt();
        if (n <= 0) return;
        Reserve(n, buf);
        for (int32_t i = 0; i < n; ++i)
            Add(buf);
    }
    const std::vector<const Row*>& View() const { return view_; }
    void Resolve(const TableMap& t) {
        for (const Row* r : view_)
            const_cast<Row*>(r)->Resolve(t);
    }
    void TranslateText(const Translator& tr) {
        RequireTranslator(tr);
        for (const Row* r : view_)
            const_cast<Row*>(r)->TranslateText(tr);
    }

private:
    static constexpr size_t kFirstChunk = 256, kLargestChunk = 4096;
    Row* NewRow() {
        if (used_ == size_) {
            chunks_.push_back(std::make_unique<Row[]>(next_));
            size_ = next_;
            used_ = 0;
            next_ = next_ * 2 < kLargestChunk ? next_ * 2 : kLargestChunk;
        }
        return &chunks_.back()[used_++];
    }
    std::vector<std::unique_ptr<Row[]>> chunks_;
    size_t used_ = 0, size_ = 0, next_ = 1;
    std::vector<const Row*> view_;
};

// A dictionary's first size: the row count, within what the bytes can hold.
inline size_t MapReserve(int32_t n, const TableBuffer& buf) {
    size_t hint = static_cast<size_t>(n < buf.Size() ? n : buf.Size());
    return hint < (size_t{1} << 20) ? hint : (size_t{1} << 20);
}

} // namespace detail

// Rows in file order and a dictionary by one key field.
template <class Self, class Row, auto KeyMember> class MapTable : public ConfigTable {
public:
    using RowType = Row;
    using KeyType = typename detail::MemberOf<KeyMember>::Type;
    using KeyArg = typename detail::KeyTraits<KeyType>::Arg;
    static constexpr TableMode Mode = TableMode::Map;

    explicit MapTable(TableBuffer& buf) {
        int32_t n = buf.ReadInt();
        if (n <= 0) return;
        rows_.Reserve(n, buf);
        map_.reserve(detail::MapReserve(n, buf));
        for (int32_t i = 0; i < n; ++i) {
            Row* row = rows_.Add(buf);
            if (!map_.emplace(row->*KeyMember, row).second)
                detail::ThrowDuplicateKey(Self::RegistryName, buf.Name(), detail::KeyText(row->*KeyMember));
        }
    }

    const detail::KeyMap<KeyType, const Row*>& DataMap() const { return map_; }
    const std::vector<const Row*>& DataList() const { return rows_.View(); }
    // The row, or null when no row has that key.
    const Row* GetOrDefault(const KeyArg& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : it->second;
    }
    // The row; a missing key raises KeyNotFoundError.
    const Row& Get(const KeyArg& key) const {
        if (const Row* r = GetOrDefault(key)) return *r;
        detail::ThrowKeyNotFound(Self::RegistryName, detail::KeyText(KeyType(key)));
    }
    const Row& operator[](const KeyArg& key) const { return Get(key); }

    void Resolve(const TableMap& tables) override { rows_.Resolve(tables); }
    void TranslateText(const Translator& t) override { rows_.TranslateText(t); }
    const ConfigRecord* FindRecord(int32_t key) const override {
        if constexpr (std::is_same_v<KeyType, int32_t>)
            return GetOrDefault(key);
        else
            return nullptr;
    }
    const ConfigRecord* FindRecord(std::string_view key) const override {
        if constexpr (std::is_same_v<KeyType, std::string>)
            return GetOrDefault(key);
        else
            return nullptr;
    }
    // Prefix of the l10n keys the pack writer derives for this row's texts.
    static std::string KeyText(const Row& row) { return detail::KeyText(row.*KeyMember); }

private:
    detail::RowList<Row> rows_;
    detail::KeyMap<KeyType, const Row*> map_;
};

// Exactly one row. The table is its row, so a field reads as `tables.Vertical->HeroMoveSpeed`.
template <class Self, class Row> class OneRowTable : public ConfigTable, public Row {
public:
    using RowType = Row;
    static constexpr TableMode Mode = TableMode::One;

    explicit OneRowTable(TableBuffer& buf) {
        if (buf.ReadInt() != 1) detail::ThrowOneRowCount(Self::RegistryName, buf.Name());
        ReadFields(static_cast<Row&>(*this), buf);
    }
    const Row& Data() const { return *this; }

    void Resolve(const TableMap& tables) override { Row::Resolve(tables); }
    void TranslateText(const Translator& t) override { Row::TranslateText(t); }
    static std::string KeyText(const Row&) { return {}; }
};

// Rows in file order and one dictionary per index field; a missing key gives null.
template <class Self, class Row, auto FirstIndex, auto SecondIndex>
class IndexedListTable : public ConfigTable {
public:
    using RowType = Row;
    using FirstType = typename detail::MemberOf<FirstIndex>::Type;
    using SecondType = typename detail::MemberOf<SecondIndex>::Type;
    static constexpr TableMode Mode = TableMode::IndexedList;

    explicit IndexedListTable(TableBuffer& buf) {
        rows_.ReadAll(buf);
        for (const Row* row : rows_.View()) {
            if (!first_.emplace(row->*FirstIndex, row).second)
                detail::ThrowDuplicateKey(Self::RegistryName, buf.Name(), detail::KeyText(row->*FirstIndex));
            if (!second_.emplace(row->*SecondIndex, row).second)
                detail::ThrowDuplicateKey(Self::RegistryName, buf.Name(), detail::KeyText(row->*SecondIndex));
        }
    }

    const std::vector<const Row*>& DataList() const { return rows_.View(); }
    void Resolve(const TableMap& tables) override { rows_.Resolve(tables); }
    void TranslateText(const Translator& t) override { rows_.TranslateText(t); }
    static std::string KeyText(const Row& row) { return detail::KeyText(row.*FirstIndex); }

protected:
    // The table class names these after its index fields (GetById, GetByPackageId...).
    const Row* FindByFirst(const typename detail::KeyTraits<FirstType>::Arg& key) const {
        auto it = first_.find(key);
        return it == first_.end() ? nullptr : it->second;
    }
    const Row* FindBySecond(const typename detail::KeyTraits<SecondType>::Arg& key) const {
        auto it = second_.find(key);
        return it == second_.end() ? nullptr : it->second;
    }

private:
    detail::RowList<Row> rows_;
    detail::KeyMap<FirstType, const Row*> first_;
    detail::KeyMap<SecondType, const Row*> second_;
};

// Rows in file order and one dictionary by a pair of fields; Get(a, b) gives null when missing.
template <class Self, class Row, auto FirstKey, auto SecondKey> class UnionKeyTable : public ConfigTable {
public:
    using RowType = Row;
    using FirstType = typename detail::MemberOf<FirstKey>::Type;
    using SecondType = typename detail::MemberOf<SecondKey>::Type;
    static constexpr TableMode Mode = TableMode::UnionKey;

    explicit UnionKeyTable(TableBuffer& buf) {
        rows_.ReadAll(buf);
        for (const Row* row : rows_.View())
            if (!map_.emplace(std::make_pair(row->*FirstKey, row->*SecondKey), row).second)
                detail::ThrowDuplicateKey(Self::RegistryName, buf.Name(), KeyText(*row));
    }

    const std::vector<const Row*>& DataList() const { return rows_.View(); }
    const Row* Get(const FirstType& a, const SecondType& b) const {
        auto it = map_.find(std::make_pair(a, b));
        return it == map_.end() ? nullptr : it->second;
    }
    void Resolve(const TableMap& tables) override { rows_.Resolve(tables); }
    void TranslateText(const Translator& t) override { rows_.TranslateText(t); }
    static std::string KeyText(const Row& row) {
        return detail::KeyText(row.*FirstKey) + "." + detail::KeyText(row.*SecondKey);
    }

private:
    detail::RowList<Row> rows_;
    std::unordered_map<std::pair<FirstType, SecondType>, const Row*, detail::PairHash> map_;
};

} // namespace cfg
