// Reading small settings files (the stand-in services', the build's service identifiers) with
// messages that name the file, the key and the position, but never echo the file's text: one of
// these files holds a secret.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

class SettingsJson {
public:
    explicit SettingsJson(std::string source) : source_(std::move(source)) {}

    // Parses text (comments allowed) whose top level must be an object.
    bool Parse(std::string_view text, nlohmann::json& root);
    // An object at key (absent: an empty object), with no keys outside `known`.
    bool Section(const nlohmann::json& parent, std::string_view key,
                 std::initializer_list<std::string_view> known, nlohmann::json& out);
    bool OnlyKnownKeys(const nlohmann::json& object, std::string_view path,
                       std::initializer_list<std::string_view> known);
    // Optional values: an absent key leaves `out` as it is.
    bool Number(const nlohmann::json& object, std::string_view path, std::string_view key, double min,
                double max, double& out);
    bool Bool(const nlohmann::json& object, std::string_view path, std::string_view key, bool& out);
    bool Text(const nlohmann::json& object, std::string_view path, std::string_view key, std::string& out);

    const std::string& error() const { return error_; }

private:
    bool Fail(std::string_view path, std::string_view key, std::string_view problem);

    std::string source_;
    std::string error_;
};

} // namespace platform
