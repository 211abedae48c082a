/*
 * Turns a script word into a voice file and a player, then starts it there. Classifying only
 * builds the file name from the word, without looking for the file, so playing is a separate step
 * for the caller.
 */
#include "audio/voice_shortcut.h"

#include "audio/music_player.h"
#include "audio/sound_channels.h"
#include "audio/wave_player.h"
#include "startup/engine_state.h"

namespace velmora {

// The match is case-sensitive: "dv012" gives "voice\012.wav" on channel 0, and "v" alone gives
// "voice\.wav".
std::optional<VoiceShortcut> ClassifyVoiceShortcut(std::string_view word) {
  const ByteString whole(word);
  if (word.starts_with("dv")) {
    return VoiceShortcut{VoiceShortcut::Kind::Channel0, whole, Format("voice\\%s.wav", ByteString(word.substr(2)))};
  }
  if (word.starts_with("mv")) {
    return VoiceShortcut{VoiceShortcut::Kind::Music, whole, Format("voice\\%s.mp3", ByteString(word.substr(2)))};
  }
  if (word.starts_with('v')) {
    return VoiceShortcut{VoiceShortcut::Kind::Wave, whole, Format("voice\\%s.wav", ByteString(word.substr(1)))};
  }
  return std::nullopt;
}

void PlayVoiceShortcut(EngineState& state, const VoiceShortcut& shortcut) {
  switch (shortcut.kind) {
    case VoiceShortcut::Kind::Wave:
      PlayWave(state, shortcut.file, false);
      // Set even when PlayWave returned early, since it reports no result.
      state.sound.waveIsVoice = true;
      break;
    case VoiceShortcut::Kind::Channel0:
      PlaySoundFile(state, kVoiceChannel, shortcut.file, false);
      break;
    case VoiceShortcut::Kind::Music: {
      // The voice plays at the voice volume through the music player.
      std::lock_guard guard(state.sound.lock);
      // The flags and the start share one lock, so another thread taking it sees them together.
      state.sound.voiceInMusicPlayer = true;
      state.sound.musicRestore = false;
      PlayMusic(state, shortcut.file, false, 0, false);
      break;
    }
  }
}

}  // namespace velmora
