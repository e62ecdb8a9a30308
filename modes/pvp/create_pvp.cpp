#include "modes/pvp/create_pvp.h"

#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "modes/pvp/controller_pvp.h"
#include "modes/pvp/local_for_pvp.h"
#include "modes/pvp/pvp_report.h"

namespace {
void placeFighter(eng::Scene& scene, const eng::Ref<eng::Object>& fighter,
                  const eng::Ref<eng::Object>& spawn) {
    if (!fighter || !spawn) return;
    eng::Object& copy = scene.instantiate(*fighter, spawn.get());
    if (!copy.getComponent<PvpReport>()) copy.addComponent<PvpReport>();
    copy.setActive(true);
    copy.transform().setPosition(spawn->transform().position());
}
}  // namespace

void CreatePVP::ActionWavePVP() { startRoutine(delayedStart()); }

eng::Routine CreatePVP::delayedStart() {
    co_await eng::wait(0.75f);
    startBattle();
}

LocalForPVP* CreatePVP::startBattle() {
    std::vector<const eng::Object*> arenas;
    for (const auto& w : wave)
        if (w) arenas.push_back(w.get());
    if (arenas.empty()) return nullptr;
    const auto& drawn = *arenas[eng::random().range(0, static_cast<int>(arenas.size()))];
    eng::Object& arena = scene().instantiate(drawn, battleParent.get());
    auto* local = arena.getComponent<LocalForPVP>();
    if (local && !local->PVP) local->PVP = PVP;
    arena.setActive(true);
    if (!local) return nullptr;
    placeFighter(scene(), Played1, local->played1);
    placeFighter(scene(), Played2, local->played2);
    return local;
}

LocalForPVP* CreatePVP::running() const {
    for (LocalForPVP* l : scene().findObjectsOfType<LocalForPVP>())
        if (!l->object().destroyRequested()) return l;
    return nullptr;
}

void CreatePVP::ReloadWavePVP() {
    if (PVP) PVP->HidePopUp();
    if (LocalForPVP* old = running()) scene().destroy(old->object());
    startBattle();
}

void CreatePVP::describe(eng::TypeInfo<CreatePVP>& t) {
    t.field("wave", &CreatePVP::wave)
        .ref("Played1", &CreatePVP::Played1)
        .ref("Played2", &CreatePVP::Played2)
        .ref("PVP", &CreatePVP::PVP)
        .ref("battleParent", &CreatePVP::battleParent)
        .message("ActionWavePVP", &CreatePVP::ActionWavePVP)
        .message("ReloadWavePVP", &CreatePVP::ReloadWavePVP);
}
