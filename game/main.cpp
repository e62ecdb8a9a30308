#include "engine/platform/log.h"

int main() {
    eng::log::info("ragbrawl: the application loop is not built yet");
    return 0;
}
