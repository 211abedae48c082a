// The calling contracts of the outside plug-ins, checked against real shared
// objects: the archive plug-in of an `arc` registration and the picture
// plug-in of an `spi` registration.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "../archive/archive_bytes.h"
#include "../archive/archive_fixture.h"
#include "archive/file_lookup.h"
#include "graphics/image_slot.h"
#include "graphics/picture_loader.h"
#include "graphics/picture_plugins.h"
#include "platform/shared_library.h"

namespace velmora {
namespace {

const std::string kFixtures = VELMORA_PLUGIN_FIXTURES;

class PluginContractTest : public ArchiveFixture {
 protected:
  // Puts a built plug-in into the game folder under `name` (a ".so" name).
  void InstallPlugin(const std::string& fixture, const std::string& name) {
    const std::string bytes = Contents(kFixtures + "/" + fixture + ".so");
    ASSERT_FALSE(bytes.empty()) << fixture;
    Write(name, bytes);
  }
  // A text archive of the test archive plug-in.
  static std::string TestArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string archive = "TESTARC\n";
    for (const auto& [name, contents] : entries) archive += name + "\t" + contents + "\n";
    return archive;
  }
  // Extracts `name` and returns the copy's contents, or "-" when nothing holds it.
  std::string Extract(ByteString name) {
    if (!ExtractToTempFile(state, name)) return "-";
    EXPECT_EQ(std::filesystem::path(name).parent_path(), std::filesystem::path(TempFolder())) << name;
    return Contents(name);
  }
};

TEST_F(PluginContractTest, ArchivePluginFindsAndCopiesEntries) {
  InstallPlugin("test_archive_plugin", "plug/TestArc.so");
  Write("data.tar", TestArchive({{"first.txt", "one"}, {"dir\\second.txt", "two"}, {"empty.txt", ""}}));
  RunDefineBlock(R"(arc "data.tar|plug\TestArc.dll")");
  EXPECT_EQ(Extract("first.txt"), "one");
  EXPECT_EQ(Extract("dir\\second.txt"), "two");
  EXPECT_EQ(Extract("empty.txt"), "");
  EXPECT_EQ(Extract("absent.txt"), "-");
  EXPECT_EQ(Extract("second.txt"), "-");  // the plug-in matches whole names
}

TEST_F(PluginContractTest, ArchivePluginThatDeclinesPassesToTheNextRegistration) {
  InstallPlugin("test_archive_plugin", "arcplug.so");
  Write("foreign.sar", test::BuiltinArchive({{"pic.txt", "built-in"}}));
  Write("zero.tar", "TESTARC-ZERO\n");
  Write("later.tar", TestArchive({{"pic.txt", "later"}, {"only.txt", "only later"}}));
  // The plug-in turns down the built-in format's archive; position 0 counts as a miss;
  // a missing plug-in or archive is skipped.
  RunDefineBlock(
      "arc \"foreign.sar|arcplug.dll\"\narc \"zero.tar|arcplug.dll\"\narc \"later.tar|missing.dll\"\n"
      "arc \"missing.tar|arcplug.dll\"\narc \"later.tar|arcplug.dll\"\narc \"foreign.sar|vlunarc.dll\"");
  EXPECT_EQ(Extract("pic.txt"), "later");
  EXPECT_EQ(Extract("only.txt"), "only later");
  EXPECT_EQ(Extract("nowhere.txt"), "-");
}

class PicturePluginTest : public PluginContractTest {
 protected:
  PicturePluginTest() { InstallPlugin("test_picture_plugin", "spi/pic.so"); }

  // The mode of the picture plug-in's last call: 0 a file, 1 bytes in memory.
  uint32_t LastMode() {
    const platform::SharedLibrary* library = platform::OpenSharedLibrary("spi/pic.dll");
    EXPECT_NE(library, nullptr);
    if (library == nullptr) return 0xFFFFFFFF;
    const auto lastMode = reinterpret_cast<uint32_t (*)()>(library->FindSymbol("TestLastPictureMode"));
    return lastMode == nullptr ? 0xFFFFFFFF : lastMode();
  }
  void ExpectPicture(int width, int height, std::array<int, 3> bgr) {
    ASSERT_TRUE(slot.HasPicture());
    EXPECT_EQ(slot.surface.width, width);
    EXPECT_EQ(slot.surface.height, height);
    EXPECT_EQ(slot.surface.BitCount(), 24);
    for (int y : {0, height - 1}) {
      const uint8_t* pixel = slot.surface.Row(y) + 3 * (width - 1);
      EXPECT_EQ((std::array<int, 3>{pixel[0], pixel[1], pixel[2]}), bgr) << "row " << y;
    }
  }

  ImageSlot slot;
};

TEST_F(PicturePluginTest, LooseFileIsDecodedFromItsHostPath) {
  RunDefineBlock(R"(spi "SPI\PIC.DLL|TPP")");
  Write("bg.tpp", "TESTPIC 3 2 10 20 30");
  LoadPictureWithRetry(state, slot, "BG.TPP");
  ExpectPicture(3, 2, {10, 20, 30});
  EXPECT_EQ(slot.source, "BG.TPP");
  EXPECT_EQ(LastMode(), 0u);
}

TEST_F(PicturePluginTest, VlaEntryIsDecodedFromMemory) {
  RunDefineBlock(R"(spi "spi\pic.dll|tpp")");
  state.archive.vlaEnabled = true;
  Write("arc.vla", test::VlaArchive({{"face.tpp", "TESTPIC 1 4 1 2 3"}}));
  LoadPictureWithRetry(state, slot, "face.tpp");
  ExpectPicture(1, 4, {1, 2, 3});
  EXPECT_EQ(LastMode(), 1u);
}

TEST_F(PicturePluginTest, EntryOfAPluginArchiveIsDecodedFromATemporaryCopy) {
  InstallPlugin("test_archive_plugin", "arcplug.so");
  Write("data.tar", TestArchive({{"ev.tpp", "TESTPIC 2 2 200 100 50"}}));
  RunDefineBlock("arc \"data.tar|arcplug.dll\"\nspi \"spi\\pic.dll|tpp\"");
  LoadPictureWithRetry(state, slot, "ev.tpp");
  ExpectPicture(2, 2, {200, 100, 50});
  EXPECT_EQ(LastMode(), 0u);
  EXPECT_FALSE(std::filesystem::exists(TempFolder() + "/ev.tpp"));  // the copy is gone once decoded
}

// Whatever the plug-in hands back is freed; pictures it cannot deliver
// leave the slot empty and the load fails as an undecodable picture does.
TEST_F(PicturePluginTest, RefusedPicturesLeaveTheSlotEmpty) {
  RunDefineBlock(R"(spi "spi\pic.dll|tpp")");
  for (const char* bytes : {"TESTPIC-FAIL", "TESTPIC-WIDE", "not a picture", "TESTPIC 0 0 1 2 3"}) {
    Write("bad.tpp", bytes);
    Surface surface;
    EXPECT_FALSE(ReadViaPlugin(surface, "spi\\pic.dll", "bad.tpp")) << bytes;
    EXPECT_TRUE(surface.pixels.empty()) << bytes;
    try {
      ClearSlot(slot);
      LoadPictureFile(state, slot, "bad.tpp");
      ADD_FAILURE() << "no error for " << bytes;
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message, Sjis("ロード失敗!")) << bytes;
    }
  }
  Surface surface;
  EXPECT_FALSE(ReadViaPlugin(surface, "missing.dll", "bad.tpp"));
  EXPECT_FALSE(ReadViaPlugin(surface, "spi\\pic.dll", "missing.tpp"));
}

}  // namespace
}  // namespace velmora
