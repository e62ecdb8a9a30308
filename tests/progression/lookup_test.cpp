/*
 * Checks the two ways of reaching a record: the free functions that scan a list of pointers by id,
 * and the catalogue's own lookup by kind and id, which must return the address of the object the
 * typed finders return.
 */
#include <gtest/gtest.h>

#include "progression/catalogue.h"
#include "progression/lookup.h"

namespace {

TEST(Lookup, ScansByIdFirstOrLastMatchSkippingEmptySlots) {
    Weapon a, b, c;
    a.id = "01";
    b.id = "7";
    c.id = "01";
    // The null comes first so that a scan which read the slot before testing it would fail at
    // once.
    std::vector<Weapon*> list = {nullptr, &a, &b, &c};
    EXPECT_EQ(findWeapon(list, "01"), &a);
    EXPECT_EQ(findLastWeapon(list, "01"), &c);
    EXPECT_EQ(findWeapon(list, "07"), nullptr) << "ids compare as text";
    EXPECT_EQ(findWeapon({}, "01"), nullptr);

    Cotsume x, y;
    x.id = 25;
    y.id = 25;
    std::vector<Cotsume*> cs = {&x, nullptr, &y};
    EXPECT_EQ(findCotsume(cs, 25), &x);
    EXPECT_EQ(findLastCotsume(cs, 25), &y);
    EXPECT_EQ(findCotsume(cs, 2), nullptr);
}

TEST(Lookup, RecordReferencesNameTheCatalogueObjects) {
    std::string error;
    auto cat = Catalogue::load(Catalogue::defaultFolder(), error);
    ASSERT_TRUE(cat) << error;
    struct Case {
        const char* kind;
        const char* id;
        const void* expected;
    };
    // The null cases rule out near misses: "4" is only a prefix of "44", "25x" has text after the
    // number, and "costume" is not the spelling the kind uses.
    const Case cases[] = {
        {"weapon", "44", cat->findWeapon("44")},
        {"cotsume", "25", cat->findCotsume(25)},
        {"power", "03", cat->findPower("03")},
        {"quest", "07", cat->findQuest("07")},
        {"level", "level", &cat->playerLevel()},
        {"weapon", "4", nullptr},
        {"cotsume", "25x", nullptr},
        {"cotsume", "", nullptr},
        {"costume", "25", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cat->record(c.kind, c.id), c.expected) << c.kind << "/" << c.id;
    }
    EXPECT_EQ(cat->findWeapon("44")->nameWeapon, "Plasma Saber");
}

}  // namespace
