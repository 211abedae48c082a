/*
 * Turns the program's arguments into a CommandLine in one pass from left to right. The first
 * argument that cannot be used ends the pass with an error text and no options; a help request
 * ends it too, without an error. A repeated option overwrites its earlier value, while a second
 * folder is refused. Whether the folder exists is checked after the pass.
 */
#include "command_line.h"

#include <charconv>
#include <filesystem>
#include <string_view>

namespace velmora {
namespace {

std::string Absolute(const std::string& path) { return std::filesystem::absolute(path).string(); }

}  // namespace

const char* UsageText() {
  return "usage: velmora [--headless] [--input FILE] [--auto] [--max-time MS] [--transcript FILE]\n"
         "               [--dump FILE] [--screenshot FILE] [--trace FILE] [--date YYYY-MM-DDTHH:MM:SS]\n"
         "               [--audio-out FILE] [GAME_DIR]\n";
}

CommandLineResult ParseCommandLine(int argc, char** argv) {
  CommandLine options;
  bool haveGameDir = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the argument after the option and moves i onto it, so the loop does not read it again
    // as an option; false when the option came last.
    auto value = [&](std::string& target) {
      if (i + 1 >= argc) return false;
      target = Absolute(argv[++i]);
      return true;
    };
    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      return {std::nullopt, {}, true};
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--auto") {
      options.autoClick = true;
    } else if (arg == "--input") {
      ok = value(options.inputFile);
    } else if (arg == "--transcript") {
      ok = value(options.transcriptFile);
    } else if (arg == "--dump") {
      ok = value(options.dumpFile);
    } else if (arg == "--screenshot") {
      ok = value(options.screenshotFile);
    } else if (arg == "--audio-out") {
      ok = value(options.audioOutFile);
    } else if (arg == "--trace") {
      ok = value(options.traceFile);
    } else if (arg == "--max-time") {
      uint32_t ms = 0;
      const std::string_view text = i + 1 < argc ? std::string_view(argv[++i]) : std::string_view{};
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
      // The whole text must be a number that fits 32 bits: "250" passes, "250ms" stops short of
      // the end, "-1" fails at the sign, and a missing value is empty.
      ok = !text.empty() && ec == std::errc{} && end == text.data() + text.size();
      options.maxTimeMs = ms;
    } else if (arg == "--date") {
      options.startDate = i + 1 < argc ? platform::ParseDateTime(argv[++i]) : std::nullopt;
      ok = options.startDate.has_value();
    } else if (arg.starts_with("-") || haveGameDir) {
      return {std::nullopt, "unknown option or extra argument: " + std::string(arg)};
    } else {
      options.gameDir = Absolute(std::string(arg));
      haveGameDir = true;
    }
    if (!ok) return {std::nullopt, "option " + std::string(arg) + " needs a value"};
  }
  // Without a folder argument gameDir stays empty and is accepted.
  if (haveGameDir && !std::filesystem::is_directory(options.gameDir)) {
    return {std::nullopt, "no such game folder: " + options.gameDir};
  }
  return {options, {}};
}

}  // namespace velmora
