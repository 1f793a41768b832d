/*
 * Describes the cultivation ranks and gives their differing conditions one common interface. A
 * rank row owns a list of conditions; each reports its target, the values for its text and the
 * position of its template. The caller supplies the progress count: IsMet compares it with the
 * target, and ConditionLine prints both in the template's line. Each record lists its members to a
 * visitor through Fields, and RegisterRankTables hands both tables to whatever registrar it is
 * given.
 */
#pragma once
// Cultivation ranks: the ranks with their manual lift, pictures and conditions, and the templates
// of the eight condition kinds.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTable.h"
#include "config/Tables.h"
#include "config/records/Enums.h"

namespace cfg {

namespace Chapter {
// PassChapter names this type only inside a RowRef, so the declaration is enough here.
struct UnLockByChapterCfg;
} // namespace Chapter

namespace UpGrade {

enum class UpGradeType : int32_t { Common = 0, Red = 1, Rainbow = 2 };
inline constexpr EnumMember<UpGradeType> kUpGradeTypeMembers[] = {
    {UpGradeType::Common, "Common"}, {UpGradeType::Red, "Red"}, {UpGradeType::Rainbow, "Rainbow"}};
// The argument's value is ignored; its type picks the overload. A new enumerator also needs an
// entry in the array above, or it will be absent from this span.
constexpr std::span<const EnumMember<UpGradeType>> EnumMembers(UpGradeType) {
    return kUpGradeTypeMembers;
}

// KindTypes lists the kinds inside their own base class, before they can be defined, so they are
// declared first.
struct WearEquipmentByQuality;
struct WearEquipmentByStartLevel;
struct AcquireSwordman;
struct SwordmanLevelUp;
struct PassChapter;
struct CheatsLevelUp;
struct EquipmentLevelUp;
struct AcquireCheats;

// One condition of a rank, met when its count reaches Target. Position is the condition kind's row
// in UpGrade.UpGradType, in the order of KindTypes.
class UpGradeConType : public ConfigRecord {
public:
    using KindTypes = KindList<WearEquipmentByQuality, WearEquipmentByStartLevel, AcquireSwordman,
                               SwordmanLevelUp, PassChapter, CheatsLevelUp, EquipmentLevelUp, AcquireCheats>;
    // Each kind calls this before visiting its own members, so a field shared by all kinds would
    // be visited here, ahead of theirs.
    template <class V> void Fields(V&) {}

    // A zero-based index into the template rows in file order, not a lookup by their Index.
    // Reordering the rows gives conditions the wrong text unless these numbers change with them.
    virtual int32_t Position() const = 0;
    virtual int32_t Target() const = 0;
    // The template's "X" and, where the kind has one, "Y".
    virtual int32_t XValue() const { return Target(); }
    // Without a value, a "Y" in the template is printed as a plain letter.
    virtual std::optional<int32_t> YValue() const { return std::nullopt; }
    // Reaching the target is enough: with Target 3, a count of 2 fails and 3 passes. A target of 0
    // is met by a count of 0.
    bool IsMet(int64_t count) const { return count >= Target(); }
};

struct WearEquipmentByQuality final : Record<WearEquipmentByQuality, UpGradeConType> {
    static constexpr std::string_view TypeName = "UpGrade.WearEquipmentByQuality";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    // The quality reaches the line only as the `x` passed to ConditionLine. Without it X falls
    // back to Target, so X and Y both show EquipNum.
    TypeQuality Type = TypeQuality::N;
    int32_t EquipNum = 0;

    int32_t Position() const override { return 0; }
    int32_t Target() const override { return EquipNum; }
    std::optional<int32_t> YValue() const override { return EquipNum; }

    template <class V> void Fields(V& v) {
        UpGradeConType::Fields(v);
        v("Type", Type);
        v("EquipNum", EquipNum);
    }
};

// Here X is not the target: with StartLevel 5, EquipNum 4 and a count of 2, X becomes 5, Y becomes
// 4 and the line ends in "(2/4)".
struct WearEquipmentByStartLevel final : Record<WearEquipmentByStartLevel, UpGradeConType> {
    static constexpr std::string_view TypeName = "UpGrade.WearEquipmentByStartLevel";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t StartLevel = 0;
    int32_t EquipNum = 0;

    int32_t Position() const override { return 1; }
    int32_t Target() const override { return EquipNum; }
    int32_t XValue() const override { return StartLevel; }
    std::optional<int32_t> YValue() const override { return EquipNum; }

    template <class V> void Fields(V& v) {
        UpGradeConType::Fields(v);
        v("StartLevel", StartLevel);
        v("EquipNum", EquipNum);
    }
};

struct AcquireSwordman final : Record<AcquireSwordman, UpGradeConType> {
    static constexpr std::string_view TypeName = "UpGrade.AcquireSwordman";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t SwordManNum = 0;

    int32_t Position() const override { return 2; }
    int32_t Target() const override { return SwordManNum; }

    template <class V> void Fields(V& v) {
        UpGradeConType::Fields(v);
        v("SwordManNum", SwordManNum);
    }
};

// IsMet compares the count with SwordManNum alone; LevelValue only feeds the text, so the caller's
// count has to take the level into account.
struct SwordmanLevelUp final : Record<SwordmanLevelUp, UpGradeConType> {
    static constexpr std::string_view TypeName = "UpGrade.SwordmanLevelUp";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t SwordManNum = 0;
    int32_t LevelValue = 0;

    int32_t Position() const override { return 3; }
    int32_t Target() const override { return SwordManNum; }
    std::optional<int32_t> YValue() const override { return LevelValue; }

    template <class V> void Fields(V& v) {
        UpGradeConType::Fields(v);
        v("SwordManNum", SwordManNum);
        v("LevelValue", LevelValue);
    }
};

// Counts the chapters passed: the highest chapter − 1.
struct PassChapter final : Record<PassChapter, UpGradeConType> {
    static constexpr std::string_view TypeName = "UpGrade.PassChapter";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t ChapterId = 0;
    RowRef<Chapter::UnLockByChapterCfg> ChapterId_Ref;

    int32_t Position() const override { return 4; }
    // The id itself serves as the number to reach: with ChapterId 5, a highest chapter of 6 counts
    // as 5 and meets it. This works only while chapter ids follow the chapter numbers.
    int32_t Target() const override { return ChapterId; }

    template <class V> void Fields(V& v) {
        UpGradeConType::Fields(v);
        v.Ref("ChapterId", ChapterId, ChapterId_Ref, "Chapter.UnLockByChapter");
    }
};

// X shows CheatsNum, through the default XValue, and Y shows LevelValue. As in SwordmanLevelUp,
// the level is not part of the IsMet test.
struct CheatsLevelUp final : Record<CheatsLevelUp, UpGradeConType> {
    static constexpr std::string_view TypeName = "UpGrade.CheatsLevelUp";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t CheatsNum = 0;
    int32_t LevelValue = 0;

    int32_t Position() const override { return 5; }
    int32_t Target() const override { return CheatsNum; }
    std::optional<int32_t> YValue() const override { return LevelValue; }

    template <class V> void Fields(V& v) {
        UpGradeConType::Fields(v);
        v("CheatsNum", CheatsNum);
        v("LevelValue", LevelValue);
    }
};

// EquipNum is both X and the target, unlike in the two WearEquipment kinds, where Y carries it;
// LevelValue takes Y here.
struct EquipmentLevelUp final : Record<EquipmentLevelUp, UpGradeConType> {
    static constexpr std::string_view TypeName = "UpGrade.EquipmentLevelUp";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t EquipNum = 0;
    int32_t LevelValue = 0;

    int32_t Position() const override { return 6; }
    int32_t Target() const override { return EquipNum; }
    std::optional<int32_t> YValue() const override { return LevelValue; }

    template <class V> void Fields(V& v) {
        UpGradeConType::Fields(v);
        v("EquipNum", EquipNum);
        v("LevelValue", LevelValue);
    }
};

// Has no second number, so its template should use only X.
struct AcquireCheats final : Record<AcquireCheats, UpGradeConType> {
    static constexpr std::string_view TypeName = "UpGrade.AcquireCheats";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t CheatsNum = 0;

    int32_t Position() const override { return 7; }
    int32_t Target() const override { return CheatsNum; }

    template <class V> void Fields(V& v) {
        UpGradeConType::Fields(v);
        v("CheatsNum", CheatsNum);
    }
};

struct UpGradeCfg final : Record<UpGradeCfg> {
    static constexpr std::string_view TypeName = "UpGrade.UpGradeCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Level = 0;
    std::string Name;
    UpGradeType Type = UpGradeType::Common;
    float UseCheatsUpAttr = 0;    // a fraction on every owned manual's attributes
    float NotUseCheatsUpAttr = 0; // the share for manuals not in use
    std::string AltasName;
    std::string Icon;
    // The member hides the class of the same name, hence the qualified element type. Pointers let
    // one list mix the kinds, and their sole ownership means a row cannot be copied.
    std::vector<std::unique_ptr<UpGrade::UpGradeConType>> UpGradeConType; // to reach this rank, all met
    std::string QualityIcon;

    template <class V> void Fields(V& v) {
        v("Level", Level);
        v("Name", Name);
        v("Type", Type);
        v("UseCheatsUpAttr", UseCheatsUpAttr);
        v("NotUseCheatsUpAttr", NotUseCheatsUpAttr);
        v("AltasName", AltasName);
        v("Icon", Icon);
        v("UpGradeConType", UpGradeConType);
        v("QualityIcon", QualityIcon);
    }
};

// A condition kind's template, not a row for the UpGradeType enum. Des carries the X and Y
// placeholders, so translated text has to keep those capitals and use them nowhere else.
struct UpGradeTypeCfg final : Record<UpGradeTypeCfg> {
    static constexpr std::string_view TypeName = "UpGrade.UpGradeTypeCfg";
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    int32_t Index = 0;
    std::string Des;
    std::string Des_l10n_key;

    template <class V> void Fields(V& v) {
        v("Index", Index);
        v.Text("Des", Des, Des_l10n_key);
    }
};

class UpGrad final : public MapTable<UpGrad, UpGradeCfg, &UpGradeCfg::Level> {
public:
    static constexpr std::string_view RegistryName = "UpGrade.UpGrad";
    using MapTable::MapTable;
};

class UpGradType final : public MapTable<UpGradType, UpGradeTypeCfg, &UpGradeTypeCfg::Index> {
public:
    static constexpr std::string_view RegistryName = "UpGrade.UpGradType";
    using MapTable::MapTable;

    // The condition's line: the template at its position with "X" and "Y" replaced, then
    // "(count/target)". `x` stands for X where the kind shows a name (the quality's display name).
    std::string ConditionLine(const UpGradeConType& c, int64_t count, const std::string& x = {}) const;
};

} // namespace UpGrade

// The same list serves the runtime registry and the JSON importer, so a table left out here
// reaches neither through this function.
template <class R> void RegisterRankTables(R& r) {
    r.Add(&Tables::UpGrad);
    r.Add(&Tables::UpGradType);
}

} // namespace cfg
