// Application-lifetime state: services created on first use that survive every scene load
// (the player store, the pool registry, the advertisement manager ...). Owned by the Engine, so
// each engine a test builds starts from a clean application and two engines never share state.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Application {
public:
    Application(std::filesystem::path assetsDir, std::filesystem::path dataDir);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The newest living application (the engine's, in a running game).
    static Application& Current();
    static Application* CurrentOrNull();

    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // A developer's run shows the controls a player's build leaves hidden.
    bool developerBuild() const { return developerBuild_; }
    void SetDeveloperBuild(bool on) { developerBuild_ = on; }

    // Folders whose files shadow the assets folder's (test layouts, a scenario's own assets),
    // searched newest first.
    void AddAssetOverlay(std::filesystem::path dir) { overlays_.insert(overlays_.begin(), std::move(dir)); }
    const std::vector<std::filesystem::path>& assetOverlays() const { return overlays_; }
    // One resource read from a given file instead ("game_data" from a scenario's configuration).
    void OverrideResource(std::string path, std::filesystem::path file) {
        overrides_[std::move(path)] = std::move(file);
    }
    const std::filesystem::path* ResourceOverride(const std::string& path) const {
        auto it = overrides_.find(path);
        return it == overrides_.end() ? nullptr : &it->second;
    }

    // The one T of this application, default-constructed on first use. A look-up is an index into
    // a vector: the services are asked for in every frame.
    template <class T> T& Get() {
        if (T* found = Find<T>()) return *found;
        auto owned = std::make_shared<T>();
        T& ref = *owned;
        const size_t id = ServiceId<T>();
        if (id >= services_.size()) services_.resize(id + 1);
        services_[id] = owned;
        order_.push_back(std::move(owned));
        return ref;
    }
    template <class T> T* Find() {
        const size_t id = ServiceId<T>();
        return id < services_.size() ? static_cast<T*>(services_[id].get()) : nullptr;
    }
    template <class T> void Reset() {
        const size_t id = ServiceId<T>();
        if (id >= services_.size() || !services_[id]) return;
        const std::shared_ptr<void> gone = std::move(services_[id]); // destroyed on return
        std::erase(order_, gone);
    }

private:
    // A number for each service type, the same in every application of the process.
    static size_t NewServiceId();
    template <class T> static size_t ServiceId() {
        static const size_t id = NewServiceId();
        return id;
    }

    std::filesystem::path assetsDir_;
    std::filesystem::path dataDir_;
    std::vector<std::filesystem::path> overlays_;
    std::unordered_map<std::string, std::filesystem::path> overrides_;
    std::vector<std::shared_ptr<void>> services_; // by ServiceId, empty where not created
    std::vector<std::shared_ptr<void>> order_;    // destroyed newest first
    Application* previous_ = nullptr;
    bool developerBuild_ = false;
};

} // namespace platform
