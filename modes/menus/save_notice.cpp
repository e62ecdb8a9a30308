/*
 * Tells the player once which kinds of progress were damaged. onEnable reads the loader's list,
 * marks it as told and starts a countdown that update runs down; Close ends the notice early or
 * when time is up. The told mark lives on the loader, so it holds for other notices that find the
 * same loader.
 */
#include "modes/menus/save_notice.h"

#include <string_view>

#include "engine/scene/scene.h"
#include "modes/menus/load_data.h"

namespace {

// The player's word for the progress a save file keeps.
std::string_view kindOf(std::string_view path) {
    // The leading slash makes the whole file name count: "saves/Star.dat" gives "stars", but
    // "saves/OldStar.dat" falls through to "progress".
    static constexpr std::pair<std::string_view, std::string_view> kinds[] = {
        {"/Setting.dat", "settings"}, {"/Star.dat", "stars"},   {"/Weapon.dat", "weapons"},
        {"/Skin.dat", "costumes"},    {"/Quest.dat", "quests"}, {"/Power.dat", "power-ups"}};
    for (const auto& [file, kind] : kinds)
        if (path.ends_with(file)) return kind;
    return "progress";
}

}  // namespace

std::string SaveNotice::message(const std::vector<std::string>& files) {
    std::string kinds;
    for (const std::string& f : files) {
        const std::string_view kind = kindOf(f);
        // Two files of one kind, or two unknown ones, are named once.
        if (kinds.find(kind) != std::string::npos) continue;
        if (!kinds.empty()) kinds += ", ";
        kinds += kind;
    }
    return "Some saved progress could not be read (" + kinds +
           ") and was set aside. Everything else is loaded.";
}

void SaveNotice::onEnable() {
    LoadData* loader = scene().findObjectOfType<LoadData>(/*includeInactive=*/true);
    if (!loader || loader->damaged.empty() || loader->damageTold) {
        // A notice still counting down keeps its panel when this object is enabled again.
        if (remaining <= 0 && panel) panel->setActive(false);
        return;
    }
    loader->damageTold = true;
    if (eng::Text* t = text.get()) t->text = message(loader->damaged);
    if (panel) panel->setActive(true);
    remaining = seconds;
}

void SaveNotice::update() {
    if (remaining <= 0) return;
    // Unscaled time lets the notice run out even while the game's time scale is 0.
    remaining -= scene().time().unscaledDeltaTime;
    if (remaining <= 0) Close();
}

void SaveNotice::Close() {
    remaining = 0;
    if (panel) panel->setActive(false);
}

void SaveNotice::describe(eng::TypeInfo<SaveNotice>& t) {
    t.ref("panel", &SaveNotice::panel)
        .ref("text", &SaveNotice::text)
        .field("seconds", &SaveNotice::seconds)
        .field("remaining", &SaveNotice::remaining)
        .message("Close", &SaveNotice::Close);
}
