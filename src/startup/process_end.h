#pragma once

namespace velmora {

// Thrown to end the run normally: after `end`, or a confirmed close.
struct ProcessEnd {
  enum class Kind { End, Quit };
  Kind kind = Kind::End;
};

}  // namespace velmora
