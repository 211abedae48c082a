/*
 * Compares, cuts and trims byte strings in place of characters, stepping over two-byte Shift-JIS
 * pairs where a second byte could pass for ASCII.
 */
#include "platform/byte_text.h"

#include <algorithm>

#include "platform/text_encoding.h"

namespace velmora::platform {

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b, bool shiftJis) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (shiftJis && IsSjisLead(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
      // 83 41 and 83 61 are different characters, though their second bytes look like `A` and `a`.
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (LowerAscii(a[i]) != LowerAscii(b[i])) {
      return false;
    }
  }
  return true;
}

std::string CutWithoutSplitting(std::string text, size_t maxBytes) {
  size_t keep = 0;
  while (keep < text.size()) {
    const size_t width = IsSjisLead(static_cast<unsigned char>(text[keep])) ? 2 : 1;
    if (keep + width > maxBytes) break;
    keep += width;
  }
  // A lone lead byte at the end counts as two, which can put `keep` one past the text; without the
  // min, resize would append a zero byte.
  text.resize(std::min(keep, text.size()));
  return text;
}

std::string_view Trim(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(start, end - start + 1);
}

}  // namespace velmora::platform
