/*
 * Converts a sound by calling the "expand" function of an outside library and returns the bytes of
 * the file that it writes. The library is looked up by extension, the source is made available as
 * a real file, and the output is read back from the temporary folder. Both temporary files are
 * removed before the result is returned.
 */
#include "audio/sound_plugins.h"

#include "archive/temp_copy.h"
#include "audio/sound_source.h"
#include "platform/files.h"
#include "platform/shared_library.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

using ExpandEntry = int32_t (*)(const char* source, const char* destination);

// Only the registered half is lowered, so "a.dll|OGG" matches "ogg" and the caller must pass lower
// case. Entries without a bar are passed over.
std::optional<ByteString> FindSoundPlugin(const EngineState& state, std::string_view extension) {
  for (const ByteString& registration : state.audio.soundPlugins) {
    const size_t bar = registration.find('|');
    if (bar == ByteString::npos) continue;
    ByteString registered = registration.substr(bar + 1);
    LowerInPlace(registered);
    if (registered == extension) return registration.substr(0, bar);
  }
  return std::nullopt;
}

// The plug-in reads a real file: an archive entry is copied out for it.
std::optional<ByteString> SourceFile(EngineState& state, std::string_view name, bool& copied) {
  copied = false;
  if (platform::FileExists(name)) return ByteString(name);
  const auto bytes = ReadSoundSource(state, name);
  if (!bytes) return std::nullopt;
  ByteString copy = TempCopyPath(state, name);
  WriteTempCopy(copy, *bytes, name);
  copied = true;
  return copy;
}

}  // namespace

ExpandedSound ExpandWithPlugin(EngineState& state, std::string_view name, std::string_view extension,
                               std::string_view outputName) {
  const auto plugin = FindSoundPlugin(state, extension);
  if (!plugin) return {};
  const platform::SharedLibrary* library = platform::OpenSharedLibrary(*plugin);
  const auto expand = library ? reinterpret_cast<ExpandEntry>(library->FindSymbol("expand")) : nullptr;
  if (!expand) return {Expansion::NoExpand, {}};
  bool copied = false;
  const auto source = SourceFile(state, name, copied);
  const ByteString output = TempFolderPath(state) + ByteString(outputName);
  const auto sourceHost = source ? platform::ResolveExisting(*source) : std::nullopt;
  const auto outputHost = platform::ResolveForWriting(output);
  // Expanded means that the function was found; a missing source or an unwritten output still
  // gives it, with empty bytes.
  ExpandedSound expanded{Expansion::Expanded, {}};
  if (sourceHost && outputHost) {
    // A leftover file would be read back as the result if the plug-in wrote nothing.
    platform::RemoveFile(output);
    expand(sourceHost->c_str(), outputHost->c_str());
    platform::ForgetFolderListings();
    expanded.bytes = platform::ReadWholeFile(output).value_or(std::string{});
    platform::RemoveFile(output);
  }
  // Only the copy made here is deleted, never a loose file.
  if (copied) platform::RemoveFile(*source);
  return expanded;
}

}  // namespace velmora
