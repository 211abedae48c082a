// The numbered effects that display commands refer to, and the settings
// every effect obeys.
#pragma once

#include <array>
#include <cstdint>

#include "startup/byte_string.h"

namespace velmora {

constexpr int kEffectCount = 256;
constexpr int32_t kUndefinedEffect = -1;

struct EffectEntry {
  int32_t type = kUndefinedEffect;
  int32_t duration = 0;  // ms
  ByteString image;      // mask picture, or "library/parameters" of a library effect
};

// `seteffectspeed`: 1 halves every duration, 2 shows every effect at once;
// any other value is normal speed (and is what `geteffectspeed` tells).
constexpr int32_t kEffectSpeedDouble = 1;
constexpr int32_t kEffectSpeedAtOnce = 2;

struct EffectTable {
  // Entry 0 shows nothing, entry 1 shows at once; the others are undefined
  // until `effect` defines them.
  EffectTable() {
    entries[0].type = 0;
    entries[1].type = 1;
  }

  std::array<EffectEntry, kEffectCount> entries;
  int32_t blankTime = 0;          // ms slept after every effect other than type 1
  bool cutWhileSkipping = false;  // `effectcut`: skipping shows every effect at once
  bool clickSkip = false;         // `effectskip`: a click ends a transition
  int32_t speed = 0;
  // The text window's own effect, set by `windoweffect`: at once until then.
  EffectEntry windowEffect{.type = 1, .duration = 0, .image = {}};
};

}  // namespace velmora
