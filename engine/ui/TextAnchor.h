#pragma once
#include "engine/core/EnumMembers.h"
// Where content sits in a rect: text in its label, children in a layout group.
namespace Engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
inline constexpr EnumMember<TextAnchor> kTextAnchorNames[] = {
    {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
    {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
    {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
    {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
    {TextAnchor::LowerRight, "LowerRight"}};
constexpr std::span<const EnumMember<TextAnchor>> EnumMembers(TextAnchor) {
    return kTextAnchorNames;
}

// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
// 0 upper, 0.5 middle, 1 lower (measured downwards, as layouts place rows).
constexpr float VerticalFraction(TextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

} // namespace Engine
