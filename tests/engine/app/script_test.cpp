// Scripts play a small screen as a player would, and every failure names its line and
// what was there instead.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/app/script.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "tests/fixtures/temp_folder.h"

namespace {

/// Counts the Add button's clicks into the title, and watches the input each frame.
struct Tally : eng::Component {
    ENG_COMPONENT(Tally)
  public:
    int coins = 0;
    float lastX = 0;
    int framesRight = 0;  // frames the move stick read right
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Joystick> stick;
    // lastX is overwritten on each update, so after a run it tells whether the stick was let go,
    // while framesRight keeps adding up. Without a stick the reading is 0.
    void update() override {
        const float x = stick ? stick->horizontal() : 0;
        lastX = x;
        if (x > 0.99f) ++framesRight;
    }
    // The names given here are what a script line such as "expect field /Canvas/Panel Tally.coins
    // 3" can look up. framesRight is not among them; the tests read it from C++.
    static void describe(eng::TypeInfo<Tally>& t) {
        t.field("coins", &Tally::coins).field("lastX", &Tally::lastX);
    }
};

eng::Object& rect(eng::Scene& s, const char* name, eng::Object& parent, eng::Vec2 at,
                  eng::Vec2 size) {
    eng::Object& o = s.createObject(name, &parent);
    auto& r = o.addComponent<eng::RectTransform>();
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return o;
}

// The text sits on a child named Label, not on the button's own object, which is why messages
// about a text give paths such as /Canvas/Panel/Add/Label.
eng::Button& button(eng::Scene& s, const char* name, const char* label, eng::Object& parent,
                    eng::Vec2 at) {
    eng::Object& o = rect(s, name, parent, at, {300, 100});
    o.addComponent<eng::Image>();
    rect(s, "Label", o, {0, 0}, {300, 100}).addComponent<eng::Text>().text = label;
    return o.addComponent<eng::Button>();
}

/// /Canvas/Panel: Title "Coins: 0", Add (counts), Locked (not interactable), Under (with
/// a picture over it), Stick (bound to "move"); /Canvas/Popup (hidden) with Close.
struct ScreenFixture {
    fixtures::TempFolder dir;
    eng::App app;
    // Null until build() has run, so it stays null when play() stops at a refused command line.
    Tally* tally = nullptr;
    eng::log::LogCapture log;
    /// More controls on the canvas, built after the rest.
    std::function<void(eng::Scene&, eng::Object& canvas)> extra;

    /// Runs `script` headless with these extra options; the exit code.
    int play(const std::string& script, std::vector<const char*> extra = {}) {
        // The parameter `extra` hides the member of that name here: these are command line
        // options, while build() uses the member to add controls.
        const std::string file = dir / "test.script";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before parse() reads it.
        std::ofstream(file) << script;
        std::vector<const char*> args{"rb", "--headless", "--script", file.c_str()};
        args.insert(args.end(), extra.begin(), extra.end());
        // A code of 0 or more ends the program here, before any object is made; -1 means go on.
        if (int code = app.parse(static_cast<int>(args.size()), args.data()); code >= 0)
            return code;
        build();
        return app.run();
    }

    // The order in which objects are created matters: later ones lie on top, and the failure
    // messages list children, buttons and texts in this order. Moving a line means changing the
    // expected messages too.
    void build() {
        eng::Scene& s = app.scene();
        eng::installPresentation(app);
        eng::Object& canvas = s.createObject("Canvas");
        canvas.addComponent<eng::Canvas>();
        eng::Object& panel = rect(s, "Panel", canvas, {0, 0}, {1920, 1080});
        tally = &panel.addComponent<Tally>();
        auto& title = rect(s, "Title", panel, {0, 400}, {600, 100}).addComponent<eng::Text>();
        title.text = "Coins: 0";
        tally->title = eng::Ref<eng::Text>(&title);
        // The listener holds `this`, so the fixture must stay where it is and outlive the run. The
        // count goes up before it is printed, so the first click shows "Coins: 1".
        button(s, "Add", "Add", panel, {-500, 0}).addListener([this] {
            tally->title->text = "Coins: " + std::to_string(++tally->coins);
        });
        button(s, "Locked", "Locked", panel, {0, 0}).interactable = false;
        button(s, "Under", "Under", panel, {500, 0});
        // Same centre as Under and larger, 400 x 200 over 300 x 100, so no part of that button can
        // be reached by a press.
        rect(s, "Cover", panel, {500, 0}, {400, 200}).addComponent<eng::Image>();
        eng::Object& stick = rect(s, "Stick", panel, {0, -300}, {200, 200});
        stick.addComponent<eng::Image>();
        auto& js = stick.addComponent<eng::Joystick>();
        js.binding = "move";
        js.deadZone = 0.1f;
        tally->stick = eng::Ref<eng::Joystick>(&js);
        eng::Object& popup = rect(s, "Popup", canvas, {0, 0}, {800, 600});
        button(s, "Close", "Close", popup, {0, 0});
        // Close and its label become hidden through their parent, although they are active
        // themselves.
        popup.setActive(false);
        // Calling an empty std::function would throw, and most tests leave it unset.
        if (extra) extra(s, canvas);
    }

    /// The script's failure: the run's last error line.
    std::string failure() const {
        // Stays empty when no error was logged.
        std::string last;
        for (const eng::log::Line& l : log.lines())
            if (l.level == eng::log::Level::Error) last = l.text;
        return last;
    }
};

TEST(Script, PlaysTheScreenAsAPlayerWould) {
    ScreenFixture f;
    const int code = f.play(
        "# two presses by label, one by path\n"
        "expect text \"Coins: 0\"\n"
        "press Add\n"
        "press \"Add\"\n"
        "press /Canvas/Panel/Add\n"
        "expect text \"Coins: 3\"\n"
        "expect no text \"Coins: 0\"\n"
        "expect field /Canvas/Panel Tally.coins 3\n"
        "expect shown /Canvas/Panel/Add\n"
        "expect hidden /Canvas/Popup/Close\n"
        "expect field /Canvas/Panel/Title Text.text \"Coins: 3\"\n"
        "expect field /Canvas/Panel/Stick RectTransform.sizeDelta [200, 200]\n"
        "wait 0.5\n"
        "wait 2 frames\n");
    EXPECT_EQ(code, 0) << f.failure();
    // Each press is one frame; 0.5 s are 30 frames at 1/60 s.
    EXPECT_EQ(f.app.scene().time().frameCount, 3u + 30u + 2u);
}

TEST(Script, FailuresNameTheLineAndWhatWasFound) {
    // The point in the Under case is the button's centre on a 1280 x 720 screen: the canvas scale
    // is 720 / 1080, so 500 units are 333 pixels, and 640 + 333 gives 973. Blank lines count in
    // the line numbers, hence 3 for the case that starts with two of them.
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"press Add\npress Nope\n",
         "test.script:2: press Nope: no button labelled \"Nope\"; buttons shown: \"Add\" "
         "/Canvas/Panel/Add, \"Locked\" /Canvas/Panel/Locked, \"Under\" /Canvas/Panel/Under"},
        {"press Close\n",
         "test.script:1: press Close: /Canvas/Popup/Close is hidden (/Canvas/Popup is inactive)"},
        {"press Locked\n", "test.script:1: press Locked: /Canvas/Panel/Locked is not interactable"},
        {"press Under\n",
         "press Under: a press at (973, 360) does not reach /Canvas/Panel/Under (a picture "
         "above it takes it"},
        {"press /Canvas/Panel/Title\n",
         "/Canvas/Panel/Title is not a button (it has RectTransform, Text)"},
        {"press /Canvas/Panel/Nope\n",
         "no object /Canvas/Panel/Nope; /Canvas/Panel holds Title, Add, Locked, Under, Cover, "
         "Stick"},
        {"press Add\nexpect text \"Coins: 5\"\n",
         "test.script:2: expect text \"Coins: 5\": no text reads \"Coins: 5\" on the screen; "
         "texts shown: \"Coins: 1\", \"Add\", \"Locked\", \"Under\""},
        {"expect text Close\n", "/Canvas/Popup/Close/Label reads it but is not seen"},
        {"expect no text Add\n", "\"Add\" is shown at /Canvas/Panel/Add/Label"},
        {"\n\nexpect field /Canvas/Panel Tally.coins 2\n",
         "test.script:3: expect field /Canvas/Panel Tally.coins 2: /Canvas/Panel Tally.coins is 0, "
         "not 2"},
        {"expect field /Canvas/Panel/Stick Image.nope 1\n", "Image has no field \"nope\""},
        {"expect field /Canvas/Panel Button.interactable true\n",
         "/Canvas/Panel has no Button (it has RectTransform, Tally)"},
        {"expect shown /Canvas/Popup/Close\n",
         "/Canvas/Popup/Close is hidden (/Canvas/Popup is inactive)"},
        {"expect hidden /Canvas/Panel\n", "/Canvas/Panel is shown"},
        {"hold stick jump 1 0 1\n", "no stick bound to \"jump\"; sticks: \"move\" /Canvas/Panel/Stick"},
    };
    for (const Case& c : cases) {
        // A new screen for each case, since a press in one script would change the coins that the
        // next one reads.
        ScreenFixture f;
        EXPECT_EQ(f.play(c.script), 1) << c.script;
        EXPECT_NE(f.failure().find(c.message), std::string::npos)
            << c.script << "\n" << f.failure();
    }
}

TEST(Script, ATextLabelsTheNearestButtonAboveIt) {
    ScreenFixture f;
    eng::Button* row = nullptr;
    eng::Button* take = nullptr;
    // build() calls this from within play(), so row and take are null until then and are set by
    // the time the clicks are read.
    f.extra = [&](eng::Scene& s, eng::Object& canvas) {
        // A row that is a button, holding a reward and a button of its own.
        row = &button(s, "Row", "Row one", canvas, {0, -450});
        rect(s, "Reward", row->object(), {-100, 0}, {100, 50}).addComponent<eng::Text>().text = "+50";
        take = &button(s, "Take", "Take", row->object(), {100, 0});
        // At the 300 units that button() gives, Take would reach from -50 to 250 across the row
        // and cover the row's centre at 0, where a press on the row lands. At 80 it covers 60 to
        // 140 and leaves the centre free.
        take->object().getComponent<eng::RectTransform>()->sizeDelta = {80, 50};
        // The label was made 300 x 100 as well and has to shrink with its button.
        take->object().find("Label")->getComponent<eng::RectTransform>()->sizeDelta = {80, 50};
    };
    ASSERT_EQ(f.play("press Take\npress \"+50\"\npress \"Row one\"\n"), 0) << f.failure();
    // "+50" has no button of its own, so that press goes up to Row and adds to the one by "Row
    // one"; Take's label finds Take first.
    EXPECT_EQ(take->clicks(), 1);
    EXPECT_EQ(row->clicks(), 2);
}

// Values are compared, not their spelling: 1.0 matches a whole alpha of 1. The colour is one that
// build() never sets, so the line reads the Image's default.
TEST(Script, NumbersCompareAsTheFieldsHoldThem) {
    ScreenFixture f;
    // 0.1 is no float: the field holds 0.1f, which the script's 0.1 means.
    EXPECT_EQ(f.play("expect field /Canvas/Panel/Stick Joystick.deadZone 0.1\n"
                     "expect field /Canvas/Panel/Stick Image.color [255, 255, 255, 1.0]\n"
                     "expect field /Canvas/Panel/Stick Joystick.binding \"move\"\n"),
              0)
        << f.failure();
}

TEST(Script, HoldsTheStickAndKeysForTheirTimeThenLetsGo) {
    // The stick can be named by its binding or by its path, and the keys reach the same stick. Two
    // keys held together still count once per frame.
    for (const char* line : {"hold stick move 1 0 0.5\n", "hold stick /Canvas/Panel/Stick 1 0 0.5\n",
                             "hold key Right 0.5\n", "hold key D Right 0.5\n"}) {
        ScreenFixture f;
        // The extra frame at the end lets Tally read the stick once more after the release;
        // without it lastX would still hold the last held value.
        ASSERT_EQ(f.play(std::string(line) + "wait 1 frame\n"), 0) << line << f.failure();
        // 0.5 s at 1/60 s a frame are 30 frames.
        EXPECT_EQ(f.tally->framesRight, 30) << line;
        EXPECT_EQ(f.tally->lastX, 0) << line << "let go in the frame after";
    }
}

TEST(Script, AScreenshotLineWritesTheScreenAtTheRunsSize) {
    ScreenFixture f;
    const std::string shot = f.dir / "mid.png";
    // The run goes on for a second after the screenshot line, so the picture is taken in mid run
    // and not at its end.
    ASSERT_EQ(f.play("press Add\nscreenshot " + shot + "\nwait 1\n", {"--size", "400x300"}), 0)
        << f.failure();
    std::ifstream png(shot, std::ios::binary);
    ASSERT_TRUE(png) << shot;
    // A PNG starts with 8 signature bytes, then the length and the name of the IHDR chunk, 4 bytes
    // each. The width follows at 16 and the height at 20, so 24 bytes are enough.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG numbers have the highest byte first: 400 is stored as 0, 0, 1, 144, and 1 * 256 + 144
    // gives it back. The bytes must be unsigned, or 144 would turn negative and spoil the result.
    auto be32 = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(be32(16), 400);
    EXPECT_EQ(be32(20), 300);

    ScreenFixture g;
    EXPECT_EQ(g.play("screenshot /nonexistent/dir/a.png\n"), 1);
    EXPECT_NE(g.failure().find("test.script:1: screenshot /nonexistent/dir/a.png: cannot write"),
              std::string::npos)
        << g.failure();
}

TEST(Script, AQuitBeforeTheEndFailsTheRun) {
    ScreenFixture f;
    // Set before play(), which does not return until the run is over. The wait takes 60 frames, so
    // a quit at frame 10 falls inside it, and the text check on the next line is never reached.
    f.app.afterFrame = [&] {
        if (f.app.scene().time().frameCount == 10) f.app.requestQuit();
    };
    EXPECT_EQ(f.play("wait 1\nexpect text \"Coins: 0\"\n"), 1);
    EXPECT_NE(f.failure().find("test.script:1: wait 1: the game quit before this line was played "
                               "to its end"),
              std::string::npos)
        << f.failure();
}

TEST(Script, BadLinesStopBeforeTheRunNamingTheLine) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump", "unknown command \"jump\""},
        {"press", "press takes a label or a /path"},
        {"press \"Add", "a quote is not closed"},
        {"wait -1", "wait takes seconds from 0 to 1000000, not \"-1\""},
        {"wait nan", "wait takes seconds from 0 to 1000000, not \"nan\""},
        {"wait 1e9", "wait takes seconds from 0 to 1000000"},
        {"wait 1.5 frames", "wait takes frames from 0 to 1000000000, not \"1.5\""},
        {"hold key Nokey 1", "unknown key \"Nokey\""},
        {"hold key 1", "hold key takes key names, then seconds"},
        {"hold stick move 2 0 1", "hold stick takes axes from -1 to 1"},
        {"hold thing 1", "hold takes key or stick"},
        {"expect shown Panel", "expected an object path (/Name/Child), not \"Panel\""},
        {"expect field /Canvas coins 1", "expected TYPE.FIELD, not \"coins\""},
        {"expect field /Canvas Tally.coins three", "expected a value"},
        {"expect visible /Canvas", "expect takes text TEXT"},
    };
    for (const Case& c : cases) {
        eng::Script s;
        std::string error;
        EXPECT_FALSE(eng::Script::parse(std::string("# first\n") + c.line + "\n", "t.script", s, error))
            << c.line;
        // rfind from position 0 can match only at the very start, so this checks that the error
        // begins with the file and line.
        EXPECT_EQ(error.rfind("t.script:2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << "\n" << error;
    }
    // The program stops with 2 before anything runs; a missing file is named.
    ScreenFixture f;
    testing::internal::CaptureStderr();
    // The script is refused while the options are parsed, so play() returns before it builds the
    // screen.
    EXPECT_EQ(f.play("wait -1\n"), 2);
    eng::App other;
    const char* args[] = {"rb", "--headless", "--script", "/nonexistent.script"};
    EXPECT_EQ(other.parse(4, args), 2);
    eng::App folder;
    // On Linux a folder can be opened for reading and fails only when it is read, so it is a case
    // apart from a missing file.
    const char* folderArgs[] = {"rb", "--headless", "--script", "/tmp"};
    EXPECT_EQ(folder.parse(4, folderArgs), 2) << "a folder is no script";
    // One capture spans all three refusals, so each message is looked for in the same text.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("test.script:1: wait takes seconds"), std::string::npos) << err;
    EXPECT_NE(err.find("/nonexistent.script: cannot be read"), std::string::npos) << err;
    EXPECT_NE(err.find("/tmp: cannot be read"), std::string::npos) << err;
}

TEST(Script, QuotedWordsKeepSpacesAndEscapes) {
    eng::Script s;
    std::string error;
    ASSERT_TRUE(eng::Script::parse("press \"Say \\\"hi\\\" \\\\ now\"\npress \"/Not/A/Path\"\n", "t",
                                   s, error))
        << error;
    EXPECT_EQ(s.commands()[0].target, "Say \"hi\" \\ now");
    // Without the quotes the leading slash would make this word a path.
    EXPECT_FALSE(s.commands()[1].byPath) << "a quoted word is a label";
}

}  // namespace
