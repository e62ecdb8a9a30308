// Every file the program reads comes from the chosen content folder and is checked at the
// start, and a fault names the file and the place in it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/platform/log.h"
#include "game/content.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A copy of the shipped content, removed afterwards.
class ContentFolder {
  public:
    // mkdtemp writes the unique name over the six X's in place, which is why the pattern is a
    // writable local array and not a pointer to a literal. Each object gets a folder of its own,
    // so what one case breaks is never seen by the next.
    ContentFolder() {
        char pattern[] = "/tmp/ragbrawl-content-XXXXXX";
        root_ = mkdtemp(pattern) ? pattern : "";
        fs::copy(RAGBRAWL_CONTENT_DIR, root_ / "content", fs::copy_options::recursive);
    }
    // The overload with an error code reports a failed removal instead of throwing it; an
    // exception that left a destructor would end the whole test run.
    ~ContentFolder() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // The content sits one level below root_, so removing root_ takes the copy with it, along with
    // files that a case has added or already deleted.
    fs::path folder() const { return root_ / "content"; }
    std::string text(const std::string& file) const {
        std::ifstream in(folder() / file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces the whole file, or creates it when it is missing, which is how cases add a new
    // table or template; the folder itself must exist. The stream is a temporary that closes at
    // the end of the statement, so the text is on disk before the content is read again.
    void write(const std::string& file, const std::string& text) const {
        std::ofstream(folder() / file, std::ios::binary | std::ios::trunc) << text;
    }
    // Goes through the JSON parser, so it suits only files that are still valid and changes that
    // leave them valid. The file comes back in the library's own layout, with object keys sorted
    // and an indent of one, so a replace() that relies on the shipped spacing must come before it.
    void edit(const std::string& file, const std::function<void(json&)>& change) const {
        json j = json::parse(text(file));
        change(j);
        write(file, j.dump(1));
    }
    /// Replaces the first `from` in the file with `to`.
    void replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string t = text(file);
        const size_t at = t.find(from);
        // Stops before t.replace() is given npos, which would throw. The assertion returns from
        // this function alone, and only works because the function is void; the calling test
        // carries on with the file unchanged.
        ASSERT_NE(at, std::string::npos) << from << " in " << file;
        write(file, t.replace(at, from.size(), to));
    }

  private:
    fs::path root_;
};

// Relative to the content folder, as write() and replace() expect. The expected faults hold just
// the file's name and the line and cell.
const char* const kTable = "resources/CotsumesDataNew.csv";

// One way to break the content: `change` is run on a fresh copy and `fault` is searched for as a
// part of the message, so a case can leave out whatever stands before or after it.
struct Case {
    const char* name;
    std::function<void(const ContentFolder&)> change;
    const char* fault;  // what the fault's text holds
};

// Each case breaks one place only, so the fault can have one cause. The cases that use replace()
// hold text that must match the shipped files to the byte, such as the start of the Ninja row;
// when that content changes, they change too.
const Case kCases[] = {
    {"bindings the engine's reader refuses",
     [](const ContentFolder& c) { c.write("input/bindings.json", R"({"sticks": 5})"); },
     "input/bindings.json: /sticks must be an object"},
    {"broken JSON in the engine's layer matrix",
     [](const ContentFolder& c) { c.write("physics/layers.json", "{\"ignore\": [[1, 2]"); },
     "physics/layers.json"},
    {"broken JSON in the skill table",
     [](const ContentFolder& c) { c.write("weapons/skill_classes.json", "{\"weapons\": [}"); },
     "weapons/skill_classes.json: not valid JSON"},
    {"a float beyond a float's range",
     [](const ContentFolder& c) {
         // 1e300 fits the double that JSON numbers are read into but not a float, whose largest
         // value is about 3.4e38. The file stays valid JSON, so the fault comes from the range
         // check and not from the parser.
         c.edit("templates/arena.json", [](json& j) { j["position"] = {0, 1e300, 0}; });
     },
     "templates/arena.json: /position: the number 1e+300 is beyond what a float holds"},
    {"an integer beyond an int's range",
     [](const ContentFolder& c) {
         // The largest 32-bit int is 2147483647, so 5000000000 survives parsing as a 64-bit number
         // and fails only when it is put into an int.
         c.edit("templates/arena.json", [](json& j) { j["layer"] = 5000000000; });
     },
     "templates/arena.json: /layer: the integer 5000000000 is beyond what an int holds"},
    {"an enum number with no value",
     [](const ContentFolder& c) {
         c.replace("templates/weapons/shuriken.json", "\"bodyType\": \"dynamic\"", "\"bodyType\": 7");
     },
     "templates/weapons/shuriken.json: /components/0/bodyType: no value 7"},
    {"a costume cost past 32 bits, which would read as a free costume",
     [](const ContentFolder& c) { c.replace(kTable, "2,Ninja,110,175,300,", "2,Ninja,110,175,4294967596,"); },
     "CotsumesDataNew.csv: line 3, cell 5: \"4294967596\" is not a whole number of 32 bits"},
    {"a rate that is not a number",
     [](const ContentFolder& c) { c.replace(kTable, "2,Ninja,110,175,300,9.45,", "2,Ninja,110,175,300,nan,"); },
     "CotsumesDataNew.csv: line 3, cell 6: \"nan\" is not a finite number"},
    {"an infinite rate",
     [](const ContentFolder& c) { c.replace(kTable, "2,Ninja,110,175,300,9.45,", "2,Ninja,110,175,300,inf,"); },
     "CotsumesDataNew.csv: line 3, cell 6: \"inf\" is not a finite number"},
    {"a short table row",
     [](const ContentFolder& c) { c.replace(kTable, "2,Ninja,110,175,300,9.45,0", "2,Ninja,110"); },
     "CotsumesDataNew.csv: line 3: has fewer than 7 cells"},
    {"the table the game finds first under its name",
     [](const ContentFolder& c) { c.write("resources/CotsumesDataNew.a", "id\n1,Stickman,-5,0,0,1,0\nend\n"); },
     "CotsumesDataNew.a: costume 1: HPbase must be above 0"},
    {"a fighter template the start needs",
     [](const ContentFolder& c) { fs::remove(c.folder() / "templates/fighters/enemy.json"); },
     "templates/fighters/enemy.json: missing: the start needs this template"},
    {"the weapon list the player's template refers to, blamed on itself",
     [](const ContentFolder& c) { fs::remove(c.folder() / "templates/weapons/weapon_manager.json"); },
     "templates/weapons/weapon_manager.json: missing"},
    {"no templates at all",
     [](const ContentFolder& c) { fs::remove_all(c.folder() / "templates"); },
     "templates: no such folder"},
    {"a template picture outside the art folder",
     [](const ContentFolder& c) {
         c.replace("templates/hud/controls_left.json", "\"ui/joystick_base\"", "\"../../etc/passwd\"");
     },
     "templates/hud/controls_left.json: object \"/ControlsLeft/Joystick\", Image.sprite: "
     "\"../../etc/passwd\" is not a picture name"},
    {"a template sound outside the sound folder",
     [](const ContentFolder& c) {
         // Only the first "punch" clip is changed, and the expected index 1 is its place in the
         // sound list; putting another sound ahead of it in the arena moves that index.
         c.replace("templates/arena.json", "\"clip\": \"punch\"", "\"clip\": \"../../etc/passwd\"");
     },
     "templates/arena.json: object \"/Arena/Audio\", Audio.sounds[1].clip: \"../../etc/passwd\" is "
     "not a sound name"},
    {"a sound outside the sound folder in a list that an earlier object left empty",
     [](const ContentFolder& c) {
         // The outer object has an empty list and the inner one a good entry before the bad one.
         // To name index 1 of /Quiet/Loud, the check has to take each object's own list at its own
         // length.
         c.write("templates/zz_sounds.json", R"({"name": "Quiet",
           "components": [{"type": "Audio", "sounds": []}],
           "children": [{"name": "Loud", "components": [{"type": "Audio",
             "sounds": [{"name": "a", "clip": "punch"}, {"name": "b", "clip": "../b"}]}]}]})");
     },
     "templates/zz_sounds.json: object \"/Quiet/Loud\", Audio.sounds[1].clip: \"../b\" is not a "
     "sound name"},
    {"a record picture outside the art folder",
     [](const ContentFolder& c) {
         c.edit("catalogue/costumes.json", [](json& j) { j[0]["Head"] = "../../etc/passwd"; });
     },
     "costumes.json: costume 1: Head \"../../etc/passwd\" is not a picture"},
    {"an endless advert",
     [](const ContentFolder& c) { c.write("config.json", R"({"ads": {"videoSeconds": 1e300}})"); },
     "config.json: /ads/videoSeconds: the number 1e+300 is beyond what a float holds"},
};

TEST(ContentReach, EveryFileTheProgramReadsIsCheckedNamingFileAndPlace) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ContentFolder copy;
        {
            // Reading the untouched copy first shows that a later fault is due to the change. The
            // inner scope ends this content, so the second read starts from a new object with
            // nothing left over.
            GameContent content;
            ASSERT_TRUE(content.read(copy.folder())) << "the copy loads before it is changed";
        }
        c.change(copy);
        GameContent content;
        eng::log::LogCapture quiet;
        eng::Loaded<> loaded = content.read(copy.folder());
        // The fault may only be asked for when loading failed, so this one is an assertion. It
        // also ends the loop, leaving the later cases unrun, while a wrong text below lets them go
        // on.
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.fault().text().find(c.fault), std::string::npos) << loaded.fault().text();
    }
}

TEST(ContentReach, TheBindingsReadAreTheChosenFolders) {
    ContentFolder copy;
    GameContent content;
    ASSERT_TRUE(content.read(copy.folder()));
    // The copy lies in its own temporary folder, so a path that still pointed at the shipped
    // bindings would differ here.
    EXPECT_EQ(content.bindingsFile, copy.folder() / "input" / "bindings.json");
}

}  // namespace
