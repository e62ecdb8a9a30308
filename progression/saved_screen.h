#pragma once
/// A screen that owns a save file and writes it when asked. Lower folders that change a
/// screen's records (the power buttons spend power-ups and count quest progress) hold the
/// screen as a `SavedScreen` and need nothing of the folder it lives in.
#include "engine/scene/component.h"

class SavedScreen : public eng::Component {
  public:
    /// Writes the screen's save file; false (logged) when it could not be written.
    virtual bool saveFile() = 0;
};
