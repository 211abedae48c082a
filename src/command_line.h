// The engine's command line: velmora [OPTIONS] [GAME_DIR].
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/wall_clock.h"

namespace velmora {

struct CommandLine {
  bool headless = false;
  bool autoClick = false;
  std::optional<uint32_t> maxTimeMs;
  std::optional<platform::CalendarSeconds> startDate;  // --date
  std::string inputFile;                               // host paths, made absolute against the start folder
  std::string transcriptFile;
  std::string dumpFile;
  std::string screenshotFile;
  std::string audioOutFile;  // the mix as a 16-bit stereo WAV at 48 kHz
  std::string traceFile;     // the debug window's trace, written without a window
  std::string gameDir;       // empty: chosen at start
};

struct CommandLineResult {
  std::optional<CommandLine> options;
  std::string error;  // set when options is empty
  bool helpAsked = false;
};

CommandLineResult ParseCommandLine(int argc, char** argv);
const char* UsageText();

}  // namespace velmora
