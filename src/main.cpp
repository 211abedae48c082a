// The engine binary: command line, platform backend, process start, and the
// one place where the run ends and leaves its dump and screenshot behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "audio/audio_service.h"
#include "command_line.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/wav_writer.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/instance_lock.h"
#include "platform/png_writer.h"
#include "platform/run_timeout.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/text_encoding.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "startup/initialise_engine.h"
#include "startup/process_end.h"
#include "startup/script_location.h"
#include "startup/state_dump.h"
#include "window/window_destroy.h"

namespace velmora {
namespace {

// Exit code for a bad command line, or for a file named there that cannot be opened or parsed.
constexpr int kExitUsage = 2;
constexpr int kExitTimeout = 3;
constexpr const char* kInstanceLockName = "MutexDesu2";

// How the run ended: kind and error go into the state dump, code becomes the exit status of the
// process. The error is set only when the kind is Error.
struct RunResult {
  ExitKind kind = ExitKind::End;
  int code = 0;
  std::optional<DumpError> error;
};

bool HoldsScript(const std::string& folder) {
  for (const char* name : {"0.txt", "00.txt", "vlscript.dat", "vlscript.zat"}) {
    if (platform::ResolveExisting(folder + "/" + name)) return true;
  }
  return false;
}

// A folder given on the command line wins. Otherwise the executable's folder is taken if it holds
// a script, and failing that the current working directory, which is not checked for one.
std::string ChooseGameFolder(const CommandLine& options) {
  if (!options.gameDir.empty()) return options.gameDir;
  const std::string executableFolder = platform::ExecutableFolder();
  return HoldsScript(executableFolder) ? executableFolder : platform::CurrentWorkingDirectory();
}

// Returns nothing, after printing the reason, when the input file cannot be read or holds a bad
// event; Main then exits with the usage code. Without an input file the options come back with no
// events read.
std::optional<platform::RunOptions> ReadRunOptions(const CommandLine& options) {
  platform::RunOptions run;
  run.autoClick = options.autoClick;
  run.maxTimeMs = options.maxTimeMs;
  run.startDate = options.startDate;
  if (options.inputFile.empty()) return run;
  std::ifstream in(options.inputFile, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "velmora: cannot read input file %s\n", options.inputFile.c_str());
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<platform::ScriptedInputError> error;
  run.events = platform::ParseScriptedInput(text, error);
  // Like the options' files, screenshots are named from the start folder.
  for (platform::ScriptedEvent& event : run.events) {
    // StartProcess changes the working directory later, so a relative name has to be made absolute
    // before that.
    if (event.kind == platform::ScriptedEvent::Kind::Screenshot) event.file = std::filesystem::absolute(event.file);
  }
  if (error) {
    std::fprintf(stderr, "velmora: %s line %d: bad event: %s\n", options.inputFile.c_str(), error->line,
                 error->text.c_str());
    return std::nullopt;
  }
  return run;
}

// Throws rather than exits, so a failed start takes the same way through Run as a script error:
// message box, shutdown, dump.
[[noreturn]] void FailStart(std::string_view messageUtf8) {
  throw FatalError{Sjis("起動エラー"), Sjis(messageUtf8), 1, false};
}

// Process start, in order: the single-instance guard, the colour depth, the
// game folder as working directory, the main window, the engine.
[[noreturn]] void StartProcess(EngineState& state, const CommandLine& options, platform::InstanceLock& lock) {
  // Headless runs do not take the lock, so they can run beside each other and beside a windowed
  // one.
  if (!options.headless && !lock.Acquire(kInstanceLockName)) FailStart("同時に二つ実行しないでください");
  if (state.platform->DesktopBitsPerPixel() < 16) {
    lock.Release();
    FailStart("このプログラムの実行にはハイカラー以上の環境が必要です。");
  }
  // Relative names opened from here on, such as "envdata", resolve against the chosen game folder,
  // so this comes before the engine is initialised.
  platform::ChangeWorkingDirectory(ChooseGameFolder(options));
  state.startup.tempFolder = platform::TemporaryFolder();
  state.platform->CreateMainWindow({state.graphics.screenWidth, state.graphics.screenHeight});
  InitialiseEngine(state);
}

// A fatal error ends the run through the same shutdown as any other end; a
// second error on that way only cuts the shutdown short.
void EndAfterError(EngineState& state) {
  try {
    DestroyMainWindow(state);
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s\n", platform::SjisToUtf8(error.message).c_str());
  }
}

// StartProcess does not return, so a run ends by an exception, and the catch clauses turn it into
// a RunResult. A FatalError is shown to the player and goes through the window shutdown; the other
// clauses only pick the result. An exception of a type not listed here leaves Run.
RunResult Run(EngineState& state, const CommandLine& options, platform::InstanceLock& lock) {
  try {
    StartProcess(state, options, lock);
  } catch (const FatalError& error) {
    // Released before the message box, so the engine can be started again while the box is still
    // open.
    lock.Release();
    const ByteString report = error.showLocation ? ComposeErrorReport(state.script, error.message) : error.message;
    const std::string reportUtf8 = platform::SjisToUtf8(report);
    const std::string captionUtf8 = platform::SjisToUtf8(error.caption);
    // The headless box writes its caption and text to standard error itself.
    if (!options.headless) std::fprintf(stderr, "%s\n%s\n", captionUtf8.c_str(), reportUtf8.c_str());
    state.platform->ShowMessageBox(captionUtf8, reportUtf8, platform::MessageBoxButtons::Ok,
                                   platform::MessageBoxIcon::None);
    SilenceAudio(state);
    EndAfterError(state);
    // The dump gets the bare message; the location report composed above goes only to the box and
    // standard error.
    return {ExitKind::Error, error.exitCode, DumpError{error.caption, error.message}};
  } catch (const ProcessEnd& end) {
    // Both kinds exit with 0, so only the kind written to the dump tells them apart.
    return {end.kind == ProcessEnd::Kind::End ? ExitKind::End : ExitKind::Quit, 0, std::nullopt};
  } catch (const platform::RunTimeout&) {
    // The separate exit code lets a caller tell a run cut off by the time limit from one that
    // failed.
    return {ExitKind::Timeout, kExitTimeout, std::nullopt};
  } catch (const std::exception& error) {
    // Out of memory or a failing device: no script error, but the run cannot go on.
    std::fprintf(stderr, "velmora: %s\n", error.what());
    return {ExitKind::Error, 1, DumpError{Sjis("エラー"), Sjis(error.what())}};
  }
}

// Both outputs are optional and are written for every kind of result. They show the state as the
// run left it, so the state must still be alive here.
void WriteRunOutputs(const EngineState& state, const CommandLine& options, const RunResult& result) {
  if (!options.dumpFile.empty()) {
    std::ofstream(options.dumpFile, std::ios::binary) << ComposeStateDump(state, result.kind, result.error);
  }
  if (!options.screenshotFile.empty()) platform::WritePng(options.screenshotFile, state.graphics.display.View());
}

// Headless, the virtual clock pulls the mixer; with a window the sound card
// does. Without a card, sound is off and the game runs on.
void ConnectAudio(EngineState& state, const CommandLine& options, platform::WavWriter& recorder,
                  platform::SdlAudioDevice& device) {
  // Null when no recording was asked for; Main has already stopped if the file could not be
  // opened.
  platform::WavWriter* output = recorder.IsOpen() ? &recorder : nullptr;
  if (options.headless) {
    state.sound.onVirtualClock = true;
    state.sound.recorder = output;
    // The cast holds because Main creates a HeadlessPlatform whenever options.headless is set. The
    // listener keeps a reference to the state, which must therefore live as long as the clock can
    // still tick.
    static_cast<platform::HeadlessPlatform*>(state.platform)->SetClockListener([&state](uint32_t ms) {
      AdvanceAudioClock(state, ms);
    });
  } else if (!device.Open(*state.sound.mixer, output)) {
    state.sound.deviceAvailable = false;
  }
}

// Opens the files named by the options before the engine state exists, so a bad path ends with the
// usage code and no run is started. Once Run has returned, its code is the exit status, even if a
// later output fails.
int Main(int argc, char** argv) {
  const CommandLineResult parsed = ParseCommandLine(argc, argv);
  if (parsed.helpAsked) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (!parsed.options) {
    std::fprintf(stderr, "velmora: %s\n%s", parsed.error.c_str(), UsageText());
    return kExitUsage;
  }
  const CommandLine& options = *parsed.options;
  auto runOptions = ReadRunOptions(options);
  if (!runOptions) return kExitUsage;

  std::unique_ptr<platform::Platform> backend;
  try {
    if (options.headless)
      backend = std::make_unique<platform::HeadlessPlatform>(std::move(*runOptions));
    else
      backend = std::make_unique<platform::SdlPlatform>(std::move(*runOptions));
  } catch (const std::exception& error) {
    // There is no backend yet that could show a message box, so the reason goes to standard error
    // only.
    std::fprintf(stderr, "velmora: cannot open the window: %s\n", error.what());
    return 1;
  }

  platform::Transcript transcript;
  if (!options.transcriptFile.empty() && !transcript.Open(options.transcriptFile)) {
    std::fprintf(stderr, "velmora: cannot write transcript %s\n", options.transcriptFile.c_str());
    return kExitUsage;
  }

  platform::Transcript trace;
  if (!options.traceFile.empty() && !trace.Open(options.traceFile)) {
    std::fprintf(stderr, "velmora: cannot write trace %s\n", options.traceFile.c_str());
    return kExitUsage;
  }

  platform::WavWriter recorder;
  if (!options.audioOutFile.empty() && !recorder.Open(options.audioOutFile, kOutputRate)) {
    std::fprintf(stderr, "velmora: cannot write audio output %s\n", options.audioOutFile.c_str());
    return kExitUsage;
  }

  platform::InstanceLock lock;
  // The state holds plain pointers to the backend, transcript, trace and recorder. They are
  // declared before it and so are destroyed after it; keep that order.
  auto state = std::make_unique<EngineState>();
  state->platform = backend.get();
  state->transcript = &transcript;
  // The trace pointer is set only for an open file, whereas the transcript pointer is set even
  // when no transcript was asked for.
  if (trace.IsOpen()) state->debugWindow.traceFile = &trace;
  platform::SdlAudioDevice audioDevice;
  ConnectAudio(*state, options, recorder, audioDevice);
  const RunResult result = Run(*state, options, lock);
  // The order matters: the device was given the recorder as its output, so audio is shut down and
  // the device closed before the recorder is.
  ShutDownAudio(*state);
  audioDevice.Close();
  if (recorder.IsOpen() && !recorder.Close()) {
    std::fprintf(stderr, "velmora: cannot write audio output %s\n", options.audioOutFile.c_str());
  }
  WriteRunOutputs(*state, options, result);
  return result.code;
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) { return velmora::Main(argc, argv); }
