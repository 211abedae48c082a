/*
 * Executes a script as a loop over statements, all working on the one script position held in the
 * engine state. Each pass first serves a pending menu reset, the traps and the read-position
 * record, then picks a handler from the first character. Commands go through DispatchCommand,
 * labels, comments and separators are consumed here, and the rest goes to the tag, English or
 * display text runners, which advance or move the position themselves.
 */
#include "interp/run_script.h"

#include <cstring>

#include "input/traps.h"
#include "interp/statement_text.h"
#include "platform/text_encoding.h"
#include "script/label_table.h"
#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "startup/reset_game.h"

namespace velmora {
namespace {

bool StartsWithFullWidthBracket(const ScriptState& script) {
  return script.HereByte() == 0x81 && static_cast<unsigned char>(script.At(script.scriptPos + 1)) == 0x79;
}

// Stops on the newline itself, which the main loop then steps over as a separator; a comment with
// no newline after it moves the position to the script length.
void SkipComment(ScriptState& script) {
  const char* start = script.HerePtr();
  const void* lineEnd = std::memchr(start, '\n', static_cast<size_t>(script.length - script.scriptPos));
  script.scriptPos = lineEnd != nullptr ? static_cast<int32_t>(static_cast<const char*>(lineEnd) - script.buffer.data())
                                        : script.length;
}

// The debug window's step execution: one command at a time.
[[gnu::noinline]] void PauseForStep(EngineState& state) {
  state.platform->ShowMessageBox(platform::SjisToUtf8(Sjis("ステップ実行")),
                                 platform::SjisToUtf8(Sjis("ステップ実行中")), platform::MessageBoxButtons::Ok,
                                 platform::MessageBoxIcon::None);
}

// Returns true when RunScript must return after this command.
bool RunCommandStatement(EngineState& state, WordBuffer& word, bool defineMode) {
  DispatchCommand(state, ReadWordView(state.script, word), defineMode);
  if (state.debugWindow.panel.open && state.debugWindow.panel.stepExecution) [[unlikely]]
    PauseForStep(state);
  // In define mode a set gameStarted ends the run after the current command; a quit request ends
  // it in either mode.
  return (defineMode && state.startup.gameStarted) || state.startup.quitRequested;
}

}  // namespace

void RunScript(EngineState& state, bool defineMode) {
  ScriptState& script = state.script;
  if (defineMode) {
    JumpToLabel(state, "define");
    state.input.clickTrap.label.clear();
    // Cleared first, since a value left from an earlier run would end the define block after its
    // first command.
    state.startup.gameStarted = false;
  }
  SkipBlanks(script);
  WordBuffer word;
  while (!state.startup.defineResetRequested) {
    if (state.startup.menuResetRequested) {
      ResetGame(state);
      state.startup.menuResetRequested = false;
    }
    CheckTraps(state);
    PassPosition(state.readFlags, script.scriptPos, state.text.skipReadTextOnly, state.text.skipMode);
    const char c = script.Here();
    // Commands are the most common statements, and no other kind starts
    // with a letter or `_`, so they are told apart first.
    if (IsWordStart(c)) {
      if (RunCommandStatement(state, word, defineMode)) return;
      continue;
    }
    switch (c) {
      case '\0':
        // A script position past the end (a damaged jump) is the end too.
        Fail("スクリプトエラー", "ファイルの終端に達しました。");
      case '\t':
      case '\n':
      case ' ':
      case ':':
      case '~':
        ++script.scriptPos;
        continue;
      case '*':
        AddToLabelLog(state, ReadLabel(state));
        continue;
      case ';':
        SkipComment(script);
        continue;
      default:
        break;
    }
    // The order decides when modes overlap: with tagMode and english both on, `[` opens a tag line
    // while `>` still opens an English line.
    if (c == '[' && state.text.tagMode) {
      RunTagLine(state);
    } else if ((c == '>' || c == '[') && state.text.english) {
      RunEnglishLine(state);
    } else if (state.text.tagMode && state.text.zenkakko && StartsWithFullWidthBracket(script)) {
      RunBracketedTagLine(state);
    } else {
      RunDisplayText(state, defineMode);
    }
  }
}

}  // namespace velmora
