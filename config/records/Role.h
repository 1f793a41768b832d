/*
 * Defines an attribute enum, the text name of each value and a small record that pairs one
 * attribute with an amount. EnumMembers exposes the name table as a span, and AddAttr lists its
 * fields once in Fields, so whichever visitor is passed in sees the same names in the same order.
 */
#pragma once
// Attribute kinds and the attribute-change record, shared by the constants and the gameplay tables.
#include <cstdint>
#include <span>

#include "config/ConfigRecord.h"

namespace cfg::Role {

// Only NU has a written value and the rest count up from it: Attack is 1, CGSY 4,
// SecondaryAllAttrP 35. Inserting or moving an enumerator renumbers those after it and changes the
// meaning of numbers already stored.
enum class AttrType : int32_t {
    NU = 0,
    Attack,
    HP,
    Def,
    CGSY,
    GJSY,
    AttackP,
    HPP,
    DefP,
    CGSYP,
    GJSYP,
    MainAttrP,
    CritRate,
    CritHurtP,
    AttSpeedP,
    MoveSpeed,
    MoveSpeedP,
    DurationP,
    KnockBackP,
    AddTargetNum,
    MoreDeployOneP,
    DizzinessInjuryP,
    AddAttackRangeP,
    AddSkillHurtP,
    AddRecoverP,
    AddBuffLastTimeP,
    AddRangeEachAttHurtP,
    AddChainAttackTimes,
    DefenseInjuryP,
    AddRangeAttackHurtP,
    AddHurtReductionP,
    Dodge,
    CritRate2,
    CritHurtP2,
    AddMissileSpeedP,
    SecondaryAllAttrP,
};
// Holds one entry per enumerator, in enum order. The compiler does not compare the two lists, so a
// new enumerator needs its entry added here by hand.
inline constexpr EnumMember<AttrType> kAttrTypeMembers[] = {
    {AttrType::NU, "NU"},
    {AttrType::Attack, "Attack"},
    {AttrType::HP, "HP"},
    {AttrType::Def, "Def"},
    {AttrType::CGSY, "CGSY"},
    {AttrType::GJSY, "GJSY"},
    {AttrType::AttackP, "AttackP"},
    {AttrType::HPP, "HPP"},
    {AttrType::DefP, "DefP"},
    {AttrType::CGSYP, "CGSYP"},
    {AttrType::GJSYP, "GJSYP"},
    {AttrType::MainAttrP, "MainAttrP"},
    {AttrType::CritRate, "CritRate"},
    {AttrType::CritHurtP, "CritHurtP"},
    {AttrType::AttSpeedP, "AttSpeedP"},
    {AttrType::MoveSpeed, "MoveSpeed"},
    {AttrType::MoveSpeedP, "MoveSpeedP"},
    {AttrType::DurationP, "DurationP"},
    {AttrType::KnockBackP, "KnockBackP"},
    {AttrType::AddTargetNum, "AddTargetNum"},
    {AttrType::MoreDeployOneP, "MoreDeployOneP"},
    {AttrType::DizzinessInjuryP, "DizzinessInjuryP"},
    {AttrType::AddAttackRangeP, "AddAttackRangeP"},
    {AttrType::AddSkillHurtP, "AddSkillHurtP"},
    {AttrType::AddRecoverP, "AddRecoverP"},
    {AttrType::AddBuffLastTimeP, "AddBuffLastTimeP"},
    {AttrType::AddRangeEachAttHurtP, "AddRangeEachAttHurtP"},
    {AttrType::AddChainAttackTimes, "AddChainAttackTimes"},
    {AttrType::DefenseInjuryP, "DefenseInjuryP"},
    {AttrType::AddRangeAttackHurtP, "AddRangeAttackHurtP"},
    {AttrType::AddHurtReductionP, "AddHurtReductionP"},
    {AttrType::Dodge, "Dodge"},
    {AttrType::CritRate2, "CritRate2"},
    {AttrType::CritHurtP2, "CritHurtP2"},
    {AttrType::AddMissileSpeedP, "AddMissileSpeedP"},
    {AttrType::SecondaryAllAttrP, "SecondaryAllAttrP"},
};
// The argument is never read; its type alone selects this overload. The span views an array of
// static lifetime, so callers may keep it.
constexpr std::span<const EnumMember<AttrType>> EnumMembers(AttrType) {
    return kAttrTypeMembers;
}

// One attribute change: `Value` added to attribute `Type`.
struct AddAttr final : Record<AddAttr> {
    static constexpr std::string_view TypeName = "Role.AddAttr";
    // Derived from the string above at compile time, so editing TypeName also changes the id.
    static constexpr int32_t TypeId = HashTypeName(TypeName);

    AttrType Type = AttrType::NU;
    int32_t Value = 0;

    template <class V> void Fields(V& v) {
        v("Type", Type);
        v("Value", Value);
    }
};

} // namespace cfg::Role
