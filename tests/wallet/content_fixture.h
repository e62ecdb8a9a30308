#pragma once
// The shipped content (catalogue and templates), loaded once per suite, and a fresh data
// folder per test. Each test starts from the authored quest and power-up records.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/platform/data_folder.h"
#include "game/content.h"
#include "progression/catalogue.h"
#include "tests/fixtures/temp_folder.h"

namespace wallet_test {

class ShippedContent : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        content = std::make_unique<GameContent>();
        ASSERT_EQ(content->load(contentFolder()), "");
    }
    static void TearDownTestSuite() { content.reset(); }
    void SetUp() override {
        ASSERT_TRUE(eng::setDataFolder(data.path()));
        for (Quest* q : content->catalogue->quests()) quests[q] = *q;
        for (Power* p : content->catalogue->powers()) powers[p] = *p;
    }
    void TearDown() override {
        for (auto& [q, authored] : quests) *q = authored;
        for (auto& [p, authored] : powers) *p = authored;
        eng::resetDataFolder();
    }

    Quest& quest(const char* id) { return *content->catalogue->findQuest(id); }
    /// How far each quest moved since the test began, for those that moved.
    std::map<std::string, int> moved() const {
        std::map<std::string, int> out;
        for (const auto& [q, authored] : quests)
            if (q->number != authored.number) out[q->id] = q->number - authored.number;
        return out;
    }

    inline static std::unique_ptr<GameContent> content;
    fixtures::TempFolder data;
    std::map<Quest*, Quest> quests;  // the authored records, put back after each test
    std::map<Power*, Power> powers;
};

}  // namespace wallet_test
