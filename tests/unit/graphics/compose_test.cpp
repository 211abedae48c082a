// Composition order around the text window's layer, which the text
// subsystem draws through the hook composition calls.
#include "graphics/compose.h"

#include <gtest/gtest.h>

#include "graphics/image_tags.h"
#include "graphics/pixel_access.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

constexpr Bgr kWindowColour{255, 0, 0};

void PaintTextWindow(EngineState& state, const PixelBounds& r) {
  for (int32_t y = r.top; y <= r.bottom; ++y) {
    for (int32_t x = r.left; x <= r.right; ++x) StorePixel(state.graphics.screen.Row(y) + 3 * x, kWindowColour);
  }
}

class ComposeTest : public testing::Test {
 protected:
  ComposeTest() {
    state.graphics.screenWidth = 4;
    state.graphics.screenHeight = 1;
    CreateScreenSurfaces(state.graphics);
    state.graphics.drawTextWindow = PaintTextWindow;
    Show(0, ">1,1,#00ff00", 0);    // in front of the standing pictures
    Show(600, ">1,1,#ffffff", 1);  // behind them
  }
  void Show(int n, const char* picture, int32_t x) {
    Sprite& sprite = state.graphics.layers.sprites[static_cast<size_t>(n)];
    sprite.name = picture;
    sprite.visible = true;
    sprite.x = x;
    MakeColourRectangles(picture, sprite.slot);
  }
  Bgr At(int x) { return PixelAt(state.graphics.screen, x, 0); }

  EngineState state;
};

TEST_F(ComposeTest, TheTextWindowIsOnTopUnlessWindowback) {
  ComposeRect(state, std::nullopt);
  EXPECT_EQ(At(0), kWindowColour);
  EXPECT_EQ(At(1), kWindowColour);

  // windowback: sprites 0 … humanz come over the text window.
  state.graphicsSettings.windowBack = true;
  ComposeRect(state, std::nullopt);
  EXPECT_EQ(At(0), (Bgr{0, 255, 0}));
  EXPECT_EQ(At(1), kWindowColour);
}

TEST_F(ComposeTest, OnlyTheRectangleIsComposed) {
  state.graphics.drawTextWindow = nullptr;
  ComposeRect(state, PixelBounds{1, 0, 1, 0});
  EXPECT_EQ(At(0), Bgr{});
  EXPECT_EQ(At(1), (Bgr{255, 255, 255}));
}

// A change of the top-left pixel alone is a change: bounds of all zeros are
// not taken for an empty rectangle.
TEST_F(ComposeTest, DirtyRectanglesGrowAndClampToTheScreen) {
  const DirtyRect& dirty = state.graphics.layers.dirty;
  EXPECT_TRUE(dirty.Empty());
  AddDirtyRect(state, -5, -5, 0, 0);
  ASSERT_FALSE(dirty.Empty());
  EXPECT_EQ(dirty.Bounds().right, 0);
  EXPECT_EQ(dirty.Bounds().bottom, 0);
  AddDirtyRect(state, 2, 0, 100, 100);
  EXPECT_EQ(dirty.Bounds().left, 0);
  EXPECT_EQ(dirty.Bounds().right, 3);
  EXPECT_EQ(dirty.Bounds().bottom, 0);
}

}  // namespace
}  // namespace velmora
