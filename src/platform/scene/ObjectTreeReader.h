// Reads the object tree of a template or a scene from JSON and checks all of it: keys, component
// types, fields and their values, references, nested templates. The first problem ends the read
// with one line naming the file and the place in it:
//   "Level/Level03.json: objects[4].components[1] (Mutiple): unknown field 'multiple'; known fields: mutiple,
//   doorText"
#pragma once

#include "platform/scene/ObjectTree.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text of an asset and the name its errors use ("Prefabs/Hero.json"); false with an error
// line when it is missing, outside the assets folder or unreadable.
bool ReadAssetText(std::string_view path, std::string& file, std::string& text, std::string& error);
// False with an error line giving the line and column when the text is not JSON.
bool ParseJson(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error);

class ObjectTreeReader {
public:
    explicit ObjectTreeReader(std::string file) : file_(std::move(file)) {}

    // A template: one root object, named `rootName` unless it says otherwise.
    std::optional<ObjectTree> ReadTemplate(const nlohmann::json& root, const std::string& rootName);
    // A scene: {"objects": [root objects]}; its paths start with a root's name ("Canvas/Panel").
    std::optional<ObjectTree> ReadScene(const nlohmann::json& document);

    const std::string& error() const { return error_; }

private:
    // A reference field read but not yet resolved: the whole tree must exist first.
    struct PendingRefs {
        int node;
        size_t component;
        size_t setting;
        std::string where; // "children[0].components[1] (Follow): field 'target'"
    };

    bool ReadObject(const nlohmann::json& j, int parent, const std::string& where, const std::string& name,
                    int depth);
    bool ReadInstance(const nlohmann::json& j, int parent, const std::string& where);
    bool ReadOwnValues(const nlohmann::json& j, ObjectNode& node, const std::string& where);
    bool ReadTransform(const nlohmann::json& j, ObjectNode& node, const std::string& where);
    bool ReadComponents(const nlohmann::json& j, int node, const std::string& where);
    bool ReadSet(const nlohmann::json& j, int node, const std::string& where,
                 const std::string& templatePath);
    bool ReadFieldValues(const nlohmann::json& j, int node, size_t component, const std::string& where);
    bool ResolveReferences();
    bool Resolve(ObjectPath& ref, const FieldInfo& field, const std::string& where);
    int FindPath(std::string_view path) const;
    int FindBelow(int parent, std::string_view path) const;
    bool CheckKeys(const nlohmann::json& j, std::initializer_list<std::string_view> known,
                   const std::string& where);
    bool Fail(const std::string& where, const std::string& problem);

    std::string file_;
    std::string error_;
    bool pathsFromRoots_ = false; // scenes: a path starts at a root's name
    ObjectTree tree_;
    std::vector<PendingRefs> pending_;
};

} // namespace platform
