// What the debug panel over the game picture shows and what the author
// changes in it. The engine owns the record and fills it; a backend with a
// window draws it while it is open and writes the author's changes back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace velmora::platform {

struct DebugPanel {
  bool open = false;  // the trace window; its close button clears this
  std::string logUtf8;
  uint32_t logVersion = 0;  // changes whenever the log does
  bool stepExecution = false;

  // The variable viewer: a numeric variable's number and a new value.
  bool viewerOpen = false;
  int viewerVariable = 0;
  int viewerValue = 0;
  // Set by the panel when the author stores the value; the engine takes it.
  std::optional<std::pair<int, int>> storeRequest;
  // Reads a numeric variable for the viewer to show.
  std::function<int(int)> readVariable;
};

}  // namespace velmora::platform
