// Words that name no command but start with `v`, `dv` or `mv` play a voice
// file: "voice\NAME.wav" as a wave, on channel 0, or "voice\NAME.mp3" as music.
#pragma once

#include <optional>
#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

struct VoiceShortcut {
  enum class Kind { Wave, Channel0, Music };
  Kind kind = Kind::Wave;
  ByteString word;  // the whole word, for the report
  ByteString file;  // "voice\NAME.wav" or "voice\NAME.mp3"
};

std::optional<VoiceShortcut> ClassifyVoiceShortcut(std::string_view word);
void PlayVoiceShortcut(EngineState& state, const VoiceShortcut& shortcut);

}  // namespace velmora
