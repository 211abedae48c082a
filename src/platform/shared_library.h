// Outside libraries (plug-ins) loaded at run time. Scripts name them as
// "x.dll"; on this system the library is the shared object "x.so" at the same
// place, found through the engine's file-name resolver (relative names are
// relative to the game folder). This is the only place that loads libraries.
#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// A loaded library. It stays loaded until the process ends, so entry points
// taken from it stay valid.
class SharedLibrary {
 public:
  // The entry point of that name, or nullptr when the library has none.
  void* FindSymbol(const char* name) const;
  // The host path the library was loaded from.
  const std::string& HostPath() const { return hostPath_; }

  SharedLibrary(void* handle, std::string hostPath) : handle_(handle), hostPath_(std::move(hostPath)) {}
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

 private:
  void* handle_;
  std::string hostPath_;
};

// The engine file name a library is looked for under: a final ".dll" (any
// case) becomes ".so"; other names are kept as they are.
std::string SharedObjectName(std::string_view engineName);

// Loads the library of that engine name, or returns nullptr when there is no
// such file or it cannot be loaded. Opening the same file again returns the
// library already loaded.
SharedLibrary* OpenSharedLibrary(std::string_view engineName);

}  // namespace velmora::platform
