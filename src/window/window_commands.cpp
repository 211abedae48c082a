/*
 * Script commands that set the mouse cursor or press a menu item. The cursor commands read their
 * arguments and call the platform directly. The menu commands instead post a MenuCommand message
 * and pump the queue around it, so the effect takes the same path as a choice from the menu.
 */
#include "window/window_commands.h"

#include "archive/file_lookup.h"
#include "input/waits.h"
#include "interp/command_targets.h"
#include "window/cursor_file.h"
#include "window/menu_ids.h"

namespace velmora {
namespace {

void MouseMode(EngineState& state) { state.platform->SetCursorVisible(ReadNumber(state) != 0); }

// Fail does not return, so both optionals hold a value where they are dereferenced. A missing file
// and an unreadable image give different errors.
void LoadCursor(EngineState& state, const ByteString& name) {
  const FileLocation location = LocateFile(state, name);
  const std::optional<std::string> bytes = ReadLocatedFile(name, location);
  if (!bytes) Fail("エラー", "カーソルファイルが見つかりません。");
  const std::optional<platform::CursorImage> image = DecodeCursorFile(*bytes);
  if (!image) Fail("エラー", "カーソルファイル%sを読み込めません。", name);
  state.platform->SetCursorImage(&*image);
}

// "off" as a bare word, or a string naming the cursor file.
void MouseCursor(EngineState& state) {
  // The first character after the blanks decides how the argument is read: the start of a word
  // must turn out to be "off", and anything else goes to ReadString.
  if (IsWordStart(SkipBlanks(state.script))) {
    ByteString word;
    ReadWord(state.script, word);
    if (word != "off") Fail("エラー", "mousecursorのパラメータは、offかファイル名です。");
    state.platform->SetCursorImage(nullptr);
    return;
  }
  ByteString name;
  ReadString(state, name);
  LoadCursor(state, name);
}

// Pressing a menu item: the messages waiting before and after the command
// are handled around it, as when the player chooses the item.
void PressMenuItem(EngineState& state, int32_t id) {
  // A pass makes at most one message step, so one round handles up to 50 and asks for 50 × (2 + 1)
  // = 150 ms of sleep, even with an empty queue. The two rounds of a press ask for 300 ms.
  constexpr int kPasses = 50;
  auto handleWaiting = [&] {
    for (int pass = 0; pass < kPasses; ++pass) {
      state.platform->Sleep(2);
      platform::Message waiting;
      if (state.platform->PeekMessage(waiting)) MessageStep(state);
      state.platform->Sleep(1);
    }
  };
  handleWaiting();
  state.platform->PostMessage(platform::Message{.kind = platform::MessageKind::MenuCommand, .command = id});
  handleWaiting();
}

// Table rows hold functions that take only the state, so the identifier is fixed as a template
// argument.
template <int32_t Id>
void PressMenu(EngineState& state) {
  PressMenuItem(state, Id);
}

constexpr CommandRow kCommands[] = {
    {"menu_full", PressMenu<kMenuFullScreen>},
    {"menu_window", PressMenu<kMenuWindowed>},
    {"menu_click_def", PressMenu<kMenuLineMode>},
    {"menu_click_page", PressMenu<kMenuPageMode>},
    {"menu_automode", PressMenu<kMenuAutoMode>},
    {"menu_end", PressMenu<kMenuQuit>},
    {"mousemode", MouseMode},
    {"mousecursor", MouseCursor},
};

}  // namespace

std::span<const CommandRow> WindowCommands() { return kCommands; }

}  // namespace velmora
