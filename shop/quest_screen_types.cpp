#include "shop/quest_screen_types.h"

void registerQuestScreenTypes(eng::TypeRegistry& types) {
    (void)types;
}
