/*
 * Clamps the fill amount on writing, so 1.3 is stored as 1.
 */
#include "platform/widgets/Image.h"

namespace platform {

void Image::SetFillAmount(float amount) {
    fillAmount = Clamp01(amount);
}

} // namespace platform
