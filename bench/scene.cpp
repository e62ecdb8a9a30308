// Scene-model figures: update dispatch, instantiate, headless start-up.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/scene/templates.h"

namespace {

using Clock = std::chrono::steady_clock;

// The update does almost nothing, so the time measured around it is nearly all the scene's cost of
// reaching each component.
struct Trivial : eng::Component {
    ENG_COMPONENT(Trivial)
  public:
    int n = 0;
    void update() override { ++n; }
};

// The fields given to describe are the ones the template text sets by name; target takes the "#"
// references, so copying a template also has references to handle.
struct Holder : eng::Component {
    ENG_COMPONENT(Holder)
  public:
    float a = 1, b = 2;
    int c = 3;
    eng::Ref<eng::Object> target;
    static void describe(eng::TypeInfo<Holder>& t) {
        t.field("a", &Holder::a)
            .field("b", &Holder::b)
            .field("c", &Holder::c)
            .ref("target", &Holder::target);
    }
};

// Spreads the time of 500 frames over 10,000 components, 5,000,000 updates in all. The frame's
// fixed work is included, but shared so widely that it hardly shows.
double updateNsPerComponent() {
    eng::Scene scene;
    constexpr int kCount = 10000;
    for (int i = 0; i < kCount; ++i) scene.createObject("o").addComponent<Trivial>();
    // Runs before the clock starts, so that first-frame work stays out of the figure.
    scene.frame(0.0f);  // starts
    constexpr int kFrames = 500;
    auto t0 = Clock::now();
    for (int f = 0; f < kFrames; ++f) scene.frame(0.0f);
    double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    return ns / (kFrames * double(kCount));
}

std::string thirtyObjectTemplate() {
    // 30 objects in a chain of 3 levels, two components each, references inside.
    std::string children;
    // 29 children directly under the root make 30 objects, and two Holders on each make the 60
    // components named in the printed figure.
    for (int i = 0; i < 29; ++i) {
        // JSON allows no trailing comma, so the separator goes before each child except the first.
        if (i) children += ",";
        children += R"({"name":"c)" + std::to_string(i) +
                    R"(","components":[{"type":"Holder","target":"#"},{"type":"Holder","a":4}]})";
    }
    return R"({"name":"root","components":[{"type":"Holder"},{"type":"Holder","target":"#c3"}],"children":[)" +
           children + "]}";
}

double instantiateUs() {
    eng::TypeRegistry types;
    types.add<Holder>();
    eng::TemplateLibrary lib(types);
    // The text is parsed once, ahead of the clock: the loop below times copying alone.
    const eng::Object& t = lib.loadText("t", thirtyObjectTemplate(), "bench.json");
    eng::Scene scene;
    constexpr int kCopies = 2000;
    auto t0 = Clock::now();
    // Copies stay in the scene and no frame runs between them, so the average covers a scene
    // growing to 60,000 objects and leaves out their first frame.
    for (int i = 0; i < kCopies; ++i) scene.instantiate(t, {float(i), 0, 0}, {0, 0, 0});
    double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    return us / kCopies;
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("bench scene_update_dispatch: %.2f ns\n", updateNsPerComponent());
    std::printf("bench scene_instantiate_30_objects_60_components: %.2f us\n", instantiateUs());
    // Start-up of the real program, headless, one frame (argv[1]: the program's path).
    if (argc > 1) {
        struct Variant {
            const char* name;
            const char* args;
        };
        for (Variant v :
             {Variant{"headless_startup_empty_scene", " --headless --empty-scene --frames 1"},
              Variant{"headless_startup_home", " --headless --frames 1"},
              Variant{"headless_startup_sandbox", " --headless --sandbox --frames 1"}}) {
            // Each args string begins with a space because it is joined straight onto the path.
            // Output is discarded to keep the child's lines out of the figures.
            const std::string cmd = std::string(argv[1]) + v.args + " >/dev/null 2>&1";
            constexpr int kRuns = 10;
            auto t0 = Clock::now();
            // Each run is a new process started through the shell, so both costs are part of the
            // average. One non-zero status ends the benchmark.
            for (int i = 0; i < kRuns; ++i)
                if (std::system(cmd.c_str()) != 0) return 1;
            double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kRuns;
            std::printf("bench %s: %.1f ms\n", v.name, ms);
        }
    }
    return 0;
}
