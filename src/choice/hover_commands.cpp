/*
 * Parses a command string from left to right and carries out each command as soon as it is read,
 * so those before a malformed one have already taken effect when the fatal error is raised. The
 * small readers move one shared position through the text for the command methods. Commands need
 * no separator, since a number ends at the first non-digit: `C1-3P4,1` hides sprites 1 to 3, then
 * shows cell 1 of sprite 4.
 */
#include "choice/hover_commands.h"

#include <cstdint>

#include "audio/sound_channels.h"
#include "graphics/compose.h"
#include "graphics/sprite_access.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

constexpr int kMaxDigits = 19;

class HoverReader {
 public:
  HoverReader(EngineState& state, const ByteString& text) : state_(state), text_(text) {}

  void Run() {
    while (Skip()) {
      const char command = text_[pos_++];
      switch (command) {
        case 'C':
          Hide();
          break;
        case 'M':
          Move();
          break;
        case 'P':
          SetCell();
          break;
        case 'S':
          Sound();
          break;
        default:
          Malformed();
      }
    }
  }

 private:
  // Skips spaces and TABs; false at the end of the string.
  bool Skip() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    return pos_ < text_.size();
  }

  // Blanks are consumed even when the answer is false; the character itself is taken only on a
  // match.
  bool Next(char c) {
    if (!Skip() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  void Expect(char c) {
    if (!Next(c)) Malformed();
  }

  int32_t Number() {
    Skip();
    int64_t value = 0;
    int digits = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      if (++digits > kMaxDigits) Fail("エラー", "数字が長すぎます。:%s", text_);
      value = value * 10 + (text_[pos_++] - '0');
    }
    if (digits == 0) Malformed();
    return static_cast<int32_t>(value);
  }

  void Hide() {
    const int32_t first = Number();
    // A range whose end is below its start, such as `C5-3`, hides nothing.
    const int32_t last = Next('-') ? Number() : first;
    for (int32_t n = first; n <= last; ++n) {
      Sprite& sprite = CheckedSprite(state_, n);
      if (sprite.name.empty() || !sprite.visible) continue;
      sprite.visible = false;
      DirtySprite(state_, sprite);
    }
  }

  void Move() {
    Sprite& sprite = CheckedSprite(state_, Number());
    Expect(',');
    const int32_t x = Number();
    Expect(',');
    const int32_t y = Number();
    // Marked at the old position and again at the new one, so that both areas are repainted.
    DirtySprite(state_, sprite);
    sprite.x = x;
    sprite.y = y;
    sprite.visible = true;
    DirtySprite(state_, sprite);
  }

  void SetCell() {
    Sprite& sprite = CheckedSprite(state_, Number());
    sprite.slot.currentCell = Next(',') ? Number() : 0;
    sprite.visible = true;
    DirtySprite(state_, sprite);
  }

  void Sound() {
    const int32_t channel = Number();
    Expect(',');
    Expect('(');
    // The name runs to the first `)`, blanks included, so it cannot contain that character. An
    // empty name, as in `S1,()`, stops the channel.
    const size_t close = text_.find(')', pos_);
    if (close == ByteString::npos) Malformed();
    const ByteString file(text_.substr(pos_, close - pos_));
    pos_ = close + 1;
    if (channel < 0 || channel >= kSoundChannelCount) Malformed();
    if (file.empty()) {
      StopChannel(state_, channel);
    } else {
      PlaySoundFile(state_, channel, file, false);
    }
  }

  [[noreturn]] void Malformed() { Fail("エラー", "拡張ボタン指定が間違っています：%s", text_); }

  EngineState& state_;
  const ByteString& text_;
  size_t pos_ = 0;
};

}  // namespace

void RunHoverCommands(EngineState& state, const ByteString& commands) { HoverReader(state, commands).Run(); }

}  // namespace velmora
