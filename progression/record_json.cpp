/*
 * Converts single JSON values into the field types of the catalogue records, with one overload of
 * `read` per type. Each overload checks the JSON type first and assigns its output once the value
 * is accepted, so a refused value leaves the field as it was. The problem comes back as plain text
 * without the field's name, which `readRecord` puts in front of it.
 */
#include "progression/record_json.h"

#include <cmath>
#include <limits>

namespace record_json {

namespace {

// A value other than the three slots comes out as its number.
std::string slotName(EquipmentSlot s) {
    switch (s) {
        case EquipmentSlot::Head:
            return "Head";
        case EquipmentSlot::Hands:
            return "Hands";
        case EquipmentSlot::Legs:
            return "Legs";
    }
    return std::to_string(static_cast<int32_t>(s));
}

}  // namespace

std::string read(const nlohmann::json& j, std::string& v) {
    if (!j.is_string()) return "expected text";
    v = j.get<std::string>();
    return "";
}

std::string read(const nlohmann::json& j, int32_t& v) {
    if (!j.is_number_integer()) return "expected an integer";
    // Unsigned values above the signed range arrive as unsigned; compare in the wide type.
    if (j.is_number_unsigned()) {
        // A value of 18446744073709551615 read as signed 64-bit would turn into -1 and pass the
        // range check below, so unsigned values are compared unsigned.
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return "integer out of range";
        v = static_cast<int32_t>(u);
        return "";
    }
    auto i = j.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return "integer out of range";
    v = static_cast<int32_t>(i);
    return "";
}

std::string read(const nlohmann::json& j, float& v) {
    if (!j.is_number()) return "expected a number";
    double d = j.get<double>();
    // The test comes after narrowing: 1e39 is finite as a double but infinite as a float, and is
    // refused.
    if (!std::isfinite(static_cast<float>(d))) return "number out of range";
    v = static_cast<float>(d);
    return "";
}

std::string read(const nlohmann::json& j, bool& v) {
    if (!j.is_boolean()) return "expected true or false";
    v = j.get<bool>();
    return "";
}

std::string read(const nlohmann::json& j, eng::Vec3& v) {
    if (!j.is_array() || j.size() != 3) return "expected [x, y, z]";
    // The components go into a local array first, so a bad third one cannot leave `v` half
    // written.
    float c[3];
    for (size_t i = 0; i < 3; ++i)
        if (!read(j[i], c[i]).empty()) return "expected [x, y, z]";
    v = {c[0], c[1], c[2]};
    return "";
}

std::string read(const nlohmann::json& j, EquipmentSlot& v) {
    if (j.is_string()) {
        // Names are compared with `slotName`, so the accepted spelling, capitals included, is
        // defined in one place.
        for (auto s : {EquipmentSlot::Head, EquipmentSlot::Hands, EquipmentSlot::Legs})
            if (j.get<std::string>() == slotName(s)) {
                v = s;
                return "";
            }
    }
    return "expected \"Head\", \"Hands\" or \"Legs\"";
}

}  // namespace record_json
