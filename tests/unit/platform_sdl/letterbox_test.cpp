#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <utility>

namespace velmora::platform {
namespace {

struct FitCase {
  Extent picture;
  Extent area;
  bool integerScale;
  PixelRect expected;
};

TEST(FitPicture, ScalesKeepingTheAspectRatioAndCentres) {
  const FitCase cases[] = {
      {{640, 480}, {640, 480}, false, {0, 0, 640, 480}},        // exact fit
      {{640, 480}, {1280, 960}, false, {0, 0, 1280, 960}},      // same aspect, larger
      {{640, 480}, {1920, 1080}, false, {240, 0, 1440, 1080}},  // wider: bars left and right
      {{640, 480}, {800, 1000}, false, {0, 200, 800, 600}},     // taller: bars above and below
      {{640, 480}, {641, 480}, false, {0, 0, 640, 480}},        // a one-pixel remainder stays on the right
      {{640, 480}, {1366, 700}, false, {216, 0, 933, 700}},     // 933.3 rounds down
      {{3, 2}, {10, 5}, false, {1, 0, 8, 5}},                   // 7.5 rounds up
      {{640, 480}, {320, 240}, false, {0, 0, 320, 240}},        // smaller area: scaled down
      {{640, 480}, {1920, 1080}, true, {320, 60, 1280, 960}},   // integer: largest whole scale
      {{640, 480}, {700, 500}, true, {30, 10, 640, 480}},       // integer: scale 1 with bars
      {{640, 480}, {600, 400}, true, {33, 0, 533, 400}},        // integer but too small: scaled down
  };
  for (const FitCase& c : cases) {
    const PixelRect r = FitPicture(c.picture, c.area, c.integerScale);
    SCOPED_TRACE(testing::Message() << c.picture.width << "x" << c.picture.height << " in " << c.area.width << "x"
                                    << c.area.height << (c.integerScale ? " integer" : ""));
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
}

TEST(FitPicture, EmptySizesGiveAnEmptyRectangle) {
  for (const auto& [picture, area] : {std::pair{Extent{0, 480}, Extent{640, 480}},
                                      {Extent{640, 480}, Extent{640, 0}},
                                      {Extent{-5, 480}, Extent{640, 480}},
                                      {Extent{640, 480}, Extent{-1, -1}}}) {
    for (const bool integerScale : {false, true}) {
      const PixelRect r = FitPicture(picture, area, integerScale);
      EXPECT_EQ(r.width, 0);
      EXPECT_EQ(r.height, 0);
    }
  }
}

struct MapCase {
  Extent window;
  Extent drawable;
  int x, y;
  PixelPoint expected;
};

TEST(WindowToPicture, MapsWindowPointsToPicturePixels) {
  constexpr Extent kVga{640, 480};
  const MapCase cases[] = {
      // Same size: identity, including the corners.
      {{640, 480}, {640, 480}, 0, 0, {0, 0}},
      {{640, 480}, {640, 480}, 639, 479, {639, 479}},
      {{640, 480}, {640, 480}, 320, 240, {320, 240}},
      // High DPI: window units are two pixels, the mapping stays identity.
      {{640, 480}, {1280, 960}, 639, 479, {639, 479}},
      {{640, 480}, {1280, 960}, 1, 1, {1, 1}},
      // Twice the size: two window pixels per picture pixel.
      {{1280, 960}, {1280, 960}, 1, 1, {0, 0}},
      {{1280, 960}, {1280, 960}, 2, 3, {1, 1}},
      {{1280, 960}, {1280, 960}, 1279, 959, {639, 479}},
      // Bars left and right (picture at x 240..1679, scale 2.25).
      {{1920, 1080}, {1920, 1080}, 239, 0, {-1, 0}},
      {{1920, 1080}, {1920, 1080}, 0, 0, {-107, 0}},
      {{1920, 1080}, {1920, 1080}, 240, 0, {0, 0}},
      {{1920, 1080}, {1920, 1080}, 1679, 1079, {639, 479}},
      {{1920, 1080}, {1920, 1080}, 1680, 540, {640, 240}},
      // Bars above and below (picture at y 200..799, scale 1.25).
      {{800, 1000}, {800, 1000}, 0, 199, {0, -1}},
      {{800, 1000}, {800, 1000}, 0, 200, {0, 0}},
      {{800, 1000}, {800, 1000}, 799, 799, {639, 479}},
      {{800, 1000}, {800, 1000}, 0, 800, {0, 480}},
      // Points outside the window (a drag past its edge).
      {{640, 480}, {640, 480}, -10, 500, {-10, 500}},
  };
  for (const MapCase& c : cases) {
    const PixelPoint p = WindowToPicture(c.x, c.y, c.window, c.drawable, kVga, false);
    SCOPED_TRACE(testing::Message() << "window " << c.window.width << "x" << c.window.height << " point " << c.x << ","
                                    << c.y);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
  }
}

TEST(WindowToPicture, FollowsIntegerScaling) {
  // 1920 × 1080 at scale 2: the picture covers x 320..1599, y 60..1019.
  EXPECT_EQ(WindowToPicture(320, 60, {1920, 1080}, {1920, 1080}, {640, 480}, true).x, 0);
  EXPECT_EQ(WindowToPicture(320, 60, {1920, 1080}, {1920, 1080}, {640, 480}, true).y, 0);
  EXPECT_EQ(WindowToPicture(1599, 1019, {1920, 1080}, {1920, 1080}, {640, 480}, true).x, 639);
  EXPECT_EQ(WindowToPicture(319, 59, {1920, 1080}, {1920, 1080}, {640, 480}, true).y, -1);
}

TEST(WindowToPicture, NoPictureAreaMapsOutside) {
  for (const auto& [window, drawable] : {std::pair{Extent{0, 0}, Extent{640, 480}}, {Extent{640, 480}, Extent{0, 0}}}) {
    const PixelPoint p = WindowToPicture(10, 10, window, drawable, {640, 480}, false);
    EXPECT_EQ(p.x, -1);
    EXPECT_EQ(p.y, -1);
  }
  // Far-away points stay representable.
  const PixelPoint far = WindowToPicture(2'000'000'000, -2'000'000'000, {1, 1}, {1, 1}, {640, 480}, false);
  EXPECT_GT(far.x, 639);
  EXPECT_LT(far.y, 0);
}

}  // namespace
}  // namespace velmora::platform
