// Stand-in for the attribution service: started once with the build's developer key and
// application id, then sent events as a name and a map of strings. The key is held only to start
// the service; it is never logged or written. Application lifetime.
#pragma once

#include <map>
#include <string>

namespace platform {

class AttributionService {
public:
    static AttributionService& Current();

    void Start(std::string devKey, std::string appId, bool debug);
    bool started() const { return started_; }
    const std::string& appId() const { return appId_; }
    // Events sent before Start are dropped with a warning, as the real service would lose them.
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& params);

private:
    bool started_ = false;
    bool debug_ = false;
    std::string appId_;
    std::string devKey_;
};

} // namespace platform
