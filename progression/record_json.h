#pragma once
/// JSON form of the catalogue records: an object holding every field of `visitRecord`
/// under its own name, nothing more and nothing less. Three floats are [x, y, z]; an
/// equipment slot is "Head", "Hands" or "Legs".
#include <nlohmann/json.hpp>
#include <string>

#include "progression/assets.h"
#include "progression/cotsume.h"
#include "progression/power.h"
#include "progression/quest.h"
#include "progression/weapon.h"
#include "progression/wheel_loot.h"

namespace record_json {

/// Reads one field's value; returns "" or what is wrong with it.
std::string read(const nlohmann::json& j, std::string& v);
std::string read(const nlohmann::json& j, int32_t& v);
std::string read(const nlohmann::json& j, float& v);
std::string read(const nlohmann::json& j, bool& v);
std::string read(const nlohmann::json& j, eng::Vec3& v);
std::string read(const nlohmann::json& j, EquipmentSlot& v);

}  // namespace record_json

/// Fills `r` from a JSON object; returns "" or the first problem (an unknown or missing
/// field, a value of the wrong type), naming the field.
template <class R>
std::string readRecord(R& r, const nlohmann::json& j) {
    if (!j.is_object()) return "is not a JSON object";
    std::string error;
    size_t known = 0;
    visitRecord(r, [&](const char* name, auto&) {
        if (j.contains(name)) ++known;
    });
    if (known != j.size()) {
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            bool found = false;
            visitRecord(r, [&](const char* name, auto&) { found = found || key == name; });
            if (!found) return "unknown field \"" + key + "\"";
        }
    }
    visitRecord(r, [&](const char* name, auto& field) {
        if (!error.empty()) return;
        auto it = j.find(name);
        if (it == j.end()) {
            error = std::string("missing field \"") + name + "\"";
            return;
        }
        std::string problem = record_json::read(*it, field);
        if (!problem.empty()) error = std::string("field \"") + name + "\": " + problem;
    });
    return error;
}
