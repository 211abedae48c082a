// Shared pieces of the script unit tests: an engine with a script in its
// buffer, and the caught fatal error of a call.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora::testing {

// An engine whose script buffer holds `bytes` as one scrambled-style file,
// with the slack of zero bytes after it.
inline std::unique_ptr<EngineState> EngineWithScript(std::string_view bytes) {
  auto state = std::make_unique<EngineState>();
  ScriptState& script = state->script;
  script.buffer.assign(bytes);
  script.length = static_cast<int32_t>(bytes.size());
  script.execAreaOffset = script.length + kExecAreaGap;
  script.buffer.resize(bytes.size() + kScriptSlack, '\0');
  return state;
}

// The error a call reports, in UTF-8; empty caption when it reports none.
struct CaughtError {
  std::string caption;
  std::string message;
  int exitCode = 0;
};

template <typename Call>
CaughtError CatchFatal(Call&& call) {
  try {
    call();
  } catch (const FatalError& error) {
    return {platform::SjisToUtf8(error.caption), platform::SjisToUtf8(error.message), error.exitCode};
  }
  return {};
}

// An engine buffer holds Shift-JIS; tests write their text in UTF-8.
inline std::string Utf8(std::string_view sjis) { return platform::SjisToUtf8(sjis); }

}  // namespace velmora::testing
