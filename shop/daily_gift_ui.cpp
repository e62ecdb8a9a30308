/*
 * Builds a grid of gift days and pays out the gift that is due. On start it loads and checks the
 * reward table, brings the item records up to date from their files and makes one cell per day.
 * From then on refresh asks a DailyCalendar for the state of the day and rewrites the buttons, the
 * status line and the cells from it. Claim works from the same kind of view, pays first and
 * records the claim only once the payment has gone through. Payment changes the same records that
 * refresh reads, so a new item shows with the next refresh.
 */
#include "shop/daily_gift_ui.h"

#include "engine/platform/log.h"
#include "engine/platform/text_resource.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "progression/lookup.h"
#include "progression/record_codec.h"
#include "progression/save_apply.h"
#include "progression/save_system.h"

namespace {

// A null part is skipped, so a panel may lack some of its parts. refresh comes through here every
// frame, hence setActive is called only on a real change.
void setShown(eng::Object* part, bool shown) {
    if (part && part->activeSelf() != shown) part->setActive(shown);
}

// Copies a save file into the records when there is one.
template <class Data, class R>
void applyFile(const std::vector<R*>& records, void (*apply)(const Data&, const std::vector<R*>&)) {
    // A missing file and one that fails to load both leave the records as they were.
    if (!SaveSystem::exists<Data>()) return;
    if (std::optional<Data> data = SaveSystem::load<Data>()) apply(*data, records);
}

}  // namespace

void DailyGiftDay::describe(eng::TypeInfo<DailyGiftDay>& t) {
    t.field("day", &DailyGiftDay::day)
        .field("claimed", &DailyGiftDay::claimed)
        .field("today", &DailyGiftDay::today)
        .field("owned", &DailyGiftDay::owned);
}

// Created on first use. refresh and Claim pass this one object to their calendars, so a claim
// recorded by one is seen by the other.
eng::Preferences& DailyGiftUI::prefs() {
    if (!prefs_) prefs_ = std::make_unique<eng::Preferences>();
    return *prefs_;
}

void DailyGiftUI::start() {
    std::string error;
    const std::string file =
        rewardsFile.empty() ? dailyRewardsFile(eng::TextResource::contentRoot()) : rewardsFile;
    // rewards_ is replaced only by a table that passed the check; otherwise it stays empty and the
    // panel offers nothing. showFace and pay dereference the records they look up by id, so a
    // table naming an unknown record must not get past this point.
    if (std::optional<DailyRewards> table = DailyRewards::load(file, error)) {
        error = table->check(weapon, cotsume, power);
        if (error.empty()) rewards_ = std::move(*table);
    }
    if (!error.empty()) eng::log::error("Daily gifts: " + error);
    // The wallet is the one set on the component, else one found in the scene, else one made on
    // coinCounter. With none of these coins stays null and pay refuses coin gifts.
    if (!coins) coins = scene().findObjectOfType<Coins>(true);
    if (!coins && coinCounter) {
        Coins& wallet = coinCounter->addComponent<Coins>();
        wallet.textCoins = coinCounter->getComponentInChildren<eng::Text>(true);
        coins = &wallet;
    }
    // The claim decides from ownership and writes whole files: the records must hold what
    // the files hold first, or a claim would write older progress over them.
    applyFile<WeaponData>(weapon, applyWeaponData);
    applyFile<SkinData>(cotsume, applySkinData);
    applyFile<PowerData>(power, applyPowerData);
    // When panelReward is already set, the scene has its own panel and no copy is made. Binding
    // has to come before the listener and buildCells below, which need BtnClaim, panelReward and
    // DayPrefab.
    if (panel && !panelReward) {
        eng::Object& copy = scene().instantiate(*panel, &object());
        copy.setActive(true);
        bindParts(copy);
    }
    if (BtnClaim)
        if (auto* button = BtnClaim->getComponent<eng::Button>())
            button->addListener([this] { Claim(); });
    buildCells();
    refresh();
}

// Fills only the references still empty, so parts set on the component win over those found by
// name. Status is looked up apart from the rest because it refers to a text component, not to an
// object.
void DailyGiftUI::bindParts(const eng::Object& root) {
    auto part = [&](eng::Ref<eng::Object>& ref, std::string_view name) {
        if (!ref) ref = root.find(name);
    };
    part(titleDailyGift, "titleDailyGift");
    part(panelReward, "panelReward");
    part(BtnClaim, "BtnClaim");
    part(BtnHideClaim, "BtnHideClaim");
    part(DayPrefab, "DayPrefab");
    if (!Status)
        if (eng::Object* o = root.find("Status")) Status = o->getComponent<eng::Text>();
}

void DailyGiftUI::buildCells() {
    // Without a grid or a cell template there are no cells, yet Claim still works, as it reads
    // rewards_ and not the cells.
    if (!panelReward || !DayPrefab) return;
    for (size_t i = 0; i < rewards_.days.size(); ++i) {
        eng::Object& cell = scene().instantiate(*DayPrefab, panelReward.get());
        // Days count from 1 while the table counts from 0: days[0] becomes "Day1", and refresh
        // subtracts the 1 again.
        const int day = static_cast<int>(i) + 1;
        cell.setName("Day" + std::to_string(day));
        cell.transform().setLocalScale({1, 1, 1});
        cell.setActive(true);
        auto& shown = cell.addComponent<DailyGiftDay>();
        shown.day = day;
        if (eng::Object* o = cell.find("Label"))
            if (auto* t = o->getComponent<eng::Text>()) t->text = "Day " + std::to_string(day);
        cells_.emplace_back(&shown);
    }
}

// Starts from the coin face and replaces it for an item. With paysCoins the kind is taken as
// Coins, so an owned weapon with amount 500 shows the coin icon and "500", while a power-up with
// amount 3 shows "x3". The texts and sprites are written only when they differ, since this runs
// for each cell on every refresh.
void DailyGiftUI::showFace(eng::Object& cell, const DailyReward& r, bool paysCoins) const {
    std::string icon = "ui/coin", amount = std::to_string(r.amount);
    const DailyReward::Kind kind = paysCoins ? DailyReward::Kind::Coins : r.kind;
    if (kind == DailyReward::Kind::Power) {
        const Power* p = findPower(power, r.id);
        icon = p->iconPower;
        amount = "x" + std::to_string(r.amount);
    } else if (kind == DailyReward::Kind::Weapon) {
        const Weapon* w = findWeapon(weapon, r.id);
        icon = w->Sprite;
        amount = w->nameWeapon;
    } else if (kind == DailyReward::Kind::Cotsume) {
        // Costume ids are numbers kept as text; std::stoi throws on an id that does not start with
        // one.
        const Cotsume* c = findCotsume(cotsume, std::stoi(r.id));
        icon = c->icon;
        amount = c->nameCotsume;
    }
    if (eng::Object* o = cell.find("Icon"))
        if (auto* image = o->getComponent<eng::Image>(); image && image->sprite != icon)
            image->sprite = icon;
    if (eng::Object* o = cell.find("Amount"))
        if (auto* t = o->getComponent<eng::Text>(); t && t->text != amount) t->text = amount;
}

// Coin and power-up days are never owned, so they can be paid again and again. A record that is
// not found counts as not owned.
bool DailyGiftUI::owned(const DailyReward& r) const {
    if (r.kind == DailyReward::Kind::Weapon) {
        const Weapon* w = findWeapon(weapon, r.id);
        return w && w->checkBuy;
    }
    if (r.kind == DailyReward::Kind::Cotsume) {
        const Cotsume* c = findCotsume(cotsume, std::stoi(r.id));
        return c && c->checkBuy;
    }
    return false;
}

void DailyGiftUI::update() {
    refresh();
}

void DailyGiftUI::refresh() {
    // With no table there are no cells either, so only the two buttons need setting.
    if (rewards_.days.empty()) {
        setShown(BtnClaim.get(), false);
        setShown(BtnHideClaim.get(), true);
        return;
    }
    const DailyView v =
        DailyCalendar(prefs(), static_cast<int>(rewards_.days.size())).view(eng::today());
    const bool claimable = v.status == DailyView::Status::Claimable;
    setShown(BtnClaim.get(), claimable);
    setShown(BtnHideClaim.get(), !claimable);
    if (Status) {
        if (claimable)
            Status->text = "Today's gift: day " + std::to_string(v.next);
        else if (v.status == DailyView::Status::ClaimedToday)
            Status->text = "Come back tomorrow for day " + std::to_string(v.next);
        else
            Status->text = "Next gift on " + v.nextDate->text();
    }
    for (const eng::Ref<DailyGiftDay>& cell : cells_) {
        if (!cell) continue;
        // v.claimed is a count of days from the first: at 3, cells 1 to 3 are marked.
        cell->claimed = cell->day <= v.claimed;
        cell->today = cell->day == v.today;
        const DailyReward& r = rewards_.days[static_cast<size_t>(cell->day - 1)];
        cell->owned = owned(r);
        // A gift the player has already would pay its coins: the cell says so.
        showFace(cell->object(), r, cell->owned && !cell->claimed);
        setShown(cell->object().find("Claimed"), cell->claimed);
        setShown(cell->object().find("Today"), cell->today);
    }
}

bool DailyGiftUI::pay(const DailyReward& r) {
    // An item already owned pays its coins, as a plain coin day does.
    const bool coinsOnly = r.kind == DailyReward::Kind::Coins || owned(r);
    if (coinsOnly) {
        if (!coins) {
            eng::log::error("Daily gifts: no wallet to pay the coins into");
            return false;
        }
        coins->Add(r.amount);
        return true;
    }
    // Each grant is written to its file at once; a grant that cannot be written is taken
    // back, so that what the player was told matches what a restart finds.
    if (r.kind == DailyReward::Kind::Power) {
        // The record is raised before saving because PowerData is built from the records. If the
        // save fails the same amount comes off again: 2 plus a gift of 3 is 5, then back to 2.
        Power* p = findPower(power, r.id);
        p->amount += r.amount;
        if (SaveSystem::save(PowerData(power))) return true;
        p->amount -= r.amount;
    } else if (r.kind == DailyReward::Kind::Weapon) {
        Weapon* w = findWeapon(weapon, r.id);
        w->checkBuy = true;
        if (SaveSystem::save(WeaponData(weapon))) return true;
        // Setting false restores the old state, because a weapon already owned took the coin
        // branch above.
        w->checkBuy = false;
    } else {
        Cotsume* c = findCotsume(cotsume, std::stoi(r.id));
        c->checkBuy = true;
        if (SaveSystem::save(SkinData(cotsume))) return true;
        c->checkBuy = false;
    }
    eng::log::error("Daily gifts: the gift could not be saved; it can be claimed again");
    return false;
}

bool DailyGiftUI::Claim() {
    if (rewards_.days.empty()) return false;
    // The date is read once, so that the view and the recorded claim agree even if midnight passes
    // in between.
    const eng::Date today = eng::today();
    DailyCalendar calendar(prefs(), static_cast<int>(rewards_.days.size()));
    const DailyView v = calendar.view(today);
    if (v.status != DailyView::Status::Claimable) return false;
    if (!pay(rewards_.days[static_cast<size_t>(v.next - 1)])) return false;
    calendar.recordClaim(today);
    // Shows the claimed state at once instead of on the next frame.
    refresh();
    return true;
}

// Lists the members set from outside; the loaded table, the cells and the preferences are made at
// run time and left out.
void DailyGiftUI::describe(eng::TypeInfo<DailyGiftUI>& t) {
    t.field("weapon", &DailyGiftUI::weapon)
        .field("cotsume", &DailyGiftUI::cotsume)
        .field("power", &DailyGiftUI::power)
        .ref("coins", &DailyGiftUI::coins)
        .ref("coinCounter", &DailyGiftUI::coinCounter)
        .ref("panel", &DailyGiftUI::panel)
        .ref("panelReward", &DailyGiftUI::panelReward)
        .ref("titleDailyGift", &DailyGiftUI::titleDailyGift)
        .ref("BtnClaim", &DailyGiftUI::BtnClaim)
        .ref("BtnHideClaim", &DailyGiftUI::BtnHideClaim)
        .ref("DayPrefab", &DailyGiftUI::DayPrefab)
        .ref("Status", &DailyGiftUI::Status)
        .field("rewardsFile", &DailyGiftUI::rewardsFile);
}
