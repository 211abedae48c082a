#include "interp/define_commands.h"

#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "text/text_page.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

// Ends the define block: RunScript returns right after this command. The
// text window starts with the default face.
void Game(EngineState& state) {
  state.startup.gameStarted = true;
  UseDefaultFace(state);
}

void VersionStr(EngineState& state) {
  ByteString version;
  ReadString(state, version);
  ExpectComma(state.script);
  ByteString credit;
  ReadString(state, credit);
  state.defineSettings.versionText = std::move(version);
  state.defineSettings.creditLine = std::move(credit);
}

// Declares a user command: a word of the script that calls the label of the
// same name as a subroutine.
void DefSub(EngineState& state) {
  ByteString name;
  ReadWord(state.script, name);
  if (name.empty()) Fail("構文エラー", "defsubの引数は命令名です。");
  state.interp.userCommands.insert(std::move(name));
}

// The switches without arguments: each turns one setting on for good.
template <bool DefineSettings::*kSetting>
void SwitchOn(EngineState& state) {
  state.defineSettings.*kSetting = true;
}

// Accepted for compatibility with older scripts; it changes nothing.
void ModeExt(EngineState&) {}

constexpr CommandRow kCommands[] = {
    {"game", Game},
    {"versionstr", VersionStr},
    {"defsub", DefSub},
    {"noloaderror", SwitchOn<&DefineSettings::noLoadError>},
    {"mode_wave_demo", SwitchOn<&DefineSettings::waveDemo>},
    {"usewheel", SwitchOn<&DefineSettings::wheelEndsButtonWait>},
    {"useescspc", SwitchOn<&DefineSettings::escSpaceEndButtonWait>},
    {"ctrlalt", SwitchOn<&DefineSettings::skipKeyNeedsAlt>},
    {"errorsave", SwitchOn<&DefineSettings::errorSave>},
    {"mode_omevra", SwitchOn<&DefineSettings::noMouseTracking>},
    {"mode_tirel", SwitchOn<&DefineSettings::hideLowSpritesInMenu>},
    {"mode_ext", ModeExt},
};

}  // namespace

std::span<const CommandRow> DefineCommands() { return kCommands; }

}  // namespace velmora
