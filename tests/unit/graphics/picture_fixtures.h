// Small pictures and archives made byte by byte for the picture tests.
#pragma once

#include <spng.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

namespace velmora::test {

inline void PutU16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
inline void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
inline void PutU16Be(std::string& out, uint32_t value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}
inline void PutU32Be(std::string& out, uint32_t value) {
  for (int i = 3; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The fields of a BMP file as written; `pixels` are the stored rows.
struct BmpFile {
  int32_t width = 1;
  int32_t height = 1;
  uint16_t bitCount = 24;
  uint32_t compression = 0;
  uint32_t coloursUsed = 0;
  uint32_t infoSize = 40;
  std::vector<uint32_t> palette;  // 0x00RRGGBB, written as blue, green, red, 0
  std::string pixels;
};

inline std::string MakeBmp(const BmpFile& bmp) {
  std::string body;
  PutU32(body, bmp.infoSize);
  PutU32(body, static_cast<uint32_t>(bmp.width));
  PutU32(body, static_cast<uint32_t>(bmp.height));
  PutU16(body, 1);
  PutU16(body, bmp.bitCount);
  PutU32(body, bmp.compression);
  PutU32(body, static_cast<uint32_t>(bmp.pixels.size()));
  PutU32(body, 2835);
  PutU32(body, 2835);
  PutU32(body, bmp.coloursUsed);
  PutU32(body, 0);
  body.resize(bmp.infoSize < 40 ? 40 : bmp.infoSize, '\0');
  for (uint32_t colour : bmp.palette) PutU32(body, colour);
  const uint32_t pixelOffset = 14 + static_cast<uint32_t>(body.size());
  std::string file = "BM";
  PutU32(file, pixelOffset + static_cast<uint32_t>(bmp.pixels.size()));
  PutU32(file, 0);
  PutU32(file, pixelOffset);
  return file + body + bmp.pixels;
}

// A 24-bit BMP of one colour.
inline std::string SolidBmp(int width, int height, uint8_t blue, uint8_t green, uint8_t red) {
  const int stride = (24 * width + 31) / 32 * 4;
  std::string rows(static_cast<size_t>(stride * height), '\0');
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y * stride + x * 3);
      rows[at] = static_cast<char>(blue);
      rows[at + 1] = static_cast<char>(green);
      rows[at + 2] = static_cast<char>(red);
    }
  }
  BmpFile bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.pixels = rows;
  return MakeBmp(bmp);
}

// A PNG encoded by libspng from top-down rows of `channels` bytes a pixel
// (3: RGB, 4: RGBA).
inline std::string EncodePng(int width, int height, int channels, const std::vector<uint8_t>& rows) {
  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = static_cast<uint32_t>(width);
  header.height = static_cast<uint32_t>(height);
  header.bit_depth = 8;
  header.color_type = channels == 4 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
  spng_set_ihdr(context.get(), &header);
  if (spng_encode_image(context.get(), rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0) return {};
  size_t size = 0;
  int error = 0;
  void* png = spng_get_png_buffer(context.get(), &size, &error);
  std::string bytes(static_cast<const char*>(png), size);
  std::free(png);
  return bytes;
}

// PNGs put together by hand, for the forms the encoder does not write
// (interlaced files, palettes with transparency). The image data is stored
// in uncompressed deflate blocks; every scanline uses filter 0.
inline uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
  std::string chunk;
  PutU32Be(chunk, static_cast<uint32_t>(data.size()));
  chunk += type + data;
  PutU32Be(chunk, Crc32(type + data));
  return chunk;
}

inline std::string StoredZlib(const std::string& data) {
  std::string stream = "\x78\x01";
  size_t at = 0;
  do {
    const size_t length = std::min<size_t>(data.size() - at, 65535);
    stream += static_cast<char>(at + length == data.size() ? 1 : 0);
    PutU16(stream, static_cast<uint32_t>(length));
    PutU16(stream, static_cast<uint32_t>(~length & 0xFFFF));
    stream += data.substr(at, length);
    at += length;
  } while (at < data.size());
  uint32_t a = 1, b = 0;
  for (unsigned char c : data) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutU32Be(stream, b << 16 | a);
  return stream;
}

// `rows` are top-down rows of `pixelBytes` bytes a pixel (8-bit samples).
inline std::string HandPng(int width, int height, int colourType, int pixelBytes, const std::string& rows,
                           bool interlaced, const std::string& extraChunks = {}) {
  std::string scanlines;
  const auto pixel = [&](int x, int y) {
    return rows.substr(static_cast<size_t>((y * width + x) * pixelBytes), static_cast<size_t>(pixelBytes));
  };
  if (!interlaced) {
    for (int y = 0; y < height; ++y) {
      scanlines += '\0';
      for (int x = 0; x < width; ++x) scanlines += pixel(x, y);
    }
  } else {
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& pass : passes) {
      if (pass[0] >= width || pass[1] >= height) continue;
      for (int y = pass[1]; y < height; y += pass[3]) {
        scanlines += '\0';
        for (int x = pass[0]; x < width; x += pass[2]) scanlines += pixel(x, y);
      }
    }
  }
  std::string header;
  PutU32Be(header, static_cast<uint32_t>(width));
  PutU32Be(header, static_cast<uint32_t>(height));
  header += std::string{8, static_cast<char>(colourType), 0, 0, static_cast<char>(interlaced ? 1 : 0)};
  return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", header) + extraChunks + PngChunk("IDAT", StoredZlib(scanlines)) +
         PngChunk("IEND", "");
}

// A JPEG encoded by TurboJPEG from top-down RGB rows, 4:4:4, best quality.
inline std::string EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgbRows) {
  tjhandle handle = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const int result =
      tjCompress2(handle, rgbRows.data(), width, width * 3, height, TJPF_RGB, &jpeg, &size, TJSAMP_444, 100, 0);
  std::string bytes = result == 0 ? std::string(reinterpret_cast<const char*>(jpeg), size) : std::string();
  tjFree(jpeg);
  tjDestroy(handle);
  return bytes;
}

// Top-down rows of one RGB colour.
inline std::vector<uint8_t> SolidRgb(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
  std::vector<uint8_t> rows;
  for (int i = 0; i < width * height; ++i) rows.insert(rows.end(), {red, green, blue});
  return rows;
}

// An entry of a VLA archive made by `MakeVla`.
struct VlaFileEntry {
  std::string name;
  uint8_t compression = 0;
  std::string data;  // as stored
  uint32_t unpackedSize = 0;
};

// A VLA archive with `prefix` leading bytes; entries' data back to back.
inline std::string MakeVla(const std::vector<VlaFileEntry>& entries, int prefix = 0) {
  std::string directory;
  uint32_t offset = 0;
  for (const VlaFileEntry& entry : entries) {
    directory += entry.name;
    directory += '\0';
    directory += static_cast<char>(entry.compression);
    PutU32Be(directory, offset);
    PutU32Be(directory, static_cast<uint32_t>(entry.data.size()));
    PutU32Be(directory, entry.unpackedSize != 0 ? entry.unpackedSize : static_cast<uint32_t>(entry.data.size()));
    offset += static_cast<uint32_t>(entry.data.size());
  }
  std::string archive(static_cast<size_t>(prefix), 'P');
  PutU16Be(archive, static_cast<uint32_t>(entries.size()));
  PutU32Be(archive, static_cast<uint32_t>(6 + directory.size()));
  archive += directory;
  for (const VlaFileEntry& entry : entries) archive += entry.data;
  return archive;
}

// A VL2 archive: the header size, quoted names with sizes, `e`, the data.
inline std::string MakeVl2(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string directory;
  for (const auto& [name, data] : entries) {
    directory += '"' + name + '"';
    PutU32(directory, static_cast<uint32_t>(data.size()));
  }
  directory += 'e';
  std::string archive;
  PutU32(archive, static_cast<uint32_t>(4 + directory.size()));
  archive += directory;
  for (const auto& entry : entries) archive += entry.second;
  return archive;
}

// Writes bits most significant first, as the archive decoders read them.
class BitWriter {
 public:
  void Put(uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
      if (bit_ == 0) bytes_ += '\0';
      if ((value >> i) & 1) bytes_.back() = static_cast<char>(bytes_.back() | (0x80 >> bit_));
      bit_ = (bit_ + 1) % 8;
    }
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  int bit_ = 0;
};

// LZSS made of literals only: a 1 bit and the byte, for every byte.
inline std::string LzssLiterals(const std::string& data) {
  BitWriter writer;
  for (char c : data) {
    writer.Put(1, 1);
    writer.Put(static_cast<uint8_t>(c), 8);
  }
  return writer.Bytes();
}

// An SPB stream of one colour: each channel's first value, then groups of
// four pixels that keep it (code 0).
inline std::string SolidSpb(int width, int height, uint8_t blue, uint8_t green, uint8_t red) {
  BitWriter writer;
  writer.Put(static_cast<uint32_t>(width), 16);
  writer.Put(static_cast<uint32_t>(height), 16);
  const int groups = (width * height - 1 + 3) / 4;
  for (uint8_t value : {blue, green, red}) {
    writer.Put(value, 8);
    for (int i = 0; i < groups; ++i) writer.Put(0, 3);
  }
  return writer.Bytes();
}

// A fresh folder made the working directory (the game folder) for one test.
class GameFolder {
 public:
  GameFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-pictures-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    previous_ = platform::CurrentWorkingDirectory();
    platform::ChangeWorkingDirectory(path_);
  }
  ~GameFolder() {
    platform::ChangeWorkingDirectory(previous_);
    std::filesystem::remove_all(path_);
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
    platform::ForgetFolderListings();
  }
  bool Has(const std::string& name) const { return std::filesystem::exists(path_ + "/" + name); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace velmora::test
