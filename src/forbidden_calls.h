// Force-included into every engine library (not into src/platform/).
// The engine reaches files, clocks, the environment and outside libraries only
// through the platform layer; poisoning the raw calls keeps that mechanical.
#pragma once

// Headers that declare the poisoned names come first, so their own declarations
// are seen before the poison takes effect.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#pragma GCC poison fopen freopen fdopen popen system getenv setenv exit _Exit quick_exit
#pragma GCC poison time dlopen dlsym
