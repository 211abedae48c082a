/*
 * Turns one command identifier into its effect: a message posted to the platform, a change of
 * window mode, a dialog, or a flag in the shared state. RunMenuCommand picks the case, and small
 * helpers do the longer ones. For text settings that exclude each other, the flag and the marks in
 * state.menus are changed together, so code that sets such a flag elsewhere must also move the
 * mark.
 */
#include "window/menu_commands.h"

#include "persist/read_flags.h"
#include "platform/text_encoding.h"
#include "startup/engine_state.h"
#include "window/full_screen.h"
#include "window/menu_checks.h"

namespace velmora {
namespace {

using platform::MessageBoxButtons;
using platform::MessageBoxIcon;
using platform::MessageBoxResult;

void ShowVersion(EngineState& state) {
  if (state.startup.debugMenuEnabled) {
    OpenVariableViewer(state);
    return;
  }
  const ByteString text = state.defineSettings.versionText + "\n" + state.defineSettings.creditLine;
  state.platform->ShowMessageBox(platform::SjisToUtf8(Sjis("バージョン情報")), platform::SjisToUtf8(text),
                                 MessageBoxButtons::Ok, MessageBoxIcon::Information);
}

void SkipToChoice(EngineState& state) {
  // With skipping limited to read text, an unread script position refuses the command and leaves
  // skipMode as it was.
  if (state.text.skipReadTextOnly && !IsRead(state.readFlags, state.script.scriptPos)) return;
  state.text.skipMode = true;
}

void AskReset(EngineState& state) {
  const MessageBoxResult answer = state.platform->ShowMessageBox(platform::SjisToUtf8(state.menus.resetCaption),
                                                                 platform::SjisToUtf8(state.menus.resetQuestion),
                                                                 MessageBoxButtons::YesNo, MessageBoxIcon::Question);
  // Yes only raises a flag; nothing is reset inside this call. Other answers change nothing.
  if (answer == MessageBoxResult::Yes) state.startup.menuResetRequested = true;
}

void ChooseMenuSpeed(EngineState& state, int32_t id) {
  // The loop needs the speed identifiers to be consecutive, and so does the index below: 40016
  // clears the marks of 40014 and 40015, then gives 40016 - 40014 = 2.
  for (int32_t other = kMenuSpeedSlow; other <= kMenuSpeedFast; ++other) {
    if (other != id) SetMenuCheck(state.menus, other, false);
  }
  SetMenuCheck(state.menus, id, true);
  state.text.menuSpeedIndex = id - kMenuSpeedSlow;
}

void MoveCheck(EngineState& state, int32_t from, int32_t to) {
  SetMenuCheck(state.menus, from, false);
  SetMenuCheck(state.menus, to, true);
}

}  // namespace

void RunMenuCommand(EngineState& state, int32_t id) {
  switch (id) {
    case kMenuQuit:
      state.platform->PostMessage(platform::Message{.kind = platform::MessageKind::Close});
      break;
    case kMenuFullScreen:
      MoveCheck(state, kMenuWindowed, kMenuFullScreen);
      EnterFullScreen(state);
      break;
    case kMenuWindowed:
      MoveCheck(state, kMenuFullScreen, kMenuWindowed);
      LeaveFullScreen(state);
      break;
    case kMenuToggleFullScreen:
      // The toggle comes back through this function as one of the two explicit commands, so the
      // marks and the mode are changed in those cases alone.
      state.platform->PostMessage(
          platform::Message{.kind = platform::MessageKind::MenuCommand,
                            .command = state.window.fullScreen ? kMenuWindowed : kMenuFullScreen});
      break;
    case kMenuVersion:
      ShowVersion(state);
      break;
    case kMenuSkipToChoice:
      SkipToChoice(state);
      break;
    case kMenuPageMode:
      // While an automatic click time is set, page mode is refused before the flag or the marks
      // move, so the two still agree.
      if (state.text.autoclickMs != 0) break;
      state.text.pageMode = true;
      MoveCheck(state, kMenuLineMode, kMenuPageMode);
      break;
    case kMenuLineMode:
      state.text.pageMode = false;
      MoveCheck(state, kMenuPageMode, kMenuLineMode);
      break;
    case kMenuSpeedSlow:
    case kMenuSpeedSlow + 1:
    case kMenuSpeedFast:
      ChooseMenuSpeed(state, id);
      break;
    case kMenuAutoMode:
      state.text.autoMode = true;
      break;
    case kMenuSkipReadOnly:
      state.text.skipReadTextOnly = true;
      MoveCheck(state, kMenuSkipAll, kMenuSkipReadOnly);
      break;
    case kMenuSkipAll:
      state.text.skipReadTextOnly = false;
      MoveCheck(state, kMenuSkipReadOnly, kMenuSkipAll);
      break;
    case kMenuReset:
      AskReset(state);
      break;
    default:
      break;
  }
}

}  // namespace velmora
