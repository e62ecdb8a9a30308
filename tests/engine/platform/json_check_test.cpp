// The quick JSON look says yes only to documents the parser accepts; whatever it is unsure
// of, or finds wrong, it leaves to the parser.
#include "engine/platform/json_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

TEST(SurelyJson, SaysYesOnlyToWhatTheParserAccepts) {
    struct Case {
        const char* text;
        bool sure;  // the quick look is sure of it (and the parser must accept it)
    } cases[] = {
        {R"({"a":[1,-2.5e+10,0,true,false,null],"b":{"c":"x\"\\\/\b\f\n\r\t"}})", true},
        {" \t\r\n[ ] ", true},
        {"{}", true},
        {"\"top\"", true},
        {"-0.0E-07", true},
        {R"({"a":1,"a":2})", true},  // a repeated key is still JSON
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", true},
        // Unsure: escapes and bytes with rules of their own, numbers near a double's range.
        {R"(["\u00e9"])", false},
        {"[\"caf\xc3\xa9\"]", false},
        {"\xef\xbb\xbf{}", false},
        {"[123456789012345678901]", false},
        {"[1e308]", false},
        // Wrong.
        {"", false},
        {"   ", false},
        {"{", false},
        {"[1,]", false},
        {R"({"a":1,})", false},
        {R"({"a" 1})", false},
        {R"({1:2})", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[1e]", false},
        {"[-]", false},
        {"[tru]", false},
        {"[nulll]", false},
        {"{} {}", false},
        {"[1 2]", false},
        {"[\"a\tb\"]", false},  // a raw control byte in a string
        {R"(["\x"])", false},
        {"[\"open", false},
        {"[}", false},
        {"{]", false},
        {"// comment\n{}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(eng::surelyJson(c.text), c.sure);
        if (c.sure) {
            EXPECT_TRUE(nlohmann::json::accept(c.text));
        }
    }
}

TEST(SurelyJson, AgreesWithTheParserOnEveryShippedContentFile) {
    int sure = 0, files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(RAGBRAWL_CONTENT_DIR)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        SCOPED_TRACE(e.path().string());
        ++files;
        if (eng::surelyJson(s)) {
            ++sure;
            EXPECT_TRUE(nlohmann::json::accept(s));
        }
        // Cut short, no file is JSON any more, and the quick look must not say it is.
        if (s.size() > 2) {
            EXPECT_FALSE(eng::surelyJson(std::string_view(s).substr(0, s.size() / 2)));
        }
    }
    EXPECT_GT(sure, 0) << "of " << files << " files";
}

}  // namespace
