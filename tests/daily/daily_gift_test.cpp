// The daily-gift screen built from the shipped templates, table and catalogue: one claim
// per calendar day, each reward landing in the wallet or its save file, and the calendar
// kept in the preference store across restarts.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/platform/calendar.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "engine/platform/text_resource.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/content.h"
#include "progression/catalogue.h"
#include "progression/save_keys.h"
#include "progression/save_system.h"
#include "shop/daily_gift_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace {

// The catalogue is loaded once and shared by the suite, but claims and tests change its records in
// place. SetUp therefore copies the records as authored, and authored() writes the copies back.
class DailyGifts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        content = std::make_unique<GameContent>();
        // load() answers with a fault text, so an empty string means success.
        ASSERT_EQ(content->load(contentFolder()), "");
    }
    static void TearDownTestSuite() { content.reset(); }
    void SetUp() override {
        ASSERT_TRUE(eng::setDataFolder(data.path()));
        // Records are copied by value under their own address. Writing them back later leaves the
        // catalogue's pointers as they were.
        for (Weapon* w : cat().weapons()) weapons[w] = *w;
        for (Cotsume* c : cat().cotsumes()) cotsumes[c] = *c;
        for (Power* p : cat().powers()) powers[p] = *p;
    }
    void TearDown() override {
        // The screen goes first, so none is alive while the records are rewritten and the data
        // folder is reset.
        scene.reset();
        authored();
        eng::setToday(std::nullopt);
        eng::resetDataFolder();
    }
    static const Catalogue& cat() { return *content->catalogue; }
    void authored() {
        for (auto& [w, a] : weapons) *w = a;
        for (auto& [c, a] : cotsumes) *c = a;
        for (auto& [p, a] : powers) *p = a;
    }
    /// A new run on `date`: authored records, the screen opened, one frame.
    DailyGiftUI& open(const char* date) {
        // Dropping the scene and restoring the records imitates a restart: what a former run gave
        // can come back only from the data folder, which is left untouched.
        scene.reset();
        authored();
        // The parsed optional is passed straight on. A date that does not parse would clear the
        // set day instead of setting one, so callers must give a real YYYY-MM-DD.
        eng::setToday(eng::parseDate(date));
        scene = std::make_unique<eng::Scene>();
        scene->addSystem<eng::UISystem>(*scene).setScreenSize({1280, 720});
        eng::Object& canvas = scene->createObject("Canvas");
        canvas.addComponent<eng::Canvas>();
        canvas.addComponent<eng::RectTransform>();
        scene->instantiate(*content->templates->find("screens/daily"), &canvas).setActive(true);
        frames(1);
        return *scene->findObjectOfType<DailyGiftUI>();
    }
    /// Claims on `date` in a new run and lets the wallet's count land.
    bool claimOn(const char* date) {
        const bool paid = open(date).Claim();
        // Eight frames of 0.125 s make one second, the time given to the coin count before a test
        // reads it.
        frames(8);
        return paid;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene->frame(0.125f);
    }
    int coins() { return eng::Preferences().getInt(prefkey::AllCoins); }
    int claimedDays() { return eng::Preferences().getInt(prefkey::DailyGiftDay); }
    // Reads the save file and not the live records, so true means that the purchase was written.
    // No file, or no such id, gives false.
    static bool savedOwned(const char* id) {
        std::optional<WeaponData> saved = SaveSystem::LoadWeapon();
        if (!saved) return false;
        for (const weapon& w : saved->W)
            if (w.id == id) return w.checkBuy;
        return false;
    }
    // Looks the cell up in the current scene each time. The reference dies with the next open(),
    // so tests call this again after a restart.
    DailyGiftDay& cell(int day) {
        return *scene->findObjectOfType<DailyGiftUI>()
                    ->object()
                    .find("DailyGift/panelReward/Day" + std::to_string(day))
                    ->getComponent<DailyGiftDay>();
    }
    /// What day `day`'s cell shows: its icon's picture and its amount's text.
    std::pair<std::string, std::string> face(int day) {
        const eng::Object& c = cell(day).object();
        return {c.find("Icon")->getComponent<eng::Image>()->sprite,
                c.find("Amount")->getComponent<eng::Text>()->text};
    }
    // A part that is missing counts as not shown, and so does one that is active itself but sits
    // under an inactive parent.
    bool shown(const char* part) {
        const eng::Object* o = scene->findObjectOfType<DailyGiftUI>()->object().find(
            std::string("DailyGift/") + part);
        return o && o->activeInHierarchy();
    }
    std::string status() {
        return scene->findObjectOfType<DailyGiftUI>()->Status->text;
    }

    inline static std::unique_ptr<GameContent> content;
    // Declared before the scene and therefore destroyed after it. GoogleTest makes a new fixture
    // object for each test, so every test begins with its own folder.
    fixtures::TempFolder data;
    std::unique_ptr<eng::Scene> scene;
    std::map<Weapon*, Weapon> weapons;
    std::map<Cotsume*, Cotsume> cotsumes;
    std::map<Power*, Power> powers;
};

TEST_F(DailyGifts, ConsecutiveDaysPayEachDayOfTheCalendarInOrder) {
    // Each claimOn() is a run of its own, so the place in the calendar has to come from the stored
    // count and date. The dates cross a year's end on purpose: 31 December to 1 January is still
    // one day.
    ASSERT_TRUE(claimOn("2026-12-30"));  // day 1: the welcome weapon
    EXPECT_TRUE(savedOwned("23"));
    ASSERT_TRUE(claimOn("2026-12-31"));  // day 2: weapon "03"
    EXPECT_TRUE(savedOwned("03"));
    ASSERT_TRUE(claimOn("2027-01-01"));  // day 3: 200 coins
    EXPECT_EQ(coins(), 200);
    ASSERT_TRUE(claimOn("2027-01-02"));  // day 4: two heal power-ups
    std::optional<PowerData> saved = SaveSystem::LoadPower();
    ASSERT_TRUE(saved);
    for (const power& p : saved->P)
        if (p.id == "01") {
            // The base is the amount copied in SetUp, not the live record, which the claim may
            // have changed.
            EXPECT_EQ(p.number, powers[cat().findPower("01")].amount + 2);
        }
    ASSERT_TRUE(claimOn("2027-01-03"));  // day 5: a gift costume
    std::optional<SkinData> skins = SaveSystem::LoadSkin();
    ASSERT_TRUE(skins);
    for (const skin& s : skins->W)
        if (s.id == 50) {
            EXPECT_TRUE(s.checkBuy);
        }
    EXPECT_EQ(claimedDays(), 5);
    // Day 6 is included to show that after a claim "today" stays on the day just paid, 5, and does
    // not move on to the next one.
    for (int day = 1; day <= 6; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(cell(day).claimed, day <= 5);
        EXPECT_EQ(cell(day).today, day == 5);
    }
}

TEST_F(DailyGifts, TheSameDayTwiceShowsTheDisabledTwinAndPaysOnce) {
    DailyGiftUI& ui = open("2027-03-01");
    EXPECT_TRUE(shown("BtnClaim"));
    EXPECT_FALSE(shown("BtnHideClaim"));
    ASSERT_TRUE(ui.Claim());
    // The second call comes before any frame has run, so the refusal cannot depend on the button
    // having been swapped.
    EXPECT_FALSE(ui.Claim());
    frames(1);
    EXPECT_FALSE(shown("BtnClaim"));
    EXPECT_TRUE(shown("BtnHideClaim"));
    EXPECT_EQ(status(), "Come back tomorrow for day 2");
    // claimOn() builds a new screen, so this refusal rests on the stored date and not on anything
    // the first screen remembered.
    EXPECT_FALSE(claimOn("2027-03-01")) << "a restart on the same day";
    EXPECT_TRUE(shown("BtnHideClaim"));
    EXPECT_EQ(claimedDays(), 1);
}

TEST_F(DailyGifts, ASkippedDayLosesNothingAndTheNextClaimPaysTheNextDay) {
    ASSERT_TRUE(claimOn("2027-03-01"));
    // Eight days pass between the claims, yet the count goes from 1 to 2 and not to 9: it counts
    // claims, not days elapsed.
    ASSERT_TRUE(claimOn("2027-03-09"));
    EXPECT_TRUE(savedOwned("03"));
    EXPECT_EQ(claimedDays(), 2);
    EXPECT_FALSE(claimOn("2027-03-09"));
}

TEST_F(DailyGifts, AClockSetBackGivesNoClaimAndSaysWhenTheNextOneComes) {
    ASSERT_TRUE(claimOn("2027-03-10"));
    // The order matters: the claim's own date comes last, so the status read after the loop is the
    // one for 10 March, when the next gift is indeed tomorrow.
    for (const char* date : {"2027-03-08", "2027-03-10"}) {
        SCOPED_TRACE(date);
        EXPECT_FALSE(claimOn(date));
        EXPECT_TRUE(shown("BtnHideClaim"));
        EXPECT_TRUE(cell(1).claimed);
        EXPECT_FALSE(cell(2).claimed);
    }
    EXPECT_EQ(status(), "Come back tomorrow for day 2");
    // Seen from 8 March, the next claim is three days off: it opens the day after the last claimed
    // date, 10 March, whatever the clock says now.
    open("2027-03-08");
    EXPECT_EQ(status(), "Next gift on 2027-03-11") << "not \"tomorrow\": that would be false";
    EXPECT_FALSE(cell(1).today) << "day 1 was not claimed on this date";
    EXPECT_TRUE(claimOn("2027-03-11"));
    EXPECT_EQ(claimedDays(), 2);
}

TEST_F(DailyGifts, AWeaponDayGivesTheWeaponOrItsCoinsWhenOwned) {
    const std::pair<std::string, std::string> weaponFace{"weapons/shuriken_button",
                                                         "Shadow Shuriken"};
    struct Case {
        bool ownedBefore;
        int coins;
        std::pair<std::string, std::string> faceBefore;  // what the claim will pay
    } cases[] = {{false, 0, weaponFace}, {true, 300, {"ui/coin", "300"}}};
    // The row without the weapon must come first. TearDown() and SetUp() restore the records but
    // keep the same temporary folder, so the weapon file written by the first row is still there
    // for the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownedBefore);
        TearDown();
        SetUp();
        // One day claimed on 1 April makes 2 April the turn of day 2, without playing day 1.
        eng::Preferences().setInt(prefkey::DailyGiftDay, 1);
        eng::Preferences().setString(prefkey::DailyGiftDate, "2027-04-01");
        if (c.ownedBefore) {
            // These marks go to the file through the save below; open() then resets the live
            // records, so the screen can learn of them only from the file. The mark on "01" is
            // there to show that the claim's own save does not lose it.
            cat().findWeapon("03")->checkBuy = true;
            cat().findWeapon("01")->checkUse = true;
            ASSERT_TRUE(SaveSystem::save(WeaponData(cat().weapons())));
        }
        open("2027-04-02");
        EXPECT_EQ(cell(2).owned, c.ownedBefore);
        EXPECT_EQ(face(2), c.faceBefore);
        ASSERT_TRUE(scene->findObjectOfType<DailyGiftUI>()->Claim());
        frames(8);
        // For the owned row the face goes from the coin picture and "300" back to the weapon,
        // although coins were what it paid.
        EXPECT_EQ(face(2), weaponFace) << "a claimed day shows its gift";
        EXPECT_EQ(coins(), c.coins);
        EXPECT_TRUE(savedOwned("03"));
        EXPECT_TRUE(cell(2).owned);
        if (c.ownedBefore) {
            // The records were read from the file first: the claim kept what it holds.
            std::optional<WeaponData> saved = SaveSystem::LoadWeapon();
            for (const weapon& w : saved->W)
                if (w.id == "01") {
                    EXPECT_TRUE(w.checkUse);
                }
        }
    }
}

TEST_F(DailyGifts, ARestartInTheMiddleKeepsTheCalendarAndAfterTheLastDayItStartsAgain) {
    ASSERT_TRUE(claimOn("2027-05-01"));
    ASSERT_TRUE(claimOn("2027-05-02"));
    open("2027-05-03");  // a new run: the weapon file shows its gifts owned
    EXPECT_TRUE(cell(1).owned);
    EXPECT_TRUE(cell(2).claimed);
    EXPECT_TRUE(cell(3).today);
    // The last day claimed: the grid shows the round done until the next day.
    eng::Preferences().setInt(prefkey::DailyGiftDay, 15);
    // Stored directly instead of claiming fifteen times: the count says day 15 was paid, and the
    // date says when.
    eng::Preferences().setString(prefkey::DailyGiftDate, "2027-06-15");
    open("2027-06-15");
    EXPECT_TRUE(cell(15).claimed);
    EXPECT_TRUE(cell(15).today);
    EXPECT_EQ(status(), "Come back tomorrow for day 1");
    // A day later the round is over: day 1 is open again and marked as today before it is claimed,
    // whereas on the 15th the mark sat on the claimed day.
    open("2027-06-16");
    EXPECT_FALSE(cell(1).claimed);
    EXPECT_TRUE(cell(1).today);
    const int before = coins();
    ASSERT_TRUE(claimOn("2027-06-16"));  // day 1 again: weapon "23" is owned, so coins
    EXPECT_EQ(coins(), before + 300);
    // The count starts over at 1 and does not run on to 16.
    EXPECT_EQ(claimedDays(), 1);
}

TEST_F(DailyGifts, ADamagedCountOrDateNeitherCrashesNorHoldsTheCalendarBack) {
    // Both stored values are unusable: 99 lies beyond the table and the date does not parse. The
    // claim still goes through and pays day 1.
    eng::Preferences().setInt(prefkey::DailyGiftDay, 99);
    eng::Preferences().setString(prefkey::DailyGiftDate, "yesterday");
    ASSERT_TRUE(claimOn("2027-07-01"));
    EXPECT_EQ(claimedDays(), 1) << "a count past the last day is a finished round";
}

TEST_F(DailyGifts, TheShippedTableHoldsItsRules) {
    std::string error;
    std::optional<DailyRewards> table =
        DailyRewards::load(dailyRewardsFile(eng::TextResource::contentRoot()), error);
    ASSERT_TRUE(table) << error;
    EXPECT_GE(table->days.size(), 15u);
    EXPECT_EQ(checkDailyRewards(eng::TextResource::contentRoot(), cat()), "");
    // What the check refuses, each on a copy of the shipped table.
    using K = DailyReward::Kind;
    struct Case {
        size_t day;
        DailyReward reward;
        const char* fault;
    } cases[] = {
        {2, {K::Weapon, "11", 1}, "day 2: must give weapon \"03\""},
        {2, {K::Coins, "", 5}, "day 2: must give weapon \"03\""},
        {3, {K::Weapon, "zz", 1}, "day 3: no weapon \"zz\""},
        {3, {K::Power, "09", 1}, "day 3: no power-up \"09\""},
        {3, {K::Cotsume, "2", 1}, "day 3: costume 2 is sold"},
        {3, {K::Cotsume, "999", 1}, "day 3: no costume 999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh copy for each row, so one row's fault cannot show up in the next. Days count
        // from 1 and the vector from 0: day 2 is days[1].
        DailyRewards changed = *table;
        changed.days[c.day - 1] = c.reward;
        // rfind(fault, 0) looks only at position 0, so the message must begin with the fault; what
        // follows it is free.
        EXPECT_EQ(changed.check(cat().weapons(), cat().cotsumes(), cat().powers()).rfind(c.fault, 0),
                  0u);
    }
}

TEST(DailyRewardsTable, FaultsAreNamedByDay) {
    std::string fifteen;
    for (int d = 1; d <= 15; ++d) {
        // Five days carry fixed weapons and the other ten become 5 coins each. Day 1, for example,
        // becomes {"day":1,"kind":"weapon","id":"23","coinsIfOwned":1}, and day 3
        // {"day":3,"kind":"coins","amount":5}.
        const std::map<int, const char*> weapons = {{1, "23"}, {2, "03"}, {7, "11"}, {10, "26"}, {15, "42"}};
        fifteen += std::string(d > 1 ? "," : "") + "{\"day\":" + std::to_string(d) +
                   (weapons.count(d) ? std::string(",\"kind\":\"weapon\",\"id\":\"") + weapons.at(d) +
                                           "\",\"coinsIfOwned\":1}"
                                     : ",\"kind\":\"coins\",\"amount\":5}");
    }
    const std::string good = "{\"days\":[" + fifteen + "]}";
    std::string error;
    ASSERT_TRUE(DailyRewards::parse(good, "t.json", error)) << error;
    // The first row cuts the text at the last ",{", leaving 14 days. The third drops the closing
    // "]}" and adds a sixteenth entry numbered 17, which is reported by its place, day 16. The
    // one-day tables must name the fault in their entry although they are also too short.
    struct Case {
        std::string text, fault;
    } cases[] = {
        {"{\"days\":[" + fifteen.substr(0, fifteen.rfind(",{")) + "]}", "at least 15 days"},
        {"[]", "an object holding only"},
        {good.substr(0, good.size() - 2) + ",{\"day\":17,\"kind\":\"coins\",\"amount\":1}]}",
         "day 16: \"day\" must count"},
        {"{\"days\":[{\"day\":1,\"kind\":\"gems\",\"amount\":1}]}", "day 1: \"kind\""},
        {"{\"days\":[{\"day\":1,\"kind\":\"coins\",\"amount\":0}]}", "day 1: \"amount\" must be"},
        {"{\"days\":[{\"day\":1,\"kind\":\"coins\",\"amout\":5}]}", "day 1: a coins day holds"},
        {"{\"days\":[{\"day\":1,\"kind\":\"cotsume\",\"id\":\"50\",\"coinsIfOwned\":5}]}",
         "day 1: \"id\" of a costume"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(DailyRewards::parse(c.text, "t.json", error));
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        // The name handed to parse() must open the message, so a fault can be traced to its table.
        EXPECT_EQ(error.rfind("t.json: ", 0), 0u) << error;
    }
}

}  // namespace
