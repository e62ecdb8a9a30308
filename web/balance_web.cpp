// The page has no balance simulator: it fights its duels on worker processes, which a
// browser cannot start, and draws its chart with Cairo. Its commands say so and stop.
#include <cstdio>

#include "game/balance.h"

bool isBalanceCommand(std::string_view arg) {
    return arg == "--balance" || arg == "--balance-merge";
}

int balanceCommand(int, const char* const*) {
    std::fprintf(stderr, "ragbrawl: the balance simulator runs on a desktop only (it starts "
                         "worker processes)\n");
    return 2;
}
