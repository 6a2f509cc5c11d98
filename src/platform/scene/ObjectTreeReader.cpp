/*
 * Turns template or scene JSON into an ObjectTree, checking it on the way so that building needs
 * no checks of its own. ReadObject walks the layout depth first and appends each node before its
 * children, while ReadInstance copies in the nodes of a loaded template. Reference fields are only
 * noted in pending_; once all nodes exist, ResolveReferences turns their paths into node indices.
 * The first failure is written to error_ through Fail, and false travels up to the entry point. A
 * successful read moves tree_ out and leaves pending_ filled, so a reader serves for one read.
 */
#include "platform/scene/ObjectTreeReader.h"

#include "platform/object/Application.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Resources.h"

#include <algorithm>

namespace platform {
namespace {

using Json = nlohmann::json;

// Deep enough for any real layout; stops a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;
// Far above the largest scene (about a thousand objects): a layout of millions is refused as it is
// read, before anything is built from it.
constexpr size_t kMostObjects = 50000;

std::string TooManyObjects() {
    return "more than " + std::to_string(kMostObjects) + " objects";
}

// An empty where stands for the top of the document, so places read "children[0]" and, one level
// down, "children[0].children[2]".
std::string Join(const std::string& where, const std::string& part) {
    return where.empty() ? part : where + "." + part;
}

std::string Indexed(std::string_view name, size_t i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

const Json* Member(const Json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// A path or null, or a list of them.
bool ReadPaths(const Json& j, bool list, std::vector<ObjectPath>& out, std::string& error) {
    auto one = [&out, &error](const Json& v) {
        // Null still adds an entry, one without a path, which Resolve passes over; in a list it
        // keeps its position.
        if (v.is_null())
            out.push_back({});
        else if (v.is_string())
            out.push_back({v.get<std::string>()});
        else
            return ExpectedButFound(error, "a path (a string) or null", v);
        return true;
    };
    // A single reference leaves exactly one entry, null included. The field's assign function
    // takes refs.front() and counts on that.
    if (!list) return one(j);
    if (!j.is_array()) return ExpectedButFound(error, "a list of paths", j);
    for (size_t i = 0; i < j.size(); ++i) {
        if (one(j[i])) continue;
        error = "element " + std::to_string(i) + ": " + error;
        return false;
    }
    return true;
}

} // namespace

bool ReadAssetText(std::string_view path, std::string& file, std::string& text, std::string& error) {
    // A first name for the messages, replaced below by the path relative to the assets folder once
    // the file is found.
    file = Printable(path) + ".json";
    // Tested before Resolve and LoadText, so that a refused path is never looked up.
    if (!Resources::IsSafeRelativePath(path)) {
        error = Quote(path) + " is not a path inside the assets folder";
        return false;
    }
    const auto found = Resources::Resolve(path);
    if (!found) {
        error = file + ": not found in " + Application::Current().assetsDir().string();
        return false;
    }
    file = Printable(found->lexically_relative(Application::Current().assetsDir()).generic_string());
    auto loaded = Resources::LoadText(path);
    if (!loaded) {
        error = file + ": could not be read";
        return false;
    }
    text = std::move(*loaded);
    return true;
}

bool ParseJson(std::string_view text, const std::string& file, Json& out, std::string& error) {
    try {
        // The arguments after the text mean no callback, throw on a syntax error, and skip
        // comments in the JSON.
        out = Json::parse(text, nullptr, true, true);
        return true;
    } catch (const Json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."; a number
        // too large for a double has no position.
        const std::string what = e.what();
        const size_t at = what.find("at line ");
        const size_t tag = what.find("] ");
        // Keeps the text from "at line" on. Without a position it drops just the bracketed tag:
        // "[json.exception.out_of_range.406] number overflow parsing '1e999'" leaves "number
        // overflow parsing '1e999'".
        error = file + ": broken JSON " +
                (at != std::string::npos    ? what.substr(at)
                 : tag != std::string::npos ? what.substr(tag + 2)
                                            : what);
        return false;
    }
}

std::optional<ObjectTree> ObjectTreeReader::ReadTemplate(const Json& root, const std::string& rootName) {
    // The root becomes node 0, where FindPath starts. rootName serves when the JSON gives no name;
    // a root that is itself an instance keeps the name from its template instead.
    if (!ReadObject(root, -1, "", rootName, 0) || !ResolveReferences()) return std::nullopt;
    return std::move(tree_);
}

std::optional<ObjectTree> ObjectTreeReader::ReadScene(const Json& document) {
    pathsFromRoots_ = true;
    if (!document.is_object()) {
        Fail("", "expected an object, found " + DescribeJson(document));
        return std::nullopt;
    }
    if (!CheckKeys(document, {"objects"}, "")) return std::nullopt;
    const Json* objects = Member(document, "objects");
    if (!objects || !objects->is_array()) {
        Fail("", "field 'objects': expected a list, found " + (objects ? DescribeJson(*objects) : "nothing"));
        return std::nullopt;
    }
    for (size_t i = 0; i < objects->size(); ++i)
        if (!ReadObject((*objects)[i], -1, Indexed("objects", i), "GameObject", 0)) return std::nullopt;
    if (!ResolveReferences()) return std::nullopt;
    return std::move(tree_);
}

bool ObjectTreeReader::ReadObject(const Json& j, int parent, const std::string& where,
                                  const std::string& name, int depth) {
    if (!j.is_object()) return Fail(where, "expected an object, found " + DescribeJson(j));
    // Depth starts at 0 for a root and grows with each "children" list of this document, so depth
    // 64 is still read and 65 is refused. It is tested before the recursion goes on.
    if (depth > kMaxDepth)
        return Fail(where, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // Tests with >= because one node is about to be added. ReadInstance tests the finished sum
    // with > instead: at 49990 nodes a template of 10 still fits and one of 11 does not.
    if (tree_.nodes.size() >= kMostObjects) return Fail(where, TooManyObjects());
    // An instance follows other rules: it may carry "set", but "components" and "children" are
    // unknown keys there.
    if (j.contains("template")) return ReadInstance(j, parent, where);
    if (!CheckKeys(j, {"name", "tag", "layer", "active", "transform", "components", "children"}, where))
        return false;

    // Kept as an index, not a reference, because reading the children grows the vector and may
    // move its nodes. Adding the node before its children gives the parent-first order that
    // BuildObjects needs.
    const int index = static_cast<int>(tree_.nodes.size());
    tree_.nodes.emplace_back().parent = parent;
    tree_.nodes.back().name = name;
    if (!ReadOwnValues(j, tree_.nodes.back(), where)) return false;
    if (const Json* components = Member(j, "components");
        components && !ReadComponents(*components, index, where))
        return false;
    const Json* children = Member(j, "children");
    if (!children) return true;
    if (!children->is_array())
        return Fail(where, "field 'children': expected a list, found " + DescribeJson(*children));
    for (size_t i = 0; i < children->size(); ++i)
        if (!ReadObject((*children)[i], index, Join(where, Indexed("children", i)), "GameObject", depth + 1))
            return false;
    return true;
}

bool ObjectTreeReader::ReadInstance(const Json& j, int parent, const std::string& where) {
    if (!CheckKeys(j, {"template", "name", "tag", "layer", "active", "transform", "set"}, where))
        return false;
    const Json& pathJson = *Member(j, "template");
    if (!pathJson.is_string())
        return Fail(where, "field 'template': expected a template path, found " + DescribeJson(pathJson));
    const std::string path = pathJson.get<std::string>();
    const PrefabLoad nested = LoadPrefabOrError(path);
    if (!nested.prefab) return Fail(where, "template " + Quote(path) + ": " + nested.error);

    if (tree_.nodes.size() + nested.prefab->objects().nodes.size() > kMostObjects)
        return Fail(where, TooManyObjects());
    // The nested template is copied in, its node indices (parents and references) moved along.
    const int offset = static_cast<int>(tree_.nodes.size());
    // Each node is a copy, so the loaded template stays as it was for its next use. With offset 5,
    // a nested parent or reference index of 1 becomes 6, the nested root gets this instance's
    // parent, and null references stay below 0. The references were resolved when the template was
    // read and are not put in pending_ again.
    for (ObjectNode node : nested.prefab->objects().nodes) {
        node.parent = node.parent < 0 ? parent : node.parent + offset;
        for (ComponentSpec& entry : node.components)
            for (FieldSetting& setting : entry.settings)
                for (ObjectPath& ref : setting.value.refs)
                    if (ref.node >= 0) ref.node += offset;
        tree_.nodes.push_back(std::move(node));
    }
    // nodes[offset] is the nested root. Keys given on the instance replace its values, and those
    // left out keep what the template set. This must follow the copying, which would otherwise
    // have no node to change.
    if (!ReadOwnValues(j, tree_.nodes[offset], where)) return false;
    const Json* set = Member(j, "set");
    return !set || ReadSet(*set, offset, Join(where, "set"), path);
}

bool ObjectTreeReader::ReadOwnValues(const Json& j, ObjectNode& node, const std::string& where) {
    std::string error;
    // Picks the FieldTraits by the type of the destination. A missing key counts as success and
    // leaves the value alone: the default in a new node, the template's in an instance.
    auto read = [&](const char* key, auto& out) {
        const Json* value = Member(j, key);
        if (!value || FieldTraits<std::decay_t<decltype(out)>>::Read(*value, out, error)) return true;
        return Fail(where, "field '" + std::string(key) + "': " + error);
    };
    if (!read("name", node.name) || !read("tag", node.tag) || !read("layer", node.layer) ||
        !read("active", node.active))
        return false;
    if (node.layer < 0 || node.layer > 31)
        return Fail(where,
                    "field 'layer': expected a layer from 0 to 31, found " + std::to_string(node.layer));
    const Json* transform = Member(j, "transform");
    return !transform || ReadTransform(*transform, node, Join(where, "transform"));
}

bool ObjectTreeReader::ReadTransform(const Json& j, ObjectNode& node, const std::string& where) {
    if (!j.is_object()) return Fail(where, "expected an object, found " + DescribeJson(j));
    if (!CheckKeys(j, {"position", "rotation", "scale"}, where)) return false;
    std::string error;
    Vector3 euler{0, 0, 0};
    const std::pair<const char*, Vector3*> parts[] = {
        {"position", &node.position}, {"rotation", &euler}, {"scale", &node.scale}};
    for (auto [key, out] : parts) {
        const Json* value = Member(j, key);
        if (value && !FieldTraits<Vector3>::Read(*value, *out, error))
            return Fail(where, "field '" + std::string(key) + "': " + error);
    }
    // The node holds a quaternion, so the angles go through a local first. Without the test for
    // the key, an instance that sets only a position would lose its template's rotation to the
    // zero angles.
    if (j.contains("rotation")) node.rotation = Euler(euler); // degrees, z then x then y
    return true;
}

bool ObjectTreeReader::ReadComponents(const Json& j, int node, const std::string& where) {
    if (!j.is_array()) return Fail(where, "field 'components': expected a list, found " + DescribeJson(j));
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = Join(where, Indexed("components", i));
        const Json& entry = j[i];
        if (!entry.is_object()) return Fail(at, "expected an object, found " + DescribeJson(entry));
        const Json* typeJson = Member(entry, "type");
        if (!typeJson || !typeJson->is_string())
            return Fail(at, "field 'type': expected a component type name, found " +
                                (typeJson ? DescribeJson(*typeJson) : "nothing"));
        const std::string typeName = typeJson->get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) return Fail(at, "unknown component type " + Quote(typeName));
        // The registry does know Transform, so the lookup above succeeds and this case needs a
        // test of its own.
        if (type->type() == typeid(Transform))
            return Fail(at, "every object has its Transform; place it with \"transform\"");
        tree_.nodes[node].components.push_back({type, true, {}});
        if (!ReadFieldValues(entry, node, tree_.nodes[node].components.size() - 1,
                             at + " (" + typeName + ")"))
            return false;
    }
    return true;
}

bool ObjectTreeReader::ReadSet(const Json& j, int node, const std::string& where,
                               const std::string& templatePath) {
    if (!j.is_object()) return Fail(where, "expected an object of component types, found " + DescribeJson(j));
    for (const auto& entry : j.items()) {
        const std::string& typeName = entry.key();
        const Json& values = entry.value();
        const std::string at = Join(where, Printable(typeName));
        if (!values.is_object())
            return Fail(at, "expected an object of field values, found " + DescribeJson(values));
        // ReadFieldValues skips "type" without a word, so it has to be refused here.
        if (values.contains("type")) return Fail(at, "a nested template's component type cannot be changed");
        auto& components = tree_.nodes[node].components;
        // If the root has several components of this type, the first one is set.
        auto it = std::find_if(components.begin(), components.end(),
                               [&](const ComponentSpec& c) { return c.type->name() == typeName; });
        if (it == components.end())
            return Fail(at, "the root of template " + Quote(templatePath) + " has no " + Printable(typeName) +
                                " component");
        if (!ReadFieldValues(values, node, it - components.begin(), at)) return false;
    }
    return true;
}

bool ObjectTreeReader::ReadFieldValues(const Json& j, int node, size_t component, const std::string& where) {
    // This reference stays valid through the loop, since nothing in it adds nodes or components.
    ComponentSpec& entry = tree_.nodes[node].components[component];
    for (const auto& [key, value] : j.items()) {
        std::string error;
        if (key == "type") continue;
        if (key == "enabled") {
            if (!FieldTraits<bool>::Read(value, entry.enabled, error))
                return Fail(where, "field 'enabled': " + error);
            continue;
        }
        const FieldInfo* field = entry.type->FindField(key);
        if (!field)
            return Fail(where,
                        "unknown field " + Quote(key) + "; known fields: " + entry.type->KnownFields());
        FieldValue parsed;
        // Plain values are parsed at once. References keep only their paths for now, because the
        // target may stand later in the document.
        const bool ok = field->kind == FieldInfo::Kind::Value
                            ? field->read(value, parsed.data, error)
                            : ReadPaths(value, field->list, parsed.refs, error);
        if (!ok) return Fail(where, "field '" + key + "': " + error);

        // A value set again (a nested template's root overridden by "set") replaces the old one.
        auto old = std::find_if(entry.settings.begin(), entry.settings.end(),
                                [field](const FieldSetting& s) { return s.field == field; });
        if (old == entry.settings.end()) {
            entry.settings.push_back({field, {}});
            // push_back may move the settings, so the iterator is taken anew.
            old = std::prev(entry.settings.end());
        }
        old->value = std::move(parsed);
        // Indices are noted rather than pointers, as the vectors may still grow; they hold because
        // settings are replaced in place and never erased. A path given in "set" is resolved in
        // the outer tree, so it starts from the outer template's root or the scene's roots, not
        // from the nested root.
        if (field->kind != FieldInfo::Kind::Value)
            pending_.push_back(
                {node, component, size_t(old - entry.settings.begin()), where + ": field '" + key + "'"});
    }
    return true;
}

bool ObjectTreeReader::ResolveReferences() {
    for (const PendingRefs& p : pending_) {
        FieldSetting& setting = tree_.nodes[p.node].components[p.component].settings[p.setting];
        for (size_t i = 0; i < setting.value.refs.size(); ++i) {
            const std::string where =
                setting.field->list ? p.where + ": element " + std::to_string(i) : p.where;
            if (!Resolve(setting.value.refs[i], *setting.field, where)) return false;
        }
    }
    return true;
}

bool ObjectTreeReader::Resolve(ObjectPath& ref, const FieldInfo& field, const std::string& where) {
    // A null reference has no path and needs no target.
    if (!ref.path) return true;
    ref.node = FindPath(*ref.path);
    if (ref.node < 0) return Fail(where, "no object at path " + Quote(*ref.path));
    if (field.kind != FieldInfo::Kind::ComponentRef) return true;
    const auto& components = tree_.nodes[ref.node].components;
    // Transform is never listed among a node's components, yet every object has one, so it is
    // asked about separately. A field that accepts Transform is thus met by any object. The lookup
    // cannot give null, since the registry adds Transform when it is built.
    if (field.accepts(*ComponentRegistry::Find(typeid(Transform))) ||
        std::any_of(components.begin(), components.end(),
                    [&](const ComponentSpec& c) { return field.accepts(*c.type); }))
        return true;
    // The target may be an interface, which need not be registered; the C++ type name then stands
    // in for the registered one.
    const ComponentType* wanted = ComponentRegistry::Find(field.target);
    return Fail(where,
                "object " + Quote(*ref.path) + " has no " + (wanted ? wanted->name() : field.target.name()));
}

int ObjectTreeReader::FindPath(std::string_view path) const {
    // A scene has no single root, so the search starts among the nodes with parent -1, and an
    // empty path finds nothing. In a template it starts below node 0, and an empty path or "."
    // means node 0 itself.
    if (pathsFromRoots_) return path.empty() ? -1 : FindBelow(-1, path);
    return path.empty() || path == "." ? 0 : FindBelow(0, path);
}

// Like Transform::Find: the first match by name at each step, trying the next one when a later
// step finds nothing, so that a built instance answers the same path with the same object.
int ObjectTreeReader::FindBelow(int parent, std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Children stand after their parent, so earlier nodes can be skipped; for parent -1 the scan
    // starts at 0.
    for (size_t i = static_cast<size_t>(parent + 1); i < tree_.nodes.size(); ++i) {
        const ObjectNode& node = tree_.nodes[i];
        if (node.parent != parent || node.name != head) continue;
        if (slash == std::string_view::npos) return static_cast<int>(i);
        // Take "Arm/Hand" with two nodes named Arm, 1 and 2, and Hand at 3 under the second. The
        // search below 1 gives -1, the loop goes on to 2, and the search there returns 3.
        if (const int found = FindBelow(static_cast<int>(i), path.substr(slash + 1)); found >= 0)
            return found;
    }
    return -1;
}

bool ObjectTreeReader::CheckKeys(const Json& j, std::initializer_list<std::string_view> known,
                                 const std::string& where) {
    // Expects an object, which the callers check first. Refusing unknown keys makes a misspelt one
    // an error instead of a value silently left at its default.
    const std::string unknown = UnknownFieldMessage(j, known);
    return unknown.empty() || Fail(where, unknown);
}

bool ObjectTreeReader::Fail(const std::string& where, const std::string& problem) {
    // Gives, for example, "menu.json: children[0]: unknown field ...". The result is false on each
    // call, so that callers can report and stop in one return statement; a second call would
    // overwrite the first message.
    error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + problem;
    return false;
}

} // namespace platform
