#include "progression/record_codec.h"

eng::LoadContext::RecordResolver recordResolver(const Catalogue& catalogue) {
    return [&catalogue](std::string_view kind, std::string_view id) -> const void* {
        // "*" stands for the whole list; the array codec is the only one that asks for it.
        if (id == "*") {
            if (kind == "weapon") return &catalogue.weapons();
            if (kind == "cotsume") return &catalogue.cotsumes();
            if (kind == "power") return &catalogue.powers();
            if (kind == "quest") return &catalogue.quests();
            if (kind == "package") return &catalogue.packages();
            return nullptr;
        }
        return catalogue.record(kind, id);
    };
}
