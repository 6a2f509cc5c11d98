// The shop's catalogue of looks: the shipped one reads, and each kind of broken one is named.
#include "data/LookCatalog.h"
#include "DataFixture.h"

#include <gtest/gtest.h>

namespace {

// Load reads the catalogue that ships with the game, so this test fails when an edit to that data
// breaks a rule. The error text is printed with the failed assertion to show which key is at
// fault.
TEST_F(DataTest, TheShippedLooksReadWithAFreeFirstLookAndKnownItems) {
    std::string error;
    const std::optional<LookCatalog> catalog = LookCatalog::Load(error);
    ASSERT_TRUE(catalog) << error;
    EXPECT_EQ(catalog->Default().price, 0);
    ASSERT_GE(catalog->looks.size(), 6u);
    const CrowdLook* crown = catalog->Find("crown");
    // Guards the dereference below, as Find answers an unknown id with nullptr.
    ASSERT_TRUE(crown);
    EXPECT_EQ(crown->item, "Crown");
    EXPECT_EQ(catalog->Find("no_such_look"), nullptr);
    EXPECT_EQ(LookCatalog::Current(), LookCatalog::Current()) << "read once per application";
}

// The price rule depends on position: the first look must cost exactly 0 and later ones at least
// 1. A price of -1 on the first look is reported as negative and not as nonzero, so the sign is
// checked before the position rule. The duplicate row gives its second look a valid price of 3,
// which leaves the repeated id as the fault to find.
TEST(LookCatalog, BrokenCataloguesNameTheKeyAndTheFault) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"looks": []})", "looks.json: looks: needs one look at least"},
        {R"({"looks": [{"id": "a", "name": "A", "price": 5, "color": "#112233"}]})",
         "looks.json: looks[0].price: the first look is every player's: its price must be 0"},
        {R"({"looks": [{"id": "a", "name": "A", "price": 0, "color": "#112233"},
                       {"id": "b", "name": "B", "price": 0, "color": "#112233"}]})",
         "looks.json: looks[1].price: must be 1 or more"},
        {R"({"looks": [{"id": "a", "name": "A", "price": 0, "color": "#112233"},
                       {"id": "a", "name": "B", "price": 3, "color": "#112233"}]})",
         "looks.json: looks[1].id: 'a' is also looks[0]"},
        {R"({"looks": [{"id": "Big Hat", "name": "A", "price": 0, "color": "#112233"}]})",
         "looks.json: looks[0].id: 'Big Hat' is not an id"},
        {R"({"looks": [{"id": "a", "name": "", "price": 0, "color": "#112233"}]})",
         "looks.json: looks[0].name: must not be empty"},
        {R"({"looks": [{"id": "a", "name": "A", "price": -1, "color": "#112233"}]})",
         "looks.json: looks[0].price: must not be negative"},
        {R"({"looks": [{"id": "a", "name": "A", "price": 0, "color": "blue"}]})",
         "looks.json: looks[0].color: 'blue' is not a colour"},
        {R"({"looks": [{"id": "a", "name": "A", "price": 0}]})", "looks.json: looks[0].color: missing key"},
        {R"({"looks": [{"id": "a", "name": "A", "price": 0, "color": "#112233", "item": 3}]})",
         "looks.json: looks[0].item: expected a string"},
        {R"({"looks": [)", "looks.json: broken JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(LookCatalog::Parse(c.text, "looks.json", error));
        // Matches a part of the message, so the parser may add detail around the expected words,
        // such as where the JSON broke.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
