// "envdata": the player's settings, in the working directory.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

struct EngineState;

constexpr std::string_view kEnvironmentFile = "envdata";
// Strings of the record are a face name, a drive and a directory.
constexpr size_t kMaxEnvironmentString = 255;

std::string ComposeEnvironment(const EngineState& state);

}  // namespace velmora
