// The layer matrix file: the shipped default and the faults the loader rejects.
#include <gtest/gtest.h>

#include "engine/physics/layer_matrix.h"
#include "engine/scene/reflection.h"

namespace {

// Loading goes through the default path, so this reads the real shipped file and not a text built
// in the test. Every layer's mask is checked as well as equality with a default-made matrix, so
// both the file and the built-in default must let all layers meet.
TEST(LayerMatrix, ShippedDefaultLetsEveryLayerMeetEveryLayer) {
    const eng::LayerMatrix m = eng::loadLayerMatrix(eng::defaultLayerMatrixPath());
    EXPECT_EQ(m, eng::LayerMatrix{});
    for (int a = 0; a < eng::kLayerCount; ++a) EXPECT_EQ(m.mask(a), eng::kAllLayers);
}

TEST(LayerMatrix, IgnoredPairsAreSymmetric) {
    // Each pair is listed one way round only: [8, 9] must also stop (9, 8), and [12, 12] stops a
    // layer from meeting itself. Layer 8 still meets itself and 12, since neither pair is listed.
    const auto m = eng::parseLayerMatrix(
        R"({ "names": { "8": "weaponPlayer" }, "ignore": [[8, 9], [12, 12]] })", "m.json");
    EXPECT_FALSE(m.collides(8, 9));
    EXPECT_FALSE(m.collides(9, 8));
    EXPECT_FALSE(m.collides(12, 12));
    EXPECT_TRUE(m.collides(8, 8));
    EXPECT_TRUE(m.collides(8, 12));
    EXPECT_EQ(m.name(8), "weaponPlayer");
    // Layers just outside 0-31 collide with nothing; the query answers false and does not throw.
    EXPECT_FALSE(m.collides(-1, 0));
    EXPECT_FALSE(m.collides(0, 32));
}

TEST(LayerMatrix, MalformedFilesAreRejectedWithWhereAndWhat) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages are matched as parts of the error text, so some cases give only the end. The path
    // counts from zero: /ignore/1/1 is the second number of the second pair.
    const Case cases[] = {
        {"{ \"ignore\": [", "m.json: /: not valid JSON"},
        {"[]", "m.json: /: expected an object"},
        {"{}", "missing \"ignore\""},
        {R"({ "ignore": [], "layers": 3 })", "m.json: /layers: unknown key"},
        {R"({ "ignore": {} })", "m.json: /ignore: expected an array"},
        {R"({ "ignore": [[1, 2, 3]] })", "m.json: /ignore/0: expected a pair"},
        {R"({ "ignore": [[1, 2], [4, 32]] })", "m.json: /ignore/1/1: layer 32 is not in 0-31"},
        {R"({ "ignore": [[-1, 2]] })", "m.json: /ignore/0/0: layer -1 is not in 0-31"},
        {R"({ "ignore": [["8", 2]] })", "m.json: /ignore/0/0: expected a layer number"},
        {R"({ "ignore": [[1.5, 2]] })", "expected a layer number"},
        {R"({ "ignore": [], "names": { "eight": "x" } })",
         "m.json: /names/eight: \"eight\" is not a layer number"},
        {R"({ "ignore": [], "names": { "8": 8 } })", "m.json: /names/8: expected a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            eng::parseLayerMatrix(c.text, "m.json");
            ADD_FAILURE() << "accepted";
        } catch (const eng::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A file that cannot be opened throws too; it does not fall back to the default matrix.
    EXPECT_THROW(eng::loadLayerMatrix("/nonexistent/layers.json"), eng::LoadError);
}

}  // namespace
