// Whole-file reading and writing for the tools, which run outside the engine
// and use the host's file names as given.
#pragma once

#include <optional>
#include <string>

namespace velmora::tool {

std::optional<std::string> ReadHostFile(const std::string& path);
bool WriteHostFile(const std::string& path, const std::string& bytes);

}  // namespace velmora::tool
