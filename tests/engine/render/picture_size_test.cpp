// Pictures for a back end that keeps no pixels are measured from their PNG header, not
// decoded: the sizes must be the ones a drawing back end gets, and a file that is no PNG
// must still be a missing picture.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "engine/render/textures.h"
#include "tests/fixtures/temp_folder.h"

namespace {

TEST(PictureSize, NullBackEndMeasuresWhatADrawingBackEndDecodes) {
    fixtures::TempFolder art;
    ASSERT_TRUE(eng::writePng(art / "wide.png", 7, 3, std::vector<uint8_t>(7 * 3 * 4, 200)));
    ASSERT_TRUE(eng::writePng(art / "tall.png", 2, 300, std::vector<uint8_t>(2 * 300 * 4, 9)));
    std::ofstream(art / "text.png") << "not a picture at all, though long enough to be read";
    std::ofstream(art / "short.png", std::ios::binary) << "\x89PNG";
    {
        // A header that names a picture of no size.
        std::ofstream zero(art / "empty.png", std::ios::binary);
        const unsigned char h[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                     'I',  'H', 'D', 'R', 0,    0,    0,    0,    0, 0, 0, 4};
        zero.write(reinterpret_cast<const char*>(h), sizeof h);
    }

    struct Case {
        const char* name;
        int w, h;  // 0: the placeholder
    } cases[] = {
        {"wide", 7, 3},  {"tall", 2, 300}, {"text", 0, 0},
        {"short", 0, 0}, {"empty", 0, 0},  {"gone", 0, 0},
    };
    auto null = eng::makeNullRenderer();
    auto soft = eng::makeSoftwareRenderer({64, 64});
    ASSERT_FALSE(null->keepsPixels());
    ASSERT_TRUE(soft->keepsPixels());
    for (eng::Renderer* r : {null.get(), soft.get()}) {
        eng::Textures textures(*r, art.path());
        for (const Case& c : cases) {
            eng::log::LogCapture log;
            const eng::SpriteInfo& s = textures.sprite(c.name);
            const bool missing = c.w == 0;
            EXPECT_EQ(s.placeholder, missing) << c.name << " keeps pixels " << r->keepsPixels();
            EXPECT_EQ(log.containsError(std::string("missing picture: ") + c.name), missing)
                << c.name;
            if (!missing) {
                EXPECT_EQ(s.width, c.w) << c.name;
                EXPECT_EQ(s.height, c.h) << c.name;
                EXPECT_NE(s.texture, 0u) << c.name;
            }
        }
    }
}

}  // namespace
