/*
 * Registers Animator with just controller and speed as fields; its playback state gets no
 * registered name.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/Animator.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed);
}

} // namespace platform
