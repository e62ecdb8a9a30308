/*
 * Picks out the templates whose names begin with the screen folder, and opens one by its short
 * name on a new canvas.
 */
#include "engine/app/screens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {

std::vector<std::string> screenNames(const TemplateLibrary& templates) {
    std::vector<std::string> names;
    for (const std::string& n : templates.names())
        if (n.starts_with(kScreenFolder)) names.push_back(n.substr(std::string(kScreenFolder).size()));
    return names;
}

std::string openScreen(Scene& scene, const TemplateLibrary& templates, const std::string& name) {
    const Object* screen = templates.find(kScreenFolder + name);
    // The lookup comes before any object is made, so an unknown name leaves the scene unchanged.
    if (!screen) {
        std::string known;
        for (const std::string& n : screenNames(templates)) known += (known.empty() ? "" : ", ") + n;
        return "unknown screen \"" + name + "\"; " +
               (known.empty() ? "there are no screens" : "the screens are " + known);
    }
    Object& canvas = scene.createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    // Activated explicitly, so that a template whose root is stored inactive still opens shown.
    scene.instantiate(*screen, &canvas).setActive(true);
    return "";
}

}  // namespace eng
