// Where the game picture lands in a window (or screen) of another size: scaled
// with its aspect ratio kept and centred, black bars filling the rest. Drawing
// and pointer mapping share it, so clicks land where the picture is.
#pragma once

namespace velmora::platform {

struct Extent {
  int width = 0;
  int height = 0;
};

struct PixelRect {
  int x = 0;  // from the left
  int y = 0;  // from the top
  int width = 0;
  int height = 0;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
};

// The picture's rectangle inside `area`. With `integerScale` the scale is a
// whole number whenever the picture fits at least once; an area too small for
// that still shows the whole picture, scaled down. Empty sizes give an empty rectangle.
PixelRect FitPicture(Extent picture, Extent area, bool integerScale);

// The picture pixel under the point (x, y) of a window. `window` is its size in
// window coordinates and `drawable` the same area in pixels (they differ on
// high-DPI displays). Points over the bars map outside 0..width-1 / 0..height-1.
PixelPoint WindowToPicture(int x, int y, Extent window, Extent drawable, Extent picture, bool integerScale);
// The other way: the window point over the centre of picture pixel (x, y).
PixelPoint PictureToWindow(int x, int y, Extent window, Extent drawable, Extent picture, bool integerScale);

}  // namespace velmora::platform
