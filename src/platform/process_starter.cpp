/*
 * Starts other programs directly with posix_spawn and keeps track of their process ids until they
 * are reaped. A command line is split into arguments, its program name is resolved to a host path,
 * and Spawn launches it and records the child. Spawn and WaitForProgramEnd share that list: either
 * may reap a child, and whichever does so removes it, so an id missing from the list counts as
 * ended.
 */
#include "platform/process_starter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/text_encoding.h"

// POSIX leaves this declaration to the program; passing it on gives children the environment of
// this process.
extern char** environ;

namespace velmora::platform {
namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The program name: up to a blank, or quoted up to the next quote.
std::string TakeProgramName(std::string_view& line) {
  std::string name;
  bool quoted = false;
  size_t i = 0;
  for (; i < line.size() && (quoted || !IsBlank(line[i])); ++i) {
    if (line[i] == '"')
      quoted = !quoted;
    else
      name.push_back(line[i]);
  }
  // The rest begins at the blank that ended the name, or is empty. Backslashes were copied as they
  // are: `"C:\My Game\a.exe" -x` gives `C:\My Game\a.exe` and leaves ` -x`.
  line.remove_prefix(i);
  return name;
}

// Programs started without waiting are reaped on later calls, so none of
// them lingers as a zombie.
std::vector<pid_t>& Unreaped() {
  static std::vector<pid_t> children;
  return children;
}

void ReapEnded() {
  auto& children = Unreaped();
  // waitpid gives 0 while the child still runs. Its id means it was reaped just now and -1 that it
  // cannot be waited for; either way the entry goes.
  std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::optional<pid_t> Spawn(const std::string& program, const std::vector<std::string>& arguments, bool searchPath) {
  ReapEnded();
  std::vector<char*> argv;
  // These pointers reach into `arguments`, which must stay unchanged until the spawn call returns.
  // The cast only satisfies the argv type.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int result = searchPath ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                                : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) return std::nullopt;
  Unreaped().push_back(pid);
  return pid;
}

}  // namespace

std::vector<std::string> SplitWindowsCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  if (line.empty()) return arguments;
  arguments.push_back(TakeProgramName(line));
  for (;;) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty()) return arguments;
    std::string argument;
    bool quoted = false;
    size_t i = 0;
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
      // What a run of backslashes means depends on the character after it, so the run is counted
      // before anything is appended.
      size_t backslashes = 0;
      while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == '"') {
        // Three backslashes and a quote give one backslash and a literal quote; two and a quote
        // give one backslash, and the quote switches quoting.
        argument.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          argument.push_back('"');
        } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          // `"a""b"` becomes `a"b`: the second quote of the pair is skipped here and quoting stays
          // on.
          argument.push_back('"');
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        argument.append(backslashes, '\\');
        // After a run of backslashes the next character goes back through the loop condition, so a
        // blank behind `C:\` still ends an unquoted argument.
        if (backslashes == 0 && i < line.size()) argument.push_back(line[i++]);
      }
    }
    line.remove_prefix(i);
    // A pair of quotes with nothing between them still counts as an argument, an empty one.
    arguments.push_back(std::move(argument));
  }
}

std::optional<StartedProgram> StartProgram(std::string_view commandLineSjis) {
  // Split as UTF-8: no byte of a multi-byte UTF-8 character is a quote, a
  // backslash or a blank, as the second byte of a Shift-JIS one may be.
  std::vector<std::string> arguments = SplitWindowsCommandLine(SjisToUtf8(commandLineSjis));
  if (arguments.empty() || arguments[0].empty()) return std::nullopt;
  const std::optional<std::string> resolved = ResolveExisting(Utf8ToSjis(arguments[0]));
  // PATH is searched only for a bare name. One with a slash is tried as it stands, and argv[0]
  // keeps the name as written even when it was resolved.
  const bool searchPath = !resolved && arguments[0].find('/') == std::string::npos;
  const std::string program = resolved ? *resolved : arguments[0];
  const std::optional<pid_t> pid = Spawn(program, arguments, searchPath);
  if (!pid) return std::nullopt;
  return StartedProgram{*pid};
}

bool WaitForProgramEnd(const StartedProgram& program, uint32_t realMs) {
  constexpr uint32_t kPollMs = 1;
  auto& children = Unreaped();
  for (uint32_t waited = 0;; waited += kPollMs) {
    // A later Spawn may have reaped this child already; its exit can't be collected a second time.
    if (std::find(children.begin(), children.end(), program.pid) == children.end()) return true;
    if (waitpid(program.pid, nullptr, WNOHANG) != 0) {
      std::erase(children, program.pid);
      return true;
    }
    // The limit is tested after the child, so `realMs` of 0 still looks once without sleeping.
    if (waited >= realMs) return false;
    usleep(kPollMs * 1000);
  }
}

void OpenWithDesktop(std::string_view targetSjis) {
  std::string target = SjisToUtf8(targetSjis);
  if (target.empty()) return;
  if (const std::optional<std::string> resolved = ResolveExisting(targetSjis)) target = *resolved;
  // The opener takes a leading `-` as an option.
  if (target.front() == '-') target = "./" + target;
  // The result is dropped, but a started opener is in the list and gets reaped by a later Spawn.
  Spawn("xdg-open", {"xdg-open", target}, true);
}

}  // namespace velmora::platform
