/*
 * Asks the default font metrics for the line height at the given size.
 */
#include "platform/render/InterfaceTextMetrics.h"

#include "platform/widgets/FontMetrics.h"

namespace platform {

float InterfaceLineHeight(float pixelSize) {
    return FontMetrics::Default().LineHeight(pixelSize);
}

} // namespace platform
