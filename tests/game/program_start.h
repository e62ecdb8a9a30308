#pragma once
// What the program does before its first scene: the headless command line on the data
// folder `dataDir`, the shipped content with the level table's battles made from it, and
// the program's services in `app`. Fails the calling test when any of it does not load.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/app.h"
#include "game/adventure.h"
#include "game/content.h"
#include "game/levels.h"
#include "game/services.h"

namespace game_test {

/// The shipped content with the level table's battles made from it.
inline void loadAsTheProgram(GameContent& content) {
    ASSERT_EQ(content.load(contentFolder()), "");
    LevelTable levels;
    ASSERT_EQ(readLevelTable(levelTableFile(contentFolder()), *content.catalogue,
                             *content.templates, levels),
              "");
    ASSERT_EQ(addLevelTemplates(content, levels), "");
}

inline void startAsTheProgram(eng::App& app, GameContent& content, const std::string& dataDir) {
    const char* args[] = {"ragbrawl", "--headless", "--data-dir", dataDir.c_str()};
    ASSERT_LT(app.parse(4, args), 0);
    loadAsTheProgram(content);
    installServices(app, content);
}

}  // namespace game_test
