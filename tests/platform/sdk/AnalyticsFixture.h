// An engine with its own data folder, and the text of the analytics file the services append to.
#pragma once

#include "platform/sdk/AnalyticsLog.h"
#include "support/EngineFixture.h"

#include <fstream>
#include <sstream>
#include <string>

namespace sdk_test {

class AnalyticsServicesTest : public testing_support::EngineTest {
protected:
    std::string FileText() {
        std::ifstream in(platform::AnalyticsLog::Current().file());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

} // namespace sdk_test
