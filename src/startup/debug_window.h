// The debug window that traces commands and variable accesses.
#pragma once

namespace velmora {

struct DebugWindowState {
  // `createdebugwindow`: the window opens once the engine has a window to
  // own it.
  bool openRequested = false;
};

}  // namespace velmora
