#include "audio/voice_shortcut.h"

#include "interp/run_script.h"

namespace velmora {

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

// The sound channels and the music player are not part of the engine yet, so
// a voice shortcut is still an unknown word.
void PlayVoiceShortcut(EngineState&, const VoiceShortcut& shortcut) { ReportUnknownCommand(shortcut.word); }

}  // namespace velmora
