/*
 * Fetches the shared reader from the running application, holding no static instance.
 */
#include "data/DataManager.h"

#include "platform/object/Application.h"

DataManager& DataManager::GetInstance() {
    return platform::Application::Current().Get<DataManager>();
}
