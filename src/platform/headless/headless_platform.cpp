#include "platform/headless/headless_platform.h"

#include <cstdio>

#include "platform/run_timeout.h"

namespace velmora::platform {

HeadlessPlatform::HeadlessPlatform(RunOptions options)
    : maxTimeMs_(options.maxTimeMs),
      startDate_(options.startDate.value_or(LocalCalendarNow())),
      feeder_(std::move(options.events), options.autoClick,
              [this](const std::string& hostPath) { shown_.WritePng(hostPath, size_); }) {}

void HeadlessPlatform::Advance(uint32_t ms) {
  clock_ += ms;
  if (clockListener_) clockListener_(ms);
  if (maxTimeMs_ && clock_ >= *maxTimeMs_) throw RunTimeout{};
}

void HeadlessPlatform::Present(const DisplayImage& image) { shown_.Keep(image); }

// Nobody sees a box here: its caption and text go to standard error, and it
// is answered by the scripted input, else yes or OK at once.
MessageBoxResult HeadlessPlatform::ShowMessageBox(std::string_view captionUtf8, std::string_view textUtf8,
                                                  MessageBoxButtons buttons, MessageBoxIcon) {
  std::fprintf(stderr, "%.*s\n%.*s\n", static_cast<int>(captionUtf8.size()), captionUtf8.data(),
               static_cast<int>(textUtf8.size()), textUtf8.data());
  return AnswerOfButtons(buttons, feeder_.TakeAnswer().value_or(true));
}

void HeadlessPlatform::SetClipboardText(std::string_view utf8) {
  std::fprintf(stderr, "clipboard\n%.*s", static_cast<int>(utf8.size()), utf8.data());
}

WallTime HeadlessPlatform::WallClock() { return WallTimeAt(startDate_ + clock_ / 1000); }

void HeadlessPlatform::WarpPointer(int x, int y) {
  feeder_.MovePointer(x, y);
  PostMessage(Message{.kind = MessageKind::MouseMove, .x = x, .y = y});
}

void HeadlessPlatform::Refill(bool engineWaiting) {
  PostDueTimers();
  if (!engineWaiting) return;
  // A polling loop that never sleeps must still see time pass.
  if (clock_ == clockAtLastStep_) Advance(1);
  clockAtLastStep_ = clock_;
  feeder_.Feed(clock_, *this);
}

}  // namespace velmora::platform
