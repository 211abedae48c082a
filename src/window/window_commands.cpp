#include "window/window_commands.h"

#include "archive/file_lookup.h"
#include "interp/command_targets.h"
#include "window/cursor_file.h"

namespace velmora {
namespace {

void MouseMode(EngineState& state) {
  state.window.cursorHidden = ReadNumber(state) == 0;
  state.platform->SetCursorVisible(!state.window.cursorHidden);
}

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

constexpr CommandRow kCommands[] = {
    {"mousemode", MouseMode},
    {"mousecursor", MouseCursor},
};

}  // namespace

std::span<const CommandRow> WindowCommands() { return kCommands; }

}  // namespace velmora
