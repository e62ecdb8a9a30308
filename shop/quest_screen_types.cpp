/*
 * Registers the quest row and the daily gift components with the registry.
 */
#include "shop/quest_screen_types.h"

#include "shop/daily_gift_ui.h"
#include "shop/quest_button_ui.h"

void registerQuestScreenTypes(eng::TypeRegistry& types) {
    types.add<QuestButtonUI>().add<DailyGiftUI>().add<DailyGiftDay>();
}
