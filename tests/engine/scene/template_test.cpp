// Templates from JSON, their load errors, copies with remapped references, messages.
#include <gtest/gtest.h>

#include "engine/scene/templates.h"

namespace {

// Builds object trees from JSON, copies them into a scene and sends them messages, through small
// components that declare their fields, references and messages in describe(). Text goes through
// loadText and, where other templates are named, link; find then gives the template and
// instantiate a copy whose inner references are moved to the copy. The fixture shares one
// registry, library and scene within a test, while error cases build further libraries over the
// same registry. Errors are caught as LoadError and checked by the file and JSON path they name.
enum class Mode { Calm, Angry };

// Has a field for each kind of value the tests read: numbers, text, an enum, a vector, references
// to an object and to a component, and a list of references. The strings in describe() are the
// JSON keys and message names; a key outside them, such as "HQ", is a load error.
struct Fighter : eng::Component {
    ENG_COMPONENT(Fighter)
  public:
    float HP = 100;
    int lives = 1;
    std::string nameSound;
    Mode mode = Mode::Calm;
    eng::Vec3 offset;
    eng::Ref<eng::Object> head;
    eng::Ref<Fighter> rival;
    std::vector<eng::Ref<eng::Object>> limbs;
    // This and pokes are left out of describe(): they record what the message handlers did.
    float lastDamage = 0;
    int pokes = 0;
    void Damage(float v) { lastDamage = v; }
    void Poke() { ++pokes; }
    static void describe(eng::TypeInfo<Fighter>& t) {
        t.field("HP", &Fighter::HP)
            .field("lives", &Fighter::lives)
            .field("nameSound", &Fighter::nameSound)
            .field("mode", &Fighter::mode)
            .field("offset", &Fighter::offset)
            .ref("head", &Fighter::head)
            .ref("rival", &Fighter::rival)
            .ref("limbs", &Fighter::limbs)
            .message("Damage", &Fighter::Damage)
            .message("Poke", &Fighter::Poke);
    }
};

// A plain record rather than a component, so it is described through StructInfo and read as an
// element of a list.
struct Muscle {
    eng::Ref<eng::Object> limb;
    // Kept when an entry leaves "force" out, as the "#Leg" entry does.
    float force = 1;
    static void describe(eng::StructInfo<Muscle>& s) {
        s.field("limb", &Muscle::limb).field("force", &Muscle::force);
    }
};

struct Muscles : eng::Component {
    ENG_COMPONENT(Muscles)
  public:
    std::vector<Muscle> muscles;
    static void describe(eng::TypeInfo<Muscles>& t) { t.field("muscles", &Muscles::muscles); }
};

struct Listener : eng::Component {
    ENG_COMPONENT(Listener)
  public:
    // A value no test sends, so a message that never arrived is told apart from one that did.
    float got = -1;
    void Damage(float v) { got = v; }
    static void describe(eng::TypeInfo<Listener>& t) { t.message("Damage", &Listener::Damage); }
};

}  // namespace

// Stands between two blocks of the unnamed namespace because a specialization must be declared in
// a namespace that encloses its template.
template <>
struct eng::EnumNames<Mode> {
    // Matched to the enumerators by position: "calm" is Calm (0), "angry" is Angry (1). Reordering
    // one list without the other would load the wrong mode.
    static constexpr std::array names{"calm", "angry"};
};

namespace {

class TemplateTest : public ::testing::Test {
  protected:
    TemplateTest() { types.add<Fighter>().add<Listener>().add<Muscles>(); }
    eng::TypeRegistry types;
    eng::TemplateLibrary lib{types};
    eng::Scene scene;
};

// "#" paths start at the root, so "#Chest/Head" is the grandchild. "template:rival" points outside
// this tree, so a library that links this text must also hold a template named "rival".
const char* kFighter = R"({
  "name": "Enemy", "tag": "enemy", "layer": 11,
  "components": [
    { "type": "Fighter", "HP": 80, "lives": 2, "nameSound": "punch", "mode": "angry",
      "offset": [1, 2, 3], "head": "#Chest/Head", "rival": "template:rival",
      "limbs": ["#Chest", "#Chest/Head"] },
    { "type": "Listener" } ],
  "children": [ { "name": "Chest", "children": [ { "name": "Head", "position": [0, 1, 0] } ] } ]
})";

TEST_F(TemplateTest, LoadsFieldsAndInstantiateRemapsInnerReferencesKeepsOuterOnes) {
    lib.loadText("rival", R"({"name":"Rival","components":[{"type":"Fighter"}]})", "rival.json");
    lib.loadText("enemy", kFighter, "enemy.json");
    lib.link();
    const eng::Object* t = lib.find("enemy");
    ASSERT_TRUE(t);
    // The position given here replaces the root's own; the children keep their local offsets.
    auto& copy = scene.instantiate(*t, {5, 0, 0}, {0, 0, 0});
    auto* f = copy.getComponent<Fighter>();
    ASSERT_TRUE(f);
    EXPECT_EQ(copy.tag(), "enemy");
    EXPECT_EQ(copy.layer(), 11);
    EXPECT_FLOAT_EQ(f->HP, 80);
    EXPECT_EQ(f->lives, 2);
    EXPECT_EQ(f->nameSound, "punch");
    EXPECT_EQ(f->mode, Mode::Angry);
    EXPECT_EQ(f->offset, (eng::Vec3{1, 2, 3}));
    // Inner references point into the copy, the outer one still at the template.
    EXPECT_EQ(f->head.get(), copy.find("Chest/Head"));
    ASSERT_EQ(f->limbs.size(), 2u);
    EXPECT_EQ(f->limbs[0].get(), copy.find("Chest"));
    // The text names only a template, but the field is a reference to a Fighter, so it is bound to
    // that component on the template.
    EXPECT_EQ(f->rival.get(), lib.find("rival")->getComponent<Fighter>());
    // World position: the root at (5, 0, 0), Chest with no offset, Head at (0, 1, 0), giving (5,
    // 1, 0).
    EXPECT_FLOAT_EQ(f->head->transform().position().x, 5);
    EXPECT_FLOAT_EQ(f->head->transform().position().y, 1);

    // A copy of the copy remaps to the newest copy.
    auto& second = scene.instantiate(copy);
    EXPECT_EQ(second.getComponent<Fighter>()->head.get(), second.find("Chest/Head"));
}

TEST_F(TemplateTest, MessagesReachEveryComponentThatDeclaresThem) {
    lib.loadText("rival", R"({"components":[{"type":"Fighter"}]})", "rival.json");
    lib.loadText("enemy", kFighter, "enemy.json");
    lib.link();
    auto& copy = scene.instantiate(*lib.find("enemy"));
    copy.getComponent<Fighter>()->setEnabled(false);  // disabled ones still receive messages
    // Fighter and Listener on the same object both declare "Damage", so one send must set both
    // values.
    copy.sendMessage("Damage", 2.5f);
    copy.sendMessage("Poke");
    // No component declares this name; the send must pass without a fault or an effect on the
    // counts below.
    copy.sendMessage("NoSuchMessage", 1);
    EXPECT_FLOAT_EQ(copy.getComponent<Fighter>()->lastDamage, 2.5f);
    EXPECT_FLOAT_EQ(copy.getComponent<Listener>()->got, 2.5f);
    EXPECT_EQ(copy.getComponent<Fighter>()->pokes, 1);
}

TEST_F(TemplateTest, LoadErrorsNameFileAndJsonPath) {
    // The message is searched for within the error, so it may be only a part of it; an empty one
    // means the text must load. "#" alone is the root, which has the Fighter that "rival" needs,
    // while "#C" finds a child without one and fails. "/Object/C" shows the name a root gets when
    // its text has none.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"{ not json", "bad.json: not valid JSON"},
        {R"({"components":[{"type":"Nope"}]})",
         "bad.json: /components/0/type: unknown component type \"Nope\""},
        {R"({"components":[{"type":"Fighter","HQ":1}]})",
         "bad.json: /components/0/HQ: unknown field \"HQ\" of Fighter"},
        {R"({"components":[{"type":"Fighter","HP":"lots"}]})",
         "bad.json: /components/0/HP: expected a number"},
        {R"({"components":[{"type":"Fighter","lives":1.5}]})",
         "bad.json: /components/0/lives: expected an integer"},
        {R"({"components":[{"type":"Fighter","mode":"sleepy"}]})",
         "bad.json: /components/0/mode: unknown value \"sleepy\""},
        {R"({"children":[{"name":"A","components":[{"type":"Fighter","head":"#Missing"}]}]})",
         "bad.json: /children/0/components/0/head: reference \"#Missing\": not found"},
        {R"({"components":[{"type":"Fighter","rival":"#"}, {"type":"Listener"}], "children":[{"name":"C"}]})",
         ""},
        {R"({"components":[{"type":"Fighter","rival":"#C"}], "children":[{"name":"C"}]})",
         "bad.json: /components/0/rival: reference \"#C\": object \"/Object/C\" has no Fighter"},
        {R"({"components":[{"type":"Fighter","head":"Chest"}]})",
         "a reference must start with #, template: or scene:"},
        {R"({"colour":1})", "bad.json: /colour: unknown key \"colour\""},
        {R"({"layer":40})", "bad.json: /layer: a layer is 0 to 31"},
    };
    int i = 0;
    for (auto c : cases) {
        eng::TemplateLibrary fresh(types);
        std::string err;
        try {
            // Template names differ by number, "bad0", "bad1" and so on, while the file name stays
            // the same for the expected messages.
            fresh.loadText("bad" + std::to_string(i++), c.text, "bad.json");
            fresh.link();
        } catch (const eng::LoadError& e) {
            err = e.what();
        }
        // Needs its own branch: searching for an empty string succeeds in any text, so an unwanted
        // error would go unnoticed.
        if (std::string(c.message).empty())
            EXPECT_EQ(err, "") << c.text;
        else
            EXPECT_NE(err.find(c.message), std::string::npos) << c.text << "\n got: " << err;
    }
}

TEST_F(TemplateTest, TemplateAndSceneReferencesResolveLate) {
    lib.loadText("user", R"({"components":[{"type":"Fighter","rival":"template:later",
                               "head":"scene:/Menu/Battle"}]})",
                 "user.json");
    // Loading the text passed; the absent template is a fault only at link(), which lets files
    // refer to ones read later.
    EXPECT_THROW(lib.link(), eng::LoadError);  // "later" does not exist yet

    eng::TemplateLibrary ok(types);
    ok.loadText("user", R"({"components":[{"type":"Fighter","head":"scene:/Menu/Battle"}]})",
                "user.json");
    // Passes although the scene has no such object: scene references are left to checkSceneRefs
    // and do not stop the link.
    ok.link();
    // One entry for the one reference that finds nothing in this still empty scene.
    EXPECT_EQ(ok.checkSceneRefs(scene).size(), 1u);
    auto& menu = scene.createObject("Menu");
    // Created under Menu, as the path "/Menu/Battle" requires both names in that order.
    auto& battle = scene.createObject("Battle", &menu);
    EXPECT_TRUE(ok.checkSceneRefs(scene).empty());
    auto& copy = scene.instantiate(*ok.find("user"));
    EXPECT_EQ(copy.getComponent<Fighter>()->head.get(), &battle);
}

TEST_F(TemplateTest, RecordListsReadAndCopyWithTheirReferences) {
    lib.loadText("doll", R"({"components":[{"type":"Muscles","muscles":[
        {"limb":"#Arm","force":30}, {"limb":"#Leg"}]}],
        "children":[{"name":"Arm"},{"name":"Leg"}]})",
                 "doll.json");
    // No link() came before this: the "#" references within a single file are bound without it.
    auto& copy = scene.instantiate(*lib.find("doll"));
    const auto& m = copy.getComponent<Muscles>()->muscles;
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].limb.get(), copy.find("Arm"));
    EXPECT_EQ(m[1].limb.get(), copy.find("Leg"));
    EXPECT_FLOAT_EQ(m[0].force, 30);
    // The second entry gives no force, so the record's default remains.
    EXPECT_FLOAT_EQ(m[1].force, 1);
    std::string err;
    try {
        eng::TemplateLibrary bad(types);
        // The error must come from loadText itself, as link() is not called; its path includes the
        // index of the record in the list.
        bad.loadText("b", R"({"components":[{"type":"Muscles","muscles":[{"forse":1}]}]})",
                     "b.json");
    } catch (const eng::LoadError& e) {
        err = e.what();
    }
    EXPECT_NE(err.find("b.json: /components/0/muscles/0/forse: unknown field \"forse\""),
              std::string::npos)
        << err;
}

TEST_F(TemplateTest, TemplatesAreNeverUpdated) {
    struct Ticker : eng::Component {
        ENG_COMPONENT(Ticker)
      public:
        int n = 0;
        void awake() override { ++n; }
        void update() override { ++n; }
    };
    // Registered here because the type is local to this test; it must precede the load that names
    // it.
    types.add<Ticker>();
    lib.loadText("t", R"({"components":[{"type":"Ticker"}]})", "t.json");
    scene.frame(0.02f);
    // Zero after a full frame: neither awake nor update ran on the template's component.
    EXPECT_EQ(lib.find("t")->getComponent<Ticker>()->n, 0);
    auto& copy = scene.instantiate(*lib.find("t"));
    // Exactly 1, as no frame has run since the copy was made and update would have added another.
    EXPECT_EQ(copy.getComponent<Ticker>()->n, 1);  // awake inside instantiate
}

}  // namespace
