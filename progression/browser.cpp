/*
 * Logging alone counts as success, so true does not prove a page opened.
 */
#include "progression/browser.h"

#include "engine/platform/log.h"

bool openPage(eng::Scene& scene, const std::string& url) {
    if (Browser* browser = scene.system<Browser>()) return browser->open(url);
    eng::log::info("Opening page " + url);
    return true;
}
