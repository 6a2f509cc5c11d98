/*
 * Both entry points only write an information line to the log and return.
 */
#include "services/SDKManager.h"

#include "platform/Log.h"

void SDKManager::InitAdMobSDK() { platform::Log::Info("SDKManager: no advertising SDK on this device"); }

void SDKManager::FBInit() { platform::Log::Info("SDKManager: no social SDK on this device"); }
