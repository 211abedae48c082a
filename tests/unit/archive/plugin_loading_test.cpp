/*
 * Loads a real shared object under a plug-in's name, to check how a .dll name from a script leads
 * to a .so file and what happens when the library lacks the expected functions. The maths library
 * serves as the sample because the test program has it loaded already.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "archive/file_lookup.h"
#include "archive_bytes.h"
#include "archive_fixture.h"
#include "platform/shared_library.h"

namespace velmora {
namespace {

// A real shared object to load: the maths library this test runs with,
// copied into the game folder under a plug-in's name.
std::string MathsLibraryPath() {
  Dl_info info{};
  // std::cos is overloaded, so the cast picks the double version; dladdr then tells which file its
  // address lies in.
  const auto cosine = static_cast<double (*)(double)>(&std::cos);
  if (dladdr(reinterpret_cast<void*>(cosine), &info) == 0 || info.dli_fname == nullptr) return "";
  return info.dli_fname;
}

class PluginLoadingTest : public ArchiveFixture {
 protected:
  void CopyMathsLibraryAs(const std::string& name) {
    const std::string path = MathsLibraryPath();
    ASSERT_FALSE(path.empty());
    Write(name, Contents(path));
  }
};

TEST(SharedObjectName, DllBecomesSo) {
  EXPECT_EQ(platform::SharedObjectName("x.dll"), "x.so");
  EXPECT_EQ(platform::SharedObjectName("dll\\Plug.DLL"), "dll\\Plug.so");
  EXPECT_EQ(platform::SharedObjectName("x.so"), "x.so");
  EXPECT_EQ(platform::SharedObjectName("dll"), "dll");
}

TEST_F(PluginLoadingTest, OpensTheSharedObjectBesideTheDllName) {
  CopyMathsLibraryAs("plugins/maths.so");
  Write("junk.so", "not a library");
  // The request differs from plugins/maths.so in case, separator and extension.
  const platform::SharedLibrary* library = platform::OpenSharedLibrary("PLUGINS\\Maths.DLL");
  ASSERT_NE(library, nullptr);
  EXPECT_NE(library->FindSymbol("cos"), nullptr);
  EXPECT_EQ(library->FindSymbol("GetFileInfo"), nullptr);
  EXPECT_EQ(platform::OpenSharedLibrary("plugins/maths.dll"), library);  // kept loaded, loaded once
  EXPECT_EQ(platform::OpenSharedLibrary("missing.dll"), nullptr);
  EXPECT_EQ(platform::OpenSharedLibrary("junk.dll"), nullptr);
  EXPECT_EQ(platform::OpenSharedLibrary("plugins"), nullptr);  // a folder
}

TEST_F(PluginLoadingTest, PluginWithoutTheEntryPointsPassesToTheNextRegistration) {
  CopyMathsLibraryAs("maths.so");
  Write("a.sar", test::BuiltinArchive({{"pic.bmp", "from a.sar"}}));
  // The first library loads but has no entry points, the second registration names files that do
  // not exist, and the third uses the built-in format, so the content comes from there.
  RunDefineBlock("arc \"a.sar|maths.dll\"\narc \"missing.sar|none.dll\"\narc \"a.sar|dll\\vlunarc.dll\"");
  ByteString name = "pic.bmp";
  ASSERT_TRUE(ExtractToTempFile(state, name));
  EXPECT_EQ(Contents(name), "from a.sar");
}

}  // namespace
}  // namespace velmora
