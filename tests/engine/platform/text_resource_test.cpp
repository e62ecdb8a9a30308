/*
 * Text tables are loaded by a name without extension, relative to a content root that the whole
 * process shares. The fixture points that root at test data and puts it back afterwards, so the
 * final test sees the default.
 */
#include "engine/platform/text_resource.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"

using eng::TextResource;

namespace {

class TextResources : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = TextResource::contentRoot();
        TextResource::setContentRoot(RAGBRAWL_TEST_FIXTURES "/platform");
    }
    void TearDown() override { TextResource::setContentRoot(saved_); }
    // Holds the root that was set before the test, for TearDown to restore.
    std::string saved_;
};

TEST_F(TextResources, LoadsByNameWhateverTheExtension) {
    auto table = TextResource::load("CotsumesDataNew");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->text, "id,HP\n1,100\n");
    auto nested = TextResource::load("tables/Balance");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->text, "nested\n");
}

TEST_F(TextResources, MissingOrEscapingNamesAreNothing) {
    // Each bad name must give an empty result and exactly one log line.
    for (const char* name : {"NoSuchTable", "CotsumesDataNew.txt", "../outside", "/etc/passwd",
                             "tables/../../outside", "", "tables//Balance"}) {
        SCOPED_TRACE(name);
        eng::log::LogCapture capture;
        EXPECT_FALSE(TextResource::load(name));
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

TEST(TextResourceRoot, DefaultsToTheContentFolder) {
    EXPECT_EQ(TextResource::contentRoot(), RAGBRAWL_CONTENT_DIR);
}

}  // namespace
