/*
 * Runs the picture loader on generated files. Each test writes small pictures or an archive into a
 * temporary game folder that is also the working directory, loads one by relative name into an
 * ImageSlot, then checks the slot's size, pixels and source name or the caption and text of the
 * FatalError. The base fixture owns the folder, the engine state and the slot, and its two derived
 * fixtures add a VLA or a VL2 archive. Tests that load several pictures reuse one slot, so what an
 * earlier load left there is still present when the next begins.
 */
#include "graphics/picture_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archive/vl2_directory.h"
#include "graphics/image_slot.h"
#include "graphics/picture_plugins.h"
#include "picture_fixtures.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

using test::GameFolder;
using test::VlaFileEntry;

// Steps three bytes a pixel, so it fits 24-bit surfaces only: x = 2 reads bytes 6 to 8 of the row.
// The values are widened to int so that a failed comparison prints numbers rather than characters.
std::array<int, 3> Bgr(const ImageSlot& slot, int x, int y) {
  const uint8_t* p = slot.surface.Row(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

// JPEG is lossy, so tests check these white pictures by size or source name and not by exact
// colour.
std::string Jpeg(int width, int height) {
  return test::EncodeJpeg(width, height, test::SolidRgb(width, height, 255, 255, 255));
}

// The fill is pure blue in RGB order, which Bgr reads back as {255, 0, 0}.
std::string Png(int width, int height) {
  return test::EncodePng(width, height, 3, test::SolidRgb(width, height, 0, 0, 255));
}

class PictureLoaderTest : public testing::Test {
 protected:
  PictureLoaderTest() {
    // The temporary folder lies inside the game folder, so the GameFolder destructor removes it
    // along with the test's other files.
    std::filesystem::create_directory(folder.Path() + "/tmp");
    state.startup.tempFolder = folder.Path() + "/tmp/";
  }

  // Loads and expects the fatal error with that caption and message.
  void ExpectLoadError(std::string_view text, std::string_view caption, std::string_view message) {
    // ADD_FAILURE records the failure without throwing, so a load that wrongly succeeds is
    // reported and the test goes on. An exception of another type is not caught here and fails the
    // test in GoogleTest itself.
    try {
      LoadPictureWithRetry(state, slot, text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const FatalError& error) {
      EXPECT_EQ(error.caption, Sjis(caption)) << text;
      EXPECT_EQ(error.message, Sjis(message)) << text;
    }
  }

  // Declared first, so the working directory is already the game folder when state and slot are
  // built, and remains so until both are destroyed.
  GameFolder folder;
  EngineState state;
  ImageSlot slot;
};

// Loose files by extension, the extension matched in any case.
TEST_F(PictureLoaderTest, LooseFilesUseTheLoaderOfTheirExtension) {
  struct Case {
    const char* name;
    std::string bytes;
    int width, height;
  };
  // No two cases share the same width and height, so a picture left over from the case before
  // would fail the size checks.
  const Case cases[] = {
      {"pic.bmp", test::SolidBmp(3, 2, 1, 2, 3), 3, 2},
      {"title.jpeg", Jpeg(8, 8), 8, 8},
      {"Photo.JPG", Jpeg(16, 8), 16, 8},
      {"pic.png", Png(5, 4), 5, 4},
      {"pic.spb", test::SolidSpb(3, 3, 40, 50, 60), 3, 3},
  };
  for (const Case& c : cases) {
    folder.Write(c.name, c.bytes);
    LoadPictureWithRetry(state, slot, c.name);
    ASSERT_TRUE(slot.HasPicture()) << c.name;
    EXPECT_EQ(slot.source, c.name);
    EXPECT_EQ(slot.transparencyMode, TransparencyMode::LeftUp);  // the default mode
    EXPECT_EQ(slot.surface.width, c.width) << c.name;
    EXPECT_EQ(slot.surface.height, c.height) << c.name;
  }
  // The slot still holds the last case, pic.spb. Its 3 x 3 pixels are stored for each channel as
  // one first value and (9 - 1 + 3) / 4 = 2 groups of four, which makes nine.
  EXPECT_EQ(Bgr(slot, 2, 2), (std::array<int, 3>{40, 50, 60}));
}

TEST_F(PictureLoaderTest, SameStringOnlyRewindsTheCells) {
  folder.Write("pic.bmp", test::SolidBmp(2, 2, 9, 9, 9));
  LoadPicture(state, slot, "pic.bmp");
  slot.currentCell = 3;
  // The file is replaced by bytes that cannot be decoded. If the second load read it again, the
  // old pixels would not survive; only currentCell may change, from 3 back to 0.
  folder.Write("pic.bmp", "no longer a picture");
  LoadPicture(state, slot, "pic.bmp");
  EXPECT_EQ(slot.currentCell, 0);
  EXPECT_EQ(Bgr(slot, 1, 1), (std::array<int, 3>{9, 9, 9}));
}

TEST_F(PictureLoaderTest, PngShapedByTheSlotsAlphaModeAndCells) {
  folder.Write("alpha.png", Png(4, 2));
  ClearSlot(slot);
  slot.transparencyMode = TransparencyMode::Alpha;
  // Two cells split the four columns into pairs, and each pair is followed by its mask: columns
  // 0-1 colour, 2-3 mask, 4-5 colour, 6-7 mask. The width therefore doubles to 8, column 1 is
  // still blue, and column 2 is black because the picture is opaque.
  slot.cellCount = 2;
  LoadPictureFile(state, slot, "alpha.png");
  ASSERT_TRUE(slot.HasPicture());
  EXPECT_EQ(slot.surface.width, 8);
  EXPECT_EQ(Bgr(slot, 1, 0), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(Bgr(slot, 2, 0), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(PictureLoaderTest, LoadFailuresAndTheirSwitches) {
  // This file exists, yet an extension without a loader gives the same error as a missing file. A
  // file that has a loader but fails to decode gets a different message, and JPEG has its own.
  folder.Write("pic.xyz", "whatever");
  ExpectLoadError("pic.xyz", "ロードエラー", "ファイルpic.xyzを開けません。");
  ExpectLoadError("nowhere.bmp", "ロードエラー", "ファイルnowhere.bmpを開けません。");
  folder.Write("broken.bmp", "BM but nothing more");
  ExpectLoadError("broken.bmp", "エラー", "ロード失敗!");
  folder.Write("broken.jpg", "not a jpeg");
  ExpectLoadError("broken.jpg", "エラー", "JPEGがロード出来ません。OLEが使えません");

  // The switch silences only the errors about files that cannot be opened. The slot then has no
  // picture but keeps the requested name as its source, while a file that fails to decode is still
  // fatal, as the last check shows.
  state.defineSettings.noLoadError = true;
  for (const char* name : {"pic.xyz", "nowhere.bmp"}) {
    LoadPictureWithRetry(state, slot, name);
    EXPECT_FALSE(slot.HasPicture());
    EXPECT_EQ(slot.source, name);
  }
  ExpectLoadError("broken.bmp", "エラー", "ロード失敗!");
}

TEST_F(PictureLoaderTest, CursorPicturesMissingEverywhereBecomeSmallBlackOnes) {
  // No cursor.bmp is written and no archive is set up, so the 2 x 2 picture can only come from the
  // loader itself.
  state.graphics.loadingCursors = true;
  LoadPictureWithRetry(state, slot, "cursor.bmp");
  ASSERT_TRUE(slot.HasPicture());
  EXPECT_EQ(slot.surface.width, 2);
  EXPECT_EQ(slot.surface.height, 2);
  EXPECT_EQ(slot.surface.BitCount(), 24);
}

TEST_F(PictureLoaderTest, JpegModeLooksForTheJpegOfAMissingBmp) {
  state.graphics.jpegMode = true;
  folder.Write("bg.jpg", Jpeg(8, 8));
  LoadPictureWithRetry(state, slot, "bg.bmp");
  ASSERT_TRUE(slot.HasPicture());
  // The slot records the name that was really loaded, not the one asked for.
  EXPECT_EQ(slot.source, "bg.jpg");

  // A picture that decodes to nothing is no error under jpegmode either.
  folder.Write("broken.bmp", "BM but nothing more");
  folder.Write("broken.jpg", Jpeg(4, 4));
  LoadPictureWithRetry(state, slot, "broken.bmp");
  EXPECT_EQ(slot.source, "broken.jpg");

  // ExpectLoadError does not fit here, because under jpegMode the file name is the caption and the
  // error text is the message. The name reported is the JPEG tried last, not the BMP requested.
  try {
    LoadPictureWithRetry(state, slot, "gone.bmp");
    ADD_FAILURE() << "no error";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.caption, "gone.jpg");
    EXPECT_EQ(error.message, Sjis("ロードエラー(JPEGMODE)"));
  }
}

TEST_F(PictureLoaderTest, FileLogRecordsPicturesWhenOn) {
  folder.Write("pic.bmp", test::SolidBmp(1, 1, 0, 0, 0));
  LoadPicture(state, slot, "pic.bmp");
  EXPECT_FALSE(state.fileLog.Contains("pic.bmp"));
  state.persist.fileLogging = true;
  // Without clearing the slot, the second load would see the same string, merely rewind the cells
  // and leave nothing to log.
  ClearSlot(slot);
  LoadPicture(state, slot, "pic.bmp");
  // The name was logged in lower case, so finding it in capitals shows that the lookup ignores
  // case.
  EXPECT_TRUE(state.fileLog.Contains("PIC.BMP"));
}

class VlaPictureTest : public PictureLoaderTest {
 protected:
  // The entries cover the three compression codes: 2 for LZSS, 1 for SPB data and 0 for bytes
  // stored as they are. Only packed.bmp needs its unpacked size spelled out, since MakeVla
  // replaces 0 with the stored size: the BMP has 54 + 2 * 12 = 78 bytes, but as literals of nine
  // bits it takes 702 bits, or 88 bytes.
  void WriteArchive(int prefix = 0) {
    const std::string bmp = test::SolidBmp(3, 2, 10, 20, 30);
    folder.Write("arc.vla", test::MakeVla(
                                {
                                    {"packed.bmp", 2, test::LzssLiterals(bmp), static_cast<uint32_t>(bmp.size())},
                                    {"coded.bmp", 1, test::SolidSpb(3, 3, 70, 80, 90), 0},
                                    {"raw.bmp", 0, bmp, 0},
                                    {"pic.png", 0, Png(6, 3), 0},
                                    {"sub\\title.jpeg", 0, Jpeg(8, 16), 0},
                                    {"bad.jpg", 0, "not a jpeg", 0},
                                    {"data.xyz", 0, "whatever", 0},
                                },
                                prefix));
    state.archive.vlaEnabled = true;
  }
};

TEST_F(VlaPictureTest, EntriesByExtensionAndCompression) {
  WriteArchive();
  LoadPictureWithRetry(state, slot, "packed.bmp");
  EXPECT_EQ(Bgr(slot, 2, 1), (std::array<int, 3>{10, 20, 30}));
  // The name ends in .bmp but the data is an SPB stream, so the entry's compression code decides
  // the decoder.
  LoadPictureWithRetry(state, slot, "coded.bmp");
  EXPECT_EQ(slot.surface.width, 3);
  EXPECT_EQ(Bgr(slot, 1, 1), (std::array<int, 3>{70, 80, 90}));
  LoadPictureWithRetry(state, slot, "pic.png");
  EXPECT_EQ(slot.surface.width, 6);
  // The entry is stored with a backslash and is found with a forward slash.
  LoadPictureWithRetry(state, slot, "sub/title.jpeg");
  EXPECT_EQ(slot.surface.height, 16);
  EXPECT_TRUE(state.graphics.inMemoryJpeg);
}

TEST_F(VlaPictureTest, AfterOneBytePrefix) {
  WriteArchive(1);
  // The archive now begins with 'P' (0x50) ahead of the entry count 00 07. Read from the first
  // byte, the count would be 0x5000 instead of 7, so the loader has to be told to skip one byte.
  state.archive.oneByteVlaPrefix = true;
  LoadPictureWithRetry(state, slot, "pic.png");
  EXPECT_EQ(slot.surface.width, 6);
}

TEST_F(VlaPictureTest, LooseFileWinsOverTheEntry) {
  WriteArchive();
  // The loose picture is 1 pixel wide and the entry of the same name is 3, so the width tells
  // which one was loaded.
  folder.Write("packed.bmp", test::SolidBmp(1, 1, 1, 1, 1));
  LoadPictureWithRetry(state, slot, "packed.bmp");
  EXPECT_EQ(slot.surface.width, 1);
}

TEST_F(VlaPictureTest, ArchiveErrors) {
  WriteArchive();
  // An uncompressed BMP entry is refused even though its bytes are a valid BMP.
  ExpectLoadError("raw.bmp", "エラー", "BMPが圧縮されていません");
  ExpectLoadError("gone.png", "エラー", "VLAアーカイブからファイルgone.pngがみつかりません");
  ExpectLoadError("data.xyz", "ロードエラー", "ファイルdata.xyzを開けません。");
  ExpectLoadError("bad.jpg", "エラー", "JPEGがロード出来ません。OLEが使えません");
  EXPECT_FALSE(state.graphics.inMemoryJpeg);
  // Another extension found nowhere goes on to the temporary copy and misses.
  ExpectLoadError("gone.xyz", "ロードエラー", "ファイルgone.xyzを開けません。");
}

// An entry whose unpacked size runs past the archive cannot be had in memory:
// it is decoded from its stored bytes, and every later entry is too.
TEST_F(VlaPictureTest, JpegFallsBackToTheStoredBytes) {
  // MakeVla writes a nonzero unpackedSize as given, so the directory claims 1,073,741,824 bytes
  // for a tiny JPEG whose stored size is correct.
  folder.Write("arc.vla", test::MakeVla({{"big.jpg", 0, Jpeg(8, 8), 1u << 30}}));
  state.archive.vlaEnabled = true;
  LoadPictureWithRetry(state, slot, "big.jpg");
  EXPECT_EQ(slot.surface.width, 8);
  EXPECT_FALSE(state.graphics.inMemoryJpeg);
}

TEST_F(PictureLoaderTest, TemporaryCopyFromARegisteredArchive) {
  // The built-in unarchiver format: count, data offset, then name, offset, size.
  const std::string bmp = test::SolidBmp(2, 1, 5, 6, 7);
  std::string archive;
  test::PutU16Be(archive, 1);
  const std::string entryName = "inside.bmp";
  // The data offset counts from the start of the archive: 6 bytes of count and offset, 10 of name,
  // 1 terminator and 8 for the entry's offset and size, 25 in total. The entry's own offset below
  // counts from there, hence 0.
  test::PutU32Be(archive, static_cast<uint32_t>(6 + entryName.size() + 1 + 8));
  archive += entryName + '\0';
  test::PutU32Be(archive, 0);
  test::PutU32Be(archive, static_cast<uint32_t>(bmp.size()));
  folder.Write("data.sar", archive + bmp);
  state.archive.arcRegistrations.push_back("data.sar|vlunarc.dll");

  LoadPictureWithRetry(state, slot, "inside.bmp");
  ASSERT_TRUE(slot.HasPicture());
  EXPECT_EQ(Bgr(slot, 1, 0), (std::array<int, 3>{5, 6, 7}));
}

class Vl2PictureTest : public PictureLoaderTest {
 protected:
  // The base constructor has already made the game folder current. The archive has to be written
  // before LoadVl2Directories, which reads its directory into the state.
  Vl2PictureTest() {
    folder.Write("00.vl2", test::MakeVl2({{"v.png", Png(7, 2)},
                                          {"v.bmp", test::SolidBmp(2, 3, 1, 2, 3)},
                                          {"v.jpg", Jpeg(8, 24)},
                                          {"bad.jpg", "not a jpeg"},
                                          {"v.txt", "text"}}));
    LoadVl2Directories(state);
  }
};

TEST_F(Vl2PictureTest, EntriesByExtension) {
  ASSERT_TRUE(state.archive.vl2InUse);
  // The entry is stored as v.png, so names in the archive match in any case.
  LoadPictureWithRetry(state, slot, "V.PNG");
  EXPECT_EQ(slot.surface.width, 7);
  LoadPictureWithRetry(state, slot, "v.bmp");
  EXPECT_EQ(Bgr(slot, 1, 2), (std::array<int, 3>{1, 2, 3}));
  LoadPictureWithRetry(state, slot, "v.jpg");
  EXPECT_EQ(slot.surface.height, 24);
}

TEST_F(Vl2PictureTest, ArchiveErrors) {
  ExpectLoadError("v.txt", "エラー", "VL2形式はBMP,JPEG,PNG以外には対応していません。");
  ExpectLoadError("gone.bmp", "エラー", "VLAアーカイブからファイルgone.bmpがみつかりません");
  ExpectLoadError("bad.jpg", "エラー", "JPEGのロードに失敗しました。");
  // Unlike a VLA archive, a VL2 archive offers no temporary copy to fall back on, so an unknown
  // extension ends in this error whether or not the entry exists.
  ExpectLoadError("gone.xyz", "エラー", "VL2はテンポラリファイルへの展開に対応していません。（とりあえず）");
}

TEST_F(PictureLoaderTest, PluginsByExtension) {
  // Exactly 50 registrations fit; the next one below throws. Both parts are given in capitals,
  // while the lookup uses x7 and returns p7.so, so the case is folded.
  for (int i = 0; i < 50; ++i) RegisterPicturePlugin(state.graphics, Format(ByteString("P%d.SO|X%d"), i, i));
  EXPECT_EQ(FindPicturePlugin(state.graphics, "x7"), std::optional<ByteString>("p7.so"));
  EXPECT_EQ(FindPicturePlugin(state.graphics, "bmp"), std::nullopt);
  try {
    RegisterPicturePlugin(state.graphics, "one|more");
    ADD_FAILURE() << "no error";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.message, Sjis("SPI設定が多すぎます。"));
  }

  // A registered plug-in that cannot be loaded decodes nothing.
  folder.Write("pic.x3", "whatever");
  // The extension x3 leads to p3.so, which is absent. Since a loader is registered, the error is
  // the one for failed decoding and not the one for a file that cannot be opened.
  ExpectLoadError("pic.x3", "エラー", "ロード失敗!");
}

}  // namespace
}  // namespace velmora
