#include "game/services.h"

#include "engine/app/presentation.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/device.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/ads.h"
#include "progression/browser.h"
#include "progression/read_excel_online.h"
#include "game/enemy_armory.h"
#include "weapons/template_source.h"

namespace {

/// Runs the ads simulator's clock at the start of every frame, so that a video's
/// completion arrives on the main loop in a later frame.
class AdsClock : public eng::SceneSystem {
  public:
    AdsClock(eng::Scene& scene, eng::Ads::Mode mode, const GameContent::AdsSettings& settings)
        : scene_(scene), ads_(mode) {
        ads_.setOutcome(eng::Ads::outcomeFromName(settings.headlessOutcome)
                            .value_or(eng::Ads::Outcome::Always));
        ads_.setVideoSeconds(settings.videoSeconds);
        ads_.setRatingUrl(settings.ratingPage);
    }
    void beginFrame() override { ads_.update(scene_.time().unscaledDeltaTime); }

  private:
    eng::Scene& scene_;
    eng::Ads ads_;
};

}  // namespace

void installServices(eng::App& app, const GameContent& content) {
    const eng::AppConfig& config = app.config();
    eng::installPresentation(app);
    eng::Scene& scene = app.scene();
    scene.addSystem<eng::PhysicsWorld>(scene).setLayerMatrix(content.layers);
    scene.addSystem<TemplateSource>(*content.templates);
    scene.addSystem<WeaponArmory>(scene);
    scene.addSystem<eng::AudioSystem>(scene, eng::makeAudioDevice(config.headless));
    // A replay plays its ads as they were played when it was recorded.
    scene.addSystem<AdsClock>(
        scene, config.playedHeadless ? eng::Ads::Mode::Headless : eng::Ads::Mode::Window,
        content.ads);
    RemoteTables::of(scene).setHost(content.remoteTableHost);
    // Headless runs, replays and tests only log the pages they would open.
    if (!config.headless && config.replay.empty()) scene.addSystem<Browser>();
}
