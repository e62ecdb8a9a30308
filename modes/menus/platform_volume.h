#pragma once
/// A volume slider of the settings screen: the music or the effects volume, applied by the
/// mixer while the slider moves and kept in the preference store once it is let go (a
/// whole percent, 0 to 100).
#include <memory>

#include "engine/platform/preferences.h"
#include "engine/scene/reflection.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class VolumeSlider : public eng::Component {
    ENG_COMPONENT(VolumeSlider)
  public:
    bool music = false;             ///< the music volume; otherwise the effects volume
    eng::Ref<eng::Slider> slider;   ///< from 0 to 100; the one on this object when empty
    eng::Ref<eng::Text> valueText;  ///< shows the volume as "70%"

    /// Shows the volume the mixer plays at (the stored one from the first frame on).
    void start() override;
    /// Applies the slider's value; stores it when it changed and the slider is let go.
    void update() override;

    static void describe(eng::TypeInfo<VolumeSlider>& t);

  private:
    int percent() const;
    std::unique_ptr<eng::Preferences> prefs_;
    int applied_ = -1, stored_ = -1;  // the percent the mixer has, and the store
};
