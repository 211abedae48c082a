#include "graphics/picture_loader.h"

#include "archive/decompression.h"
#include "archive/file_lookup.h"
#include "graphics/bmp_decoder.h"
#include "graphics/byte_span.h"
#include "graphics/image_slot.h"
#include "graphics/image_tags.h"
#include "graphics/jpeg_picture.h"
#include "graphics/picture_plugins.h"
#include "graphics/png_picture.h"
#include "platform/files.h"
#include "platform/mapped_file.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "startup/file_extension.h"

namespace velmora {
namespace {

// A BMP entry is unpacked into its size plus this much room.
constexpr uint32_t kBmpUnpackSlack = 20;
constexpr int kCursorStandInSide = 2;

bool IsJpeg(std::string_view extension) { return extension == "jpg" || extension == "jpeg"; }
// The extensions whose loaders read archive entries themselves.
bool HasArchiveLoader(std::string_view extension) {
  return IsJpeg(extension) || extension == "png" || extension == "bmp";
}

// One load of a file name, followed through the sources in their order.
class PictureLoad {
 public:
  PictureLoad(EngineState& state, ImageSlot& slot, std::string_view name)
      : state_(state), slot_(slot), name_(name), extension_(LastExtension(name)) {}

  // False when a load failure ended the load without a message.
  bool Run() {
    if (platform::FileExists(name_)) return DecodeFile(name_);
    if (Vl2InUse(state_)) {
      if (std::optional<bool> done = FromVl2()) return *done;
    }
    if (VlaEnabled(state_)) {
      if (std::optional<bool> done = FromVla()) return *done;
    }
    return FromTemporaryCopy();
  }

 private:
  bool AlphaLayout() const { return slot_.transparencyMode == TransparencyMode::Alpha; }

  bool DecodeBmpBytes(const std::optional<std::string>& bytes) {
    if (bytes) DecodeBmp(AsBytes(*bytes), slot_.surface);
    return true;
  }
  bool DecodePngBytes(const std::optional<std::string>& bytes) {
    if (bytes) ReadPngPicture(AsBytes(*bytes), AlphaLayout(), slot_.cellCount, slot_.surface);
    return true;
  }

  // Silent under jpegmode or noloaderror (the load ends, false); fatal otherwise.
  bool LoadFailure(std::string_view captionUtf8, std::string_view messageUtf8) {
    if (state_.graphics.jpegMode || state_.defineSettings.noLoadError) return false;
    Fail(captionUtf8, messageUtf8, name_);
  }
  bool CannotOpen() { return LoadFailure("ロードエラー", "ファイル%sを開けません。"); }
  // The cursor pictures of start-up never stop the engine: a black stand-in.
  bool Missing(std::string_view captionUtf8, std::string_view messageUtf8) {
    if (!state_.graphics.loadingCursors) return LoadFailure(captionUtf8, messageUtf8);
    CreateSlotSurface(slot_, kCursorStandInSide, kCursorStandInSide, 24);
    return true;
  }
  bool ArchiveMiss() { return Missing("エラー", "VLAアーカイブからファイル%sがみつかりません"); }

  // A loose file (or a temporary copy) by the loader of its extension. The
  // file is mapped rather than read: decoders take its bytes where they lie.
  bool DecodeFile(const ByteString& file) {
    if (IsJpeg(extension_)) {
      ReadJpegFile(slot_, file);
      return true;
    }
    const bool builtIn = extension_ == "png" || extension_ == "spb" || extension_ == "bmp";
    if (builtIn) {
      const std::optional<platform::MappedFile> mapped = platform::MappedFile::Open(file);
      if (!mapped) return true;
      const std::string_view bytes = mapped->Bytes();
      if (extension_ == "png") {
        ReadPngPicture(AsBytes(bytes), AlphaLayout(), slot_.cellCount, slot_.surface);
      } else if (extension_ == "spb") {
        SpbDecode(bytes, slot_.surface);
      } else {
        DecodeBmp(AsBytes(bytes), slot_.surface);
      }
      return true;
    }
    const std::optional<ByteString> plugin = FindPicturePlugin(state_.graphics, extension_);
    if (!plugin) return CannotOpen();
    ReadViaPlugin(slot_.surface, *plugin, file);
    return true;
  }

  // Nothing when the load goes on with the VLA archives.
  std::optional<bool> FromVl2() {
    const std::optional<Vl2Entry> entry = FindVl2Entry(state_, name_);
    if (!HasArchiveLoader(extension_)) {
      if (entry) Fail("エラー", "VL2形式はBMP,JPEG,PNG以外には対応していません。");
      return std::nullopt;
    }
    if (!entry) return ArchiveMiss();
    if (IsJpeg(extension_)) {
      ReadJpegVl2(slot_, *entry);
      return true;
    }
    if (extension_ == "png") return DecodePngBytes(ReadVl2Entry(*entry));
    return DecodeBmpBytes(ReadVl2Entry(*entry));
  }

  // Nothing when the load goes on with a temporary copy.
  std::optional<bool> FromVla() {
    const std::optional<VlaEntry> entry = FindVlaEntry(state_, name_);
    if (!HasArchiveLoader(extension_)) {
      if (!entry) return std::nullopt;
      const std::optional<ByteString> plugin = FindPicturePlugin(state_.graphics, extension_);
      if (!plugin) return CannotOpen();
      const std::optional<std::string> bytes = ReadVlaStoredBytes(*entry);
      if (bytes && ReadViaPluginMemory(slot_.surface, *plugin, AsBytes(*bytes))) return true;
      return std::nullopt;
    }
    if (!entry) return ArchiveMiss();
    if (IsJpeg(extension_)) {
      ReadJpegArchive(state_, slot_, *entry);
      return true;
    }
    if (extension_ == "png") return DecodePngBytes(ReadVlaStoredBytes(*entry));
    if (entry->compression == kSpbPicture) {
      DecodeVlaSpbEntry(*entry, slot_.surface);
      return true;
    }
    if (entry->compression == kStored) Fail("エラー", "BMPが圧縮されていません");
    return DecodeBmpBytes(ReadVlaEntry(*entry, kBmpUnpackSlack));
  }

  bool FromTemporaryCopy() {
    ByteString copy(name_);
    if (!ExtractToTempFile(state_, copy)) return Missing("ロードエラー", "ファイル%sを開けません。");
    // The copy is only needed while it is decoded.
    struct RemoveCopy {
      const ByteString& name;
      ~RemoveCopy() { platform::RemoveFile(name); }
    } removeCopy{copy};
    return DecodeFile(copy);
  }

  EngineState& state_;
  ImageSlot& slot_;
  ByteString name_;
  ByteString extension_;
};

}  // namespace

void LoadPictureFile(EngineState& state, ImageSlot& slot, std::string_view name) {
  if (!PictureLoad(state, slot, name).Run()) return;
  if (!slot.HasPicture() && !state.graphics.jpegMode) Fail("エラー", "ロード失敗!");
}

void LoadPicture(EngineState& state, ImageSlot& slot, std::string_view text) {
  if (slot.source == text) {
    slot.currentCell = 0;
    return;
  }
  ClearSlot(slot);
  slot.source = text;
  slot.transparencyMode = state.graphicsSettings.defaultTransparency;
  if (!text.empty() && text[0] == '*') {
    // A plug-in layer draws itself; its slot only marks it as present.
    CreateSlotSurface(slot, 1, 1, 24);
    slot.transparencyMode = TransparencyMode::LeftUp;
    return;
  }
  const PictureTags tags = ReadPictureTags(text, slot);
  if (tags.startsAnimation) slot.animationStart = state.platform->Now();
  if (tags.textSprite) {
    if (state.graphics.loadTextSprite != nullptr) state.graphics.loadTextSprite(state, slot, *tags.textSprite);
    return;
  }
  if (state.persist.fileLogging) state.fileLog.Add(tags.picture);
  if (!tags.picture.empty() && tags.picture[0] == '>') {
    MakeColourRectangles(tags.picture, slot);
  } else {
    LoadPictureFile(state, slot, tags.picture);
  }
  ApplyPictureTags(state, tags, slot);
}

void LoadPictureWithRetry(EngineState& state, ImageSlot& slot, std::string_view text) {
  LoadPicture(state, slot, text);
  if (!state.graphics.jpegMode || slot.HasPicture()) return;
  ByteString jpegName(text);
  const size_t dot = jpegName.rfind('.');
  if (dot != ByteString::npos) {
    // Letter by letter, so "x.bmp" becomes "x.jpg" and other names change
    // only where they match.
    constexpr std::string_view kFrom = "bmp", kTo = "jpg";
    for (size_t i = 0; i < kFrom.size() && dot + 1 + i < jpegName.size(); ++i) {
      if (jpegName[dot + 1 + i] == kFrom[i]) jpegName[dot + 1 + i] = kTo[i];
    }
  }
  LoadPicture(state, slot, jpegName);
  if (!slot.HasPicture()) ReportError(jpegName, Sjis("ロードエラー(JPEGMODE)"));
}

}  // namespace velmora
