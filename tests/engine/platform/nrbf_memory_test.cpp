// The binary save reader holds memory in proportion to its input, whatever the input: names
// repeated in every element of a list are held once, and nothing grows with the square of
// the input's size.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/nrbf.h"
#include "fuzz/peak_memory.h"

namespace {

// Little-endian records as the format lays them out.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& u8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& i32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& str(const std::string& s) {
        size_t n = s.size();
        do {
            uint8_t c = n & 0x7f;
            n >>= 7;
            b.push_back(static_cast<uint8_t>(c | (n ? 0x80 : 0)));
        } while (n);
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& header() { return u8(0).i32(1).i32(-1).i32(1).i32(0); }
};

const std::string kListOf = "System.Collections.Generic.List`1[[";

// A PowerData whose list "P" of `cls` (library `lib`) has `count` slots: the list and its
// array, then `slots` writes the array's contents.
template <class Slots>
std::vector<uint8_t> powerData(const std::string& cls, const std::string& lib, int32_t count,
                               Slots slots) {
    const std::string list = kListOf + cls + ", " + lib + "]]";
    Bytes s;
    s.header();
    s.u8(12).i32(2).str(lib);
    s.u8(5).i32(1).str("PowerData").i32(1).str("P").u8(3).str(list).i32(2).u8(9).i32(3);
    s.u8(4).i32(3).str(list).i32(3).str("_items").str("_size").str("_version");
    s.u8(4).u8(0).u8(0).str(cls + "[]").i32(2).u8(8).u8(8).u8(9).i32(4).i32(count).i32(1);
    s.u8(7).i32(4).u8(0).i32(1).i32(count).u8(4).str(cls).i32(2);
    slots(s);
    s.u8(11);
    return s.b;
}

struct Shape {
    const char* name;
    std::vector<uint8_t> (*input)();
};

// Each shape is small on disk and names a long text once, which a reader copying names
// into every element holds once per element.
const Shape kShapes[] = {
    {"null slots in a list of a long library",
     [] {
         const std::string lib(4000, 'L');
         return powerData("power", lib, 12000, [](Bytes& s) { s.u8(14).i32(12000); });
     }},
    {"empty objects of a long class name",
     [] {
         const std::string cls(8000, 'C');
         const int n = 3000;
         return powerData(cls, "Lib", n, [&](Bytes& s) {
             s.u8(5).i32(10).str(cls).i32(0).i32(2);  // the first element describes the class
             for (int i = 1; i < n; ++i) s.u8(1).i32(10 + i).i32(10);
         });
     }},
    {"objects whose member has a long name",
     [] {
         const std::string member(8000, 'm');
         const int n = 3000;
         return powerData("power", "Lib", n, [&](Bytes& s) {
             s.u8(5).i32(10).str("power").i32(1).str(member).u8(0).u8(1).i32(2).u8(1);
             for (int i = 1; i < n; ++i) s.u8(1).i32(10 + i).i32(10).u8(0);
         });
     }},
};

TEST(NrbfMemory, PeakStaysWithinASmallMultipleOfTheInput) {
    if (!fuzz::PeakMemory::available()) GTEST_SKIP() << "needs the sanitizer's allocator";
    const eng::nrbf::Limits limits;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const std::vector<uint8_t> input = shape.input();
        eng::log::LogCapture quiet;
        std::string why;
        size_t peak = 0;
        bool read = false;
        {
            fuzz::PeakMemory memory;
            read = eng::nrbf::read(input, "PowerData", &why).has_value();
            peak = memory.peak();
        }
        EXPECT_TRUE(read) << why;  // every shape is a well-formed file
        // What the reader promises, with room for the allocator's own rounding.
        const size_t bound = 2 * (limits.memoryPerByte * input.size() + limits.memoryBase);
        EXPECT_LE(peak, bound) << input.size() << " bytes of input";
    }
}

TEST(NrbfMemory, DataNeedingMoreThanItsBudgetIsRefused) {
    // The null slots of the first shape need more than a budget of one byte per input byte.
    eng::nrbf::Limits tight;
    tight.memoryPerByte = 1;
    tight.memoryBase = 0;
    eng::log::LogCapture quiet;
    std::string why;
    EXPECT_FALSE(eng::nrbf::read(kShapes[0].input(), "PowerData", &why, tight));
    EXPECT_NE(why.find("more memory than its size warrants"), std::string::npos) << why;
}

}  // namespace
