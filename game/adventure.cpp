#include "game/adventure.h"

#include "enemies/cotsume_controller.h"
#include "enemies/enemy_manager.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fighters/multiple_targets_camera.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "fighters/system_damage.h"
#include "game/sandbox.h"
#include "modes/battle_ui.h"
#include "modes/local.h"
#include "modes/phase.h"
#include "modes/revival.h"
#include "modes/star_controller.h"
#include "progression/catalogue.h"
#include "progression/coins.h"
#include "progression/controller_system_skins.h"
#include "progression/save_apply.h"
#include "progression/save_system.h"
#include "progression/weapon_manager.h"
#include "weapons/pick_weapon.h"
#include "weapons/weapon_controller.h"

namespace {

/// Follows the level's fighters for the camera, the autopilot and the report: enemies
/// created during the level join them, the dead leave the camera.
class LevelWatch : public eng::Component {
    ENG_COMPONENT(LevelWatch)
  public:
    eng::Ref<Local> local;
    eng::Ref<SandboxReport> report;
    eng::Ref<Autopilot> pilot;
    eng::Ref<BattleUI> ui;
    eng::Ref<eng::Object> winSide, loseSide;  // shown with the popup's win and lose content
    int level = 0;

    void lateUpdate() override {
        if (ui && ui->win && winSide) winSide->setActive(ui->win->activeSelf());
        if (ui && ui->lose && loseSide) loseSide->setActive(ui->lose->activeSelf());
        if (!local) return;
        auto* camera = MultipleTargetsCamera::Instance.get();
        auto* follow = scene().findObjectOfType<eng::FollowCamera>(true);
        // A fighter joins the report the frame after it appears, once its start has put
        // its costume and hit points on.
        for (const auto& [o, side] : pending_) {
            if (!o) continue;
            add(*o, side);
            if (camera) camera->targets.emplace_back(o);
            if (follow) follow->addMember(*o);
        }
        pending_.clear();
        std::vector<eng::Ref<EnemyManager>> living;
        for (EnemyManager* e : local->activeEnemies()) {
            if (e->HP > 0) living.emplace_back(e);
            if (!known(e->object())) pending_.emplace_back(e->object(), "enemy");
        }
        if (PlayerManager* p = local->playerManager.get(); p && !known(p->object())) {
            pending_.emplace_back(p->object(), "player");
            if (pilot) {
                pilot->player = p;
                pilot->hand = p->getComponent<PickWeapon>();
            }
        }
        if (pilot) pilot->enemies = std::move(living);
    }

    nlohmann::ordered_json json() const {
        std::string result = "running";
        if (local->checkEnemy) result = "won";
        else if (ui && ui->lose && ui->lose->activeInHierarchy()) result = "lost";
        return {{"mode", "adventure"},
                {"level", level},
                {"result", result},
                {"kills", local->sumKills},
                {"hits", local->sumHits},
                {"headHits", local->sumHitHeads},
                {"combo", local->combo},
                {"coins", local->sumCoin},
                {"coinsPaid", ui ? ui->coinsPaid : 0},
                {"stars", local->sumStar}};
    }

  private:
    bool known(const eng::Object& o) const {
        for (const FighterRecord& f : report->fighters)
            if (f.fighter.get() == &o) return true;
        for (const auto& [p, side] : pending_)
            if (p.get() == &o) return true;
        return false;
    }
    std::vector<std::pair<eng::Ref<eng::Object>, const char*>> pending_;
    void add(eng::Object& o, const char* side) {
        FighterRecord record;
        record.side = side;
        record.fighter = o;
        report->fighters.push_back(record);
        auto& tally = o.addComponent<HitTally>();
        tally.report = report;
        tally.index = report->fighters.size() - 1;
    }
};

/// UI pieces of the result popups, in canvas units (1920 x 1080).
struct Ui {
    eng::Scene& scene;

    eng::Object& box(eng::Object& parent, const char* name, eng::Vec2 at, eng::Vec2 size,
                     const char* sprite = nullptr) {
        auto& o = scene.createObject(name, &parent);
        auto& r = o.addComponent<eng::RectTransform>();
        r.anchoredPosition = at;
        r.sizeDelta = size;
        if (sprite) {
            auto& i = o.addComponent<eng::Image>();
            i.sprite = sprite;
            i.imageType = eng::Image::Type::Sliced;
        }
        return o;
    }
    eng::Object& stretch(eng::Object& parent, const char* name) {
        auto& o = box(parent, name, {0, 0}, {0, 0});
        auto& r = *o.getComponent<eng::RectTransform>();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        return o;
    }
    eng::Text& label(eng::Object& parent, const char* name, eng::Vec2 at, eng::Vec2 size,
                     const std::string& text, int fontSize, eng::Color colour = {255, 255, 255, 1}) {
        auto& t = box(parent, name, at, size).addComponent<eng::Text>();
        t.text = text;
        t.fontSize = fontSize;
        t.alignment = eng::TextAnchor::MiddleCenter;
        t.color = colour;
        return t;
    }
    eng::Button& button(eng::Object& parent, const char* name, eng::Vec2 at, const char* sprite,
                        const char* icon, const std::string& caption) {
        auto& o = box(parent, name, at, {200, 110}, sprite);
        auto& b = o.addComponent<eng::Button>();
        b.targetGraphic = o.getComponent<eng::Image>();
        if (icon) box(o, "Icon", {-50, 0}, {64, 64}, icon).getComponent<eng::Image>()->imageType =
                      eng::Image::Type::Simple;
        label(o, "Caption", {28, 0}, {130, 90}, caption, 30);
        return b;
    }
};

/// The result popups on the battle HUD: the revival offer, and the victory and loss with
/// their two panels, which cross as they slide in: the numbers end on the left, the stars
/// and the buttons on the right.
struct Popups {
    BattleUI* hud = nullptr;
    eng::Ref<eng::Object> winSide, loseSide;  // the buttons' half of each popup
};

Popups buildPopups(eng::Scene& scene, eng::Object& canvas) {
    Ui ui{scene};
    auto& root = ui.stretch(canvas, "BattleUI");
    auto& hud = root.addComponent<BattleUI>();
    hud.popUp = ui.stretch(root, "PopUp");
    ui.stretch(*hud.popUp, "Shade").addComponent<eng::Image>().color = {0, 0, 0, 0.55f};

    hud.Rivival = ui.box(*hud.popUp, "Rivival", {0, 40}, {600, 520}, "ui/panel");
    ui.label(*hud.Rivival, "Title", {0, 170}, {540, 90}, "Revive?", 64, {60, 40, 20, 1});
    hud.timeCanRivival = ui.label(*hud.Rivival, "Countdown", {0, 40}, {300, 160}, "5", 120);
    hud.BtnRivival = ui.button(*hud.Rivival, "BtnRivival", {0, -150}, "ui/button_green",
                               "ui/icon_video", "Revive");

    hud.popUpLeft = ui.box(*hud.popUp, "PopUpLeft", {-200, 40}, {286, 600}, "ui/panel");
    hud.popUpRight = ui.box(*hud.popUp, "PopUpRight", {200, 40}, {286, 600}, "ui/panel");
    hud.win = ui.stretch(*hud.popUpRight, "Win");
    hud.lose = ui.stretch(*hud.popUpRight, "Lose");
    auto numbers = [&](eng::Object& at, const char* title, eng::Ref<eng::Text>* kill,
                       eng::Ref<eng::Text>* heads, eng::Ref<eng::Text>* combo,
                       eng::Ref<eng::Text>* coins) {
        ui.box(at, "Ribbon", {0, 250}, {330, 100}, "ui/ribbon");
        ui.label(at, "Title", {0, 256}, {280, 80}, title, 44);
        const char* names[] = {"Kills", "Head shots", "Combo", "Coins"};
        eng::Ref<eng::Text>* fields[] = {kill, heads, combo, coins};
        for (int i = 0; i < 4; ++i) {
            const float y = 120 - 100.0f * static_cast<float>(i);
            ui.label(at, names[i], {0, y + 22}, {260, 44}, names[i], 30, {120, 90, 60, 1});
            *fields[i] = ui.label(at, "Value", {0, y - 22}, {200, 56}, "0", 46, {60, 40, 20, 1});
        }
        ui.box(at, "Coin", {-80, 120 - 300 - 22}, {44, 44}, "ui/coin")
            .getComponent<eng::Image>()
            ->imageType = eng::Image::Type::Simple;
    };
    numbers(*hud.win, "Victory", &hud.VKill, &hud.VHeadshots, &hud.VCombo, &hud.VCoins);
    numbers(*hud.lose, "Defeat", &hud.LKill, &hud.LHeadshots, &hud.LCombo, &hud.LCoins);

    Popups out{&hud, ui.stretch(*hud.popUpLeft, "WinSide"), ui.stretch(*hud.popUpLeft, "LoseSide")};
    eng::Ref<eng::Object>* pictures[] = {&hud.starV1, &hud.starV2, &hud.starV3};
    for (int n = 1; n <= 3; ++n) {
        auto& set = ui.stretch(*out.winSide, "Stars");
        for (int k = 0; k < 3; ++k)
            ui.box(set, "Star", {-80.0f + 80 * k, 190 + (k == 1 ? 24.0f : 0)}, {84, 84},
                   k < n ? "ui/star_gold" : "ui/star_silver")
                .getComponent<eng::Image>()
                ->imageType = eng::Image::Type::Simple;
        set.setActive(false);
        *pictures[n - 1] = set;
    }
    hud.VBtnHome = ui.button(*out.winSide, "VBtnHome", {0, 10}, "ui/button", "ui/icon_home", "Collect");
    hud.VBtnReload =
        ui.button(*out.winSide, "VBtnReload", {0, -140}, "ui/button_green", "ui/icon_reload", "Again");
    ui.label(*out.loseSide, "Tip", {0, 190}, {260, 120}, "Try again!", 40, {60, 40, 20, 1});
    hud.LBtnHome = ui.button(*out.loseSide, "LBtnHome", {0, 10}, "ui/button", "ui/icon_home", "Home");
    hud.LBtnReload =
        ui.button(*out.loseSide, "LBtnReload", {0, -140}, "ui/button_green", "ui/icon_reload", "Retry");
    return out;
}

/// The level list keeping the star file: one button per level, in table order.
StarController& buildLevelList(eng::Scene& scene) {
    auto& root = scene.createObject("LevelList");
    auto& stars = root.addComponent<StarController>();
    for (int i = 0; i < LevelTable::kTiers * LevelTable::kLevelsPerTier; ++i) {
        auto& p = scene.createObject("Level" + std::to_string(i + 1), &root).addComponent<Phase>();
        p.starController = stars;
        stars.Phase.emplace_back(0, eng::Ref<Phase>(p));
    }
    stars.LoadStar();
    return stars;
}

}  // namespace

std::string buildLevel(eng::App& app, const GameContent& content, const LevelTable& table,
                       int level, bool autopilot) {
    if (level < 1 || level > static_cast<int>(table.levels.size()))
        return "no adventure level " + std::to_string(level);
    const LevelRow& row = table.levels[level - 1];
    const LevelLayout& layout = *table.layout(row.layout);
    eng::Scene& scene = app.scene();
    const eng::Object* arena = content.templates->find(row.arena);
    const eng::Object* player = content.templates->find("fighters/player");
    const eng::Object* enemy = content.templates->find("fighters/computer_enemy");
    if (!arena || !player || !enemy)
        return "a level needs the templates " + row.arena + ", fighters/player and fighters/computer_enemy";
    if (SaveSystem::exists<SkinData>())
        if (std::optional<SkinData> data = SaveSystem::LoadSkin())
            applySkinData(*data, content.catalogue->cotsumes());
    Cotsume* worn = autoEquipCotsume(content.catalogue->cotsumes());

    StarController& stars = buildLevelList(scene);
    Phase& button = *stars.Phase[level - 1].phase;

    // The arena copy is the battle: its root carries the controller, so that every
    // fighter below finds it.
    eng::Object& root = scene.instantiate(*arena);
    for (const char* name : {"weapons/weapon_manager", "weapons/level_drops"})
        if (const eng::Object* t = content.templates->find(name)) scene.instantiate(*t, &root);
    if (auto problems = content.templates->checkSceneRefs(scene); !problems.empty())
        return problems.front();
    if (eng::Object* back = root.find("Background"))
        if (auto* s = back->getComponent<eng::SpriteRenderer>()) s->sprite = row.backdrop;

    auto& local = root.addComponent<Local>();
    local.Phase = button;
    local.system = root.getComponentInChildren<SystemDamage>();
    local.numberEnemysMapHave = row.kills;
    local.AmoutEnemysAccepted = row.atOnce;
    local.TimeToCheckEnemys = row.topUp;
    local.HP = row.hp;
    local.damagebase = row.damage;
    local.damageskill = row.skillDamage;
    local.skinsE = row.costumes;
    local.weaponsE = row.weapons;
    for (const std::string& name : row.packages)
        local.packages.push_back(content.catalogue->findPackage(name));
    local.coinReward = row.coins;
    local.quest = content.catalogue->findQuest("01");
    local.questHead = content.catalogue->findQuest("02");
    local.weaponManager = root.getComponentInChildren<WeaponManager>();
    local.controllerSkin = root.getComponentInChildren<ControllerSystemSkins>();
    local.prefabEnemys = const_cast<eng::Object*>(enemy);

    auto& spawn = scene.createObject("Played", &root);
    spawn.transform().setPosition({layout.player.x, layout.player.y, 0});
    local.played = spawn;
    for (size_t i = 0; i < layout.spawns.size(); ++i) {
        auto& s = scene.createObject("Spawn" + std::to_string(i + 1), &root);
        s.transform().setPosition({layout.spawns[i].x, layout.spawns[i].y, 0});
        local.LocalEnemys.emplace_back(s);
    }
    button.Played = const_cast<eng::Object*>(player);
    eng::Object& hero = scene.instantiate(*player, &spawn);
    hero.transform().setPosition(spawn.transform().position());
    if (auto* costume = hero.getComponent<CotsumeController>(); costume && worn)
        costume->cotsume = worn;
    local.playerManager = hero.getComponent<PlayerManager>();
    for (int i = 0; i < row.placed; ++i)
        local.createEnemy({layout.enemies[i].x, layout.enemies[i].y, 0});

    // The HUD's popups, the outcome screens and the revival request.
    eng::Object* canvas = nullptr;
    if (auto* c = root.getComponentInChildren<eng::Canvas>()) canvas = &c->object();
    if (!canvas) return "the arena " + row.arena + " has no HUD canvas";
    const Popups popups = buildPopups(scene, *canvas);
    BattleUI& hud = *popups.hud;
    local.battleUI = hud;
    hud.system = local.system;
    hud.coins = scene.findObjectOfType<Coins>();
    if (!hud.coins) hud.coins = scene.createObject("Wallet").addComponent<Coins>();
    if (SystemDamage* referee = local.system.get()) {
        referee->battleUI = hud;
        referee->StarC = stars;
    }
    auto& revival = hud.object().addComponent<Revival>();
    revival.allBattleUI = hud;
    revival.popUp = hud.popUp;
    eng::Ref<BattleUI> h = hud;
    eng::Ref<Revival> rv = revival;
    eng::Ref<Phase> b = button;
    hud.BtnRivival->addListener([h, rv] {
        if (h) h->UnEnableBtn();
        if (rv) rv->Reload2();
    });
    for (eng::Button* pay : {hud.VBtnHome.get(), hud.VBtnReload.get()})
        pay->addListener([h] {
            if (h) h->addCoins();
        });
    for (eng::Button* again : {hud.VBtnReload.get(), hud.LBtnReload.get()})
        again->addListener([h, b] {
            if (!h || !b) return;
            h->hidePopUp();
            h->ressetAnim();
            b->ReloadWave();
        });
    // The skill buttons of both control layouts show the cooldown.
    for (const char* layoutName : {"ControlsLeft", "ControlsRight"}) {
        eng::Object* skill = canvas->find(std::string(layoutName) + "/Skill");
        if (!skill) continue;
        auto* picture = skill->getComponent<eng::Image>();
        (hud.btnFireCloneRight ? hud.btnFireCloneLeft : hud.btnFireCloneRight) = picture;
        if (picture) {
            picture->imageType = eng::Image::Type::Filled;
            picture->fillMethod = eng::Image::FillMethod::Radial360;
        }
        if (auto* press = skill->getComponent<eng::Button>())
            press->addListener([h] {
                if (h) h->activelBtnClone();
            });
    }

    auto& watch = scene.createObject("LevelWatch").addComponent<LevelWatch>();
    watch.local = local;
    watch.level = level;
    watch.ui = hud;
    watch.winSide = popups.winSide;
    watch.loseSide = popups.loseSide;
    watch.report = watch.object().addComponent<SandboxReport>();
    if (autopilot) {
        auto& pilot = watch.object().addComponent<Autopilot>();
        pilot.pull = scene.findObjectOfType<Pull>();
        watch.pilot = pilot;
    }
    return "";
}

nlohmann::ordered_json levelReport(const eng::Scene& scene) {
    const auto* watch = scene.findObjectOfType<LevelWatch>();
    return watch && watch->local ? watch->json() : nlohmann::ordered_json();
}
