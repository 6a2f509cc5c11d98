#include "level_objects/traps/GearControl.h"

#include "platform/frame/Time.h"
#include "platform/util/Log.h"

using namespace platform;

void GearControl::Start() {
    if (!gear || !point1 || !point2) {
        Log::Error("gear '" + name() + "' needs its gear and both points");
        return;
    }
    StartRoutine(Shuttle());
}

Routine GearControl::Shuttle() {
    bool lastLegWaited = true;
    for (int leg = 0;; ++leg) {
        const Ref<Transform> end = leg % 2 == 0 ? point1 : point2;
        if (!gear || !end) co_return;
        // Speed 0 gives an endless leg with t stuck at 0: the gear stays where it is.
        const float legTime = Distance(gear->position(), end->position()) / Speed;
        const Vector3 from = gear->position();
        float timer = 0;
        bool waited = false;
        while (timer < legTime) {
            timer += Time::deltaTime();
            gear->SetPosition(Lerp(from, end->position(), timer / legTime));
            co_await EndOfFrame{};
            waited = true;
            if (!gear || !end) co_return;
        }
        gear->SetPosition(end->position());
        // Legs of zero length take no time; two in a row (both points on the gear) would turn this
        // loop forever within one frame.
        if (!waited && !lastLegWaited) {
            co_await EndOfFrame{};
            waited = true;
        }
        lastLegWaited = waited;
    }
}
