/*
 * Writes the state as JSON by hand, in a fixed order: numbers, strings, the kind of exit, then the
 * error and the script position if there are any. Variables at 0 or empty are left out, so a
 * reader must take a missing number as 0 and a missing string as empty. Shift-JIS text is
 * converted before it reaches AppendJsonString, which escapes but does not convert.
 */
#include "startup/state_dump.h"

#include "platform/text_encoding.h"
#include "startup/engine_state.h"
#include "startup/script_location.h"

namespace velmora {
namespace {

void AppendJsonString(std::string& out, std::string_view utf8) {
  out.push_back('"');
  for (const char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += Format("\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

constexpr std::string_view ExitName(ExitKind exitKind) {
  switch (exitKind) {
    case ExitKind::End: return "end";
    case ExitKind::Quit: return "quit";
    case ExitKind::Error: return "error";
    case ExitKind::Timeout: return "timeout";
  }
  // Reached only by a value outside the enumeration.
  return "error";
}

}  // namespace

std::string ComposeStateDump(const EngineState& state, ExitKind exitKind, const std::optional<DumpError>& error) {
  std::string out = "{\"num\":{";
  // Empty until the first entry is written and a comma from then on, so skipped variables leave no
  // stray comma: 5 in variable 0 and 7 in variable 3 give "0":5,"3":7.
  const char* separator = "";
  for (int n = 0; n < kVariableCount; ++n) {
    const int32_t value = state.vars.nums[static_cast<size_t>(n)];
    if (value == 0) continue;
    out += Format("%s\"%d\":%d", separator, n, value);
    separator = ",";
  }
  out += "},\"str\":{";
  separator = "";
  for (int n = 0; n < kVariableCount; ++n) {
    const ByteString& value = state.vars.strs[static_cast<size_t>(n)];
    if (value.empty()) continue;
    out += Format("%s\"%d\":", separator, n);
    AppendJsonString(out, platform::SjisToUtf8(value));
    separator = ",";
  }
  out += "},\"exit\":";
  AppendJsonString(out, ExitName(exitKind));
  if (error) {
    out += ",\"error\":{\"caption\":";
    AppendJsonString(out, platform::SjisToUtf8(error->caption));
    out += ",\"message\":";
    AppendJsonString(out, platform::SjisToUtf8(error->message));
    out += "}";
  }
  // With an empty script there is no line to name, so "at" is left out.
  if (state.script.length > 0) {
    const ScriptLocation at = LocateScriptPosition(state.script, state.script.scriptPos);
    out += ",\"at\":{\"file\":";
    AppendJsonString(out, platform::SjisToUtf8(at.fileName));
    out += Format(",\"line\":%d}", at.line);
  }
  out += "}\n";
  return out;
}

}  // namespace velmora
