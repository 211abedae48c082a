#pragma once

#include <optional>
#include <string>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

enum class ExitKind { End, Quit, Error, Timeout };

struct DumpError {
  ByteString caption;  // Shift-JIS
  ByteString message;
};

// The engine state at exit as one JSON object (UTF-8): the non-zero numeric
// and non-empty string variables, how the run ended, the error, the position.
std::string ComposeStateDump(const EngineState& state, ExitKind exitKind, const std::optional<DumpError>& error);

}  // namespace velmora
