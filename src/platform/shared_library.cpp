#include "platform/shared_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>

#include "platform/files.h"

namespace velmora::platform {
namespace {

// Every library loaded so far, by absolute host path. Never emptied: plug-ins keep the
// entry points the engine took from them for the whole run.
std::map<std::string, std::unique_ptr<SharedLibrary>>& Loaded() {
  static std::map<std::string, std::unique_ptr<SharedLibrary>> loaded;
  return loaded;
}

bool EndsWithDll(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  return tail[0] == '.' && (tail[1] | 0x20) == 'd' && (tail[2] | 0x20) == 'l' && (tail[3] | 0x20) == 'l';
}

}  // namespace

void* SharedLibrary::FindSymbol(const char* name) const { return dlsym(handle_, name); }

std::string SharedObjectName(std::string_view engineName) {
  if (!EndsWithDll(engineName)) return std::string(engineName);
  return std::string(engineName.substr(0, engineName.size() - 4)) + ".so";
}

SharedLibrary* OpenSharedLibrary(std::string_view engineName) {
  const auto resolved = ResolveExisting(SharedObjectName(engineName));
  if (!resolved) return nullptr;
  // Absolute, so the loader does not search its library path and the same
  // file is known by one name.
  const std::string hostPath = resolved->starts_with('/') ? *resolved : CurrentWorkingDirectory() + "/" + *resolved;
  auto& loaded = Loaded();
  if (const auto found = loaded.find(hostPath); found != loaded.end()) return found->second.get();
  void* handle = dlopen(hostPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  return (loaded[hostPath] = std::make_unique<SharedLibrary>(handle, hostPath)).get();
}

}  // namespace velmora::platform
