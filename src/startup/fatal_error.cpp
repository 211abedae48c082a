/*
 * Throws the caption and message as a FatalError that keeps its default exit code of 1 and shows
 * the location.
 */
#include "startup/fatal_error.h"

namespace velmora {

void ReportError(const ByteString& caption, const ByteString& message) { throw FatalError{caption, message}; }

}  // namespace velmora
