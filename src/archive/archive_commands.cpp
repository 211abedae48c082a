/*
 * Carries the script's archive commands into `state.archive`, where later file lookups read them;
 * no archive is opened at this point. The handlers are reached through the table handed out at the
 * end, and those that need an argument read it from the engine state themselves.
 */
#include "archive/archive_commands.h"

#include "archive/archive_plugins.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

void Vla(EngineState& state) { state.archive.vlaEnabled = true; }

void Vl2(EngineState& state) {
  // The handlers here only set flags and clear none, so `vl2` and `vl3` in one script add up:
  // `VlaPrefixBytes` then gives 1 + 2 = 3.
  state.archive.vlaEnabled = true;
  state.archive.oneByteVlaPrefix = true;
}

void Vl3(EngineState& state) {
  state.archive.vlaEnabled = true;
  state.archive.twoByteVlaPrefix = true;
}

// One trailing `\` goes; a 0x5C that is the second byte of a two-byte
// character is part of the folder's name and stays.
void DropTrailingSeparator(ByteString& folder) {
  size_t i = 0;
  // The walk starts at the front because a last byte of 0x5C can only be judged by knowing where
  // its character began. For 0x83 0x5C the step of 2 passes the end and nothing is removed;
  // `data\` becomes `data`.
  while (i < folder.size()) {
    const bool last = i + 1 == folder.size();
    if (last && folder[i] == '\\') {
      folder.pop_back();
      return;
    }
    i += IsSjisLead(static_cast<unsigned char>(folder[i])) ? 2 : 1;
  }
}

ByteString ReadFolder(EngineState& state, std::string_view tooLongUtf8) {
  ByteString folder;
  ReadString(state, folder);
  // Measured before the separator is dropped, so 255 bytes followed by `\` already count as too
  // long.
  if (folder.size() > kMaxArchiveFolderLength) Fail("エラー", tooLongUtf8);
  DropTrailingSeparator(folder);
  return folder;
}

void VlaDir(EngineState& state) { state.archive.archiveFolder = ReadFolder(state, "ディレクトリが長すぎます。"); }

void AddVlaDir(EngineState& state) {
  state.archive.extraArchiveFolder = ReadFolder(state, "ディレクトリ名が長すぎます");
}

void Arc(EngineState& state) {
  ByteString registration;
  ReadString(state, registration);
  RegisterArchive(state, std::move(registration));
}

constexpr CommandRow kCommands[] = {
    {"vla", Vla}, {"vl2", Vl2}, {"vl3", Vl3}, {"vladir", VlaDir}, {"addvladir", AddVlaDir}, {"arc", Arc},
};

}  // namespace

std::span<const CommandRow> ArchiveCommands() { return kCommands; }

}  // namespace velmora
