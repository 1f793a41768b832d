/*
 * Names each shared track and effect once, as constexpr views of string literals, so the text
 * stays valid for the whole run and including files share one object per key.
 */
#pragma once
// The keys of the game's common music and sound effects.
#include <string_view>

namespace Game::Runtime::AudioPathHelper {

inline constexpr std::string_view DengLuBGM = "BGM_denglu";
inline constexpr std::string_view ZhanDouBGM = "BGM_zhandou";
inline constexpr std::string_view OtherViewBGM = "BGM_zhujiemian";
// Effect keys carry a folder and an extension; the music keys above carry neither.
inline constexpr std::string_view OnClickButtonFX = "FX/UI_dianji.mp3";
inline constexpr std::string_view LingJiangFX = "FX/UI_lingjiang.mp3";
inline constexpr std::string_view ChouJiangFX = "FX/UI_choujiang.mp3";
inline constexpr std::string_view ShengJiFX = "FX/UI_shengji.mp3";
inline constexpr std::string_view QiangHuaFX = "FX/UI_qianghua.mp3";
inline constexpr std::string_view ShengXingFX = "FX/UI_shengxing.mp3";

} // namespace Game::Runtime::AudioPathHelper
