#include "input/waits.h"
#include "interp/command_targets.h"
#include "interp/system_commands.h"
#include "platform/process_starter.h"

namespace velmora {
namespace {

constexpr uint32_t kWaitPollMs = 10;

// The argument goes to the desktop's opener as one argument, never to a shell.
void Shell(EngineState& state) { platform::OpenWithDesktop(ReadStringArgument(state)); }

// Waiting, the engine handles its window messages (no idle step runs) until
// the program ends; closing the window ends the run as ever. A program that
// cannot be started is passed over.
void WinExec(EngineState& state) {
  const ByteString commandLine = ReadStringArgument(state);
  ExpectComma(state.script);
  const int32_t wait = ReadNumber(state);
  const std::optional<platform::StartedProgram> program = platform::StartProgram(commandLine);
  if (wait == 0 || !program) return;
  while (!platform::WaitForProgramEnd(*program, 0)) {
    MessageStepWithPause(state);
    state.platform->Sleep(kWaitPollMs);
  }
}

constexpr CommandRow kCommands[] = {
    {"shell", Shell},
    {"winexec", WinExec},
};

}  // namespace

std::span<const CommandRow> ProgramCommands() { return kCommands; }

}  // namespace velmora
