#include "interp/file_commands.h"

#include "archive/file_lookup.h"
#include "interp/command_targets.h"
#include "platform/files.h"

namespace velmora {
namespace {

constexpr int64_t kMaxReadFileBytes = 8191;

// fileexist and labelexist report a wrong mark under the plain caption.
constexpr std::string_view kTargetErrorCaption = "エラー";

// A file in an archive is read from a temporary copy, deleted afterwards. A
// file that cannot be read leaves the variable as it was.
void ReadFile(EngineState& state) {
  const int n = ReadStringTarget(state, "readfileの第一引数は文字変数です。");
  ExpectComma(state.script);
  ByteString name = ReadStringArgument(state);
  const bool copied = !platform::FileExists(name) && ExtractToTempFile(state, name);
  const std::optional<std::string> bytes = platform::ReadWholeFile(name);
  if (copied) platform::RemoveFile(name);
  if (!bytes) return;
  if (bytes->size() > static_cast<size_t>(kMaxReadFileBytes))
    Fail("エラー", "読み込もうとしているファイルが大きすぎます。");
  // The text ends at its first NUL, as the variable holds it.
  StringVariable(state, n) = ByteString(bytes->c_str());
}

void FileExist(EngineState& state) {
  const int n = ReadNumericTarget(state, "fileexistの第一引数は数字変数です。", kTargetErrorCaption);
  ExpectComma(state.script);
  // On disk, in the VL2 archives or in the VLA archives, as the loaders look;
  // a temporary copy is never made for the question.
  const bool found = LocateFile(state, ReadStringArgument(state)).kind != FileLocation::Kind::Missing;
  NumericVariable(state, n) = found ? 1 : 0;
}

void LabelExist(EngineState& state) {
  const int n = ReadNumericTarget(state, "labelexistの第一引数は数字変数です。", kTargetErrorCaption);
  ExpectComma(state.script);
  NumericVariable(state, n) = state.labels.Find(ReadLabel(state)) != nullptr ? 1 : 0;
}

// A path that cannot be written is left alone.
void FileCreate(EngineState& state) { platform::WriteFileAtomically(ReadStringArgument(state), {}); }

void FileRemove(EngineState& state) { platform::RemoveFile(ReadStringArgument(state)); }

constexpr CommandRow kCommands[] = {
    {"readfile", ReadFile},     {"fileexist", FileExist},   {"labelexist", LabelExist},
    {"filecreate", FileCreate}, {"fileremove", FileRemove},
};

}  // namespace

std::span<const CommandRow> FileCommands() { return kCommands; }

}  // namespace velmora
