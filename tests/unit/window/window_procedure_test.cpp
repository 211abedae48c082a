/*
 * Feeds window messages and menu commands to the engine against a test platform and checks what
 * each leaves in the engine state. A test either hands a message straight to the handler or posts
 * it to the platform's queue and drains that queue. Some commands act only through a message they
 * post, so a test has to drain the queue before it checks their effect. Answers to message boxes
 * are set on the platform beforehand, since the box is answered while the command runs.
 */
#include "window/window_procedure.h"

#include <gtest/gtest.h>

#include "../platform/test_platform.h"
#include "input/waits.h"
#include "platform/key_codes.h"
#include "startup/engine_state.h"
#include "startup/process_end.h"
#include "window/menu_commands.h"

namespace velmora {
namespace {

using platform::Message;
using platform::MessageKind;
using platform::MouseButton;

// The test framework builds a new fixture for each test, so no state carries over. The platform is
// declared before the state that points to it, so it is built first and destroyed last.
class WindowProcedureTest : public ::testing::Test {
 protected:
  WindowProcedureTest() { state.platform = &platform; }

  // Bypasses the queue: accelerators are translated, then the handler runs at once. Anything the
  // handler posts stays queued until RunPosted.
  void Send(const Message& message) { HandleWindowMessage(state, TranslateAccelerator(state, message)); }
  // Sends both halves at the same point, so a test need not know whether the press or the release
  // sets a request.
  void Click(MouseButton button) {
    Send(Message{.kind = MessageKind::ButtonDown, .button = button, .x = 5, .y = 6});
    Send(Message{.kind = MessageKind::ButtonUp, .button = button, .x = 5, .y = 6});
  }
  // Handles what the window posted to itself.
  void RunPosted() {
    while (MessageStep(state)) {
    }
  }
  // Searches the menu bar and its popups at any depth. An id that is not found also gives false,
  // so a false result alone does not prove that the item exists.
  bool Checked(int32_t id) const {
    bool checked = false;
    // A lambda cannot name itself, so it takes itself as a parameter in order to recurse.
    auto visit = [&](auto& self, const std::vector<MenuItem>& items) -> void {
      for (const MenuItem& item : items) {
        if (item.popup)
          self(self, item.items);
        else if (item.id == id)
          checked = item.checked;
      }
    };
    visit(visit, state.menus.bar);
    return checked;
  }

  testing::TestPlatform platform;
  EngineState state;
};

TEST_F(WindowProcedureTest, ClicksSetTheirRequests) {
  Click(MouseButton::Left);
  EXPECT_TRUE(state.window.advanceRequest);
  EXPECT_TRUE(state.window.leftClick);
  EXPECT_EQ(state.window.mouseX, 5);
  EXPECT_EQ(state.window.mouseY, 6);
  Click(MouseButton::Right);
  EXPECT_TRUE(state.window.rightPress);
  EXPECT_TRUE(state.window.rightClickRequest);
  Click(MouseButton::Middle);
  EXPECT_TRUE(state.window.middleClickRequest);
  // One notch counts 120 and the sign is kept, so -2 notches give -240.
  Send(Message{.kind = MessageKind::Wheel, .wheelNotches = -2});
  EXPECT_EQ(state.window.wheelDelta, -240);
}

TEST_F(WindowProcedureTest, AClickInAutoOrSkipModeOnlyEndsTheMode) {
  for (bool* mode : {&state.text.autoMode, &state.text.skipMode}) {
    *mode = true;
    // The second click of the first pass sets this request, so without the reset the second pass
    // would fail.
    state.window.advanceRequest = false;
    Click(MouseButton::Left);
    EXPECT_FALSE(state.text.autoMode);
    EXPECT_FALSE(state.text.skipMode);
    EXPECT_FALSE(state.window.advanceRequest);
    // The mode is off by now, so the same click advances the text as usual.
    Click(MouseButton::Left);
    EXPECT_TRUE(state.window.advanceRequest);
  }
}

TEST_F(WindowProcedureTest, CharactersAdvanceAndStartSkipThroughTheMenuCommand) {
  Send(Message{.kind = MessageKind::Char, .key = ' '});
  EXPECT_TRUE(state.window.advanceRequest);

  state.window.advanceRequest = false;
  // While an input field is active, Return must not advance the text.
  state.window.inputFieldActive = true;
  Send(Message{.kind = MessageKind::Char, .key = '\r'});
  EXPECT_FALSE(state.window.advanceRequest);

  state.text.skipReadTextOnly = false;  // no read-flags: skip may start anywhere
  // The key only posts the menu command, so skip mode is still off until the queue is drained.
  Send(Message{.kind = MessageKind::Char, .key = 'n'});
  EXPECT_FALSE(state.text.skipMode);
  RunPosted();
  EXPECT_TRUE(state.text.skipMode);
  // Any typed character ends skip mode again.
  Send(Message{.kind = MessageKind::Char, .key = 'x'});
  EXPECT_FALSE(state.text.skipMode);
}

TEST_F(WindowProcedureTest, ClickResultGoesToItsVariableOnce) {
  state.input.clickResultPending = true;
  state.input.clickResultVariable = 7;
  Click(MouseButton::Right);
  EXPECT_EQ(state.vars.nums[7], -1);
  EXPECT_FALSE(state.input.clickResultPending);
  // The result is no longer pending, so this click must leave the -1 of the right click in place.
  Click(MouseButton::Left);
  EXPECT_EQ(state.vars.nums[7], -1);
}

TEST_F(WindowProcedureTest, AltEnterTogglesFullScreenAndMovesTheCheckMark) {
  // Through the queue, so the platform sees Alt held.
  platform.PostMessage(Message{.kind = MessageKind::KeyDown, .key = platform::kKeyAlt});
  platform.PostMessage(Message{.kind = MessageKind::KeyDown, .key = platform::kKeyReturn});
  RunPosted();
  EXPECT_TRUE(state.window.fullScreen);
  EXPECT_TRUE(platform.fullScreen);
  EXPECT_TRUE(Checked(kMenuFullScreen));
  EXPECT_FALSE(Checked(kMenuWindowed));

  // The menu bar shows while the pointer is in the top 20 pixels.
  Send(Message{.kind = MessageKind::MouseMove, .x = 100, .y = 19});
  EXPECT_FALSE(state.window.menuHidden);
  // Rows 0 to 19 make up the strip: y = 19 is the last row that shows the bar, y = 20 the first
  // that hides it.
  Send(Message{.kind = MessageKind::MouseMove, .x = 100, .y = 20});
  EXPECT_TRUE(state.window.menuHidden);

  RunMenuCommand(state, kMenuToggleFullScreen);
  RunPosted();
  EXPECT_FALSE(state.window.fullScreen);
  EXPECT_FALSE(platform.fullScreen);
  EXPECT_TRUE(Checked(kMenuWindowed));
  EXPECT_TRUE(state.window.restoredFromFullScreen);
}

TEST_F(WindowProcedureTest, MenuCommandsSetTheReadingModes) {
  RunMenuCommand(state, kMenuSpeedSlow);
  EXPECT_EQ(state.text.menuSpeedIndex, 0);
  EXPECT_TRUE(Checked(kMenuSpeedSlow));
  EXPECT_FALSE(Checked(kMenuSpeedSlow + 1));
  RunMenuCommand(state, kMenuPageMode);
  EXPECT_TRUE(state.text.pageMode);
  state.text.autoclickMs = 500;
  RunMenuCommand(state, kMenuLineMode);
  EXPECT_FALSE(state.text.pageMode);
  // With autoclickMs at 500 the command leaves page mode off, though the same command turned it on
  // above.
  RunMenuCommand(state, kMenuPageMode);
  EXPECT_FALSE(state.text.pageMode);
  RunMenuCommand(state, kMenuAutoMode);
  EXPECT_TRUE(state.text.autoMode);
}

TEST_F(WindowProcedureTest, SkipToChoiceWaitsForReadTextWhenAsked) {
  RunMenuCommand(state, kMenuSkipReadOnly);
  // Only the lowest bit is set: position 0 counts as read and position 1 does not, so skipping is
  // refused at 1 and starts at 0.
  state.readFlags.bits = {0x01};
  state.script.scriptPos = 1;
  RunMenuCommand(state, kMenuSkipToChoice);
  EXPECT_FALSE(state.text.skipMode);
  state.script.scriptPos = 0;
  RunMenuCommand(state, kMenuSkipToChoice);
  EXPECT_TRUE(state.text.skipMode);
}

TEST_F(WindowProcedureTest, ResetAsksFirst) {
  platform.answer = platform::MessageBoxResult::No;
  RunMenuCommand(state, kMenuReset);
  EXPECT_FALSE(state.startup.menuResetRequested);
  platform.answer = platform::MessageBoxResult::Yes;
  RunMenuCommand(state, kMenuReset);
  EXPECT_TRUE(state.startup.menuResetRequested);
}

TEST_F(WindowProcedureTest, CloseAnsweredNoKeepsTheWindowAndItsTimer) {
  platform.StartTimer(1, 30);
  platform.answer = platform::MessageBoxResult::No;
  Send(Message{.kind = MessageKind::Close});
  EXPECT_EQ(platform.boxesShown, 1);
  EXPECT_FALSE(state.startup.quitRequested);
  // Makes the 30 ms timer due, which shows that the refused close did not stop it.
  platform.now += 30;
  Message message;
  ASSERT_TRUE(platform.TakeMessage(message));
  EXPECT_EQ(message.kind, MessageKind::Timer);

  platform.answer = platform::MessageBoxResult::Yes;
  state.text.autoMode = true;
  // A confirmed close leaves the handler by throwing, so reaching FAIL means that it returned
  // normally. The checks after the catch show that the state was updated before the throw.
  try {
    Send(Message{.kind = MessageKind::Close});
    FAIL() << "a confirmed close ends the run";
  } catch (const ProcessEnd& end) {
    EXPECT_EQ(end.kind, ProcessEnd::Kind::Quit);
  }
  EXPECT_TRUE(state.startup.quitRequested);
  EXPECT_FALSE(state.text.autoMode);
}

}  // namespace
}  // namespace velmora
