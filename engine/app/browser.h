#pragma once
/// The program as a web page (the browser build only). The page owns the frame loop: each
/// animation frame runs one turn and gives the browser back its thread, so nothing in a
/// turn may wait. The page also reads a little of the running game, for its own checks.
#include <functional>

namespace eng {

class App;
struct Presentation;

namespace browser {

/// Hands the loop to the page: `turn` once per animation frame until it returns false,
/// then `finish` (the end of the run). It does not return: the page keeps the program,
/// and everything in scope where it was called, alive between frames. `step` makes one
/// frame of the given length as a headless run does (false once the run is over), for
/// the page's measurements.
[[noreturn]] void runLoop(App& app, Presentation& p, std::function<bool()> turn,
                          std::function<void()> finish, std::function<bool(float)> step);

}  // namespace browser
}  // namespace eng
