/*
 * Merges the balance table into the costume pool, then has the result saved and loaded again. The
 * pool must be changed before the save, or the file would keep the old values. Without the table
 * text no rows are added, yet the save still runs.
 */
#include "modes/menus/load_cotsume_ex.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/platform/text_resource.h"
#include "modes/menus/load_data.h"
#include "progression/controller_system_skins.h"

void LoadCotsumeEx::start() {
    if (std::optional<eng::TextResource> text = eng::TextResource::load("CotsumesDataNew")) {
        std::vector<CotsumeFrom> rows = readCotsumeTable(text->text);
        Cotsumes.insert(Cotsumes.end(), rows.begin(), rows.end());
    }
    if (ControllerSystemSkins* pool = controllerSkin.get()) {
        // Rows apply in table order, so of two rows with one id the later wins. With HPbase 100
        // and HPmax 200, a stored HP of 150 stays, 250 becomes 200 and 40 becomes 100.
        for (const CotsumeFrom& row : Cotsumes)
            for (Cotsume* c : pool->cotsume) {
                if (!c || c->id != row.id) continue;
                // Upgrades cost coins: a restart keeps them, within what the row allows.
                c->HP = std::max(row.HPbase, std::min(c->HP, row.HPmax));
                c->nameCotsume = row.name;
                c->maxHPCotsume = row.HPmax;
                c->cost = row.cost;
                c->rateLuckySpin = row.rate;
                c->levelUnlock = row.levelunlock;
            }
    } else {
        eng::log::error("LoadCotsumeEx: no controllerSkin; the costume table is not applied");
    }
    if (LoadData* loader = loadData.get())
        loader->SaveAndLoadSkins();
    else
        eng::log::error("LoadCotsumeEx: no loadData; the costume file is not written");
}

void LoadCotsumeEx::describe(eng::TypeInfo<LoadCotsumeEx>& t) {
    t.ref("loadData", &LoadCotsumeEx::loadData)
        .ref("controllerSkin", &LoadCotsumeEx::controllerSkin);
}
