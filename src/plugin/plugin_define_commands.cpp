/*
 * Reads the arguments of `setlayer` and stores them as a layer record; no library is loaded here.
 */
#include "plugin/plugin_define_commands.h"

#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

constexpr size_t kMaxLibraryNameBytes = 255;

// n, interval, "library/parameter". Registering a layer again replaces it.
void SetLayer(EngineState& state) {
  const int32_t number = ReadNumber(state);
  ExpectComma(state.script);
  const int32_t interval = ReadNumber(state);
  ExpectComma(state.script);
  ByteString text;
  ReadString(state, text);
  // Valid numbers are 0 to 31, the indexes of the layer array.
  if (number < 0 || number >= kLayerCount) Fail("エラー", "レイヤ番号が不正です");
  const size_t slash = text.find('/');
  LayerRecord record;
  record.registered = true;
  record.interval = interval;
  // Only the first slash splits: "a.dll/b/c" gives library "a.dll" and parameter "b/c". Without a
  // slash the whole text is the library and the parameter stays empty.
  record.library = text.substr(0, slash);
  if (slash != ByteString::npos) record.parameter = text.substr(slash + 1);
  if (record.library.size() > kMaxLibraryNameBytes) Fail("エラー", "DLL名が長すぎます");
  state.layers.layers[static_cast<size_t>(number)] = std::move(record);
}

constexpr CommandRow kCommands[] = {
    {"setlayer", SetLayer},
};

}  // namespace

std::span<const CommandRow> PluginDefineCommands() { return kCommands; }

}  // namespace velmora
