#include "text/text_define_commands.h"

#include "script/readers.h"
#include "startup/engine_state.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

// The switches without arguments of the text state.
template <bool TextState::*kSetting>
void TextSwitchOn(EngineState& state) {
  state.text.*kSetting = true;
}

template <bool TextSettings::*kSetting>
void SettingSwitchOn(EngineState& state) {
  state.textSettings.*kSetting = true;
}

// The waits of display text call this routine instead of waiting themselves.
void TextGosub(EngineState& state) {
  state.text.textgosubLabel = ReadLabel(state);
  state.text.textgosub = true;
}

// The routine runs before each display-text line and reads tag lines.
void PretextGosub(EngineState& state) {
  state.text.pretextLabel = ReadLabel(state);
  state.text.tagMode = true;
}

void Linepage2(EngineState& state) {
  state.text.linepage2Margin = ReadNumber(state);
  state.text.linepage2 = true;
}

// The margin is shared with linepage2.
void Clickstr(EngineState& state) {
  ReadString(state, state.textSettings.clickstrCharacters);
  ExpectComma(state.script);
  state.text.linepage2Margin = ReadNumber(state);
}

void DefaultSpeed(EngineState& state) {
  auto& speeds = state.textSettings.menuSpeeds;
  speeds[0] = ReadNumber(state);
  for (size_t i = 1; i < speeds.size(); ++i) {
    ExpectComma(state.script);
    speeds[i] = ReadNumber(state);
  }
}

void SetTextSpeed(EngineState& state) {
  state.textSettings.speedSliderMin = ReadNumber(state);
  ExpectComma(state.script);
  state.textSettings.speedSliderMax = ReadNumber(state);
}

void DefaultFont(EngineState& state) { ReadString(state, state.textSettings.defaultFace); }

// Beyond the list's 1000 entries further chips are ignored.
void WindowChip(EngineState& state) {
  const int32_t sprite = ReadNumber(state);
  auto& chips = state.textSettings.windowChips;
  if (chips.size() < kMaxWindowChips) chips.push_back(sprite);
}

// The library is loaded when a text sprite first needs its Font function.
void DllFont(EngineState& state) { ReadString(state, state.textSettings.fontLibrary); }

void ReadKinsokuPair(EngineState& state, ByteString& noStart, ByteString& noEnd) {
  ReadString(state, noStart);
  ExpectComma(state.script);
  ReadString(state, noEnd);
}

void SetKinsoku(EngineState& state) {
  ReadKinsokuPair(state, state.textSettings.noStartCharacters, state.textSettings.noEndCharacters);
}

void AddKinsoku(EngineState& state) {
  ByteString noStart, noEnd;
  ReadKinsokuPair(state, noStart, noEnd);
  state.textSettings.noStartCharacters += noStart;
  state.textSettings.noEndCharacters += noEnd;
}

void MaxKaisouPage(EngineState& state) { state.textSettings.lookback.maxPages = ReadNumber(state); }

void LookbackColor(EngineState& state) { state.textSettings.lookback.colour = ReadColour(state); }

// The pictures are loaded when the lookback view first shows its buttons.
void LookbackButton(EngineState& state) {
  LookbackSettings& lookback = state.textSettings.lookback;
  for (size_t i = 0; i < lookback.buttonTags.size(); ++i) {
    if (i > 0) ExpectComma(state.script);
    ReadString(state, lookback.buttonTags[i]);
  }
}

void LookbackSp(EngineState& state) {
  LookbackSettings& lookback = state.textSettings.lookback;
  lookback.upSprite = ReadNumber(state);
  ExpectComma(state.script);
  lookback.downSprite = ReadNumber(state);
  lookback.spriteButtons = true;
}

constexpr CommandRow kCommands[] = {
    {"textgosub", TextGosub},
    {"pretextgosub", PretextGosub},
    {"english", TextSwitchOn<&TextState::english>},
    // Only the bracket conversion of tag lines reads it.
    {"zenkakko", TextSwitchOn<&TextState::zenkakko>},
    {"linepage", TextSwitchOn<&TextState::linepage>},
    {"linepage2", Linepage2},
    {"pagetag", TextSwitchOn<&TextState::pagetag>},
    {"clickstr", Clickstr},
    {"clickskippage", SettingSwitchOn<&TextSettings::clickSkipPage>},
    {"defaultspeed", DefaultSpeed},
    {"settextspeed", SetTextSpeed},
    {"automode", SettingSwitchOn<&TextSettings::autoModeDeclared>},
    {"defaultfont", DefaultFont},
    {"windowchip", WindowChip},
    {"dllfont", DllFont},
    {"setkinsoku", SetKinsoku},
    {"addkinsoku", AddKinsoku},
    {"maxkaisoupage", MaxKaisouPage},
    {"lookbackcolor", LookbackColor},
    {"lookbackbutton", LookbackButton},
    {"lookbacksp", LookbackSp},
};

}  // namespace

std::span<const CommandRow> TextDefineCommands() { return kCommands; }

}  // namespace velmora
