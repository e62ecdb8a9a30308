#pragma once
/// The system browser as a scene service, for the pages the rewarded actions open. The
/// windowed program adds one; a scene without it (headless runs, tests) only logs the
/// address, so that no unattended run starts a browser.
#include <string>

#include "engine/platform/device.h"
#include "engine/scene/scene.h"

class Browser : public eng::SceneSystem {
  public:
    /// Opens an http or https address; false (logged) when it could not be opened.
    virtual bool open(const std::string& url) { return eng::openUrl(url); }
};

/// Opens `url` through the scene's browser, or logs "Opening page <url>" when there is none.
bool openPage(eng::Scene& scene, const std::string& url);
