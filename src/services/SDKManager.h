// Entry points of the phone's advertising and social SDKs. On this machine there are no such SDKs:
// until the stand-in services exist these only log that they were asked, so start-up runs as on a
// phone whose SDKs are absent.
#pragma once

class SDKManager {
public:
    static void InitAdMobSDK();
    static void FBInit();
};
