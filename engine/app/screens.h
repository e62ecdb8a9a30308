#pragma once
/// Screens: user-interface templates named "screens/NAME" (files screens/NAME.json of the
/// template folder), each of which can be opened on its own, so that a screen is seen and
/// played before the menus that lead to it exist.
#include <string>
#include <vector>

#include "engine/scene/templates.h"

namespace eng {

inline constexpr const char* kScreenFolder = "screens/";

/// The screens there are, by NAME, in name order.
std::vector<std::string> screenNames(const TemplateLibrary& templates);

/// Opens screens/NAME, shown, as the child of a new full-screen canvas "/Canvas" (so that
/// its objects are at "/Canvas/<its root's name>/..."). Returns "" or an error naming NAME
/// and the screens there are.
std::string openScreen(Scene& scene, const TemplateLibrary& templates, const std::string& name);

}  // namespace eng
