/*
 * Ties component and field names, written as strings, to C++ types and member pointers in
 * ComponentRegistry. A member renamed in C++ keeps its registered name until the string here
 * changes too. FaceToCamera registers without fields.
 */
#include "level_objects/LevelObjectComponents.h"

#include "level_objects/FaceToCamera.h"
#include "level_objects/FixedFollowCamera.h"
#include "platform/ComponentRegistry.h"

void RegisterLevelObjectComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<FixedFollowCamera>("FixedFollowCamera")
        .Field("cameraTarget", &FixedFollowCamera::cameraTarget)
        .Field("lookTarget", &FixedFollowCamera::lookTarget)
        .Field("freazeX", &FixedFollowCamera::freazeX)
        .Field("freazeY", &FixedFollowCamera::freazeY)
        .Field("freazeZ", &FixedFollowCamera::freazeZ)
        .Field("smoothTime", &FixedFollowCamera::smoothTime);
    ComponentRegistry::Register<FaceToCamera>("FaceToCamera");
}
