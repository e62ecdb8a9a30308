#pragma once
// The program's sandbox battle built in this process, headless, from the shipped content:
// the services of a real run, then the arena and the fighters, started by the first frame.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/content.h"
#include "game/sandbox.h"
#include "game/services.h"

namespace game_test {

constexpr float kFrame = 1.0f / 60.0f;

class SandboxRun {
  public:
    /// Builds the sandbox with the random source at `seed`; "" or what went wrong.
    std::string build(uint64_t seed, SandboxOptions options = {}) {
        eng::random().setSeed(seed);
        const char* args[] = {"ragbrawl", "--headless"};
        if (app.parse(2, args) >= 0) return "the command line was refused";
        if (std::string e = content.load(contentFolder()); !e.empty()) return e;
        installServices(app, content);
        return buildSandbox(app, content, options);
    }
    eng::Scene& scene() { return app.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.scene().frame(kFrame);
    }
    template <class T>
    T* find() {
        return app.scene().findObjectOfType<T>();
    }

    eng::log::LogCapture quiet;
    eng::App app;
    GameContent content;
};

}  // namespace game_test
