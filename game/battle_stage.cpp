#include "game/battle_stage.h"

std::string buildBattleStage(eng::Scene& scene, const GameContent& content,
                             const std::vector<const char*>& extras, BattleStage& out) {
    const eng::Object* arena = content.templates->find("arena");
    if (!arena) return "a battle needs the template arena";
    out.arena = &scene.instantiate(*arena);
    for (const char* name : extras) {
        const eng::Object* t = content.templates->find(name);
        if (!t) return std::string("a battle needs the template ") + name;
        scene.instantiate(*t, out.arena);
    }
    if (auto problems = content.templates->checkSceneRefs(scene); !problems.empty())
        return problems.front();
    out.menu = &scene.createObject("Menu");
    return "";
}

std::vector<eng::Ref<eng::Object>> templatesNamed(const GameContent& content,
                                                  const std::string& prefix) {
    std::vector<eng::Ref<eng::Object>> out;
    for (const std::string& name : content.templates->names()) {
        // "battle/survival" and "battle/survival2", not "battle/survival_hud".
        if (!name.starts_with(prefix)) continue;
        const std::string rest = name.substr(prefix.size());
        if (rest.find_first_not_of("0123456789") != std::string::npos) continue;
        out.emplace_back(content.templates->find(name));
    }
    return out;
}
