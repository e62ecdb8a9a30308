#pragma once
/// Device services: the system browser and vibration.
#include <string>

namespace eng {

/// Opens an http or https address in the system browser. Other schemes are refused, since
/// the system would hand them to whatever program claims them. False (logged) on failure.
bool openUrl(const std::string& url);

/// Rumbles the first connected game controller; without one (or without the game
/// controller subsystem) writes a log line instead. True when a controller rumbled.
bool vibrate(unsigned durationMs = 400);

}  // namespace eng
