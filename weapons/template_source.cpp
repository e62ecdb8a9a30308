/*
 * Looks a template up by name through the scene's TemplateSource, logging separately a missing
 * source and an unknown name; callers must handle the null returned for both.
 */
#include "weapons/template_source.h"

#include <string>

#include "engine/platform/log.h"

const eng::Object* TemplateSource::find(const eng::Scene& scene, std::string_view name) {
    const TemplateSource* source = scene.system<TemplateSource>();
    if (!source) {
        eng::log::error("No template source in the scene for \"" + std::string(name) + "\"");
        return nullptr;
    }
    const eng::Object* found = source->library_.find(name);
    if (!found) eng::log::error("No template named \"" + std::string(name) + "\"");
    return found;
}
