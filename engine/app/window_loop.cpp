#include "engine/app/app.h"
#include "engine/platform/log.h"

namespace eng {

int App::runWindowed() {
    log::error("the window is not built yet; run with --headless");
    return 1;
}

}  // namespace eng
