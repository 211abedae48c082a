#pragma once

namespace velmora::platform {

// Thrown by the clock when the run's --max-time has passed.
struct RunTimeout {};

}  // namespace velmora::platform
