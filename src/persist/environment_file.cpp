/*
 * Writes the player's settings as a plain run of numbers and strings and brings them back. The
 * items carry no names, so ComposeEnvironment and ParseEnvironment must list them in the same
 * order. On the way back a record first gives up its save directory through
 * TakeSaveDirectorySetting; RestoreEnvironment then stores the plain values, posts menu commands
 * for the switches and runs those commands through the window's message handling. Without a record
 * the current settings stay.
 */
#include "persist/environment_file.h"

#include "input/waits.h"
#include "persist/global_files.h"
#include "persist/persist_bytes.h"
#include "platform/files.h"
#include "startup/engine_state.h"
#include "window/menu_ids.h"

namespace velmora {
namespace {

// An auto-mode time of 0 is stored as this, since 0 means "not stored".
constexpr int32_t kZeroAutoModeTime = 99999;
// 100 passes of 2 ms ask for 200 ms of sleep in all, even when no message is left. At most seven
// commands are posted, and a pass handles a message at most once.
constexpr int kMessagePassesAfterRestore = 100;
constexpr uint32_t kMessagePassSleepMs = 2;

void PostMenuCommand(EngineState& state, int32_t command) {
  state.platform->PostMessage(platform::Message{.kind = platform::MessageKind::MenuCommand, .command = command});
}

void StoreSettings(EngineState& state, const EnvironmentRecord& r) {
  EnvironmentSettings& env = state.environment;
  // The switches are kept here as well: their menu handlers are not built.
  env.soundOn = r.soundOn != 0;
  env.cdAudioEnabled = r.cdAudioEnabled != 0;
  env.cdDrive = r.cdDrive;
  AudioSettings& audio = state.audio;
  audio.voiceAttenuation = r.voiceAttenuation;
  audio.soundEffectAttenuation = r.soundEffectAttenuation;
  audio.baseMusicAttenuation = r.baseMusicAttenuation;
  // Both music levels start out equal; only the base level is written back by ComposeEnvironment.
  audio.musicAttenuation = r.baseMusicAttenuation;
  state.text.skipReadTextOnly = r.skipReadTextOnly != 0;
  env.bgmDownMode = r.bgmDownMode;
  state.persist.saveDirectory = r.saveDirectory;
  // A stored 3000 becomes 3000 ms, 99999 becomes 0, and 0 leaves the current time alone, which is
  // also what a file too short to hold the item gives.
  if (r.autoModeTime != 0) state.text.autoModeTimeMs = r.autoModeTime == kZeroAutoModeTime ? 0 : r.autoModeTime;
  // An empty name, as from a short file, keeps the faces already set.
  if (!r.face.empty()) {
    state.textWindow.configuredFace = r.face;
    state.textWindow.activeFace = r.face;
  }
}

// The menu handlers apply the rest and check their items, in this order.
void PostMenuCommands(EngineState& state, const EnvironmentRecord& r) {
  // The switches work one way only: a 1 here posts the command, while a 0 posts nothing and leaves
  // the window as it is.
  if (r.fullScreen != 0) PostMenuCommand(state, kMenuFullScreen);
  if (r.soundOn == 0) PostMenuCommand(state, kMenuSoundOff);
  if (r.cdAudioEnabled == 0) PostMenuCommand(state, kMenuCdOff);
  if (r.skipReadTextOnly == 0) PostMenuCommand(state, kMenuSkipAll);
  if (r.pageMode != 0) PostMenuCommand(state, kMenuPageMode);
  // Index 2 posts kMenuSpeedSlow + 2, so the three speed ids must stay consecutive. Any other
  // index posts nothing and the current speed remains.
  if (r.menuSpeedIndex >= 0 && r.menuSpeedIndex <= 2) PostMenuCommand(state, kMenuSpeedSlow + r.menuSpeedIndex);
  // The installed fonts are not listed in the menu, so only the default
  // face has an item to check.
  if (r.face == state.textSettings.defaultFace) PostMenuCommand(state, kMenuFontDefault);
}

// The posted commands reach the window procedure here. Only messages
// already waiting are taken, so no scripted input is asked for.
void RunPostedCommands(EngineState& state) {
  for (int pass = 0; pass < kMessagePassesAfterRestore; ++pass) {
    state.platform->Sleep(kMessagePassSleepMs);
    platform::Message waiting;
    if (state.platform->PeekMessage(waiting)) MessageStep(state);
  }
}

}  // namespace

EnvironmentRecord ParseEnvironment(std::string_view bytes) {
  PersistReader in(bytes);
  EnvironmentRecord r;
  r.fullScreen = in.ReadInt();
  r.soundOn = in.ReadInt();
  r.menuSpeedIndex = in.ReadInt();
  r.pageMode = in.ReadInt();
  r.face = in.ReadString(kMaxEnvironmentString);
  r.cdAudioEnabled = in.ReadInt();
  r.cdDrive = in.ReadString(kMaxEnvironmentString);
  r.voiceAttenuation = in.ReadInt();
  r.soundEffectAttenuation = in.ReadInt();
  r.baseMusicAttenuation = in.ReadInt();
  r.skipReadTextOnly = in.ReadInt();
  r.bgmDownMode = in.ReadInt();
  r.saveDirectory = in.ReadString(kMaxSaveDirectoryBytes);
  r.autoModeTime = in.ReadInt();
  return r;
}

std::string ComposeEnvironment(const EngineState& state) {
  const EnvironmentSettings& env = state.environment;
  const AudioSettings& audio = state.audio;
  PersistWriter out;
  out.AppendInt(state.window.fullScreen ? 1 : 0);
  out.AppendInt(env.soundOn ? 1 : 0);
  out.AppendInt(state.text.menuSpeedIndex);
  out.AppendInt(state.text.pageMode ? 1 : 0);
  // The cut uses the limit that ParseEnvironment passes for the same item, so a string that was
  // written is read back whole. Change both together.
  out.AppendString(state.textWindow.configuredFace.substr(0, kMaxEnvironmentString));
  out.AppendInt(env.cdAudioEnabled ? 1 : 0);
  out.AppendString(env.cdDrive.substr(0, kMaxEnvironmentString));
  out.AppendInt(audio.voiceAttenuation);
  out.AppendInt(audio.soundEffectAttenuation);
  out.AppendInt(audio.baseMusicAttenuation);
  out.AppendInt(state.text.skipReadTextOnly ? 1 : 0);
  out.AppendInt(env.bgmDownMode);
  out.AppendString(state.persist.saveDirectory.substr(0, kMaxSaveDirectoryBytes));
  out.AppendInt(state.text.autoModeTimeMs == 0 ? kZeroAutoModeTime : state.text.autoModeTimeMs);
  return out.Bytes();
}

std::optional<EnvironmentRecord> ReadEnvironmentFile() {
  const std::optional<std::string> bytes = platform::ReadWholeFile(kEnvironmentFile);
  if (!bytes) return std::nullopt;
  return ParseEnvironment(*bytes);
}

void TakeSaveDirectorySetting(EngineState& state, const std::optional<EnvironmentRecord>& environment) {
  if (environment) state.persist.saveDirectory = environment->saveDirectory;
}

// The settings are stored before the posted commands run, so the menu handlers already find the
// restored values.
void RestoreEnvironment(EngineState& state, const std::optional<EnvironmentRecord>& environment) {
  if (!environment) return;
  StoreSettings(state, *environment);
  PostMenuCommands(state, *environment);
  RunPostedCommands(state);
}

}  // namespace velmora
