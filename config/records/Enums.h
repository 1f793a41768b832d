/*
 * Gives the item enums their numbers and, beside each enum, a list pairing its values with their
 * names. One EnumMembers overload per enum returns that list, so generic code can reach the names
 * from the enum type alone. The lists are written by hand, so a member added to an enum needs its
 * own row too.
 */
#pragma once
// Enums of the item tables, stored as compact ints.
#include <cstdint>
#include <span>

#include "config/ConfigRecord.h"

namespace cfg {

// The values are sparse, 7 being followed by 80, so they cannot index the member list: Split is 80
// but stands in the ninth row.
enum class ItemType : int32_t {
    All = 0,
    Equip = 1,
    Cheats = 2,
    Hero = 3,
    RandomItem = 4,
    Artifact = 5,
    Skin = 6,
    ExtremeLearn = 7,
    Split = 80,
    ChallengeToken = 94,
    VipExp = 96,
    Silver = 97,
    YuanBao = 98,
    Other = 99,
};
inline constexpr EnumMember<ItemType> kItemTypeMembers[] = {
    {ItemType::All, "All"},
    {ItemType::Equip, "Equip"},
    {ItemType::Cheats, "Cheats"},
    {ItemType::Hero, "Hero"},
    {ItemType::RandomItem, "RandomItem"},
    {ItemType::Artifact, "Artifact"},
    {ItemType::Skin, "Skin"},
    {ItemType::ExtremeLearn, "ExtremeLearn"},
    {ItemType::Split, "Split"},
    {ItemType::ChallengeToken, "ChallengeToken"},
    {ItemType::VipExp, "VipExp"},
    {ItemType::Silver, "Silver"},
    {ItemType::YuanBao, "YuanBao"},
    {ItemType::Other, "Other"},
};
// The parameter only selects the overload; its value is not read. The array has static storage, so
// the span stays valid after the return.
constexpr std::span<const EnumMember<ItemType>> EnumMembers(ItemType) {
    return kItemTypeMembers;
}

// Counted up from N = 0, so UR is 4 and UR9 is 12; a member inserted in the middle would shift the
// stored number of those after it.
enum class TypeQuality : int32_t { N = 0, R, SR, SSR, UR, UR2, UR3, UR4, UR5, UR6, UR7, UR8, UR9 };
inline constexpr EnumMember<TypeQuality> kTypeQualityMembers[] = {
    {TypeQuality::N, "N"},     {TypeQuality::R, "R"},     {TypeQuality::SR, "SR"},
    {TypeQuality::SSR, "SSR"}, {TypeQuality::UR, "UR"},   {TypeQuality::UR2, "UR2"},
    {TypeQuality::UR3, "UR3"}, {TypeQuality::UR4, "UR4"}, {TypeQuality::UR5, "UR5"},
    {TypeQuality::UR6, "UR6"}, {TypeQuality::UR7, "UR7"}, {TypeQuality::UR8, "UR8"},
    {TypeQuality::UR9, "UR9"},
};
constexpr std::span<const EnumMember<TypeQuality>> EnumMembers(TypeQuality) {
    return kTypeQualityMembers;
}

// Runs from 0 to JumpToFriend = 8 without gaps, so a new member at the end leaves the existing
// numbers alone.
enum class JumpType : int32_t {
    JumpToNU = 0,
    JumpToTreasure,
    JumpToExercises,
    JumpToPellet,
    JumpToZhenFa,
    JumpToFuLu,
    JumpToSummon,
    JumpToZhenYuan,
    JumpToFriend,
};
inline constexpr EnumMember<JumpType> kJumpTypeMembers[] = {
    {JumpType::JumpToNU, "JumpToNU"},
    {JumpType::JumpToTreasure, "JumpToTreasure"},
    {JumpType::JumpToExercises, "JumpToExercises"},
    {JumpType::JumpToPellet, "JumpToPellet"},
    {JumpType::JumpToZhenFa, "JumpToZhenFa"},
    {JumpType::JumpToFuLu, "JumpToFuLu"},
    {JumpType::JumpToSummon, "JumpToSummon"},
    {JumpType::JumpToZhenYuan, "JumpToZhenYuan"},
    {JumpType::JumpToFriend, "JumpToFriend"},
};
constexpr std::span<const EnumMember<JumpType>> EnumMembers(JumpType) {
    return kJumpTypeMembers;
}

namespace Items {

// The equipment slot; no member has the value 0.
enum class EquipType : int32_t { Weapon = 1, Helmet, Necklace, Clothes, Ring, Shoes };
inline constexpr EnumMember<EquipType> kEquipTypeMembers[] = {
    {EquipType::Weapon, "Weapon"},   {EquipType::Helmet, "Helmet"}, {EquipType::Necklace, "Necklace"},
    {EquipType::Clothes, "Clothes"}, {EquipType::Ring, "Ring"},     {EquipType::Shoes, "Shoes"},
};
// Declared in Items beside its enum, so argument-dependent lookup finds it from an unqualified
// EnumMembers call.
constexpr std::span<const EnumMember<EquipType>> EnumMembers(EquipType) {
    return kEquipTypeMembers;
}

} // namespace Items

} // namespace cfg
