#pragma once
// Names of an enum's members, kept next to the enum so that inserting a member cannot shift what
// stored content means. An enum offers them through a function found by argument-dependent lookup:
//
//   enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
//   constexpr EnumMember<RenderMode> kRenderModeNames[] = {
//       {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"}, ...};
//   constexpr std::span<const EnumMember<RenderMode>> EnumMembers(RenderMode) { return kRenderModeNames; }
//
// An enum nested in a class declares the list as a static member and the function as a friend.
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace Engine {

template <class E> struct EnumMember {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumMembers(e);
};

// The member's name; empty for a value the list does not name.
template <NamedEnum E> std::string_view EnumName(E e) {
    for (const auto& m : EnumMembers(e))
        if (m.value == e) return m.name;
    return {};
}

template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& m : EnumMembers(E{}))
        if (m.name == name) return m.value;
    return std::nullopt;
}

} // namespace Engine
