#include "platform/text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace velmora::platform {
namespace {

// One converter per direction, made on first use. Engine thread only.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as possible; at a byte that cannot be converted, emits
  // `replacement` and skips `skipOnError(input)` bytes.
  template <typename Skip>
  std::string Convert(std::string_view input, std::string_view replacement, Skip skipOnError) {
    std::string output;
    if (handle_ == reinterpret_cast<iconv_t>(-1)) return std::string(input);
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
      char* out = buffer;
      size_t outLeft = sizeof buffer;
      const size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
      output.append(buffer, static_cast<size_t>(out - buffer));
      if (result != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      output.append(replacement);
      const size_t skip = std::min(inLeft, skipOnError(std::string_view(in, inLeft)));
      in += skip;
      inLeft -= skip;
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }
    return output;
  }

 private:
  iconv_t handle_;
};

size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

constexpr bool IsSjisTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// How many bytes an unconvertible character takes: its whole sequence when
// that is well formed, else only the first byte, so the next character survives.
size_t BadUtf8Length(std::string_view rest) {
  // A sequence cut off by the end of the text goes as one character.
  const size_t length = std::min(Utf8SequenceLength(static_cast<unsigned char>(rest[0])), rest.size());
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(rest[k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

size_t BadSjisLength(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest[0]);
  return IsSjisLead(lead) && rest.size() >= 2 && IsSjisTrail(static_cast<unsigned char>(rest[1])) ? 2 : 1;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  static Converter converter("UTF-8", "CP932");
  return converter.Convert(sjis, "\xEF\xBF\xBD", BadSjisLength);
}

std::string Utf8ToSjis(std::string_view utf8) {
  static Converter converter("CP932", "UTF-8");
  return converter.Convert(utf8, "?", BadUtf8Length);
}

std::string Utf16leToUtf8(std::string_view utf16le) {
  static Converter converter("UTF-8", "UTF-16LE");
  return converter.Convert(utf16le, "\xEF\xBF\xBD", [](std::string_view) { return size_t{2}; });
}

}  // namespace velmora::platform
