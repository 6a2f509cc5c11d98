// Progress toward the next unlockable item: its icon under a cover that shrinks level by level, the
// levels still to go and, on the level that unlocks it, a preview of the item after it. Recomputed
// at every activation from the level, the unlock table and two stored counters; it belongs on the
// screen of a won level.
#pragma once

#include "platform/frame/Routine.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class UnlockPanel : public platform::Component {
public:
    platform::Ref<platform::GameObject> lockObj;
    platform::Ref<platform::GameObject> UnlockObj;
    platform::Ref<platform::GameObject> unlockTipTextobj;
    platform::Ref<platform::Image> lockImg;
    platform::Ref<platform::Image> unlockImg;
    platform::Ref<platform::Image> unlockProgress; // the cover: its fill is what remains
    platform::Ref<platform::Text> UnlockText;
    platform::Ref<platform::Text> nextUnlockText;
    int recordId = 0;

    void OnEnable() override;
    void InitPrgress();
    void ShowUnlock(float currentProgress);

private:
    platform::Routine Cover(float target);
};
