/*
 * Checks the binary save format in both directions: object graphs go through `write` and back
 * through `read`, and hand-built streams go to `read` alone. `encode` supplies bytes from the real
 * writer, while `Stream` appends records one at a time and so can also build broken input.
 * Rejections are matched against a part of the reader's reason, so that an input refused for some
 * other cause fails the test. The last tests cut and damage valid samples byte by byte. The tests
 * share only constants and helper functions, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/platform/log.h"
#include "engine/platform/nrbf.h"
#include "engine/platform/random.h"

using namespace eng::nrbf;

namespace {

const std::string kLib = libraryName("Assembly-CSharp");

// The smallest object with both a text and a number; the list tests use it as their item.
Object power(const char* id, int32_t number) {
    return Object("power", kLib).add("id", id).add("number", number);
}

// A refused graph is recorded as a test failure and gives empty bytes, so the caller carries on
// without reading an empty optional. EXPECT is used because ASSERT cannot return from a function
// that has a result.
std::vector<uint8_t> encode(const Object& o) {
    auto bytes = write(o);
    EXPECT_TRUE(bytes);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// Builds streams record by record, for inputs no writer would produce.
struct Stream {
    std::vector<uint8_t> b;
    Stream& u8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    // Lowest byte first: 300 becomes 2c 01 00 00. The cast to unsigned makes the shift plain for
    // negative values, so -1 gives four ff bytes.
    Stream& i32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // Writes the length as a single byte, which is right only up to 127 bytes. From 128 on the top
    // bit would be set, and a reader would take the next byte as more of the length.
    Stream& str(const std::string& s) {
        u8(static_cast<uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // One record byte and four integers, 17 bytes in all: the root's id, the header id, then the
    // major and minor version. The root defaults to id 1, so the main object of a stream has to
    // carry that id.
    Stream& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    // Classes name their library by this id. The default of 2 matches the default `lib` of
    // `intClass`, so the two can be used together without arguments.
    Stream& library(int32_t id = 2) { return u8(12).i32(id).str("L"); }
    // A class record with one Int32 member "n", followed by its value.
    Stream& intClass(int32_t id, const std::string& name, int32_t value, int32_t lib = 2) {
        // The layout comes first (name, member names, member types, library) and the value only
        // after it. That order lets a later record reuse the layout by id and bring nothing but
        // values.
        return u8(5).i32(id).str(name).i32(1).str("n").u8(0).u8(8).i32(lib).i32(value);
    }
    Stream& end() { return u8(11); }
};

TEST(Nrbf, RoundTripsEveryKindOfValue) {
    List floats = List::of(Kind::Float);
    // The NaN makes this more than a plain comparison: the graphs must compare equal afterwards,
    // so equality of values has to treat a NaN as equal to itself.
    floats.add(0.0f).add(-1.5f).add(3.4e38f).add(std::numeric_limits<float>::quiet_NaN());
    List bools = List::of(Kind::Bool);
    for (int i = 0; i < 5; ++i) bools.add(i % 2 == 0);
    List texts = List::of(Kind::String);
    // A null text and an empty one stand side by side because they must stay distinct after
    // reading.
    texts.add("a").add(Value::null(Type::of(Kind::String))).add("").add("\xe4\xb8\xad\xe6\x96\x87");
    List many = List::ofObjects("power", kLib);
    // Nulls fall at 1, 6, 11 and so on, 140 in all, each alone between two objects. With 700 items
    // the list's size also needs more than one byte.
    for (int i = 0; i < 700; ++i)
        many.add(i % 5 == 1 ? Value::null(Type::object("power", kLib)) : Value(power("x", i)));
    List emptyInts = List::of(Kind::Int32);

    // The text of 300 bytes needs a two-byte length prefix, and the last graph needs two library
    // records.
    const std::vector<std::pair<const char*, Object>> graphs = {
        {"primitives", Object("SettingData", kLib)
                           .add("sounds", true)
                           .add("n", std::numeric_limits<int32_t>::min())
                           .add("f", -0.0f)},
        {"texts", Object("T", kLib)
                      .add("empty", "")
                      .add("null", Value::null(Type::of(Kind::String)))
                      .add("long", std::string(300, 'x'))},
        {"nested objects", Object("Outer", kLib)
                               .add("inner", Object("Inner", kLib).add("deep", power("03", 7)))
                               .add("none", Value::null(Type::object("Inner", kLib)))},
        {"lists", Object("Lists", kLib)
                      .add("f", floats)
                      .add("b", bools)
                      .add("s", texts)
                      .add("many", many)
                      .add("empty", emptyInts)
                      .add("nullList", Value::null(Type::listOfObjects("power", kLib)))},
        {"two libraries", Object("Root", kLib).add("other", Object("X", libraryName("Other")))},
    };
    for (const auto& [name, graph] : graphs) {
        SCOPED_TRACE(name);
        std::string why;
        // The graph's own class name is passed as the expected root, since `read` refuses any
        // other.
        auto back = read(encode(graph), graph.className(), &why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(*back, graph);
        EXPECT_EQ(describe(*back), describe(graph));
    }
}

// The bytes BinaryFormatter writes for a PowerData holding one power {"03", 7}, taken from
// a real file written by Mono from a library named "SaveProbe".
std::vector<uint8_t> serializerPowerData() {
    const std::string lib = libraryName("SaveProbe");
    const std::string list = "System.Collections.Generic.List`1[[power, " + lib + "]]";
    Stream s;
    s.header().u8(12).i32(2).str(lib);
    // The root holds its list only as a reference to id 3; the list, the array and the item follow
    // as records of their own.
    s.u8(5).i32(1).str("PowerData").i32(1).str("P").u8(3).str(list).i32(2).u8(9).i32(3);
    s.u8(4).i32(3).str(list).i32(3).str("_items").str("_size").str("_version");
    s.u8(4).u8(0).u8(0).str("power[]").i32(2).u8(8).u8(8);
    // The list's three values: its items are in array 4, its size is 1 and its version is 1.
    s.u8(9).i32(4).i32(1).i32(1);
    // The array has four slots although the list holds one item, so the size and the array's
    // length are separate numbers that a reader must not mix up.
    s.u8(7).i32(4).u8(0).i32(1).i32(4).u8(4).str("power").i32(2);
    // One reference and a run of three nulls fill the four slots.
    s.u8(9).i32(5).u8(13).u8(3);
    // Object 5 comes after the array that refers to it. Its text is written in place as id 6,
    // followed by the number.
    s.u8(5).i32(5).str("power").i32(2).str("id").str("number").u8(1).u8(0).u8(8).i32(2);
    s.u8(6).i32(6).str("03").i32(7).end();
    return s.b;
}

// Equal bytes are a stronger demand than a round trip, which a writer and reader sharing the same
// mistake would pass. The graph carries no spare slots and no list version, so the writer has to
// supply those itself.
TEST(Nrbf, WriterMatchesTheSerializersLayout) {
    const std::string lib = libraryName("SaveProbe");
    List p = List::ofObjects("power", lib);
    p.add(Object("power", lib).add("id", "03").add("number", 7));
    Object graph = Object("PowerData", lib).add("P", p);
    EXPECT_EQ(encode(graph), serializerPowerData());
    auto back = read(serializerPowerData(), "PowerData");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, graph);
}

// Every graph here can be built in memory, so `write` is the one that must notice. The two `E`
// objects differ only in the type of `x`, Int32 against Float, under one class name and library.
TEST(Nrbf, WriterRefusesGraphsItCannotExpress) {
    List wrongItem = List::ofObjects("power", kLib);
    wrongItem.add(Object("skin", kLib));
    List intsWithText = List::of(Kind::Int32);
    intsWithText.add("seven");
    const std::vector<std::pair<const char*, Object>> bad = {
        {"list item of another class", Object("R", kLib).add("P", wrongItem)},
        {"list item of another kind", Object("R", kLib).add("S", intsWithText)},
        {"class without library", Object("R", "")},
        {"null integer", Object("R", kLib).add("n", Value::null(Type::of(Kind::Int32)))},
        {"two layouts of one class", Object("R", kLib)
                                         .add("a", Object("E", kLib).add("x", 1))
                                         .add("b", Object("E", kLib).add("x", 1.0f))},
    };
    for (const auto& [name, graph] : bad) {
        SCOPED_TRACE(name);
        // A fresh capture for each graph, so the message found belongs to this one and not to an
        // earlier case.
        eng::log::LogCapture capture;
        EXPECT_FALSE(write(graph));
        EXPECT_TRUE(capture.containsError("not written"));
    }
}

TEST(Nrbf, ReaderAcceptsWhatSerializersWriteBeyondOurWriter) {
    // An object written in place of a reference, a library record among the values, a
    // shared text and a forward reference.
    Stream s;
    s.header().library(2).u8(12).i32(3).str("M");
    s.u8(5).i32(1).str("Root").i32(4).str("a").str("b").str("c").str("d");
    // `a` and `d` are declared as class Inner of library 3, `b` and `c` as texts; the closing 2 is
    // the library of Root itself.
    s.u8(4).u8(1).u8(1).u8(4).str("Inner").i32(3).str("Inner").i32(3).i32(2);
    // The library record stands where the value of `a` is due. It must be taken in without
    // counting as a value, or all later members would shift by one.
    s.u8(12).i32(4).str("N").intClass(10, "Inner", 42, 3);  // a: in place
    s.u8(6).i32(11).str("shared");                          // b: a text
    // A text may be referenced again; the rejection cases below show that an object may not.
    s.u8(9).i32(11);                                        // c: the same text again
    s.u8(9).i32(12);                                        // d: written further on
    // Names id 10 for its layout and brings only its own id and value, so 43 lands in "n" without
    // the name being repeated.
    s.u8(1).i32(12).i32(10).i32(43);                        // the same layout as a
    s.end();
    std::string why;
    auto root = read(s.b, "Root", &why);
    ASSERT_TRUE(root) << why;
    EXPECT_EQ(root->getObject("a")->getInt("n"), 42);
    // "M" shows that the class's library id 3 was looked up, rather than the root's "L" or the
    // latest record "N" being used.
    EXPECT_EQ(root->getObject("a")->libraryName(), "M");
    EXPECT_EQ(*root->getString("b"), "shared");
    EXPECT_EQ(*root->getString("c"), "shared");
    EXPECT_EQ(root->getObject("d")->getInt("n"), 43);
}

// `input` is a function so that the bytes are built while the case runs, and a failure inside
// `encode` is reported under the case's name.
struct Rejection {
    const char* name;
    std::function<std::vector<uint8_t>()> input;
    const char* reason;
    Limits limits = {};
};

TEST(Nrbf, ReaderRejectsEverythingElse) {
    // The accepted starting point for the patched and cut cases. The test ends by reading it
    // unchanged.
    auto valid = [] {
        List p = List::ofObjects("power", kLib);
        p.add(power("03", 7));
        return encode(Object("PowerData", kLib).add("P", p));
    };
    // `at` must lie inside the valid bytes. Index 9 follows one record byte, the four of the root
    // id and the four of the header id, so `patched(9, 2)` turns major version 1 into 2.
    auto patched = [valid](size_t at, uint8_t v) {
        return [valid, at, v] {
            auto b = valid();
            b[at] = v;
            return b;
        };
    };
    // Supplies the header, library 2 and the end record around `body`. The header names id 1 as
    // root, so a body meant to get as far as the root checks has to write a record with that id.
    auto withRoot = [](std::function<void(Stream&)> body) {
        return [body] {
            Stream s;
            s.header().library();
            body(s);
            return s.end().b;
        };
    };
    Limits tinyDepth;
    // The graph for this limit is five objects deep: PowerData, C2, C1, C0 and C.
    tinyDepth.maxDepth = 2;
    Limits oneMember;
    // Zero despite the variable's name, so the single member "P" of the valid input is already one
    // too many.
    oneMember.maxMembers = 0;
    Limits smallInput;
    smallInput.maxBytes = 100;
    // Several cases claim far more than they hold. The length bytes ff 7f stand for 127 + 127 *
    // 128 = 16383 bytes of text, and the null run claims 0x7fffffff slots in an array of three.
    // The reader must find this out from the claim and the bytes left.
    std::vector<Rejection> cases = {
        {"empty input", [] { return std::vector<uint8_t>{}; }, "unexpected end"},
        {"wrong first record", patched(0, 5), "not a serialized stream"},
        {"wrong version", patched(9, 2), "version"},
        {"unknown record kind", withRoot([](Stream& s) { s.u8(21); }), "record kind 21"},
        {"class without member types",
         withRoot([](Stream& s) { s.u8(3).i32(1).str("Root").i32(0).i32(2); }),
         "without member types"},
        {"text longer than the data", withRoot([](Stream& s) { s.u8(6).i32(1).u8(0xff).u8(0x7f); }),
         "unexpected end"},
        {"length prefix of six bytes",
         withRoot([](Stream& s) { s.u8(6).i32(1).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0xff); }),
         "too long"},
        {"huge primitive array", withRoot([](Stream& s) { s.u8(15).i32(1).i32(0x7fffffff).u8(8); }),
         "unexpected end"},
        {"null run past its array",
         withRoot([](Stream& s) { s.u8(16).i32(1).i32(3).u8(14).i32(0x7fffffff); }),
         "null run past"},
        {"bytes after the end",
         [valid] {
             auto b = valid();
             b.push_back(0);
             return b;
         },
         "after the end"},
        {"missing end",
         [valid] {
             // The end record is a single byte, so dropping the last byte removes exactly that
             // record.
             auto b = valid();
             b.pop_back();
             return b;
         },
         "unexpected end"},
        {"root of another class", withRoot([](Stream& s) { s.intClass(1, "QuestData", 1); }),
         "root is of class QuestData"},
        {"root is a text", withRoot([](Stream& s) { s.u8(6).i32(1).str("PowerData"); }),
         "not an object"},
        {"reference to nothing", withRoot([](Stream& s) {
             s.u8(5).i32(1).str("PowerData").i32(1).str("a").u8(4).str("E").i32(2).i32(2);
             s.u8(9).i32(77);
         }),
         "missing object"},
        {"object referenced twice", withRoot([](Stream& s) {
             // Both members refer to id 5, and the object does exist, so the second reference is
             // the only thing wrong.
             s.u8(5).i32(1).str("PowerData").i32(2).str("a").str("b").u8(4).u8(4);
             s.str("E").i32(2).str("E").i32(2).i32(2).u8(9).i32(5).u8(9).i32(5);
             s.intClass(5, "E", 1);
         }),
         "referenced twice"},
        {"cycle", withRoot([](Stream& s) {
             // The root refers to itself. Being the root already counts as one use of the object,
             // so the cycle falls under the same rule as a second reference.
             s.u8(5).i32(1).str("PowerData").i32(1).str("self").u8(4).str("PowerData").i32(2);
             s.i32(2).u8(9).i32(1);
         }),
         "referenced twice"},
        {"member of another class", withRoot([](Stream& s) {
             s.u8(5).i32(1).str("PowerData").i32(1).str("a").u8(4).str("E").i32(2).i32(2);
             s.u8(9).i32(5).intClass(5, "F", 1);
         }),
         "holds a F"},
        {"id used twice",
         withRoot([](Stream& s) { s.intClass(1, "PowerData", 1).u8(6).i32(1).str("x"); }),
         "used twice"},
        {"ClassWithId naming no class", withRoot([](Stream& s) { s.u8(1).i32(1).i32(9); }),
         "names no earlier class"},
        {"class naming an unknown library",
         withRoot([](Stream& s) { s.intClass(1, "PowerData", 1, 9); }), "unknown library"},
        {"boolean other than 0 or 1", withRoot([](Stream& s) {
             s.u8(5).i32(1).str("PowerData").i32(1).str("b").u8(0).u8(1).i32(2).u8(2);
         }),
         "boolean"},
        {"unsupported primitive", withRoot([](Stream& s) {
             // No value follows the layout, so the declared type alone has to be refused.
             s.u8(5).i32(1).str("PowerData").i32(1).str("d").u8(0).u8(6).i32(2);
         }),
         "primitive"},
        {"text that is not UTF-8", withRoot([](Stream& s) { s.u8(6).i32(1).str("\xc3\x28"); }),
         "UTF-8"},
        {"system class other than a list", withRoot([](Stream& s) {
             // The member's value is null, yet the class named in its type is enough for a
             // refusal.
             s.u8(5).i32(1).str("PowerData").i32(1).str("d").u8(3).str("System.Random").i32(2);
             s.u8(10);
         }),
         "unsupported system class"},
        {"list size past its array", withRoot([](Stream& s) {
             std::string list =
                 "System.Collections.Generic.List`1[[System.Int32, mscorlib, "
                 "Version=4.0.0.0, Culture=neutral, "
                 "PublicKeyToken=b77a5c561934e089]]";
             s.u8(5).i32(1).str("PowerData").i32(1).str("l").u8(3).str(list).i32(2).u8(9).i32(3);
             s.u8(4).i32(3).str(list).i32(3).str("_items").str("_size").str("_version");
             // The list claims a size of 5, while the array that follows has 4 integers: one past
             // the end.
             s.u8(7).u8(0).u8(0).u8(8).u8(8).u8(8).u8(9).i32(4).i32(5).i32(5);
             s.u8(15).i32(4).i32(4).u8(8).i32(1).i32(2).i32(3).i32(4);
         }),
         "list size past"},
        {"list longer than the input", withRoot([](Stream& s) {
             std::string list = "System.Collections.Generic.List`1[[E, L]]";
             s.u8(5).i32(1).str("PowerData").i32(1).str("l").u8(3).str(list).i32(2).u8(9).i32(3);
             s.u8(4).i32(3).str(list).i32(3).str("_items").str("_size").str("_version");
             s.u8(4).u8(0).u8(0).str("E[]").i32(2).u8(8).u8(8).u8(9).i32(4);
             // Array length, list size and null run all agree on 100000000, so the stream
             // contradicts itself nowhere. A few hundred bytes would still make the reader build a
             // list of that many slots, which is what must be refused.
             s.i32(100000000).i32(1);
             s.u8(7).i32(4).u8(0).i32(1).i32(100000000).u8(4).str("E").i32(2);
             s.u8(14).i32(100000000);
         }),
         "exceed the input"},
        {"nesting past the limit",
         [] {
             Object deep("C", kLib);
             for (int i = 0; i < 3; ++i)
                 deep = Object("C" + std::to_string(i), kLib).add("next", deep);
             return encode(Object("PowerData", kLib).add("next", deep));
         },
         "too deep", tinyDepth},
        {"too many members", valid, "too many members", oneMember},
        {"input past the size limit",
         [] { return encode(Object("PowerData", kLib).add("s", std::string(200, 'x'))); },
         "larger than the limit", smallInput},
    };
    for (const Rejection& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> input = c.input();
        eng::log::LogCapture capture;
        std::string why;
        EXPECT_FALSE(read(input, "PowerData", &why, c.limits));
        // A part of the text is enough to tell the causes apart; the fixed log line is checked
        // beside it.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_TRUE(capture.containsError("Binary save data rejected"));
    }
    // The unpatched input is accepted, so each case fails for its own reason.
    EXPECT_TRUE(read(valid(), "PowerData"));
}

// Between them the samples cover texts, booleans, floats, integers, an object list with several
// items of one class, a plain integer list and a null run.
std::vector<std::vector<uint8_t>> samples() {
    List w = List::ofObjects("weapon", kLib);
    for (int i = 0; i < 6; ++i)
        w.add(Object("weapon", kLib)
                  .add("id", std::to_string(i))
                  .add("checkBuy", i % 2 == 0)
                  .add("damage", 1.5f * i));
    List stars = List::of(Kind::Int32);
    stars.add(3).add(1);
    return {encode(Object("PowerData", kLib).add("W", w).add("S", stars)), serializerPowerData()};
}

TEST(Nrbf, EveryTruncationIsNoRecord) {
    eng::log::LogCapture capture;
    for (const auto& bytes : samples()) {
        // Without this check a sample that is never accepted would pass the loop below for
        // nothing.
        ASSERT_TRUE(read(bytes, "PowerData"));
        // Runs from the empty input up to one byte short. Even that last prefix must fail, since
        // it lacks the end record.
        for (size_t n = 0; n < bytes.size(); ++n) {
            std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
            EXPECT_FALSE(read(prefix, "PowerData")) << "prefix of " << n << " bytes";
        }
    }
}

TEST(Nrbf, DamagedBytesNeverCrash) {
    // Each byte replaced by a few telling values, then random multi-byte damage; the
    // sanitizers catch any bad access. What is accepted must still be a well-formed graph.
    eng::log::LogCapture capture;
    // A fixed seed makes the same damage on every run, so a failure can be repeated.
    eng::Random rng(7);
    for (const auto& bytes : samples()) {
        // Acceptance is no error here: a changed letter inside a text, for example, can leave a
        // valid stream. The root's class must still be the one asked for.
        auto check = [](const std::vector<uint8_t>& b) {
            if (auto o = read(b, "PowerData")) {
                EXPECT_EQ(o->className(), "PowerData");
            }
        };
        for (size_t i = 0; i < bytes.size(); ++i) {
            // The fixed values sit at the edges of a byte, of its sign and of the length prefix's
            // continuation bit. Flipping the lowest bit adds a change that always differs from the
            // original.
            for (int v : {0x00, 0x01, 0x7f, 0x80, 0xff, bytes[i] ^ 1}) {
                auto b = bytes;
                b[i] = static_cast<uint8_t>(v);
                check(b);
            }
        }
        for (int round = 0; round < 3000; ++round) {
            auto b = bytes;
            // The upper bounds are exclusive, as the index into `b` needs, so each round makes one
            // to four writes; two of them may hit the same byte.
            for (int k = rng.range(1, 5); k > 0; --k)
                b[static_cast<size_t>(rng.range(0, static_cast<int>(b.size())))] =
                    static_cast<uint8_t>(rng.range(0, 256));
            check(b);
        }
    }
}

}  // namespace
