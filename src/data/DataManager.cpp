/*
 * Hands out the DataManager kept by the current Application, not a static.
 */
#include "data/DataManager.h"

#include "platform/Application.h"

DataManager& DataManager::GetInstance() {
    return platform::Application::Current().Get<DataManager>();
}
