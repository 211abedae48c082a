// Decoding a whole sound file held in memory into PCM: WAV with its
// compressed forms, Ogg Vorbis, MP3 and standard MIDI files. The format is
// told by the bytes, not by the name.
#pragma once

#include <optional>
#include <string_view>

#include "platform/audio/background_decoder.h"
#include "platform/audio/pcm_sound.h"

namespace velmora::platform {

// Nothing when the bytes are no sound this engine can decode. With
// `background`, a MIDI piece or an Ogg Vorbis stream plays while it is still
// being made (its first second or so is ready at once); without, every sound
// is made whole.
std::optional<PcmSound> DecodeSound(std::string_view bytes, BackgroundDecoder* background = nullptr);

// The soundfont MIDI is rendered with: $VELMORA_SOUNDFONT when set, else the
// General MIDI soundfont installed with the system.
std::string SoundfontPath();

}  // namespace velmora::platform
