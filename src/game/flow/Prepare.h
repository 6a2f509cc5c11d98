// Start-up component of the first scene: stamps the login times, starts the phone's SDKs and
// hands over to the play scene. Lives only in the "Prepare" scene, for one frame.
#pragma once

#include "platform/object/Component.h"

class Prepare : public platform::Component {
public:
    void Start() override;
    void FirstLoginMark();
    void LoginMark();
};
