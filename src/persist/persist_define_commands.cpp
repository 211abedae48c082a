/*
 * Maps command names to handlers that read their arguments from the script and store them in the
 * engine state. Most only store settings; savedir also renames and empties both logs, and
 * kidokuskip reads its file at once. So savedir has to run before kidokuskip for the read-flags to
 * come from the save directory.
 */
#include "persist/persist_define_commands.h"

#include "persist/read_flags.h"
#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

// The member is a template argument, so each switch becomes a plain function that fits the table.
template <bool PersistSettings::*kSetting>
void SwitchOn(EngineState& state) {
  state.persist.*kSetting = true;
}

void SaveNumber(EngineState& state) { state.persist.saveSlotCount = ReadNumber(state); }

void SaveName(EngineState& state) {
  PersistSettings& persist = state.persist;
  ReadString(state, persist.saveMenuTitle);
  ExpectComma(state.script);
  ReadString(state, persist.loadMenuTitle);
  ExpectComma(state.script);
  ReadString(state, persist.slotWord);
}

// A `\` that is a whole character, not the second byte of a two-byte one.
bool EndsWithBackslash(const ByteString& text) {
  // Stepping by whole characters leaves in last where the final one begins. For the bytes 95 5C it
  // stays 0, not 1, so the 5C is kept; for a letter and a backslash it is 1.
  size_t last = 0;
  for (size_t i = 0; i < text.size(); i += IsSjisLead(static_cast<unsigned char>(text[i])) ? 2 : 1) last = i;
  return !text.empty() && last == text.size() - 1 && text[last] == '\\';
}

// The logs move into the directory and start empty; they are filled from
// there after the define block.
void SaveDir(EngineState& state) {
  ByteString directory;
  ReadString(state, directory);
  // The length is tested before a trailing backslash is dropped, so that byte counts towards the
  // 255.
  if (directory.size() > kMaxSaveDirectoryBytes) Fail("エラー", "ディレクトリ名が長すぎます。");
  if (EndsWithBackslash(directory)) directory.pop_back();
  PersistSettings& persist = state.persist;
  // Stored before the log names are built, because InSaveDirectory reads it.
  persist.saveDirectory = std::move(directory);
  state.fileLog.fileName = InSaveDirectory(persist, "Velmflog.dat");
  state.fileLog.Clear();
  state.labelLog.fileName = InSaveDirectory(persist, "Velmllog.dat");
  state.labelLog.Clear();
}

void LoadGosub(EngineState& state) {
  state.persist.loadGosubLabel = ReadLabel(state);
  state.persist.loadGosub = true;
}

void KidokuSkip(EngineState& state) { LoadReadFlags(state); }

void KidokuMode(EngineState& state) { state.text.skipReadTextOnly = ReadNumber(state) != 0; }

constexpr CommandRow kCommands[] = {
    {"autosaveoff", SwitchOn<&PersistSettings::autosaveOff>},
    {"savenumber", SaveNumber},
    {"savename", SaveName},
    {"savedir", SaveDir},
    {"loadgosub", LoadGosub},
    {"globalon", SwitchOn<&PersistSettings::globalSaving>},
    {"filelog", SwitchOn<&PersistSettings::fileLogging>},
    {"labellog", SwitchOn<&PersistSettings::labelLogging>},
    {"kidokuskip", KidokuSkip},
    {"kidokumode", KidokuMode},
};

}  // namespace

std::span<const CommandRow> PersistDefineCommands() { return kCommands; }

}  // namespace velmora
