/*
 * Resets and refills picture slots; ClearSlot builds on ReleaseSlot, which alone leaves the cell
 * and transparency fields as they were.
 */
#include "graphics/image_slot.h"

namespace velmora {

void ReleaseSlot(ImageSlot& slot) {
  ReleaseSurface(slot.surface);
  slot.textSprite = false;
  slot.source.clear();
}

void ClearSlot(ImageSlot& slot) {
  ReleaseSlot(slot);
  slot.animationStart = 0;
  slot.animationDirection = 1;
  slot.cellCount = 1;
  slot.currentCell = 0;
  slot.cellDelay = 0;
  slot.loopMode = LoopMode::Repeat;
  slot.transparencyMode = TransparencyMode::Copy;
  slot.alpha = -1;
  // Clearing keeps the vector's capacity, hence the request to shrink it.
  slot.cellDelays.clear();
  slot.cellDelays.shrink_to_fit();
}

bool CreateSlotSurface(ImageSlot& slot, int width, int height, int bitCount) {
  return CreateSurface(slot.surface, width, height, bitCount);
}

}  // namespace velmora
