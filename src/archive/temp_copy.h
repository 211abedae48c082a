// Temporary copies of archive entries: where they are written and how.
#pragma once

#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

// The error of a copy that cannot be made: "%sが開けませんでした。".
[[noreturn]] void FailCannotOpen(std::string_view name);

// The temporary folder, ending with a separator.
ByteString TempFolderPath(const EngineState& state);

// The engine path of the temporary copy for a requested name: the temporary
// folder followed by the name's last path element. Fatal
// ("%sが開けませんでした。") when that element could leave the folder or the
// path would not fit the engine's path length.
ByteString TempCopyPath(const EngineState& state, std::string_view name);
// Writes a copy; fatal ("%sが開けませんでした。", `name`) when it cannot.
void WriteTempCopy(std::string_view path, std::string_view bytes, std::string_view name);

// Copies the entry of that name from an archive in the built-in unarchiver
// format into the temporary folder. False when the archive cannot be read,
// does not hold the name, or its directory is damaged.
bool ExtractFromBuiltinArchive(const EngineState& state, std::string_view archivePath, std::string_view name);

}  // namespace velmora
