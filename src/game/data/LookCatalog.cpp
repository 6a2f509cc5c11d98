/*
 * Reads the look catalogue from a JSON resource and checks it in two stages: the CrowdLook reader
 * judges each look alone, then the LookCatalog reader applies the rules that depend on position or
 * on other looks. Load hands the text to Parse, which reaches both readers through ParseJson.
 * Current does this once per application and keeps the outcome, so later callers get the same
 * pointer, or null, without another read.
 */
#include "data/LookCatalog.h"

#include "data/HexColor.h"
#include "data/JsonReader.h"
#include "platform/object/Application.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/Resources.h"
#include "platform/util/Log.h"

#include <algorithm>

namespace {

// The flag is separate from catalog so that a failed load, which leaves catalog empty, differs
// from one not tried yet and is not repeated or logged again.
struct CatalogCache {
    bool loaded = false;
    std::optional<LookCatalog> catalog;
};

// Optional texts: absent reads as "".
void ReadOptional(JsonReader& r, const nlohmann::json& object, std::string_view key, std::string& out) {
    // Only absence is forgiven: a key that is present with null or a number is still a problem.
    if (object.contains(key)) r.Field(object, key, out);
}

} // namespace

void ReadRecord(JsonReader& r, const nlohmann::json& object, CrowdLook& look) {
    r.Field(object, "id", look.id);
    // The checks ask ok() first because after a failed read the field may still hold its default,
    // which says nothing about the document.
    if (r.ok() && !LookCatalog::IsId(look.id))
        r.FailAt("id", platform::Quote(look.id) + " is not an id (lower-case letters, digits and '_')");
    r.Field(object, "name", look.name);
    if (r.ok() && look.name.empty()) r.FailAt("name", "must not be empty");
    r.Field(object, "price", look.price);
    // Zero passes here, since a single record does not know its position; the catalogue reader
    // allows it for the first look only.
    if (r.ok() && look.price < 0) r.FailAt("price", "must not be negative");
    ReadColor(r, object, "color", look.color);
    ReadOptional(r, object, "item", look.item);
    ReadOptional(r, object, "icon", look.icon);
}

void ReadRecord(JsonReader& r, const nlohmann::json& object, LookCatalog& catalog) {
    r.Field(object, "looks", catalog.looks);
    if (!r.ok()) return;
    // Must come before front(), which is undefined on an empty vector; Default relies on the same
    // rule.
    if (catalog.looks.empty()) return r.FailAt("looks", "needs one look at least");
    if (catalog.looks.front().price != 0)
        return r.FailAt("looks[0].price", "the first look is every player's: its price must be 0");
    for (size_t i = 0; i < catalog.looks.size(); ++i) {
        const CrowdLook& look = catalog.looks[i];
        const std::string at = "looks[" + std::to_string(i) + "]";
        if (i > 0 && look.price < 1) return r.FailAt(at + ".price", "must be 1 or more");
        // Compares with earlier looks only, so the later of two equals is blamed: ids a, b, a give
        // a problem at looks[2].id that names looks[0].
        for (size_t j = 0; j < i; ++j)
            if (catalog.looks[j].id == look.id)
                return r.FailAt(at + ".id",
                                platform::Quote(look.id) + " is also looks[" + std::to_string(j) + "]");
    }
}

std::optional<LookCatalog> LookCatalog::Parse(std::string_view text, std::string_view file,
                                              std::string& error) {
    ParseResult<LookCatalog> result = ParseJson<LookCatalog>(text, file);
    if (!result.value) error = result.error;
    return std::move(result.value);
}

std::optional<LookCatalog> LookCatalog::Load(std::string& error) {
    const std::optional<std::string> text = platform::Resources::LoadText(kResource);
    if (!text) {
        error = std::string(kResource) + ".json: missing or unreadable";
        return std::nullopt;
    }
    return Parse(*text, std::string(kResource) + ".json", error);
}

const CrowdLook* LookCatalog::Find(std::string_view id) const {
    const auto it = std::find_if(looks.begin(), looks.end(), [id](const CrowdLook& l) { return l.id == id; });
    return it == looks.end() ? nullptr : &*it;
}

const LookCatalog* LookCatalog::Current() {
    CatalogCache& cache = platform::Application::Current().Get<CatalogCache>();
    if (!cache.loaded) {
        cache.loaded = true;
        std::string error;
        cache.catalog = Load(error);
        if (!cache.catalog) platform::Log::Error(error);
    }
    // Points into the application's cache, which is not filled a second time, so look pointers
    // taken from it stay valid as long as the cache does.
    return cache.catalog ? &*cache.catalog : nullptr;
}

bool LookCatalog::IsId(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}
