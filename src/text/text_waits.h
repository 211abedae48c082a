// The waits of display text: the click-wait loop of `@`, `\`, `click` and
// `clickpos`, and the pause after each typed character.
#pragma once

#include <cstdint>
#include <optional>

namespace velmora {

struct EngineState;

// Waits for a click, Space or Enter (or auto mode, autoclick, skip mode).
// `lineCharacters` is what auto mode with a time per character counts.
void RunClickWait(EngineState& state, int lineCharacters);

// Auto mode and autoclick end a click wait begun at `startedAt` by
// themselves at this time, if at all; auto mode waits for the voice to end
// first.
std::optional<uint32_t> ClickWaitEndsAt(EngineState& state, uint32_t startedAt, int lineCharacters);

// After a typed character: waits out the text speed. Returns true when the
// player asked for the rest of the line at once.
bool WaitAfterCharacter(EngineState& state, uint32_t typedAt, int32_t speedMs);

// The time a character takes at the current text speed.
int32_t CharacterSpeed(const EngineState& state);
// `textspeeddefault` and `!sd`: the menu's speed, or the text-speed
// slider's value when the menu has that slider.
int32_t DefaultTextSpeed(const EngineState& state);

}  // namespace velmora
