// Other programs and documents, started without a shell in between, so no
// text of a script can become a shell command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// A command line split into arguments by the Windows rules: blanks separate
// arguments outside double quotes; 2n backslashes before a quote give n
// backslashes and the quote opens or closes quoting, 2n + 1 give n and a
// literal quote; "" inside quotes is a literal quote; other backslashes are
// kept. The program name (the first argument) takes no backslash escapes.
std::vector<std::string> SplitWindowsCommandLine(std::string_view commandLine);

// A program that was started; its process is reaped once it has ended.
struct StartedProgram {
  int pid = 0;
};

// Starts the Shift-JIS command line: split by the Windows rules, the program
// name mapped through the file resolver (a bare name not found there is
// looked for on PATH), standard input from /dev/null. Nothing when it could
// not be started.
std::optional<StartedProgram> StartProgram(std::string_view commandLineSjis);
// Waits up to `realMs` of real time for the program to end; true once it has.
bool WaitForProgramEnd(const StartedProgram& program, uint32_t realMs);

// Opens a document, folder or address with the desktop's opener (xdg-open),
// not waited for; a failure is silent.
void OpenWithDesktop(std::string_view targetSjis);

}  // namespace velmora::platform
