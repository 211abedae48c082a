// Identifiers of the menu commands: the one path by which the menu bar,
// accelerators, scripts and the environment file change window settings.
#pragma once

#include <cstdint>

namespace velmora {

constexpr int32_t kMenuQuit = 40001;
constexpr int32_t kMenuFullScreen = 40002;
constexpr int32_t kMenuWindowed = 40003;
constexpr int32_t kMenuFontDefault = 40004;
constexpr int32_t kMenuVersion = 40005;
constexpr int32_t kMenuSkipToChoice = 40006;
constexpr int32_t kMenuPageMode = 40007;
constexpr int32_t kMenuLineMode = 40008;
constexpr int32_t kMenuSpeedSlow = 40014;  // then 40015 普通, 40016 高速
constexpr int32_t kMenuSpeedFast = 40016;
constexpr int32_t kMenuSoundOn = 40017;
constexpr int32_t kMenuSoundOff = 40018;
constexpr int32_t kMenuAutoMode = 40019;
constexpr int32_t kMenuCdDrive = 40020;
constexpr int32_t kMenuCdOn = 40021;
constexpr int32_t kMenuCdOff = 40022;
constexpr int32_t kMenuVolume = 40024;
constexpr int32_t kMenuSkipReadOnly = 40025;
constexpr int32_t kMenuSkipAll = 40026;
constexpr int32_t kMenuReset = 40028;
constexpr int32_t kMenuToggleFullScreen = 40029;
constexpr int32_t kMenuTextSpeedDialog = 40030;
constexpr int32_t kMenuAutoSpeedDialog = 40031;

}  // namespace velmora
