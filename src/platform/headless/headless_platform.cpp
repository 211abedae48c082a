#include "platform/headless/headless_platform.h"

#include "platform/run_timeout.h"

namespace velmora::platform {

HeadlessPlatform::HeadlessPlatform(RunOptions options)
    : maxTimeMs_(options.maxTimeMs),
      feeder_(std::move(options.events), options.autoClick,
              [this](const std::string& hostPath) { shown_.WritePng(hostPath, size_); }) {}

void HeadlessPlatform::Advance(uint32_t ms) {
  clock_ += ms;
  if (clockListener_) clockListener_(ms);
  if (maxTimeMs_ && clock_ >= *maxTimeMs_) throw RunTimeout{};
}

void HeadlessPlatform::Present(const DisplayImage& image) { shown_.Keep(image); }

// Nobody sees a box here: an OK box is closed at once (the caller writes what
// must be seen to standard error), and only a scripted `quit` answers yes.
MessageBoxResult HeadlessPlatform::ShowMessageBox(std::string_view, std::string_view, MessageBoxButtons buttons,
                                                  MessageBoxIcon) {
  if (buttons == MessageBoxButtons::Ok) return MessageBoxResult::Ok;
  return feeder_.TakeConfirmation() ? MessageBoxResult::Yes : MessageBoxResult::No;
}

void HeadlessPlatform::WarpPointer(int x, int y) {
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
