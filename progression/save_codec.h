#pragma once
/// How each save record is laid out in its file: the binary object-graph format of the
/// .NET serializer, classes in the library "Assembly-CSharp", members in record order,
/// lists as generic lists. Decoding is strict about what the game reads (every member of
/// the right type) and tolerant of what it does not (extra members, null list items).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/loaded.h"
#include "engine/platform/nrbf_value.h"
#include "progression/save_data.h"

/// The file and root class of each save record; `decode` gives the first member that is
/// missing or of another type when the graph is not a whole record.
template <class R>
struct SaveFormat;

#define RAGBRAWL_SAVE_FORMAT(Record, fileName)                                                \
    template <>                                                                               \
    struct SaveFormat<Record> {                                                               \
        static constexpr const char* file = fileName;                                         \
        static constexpr const char* rootClass = #Record;                                     \
        static eng::nrbf::Object encode(const Record& r);                                     \
        static eng::Loaded<Record> decode(const eng::nrbf::Object& root);                     \
    };

RAGBRAWL_SAVE_FORMAT(SettingData, "/Setting.dat")
RAGBRAWL_SAVE_FORMAT(StarData, "/Star.dat")
RAGBRAWL_SAVE_FORMAT(WeaponData, "/Weapon.dat")
RAGBRAWL_SAVE_FORMAT(SkinData, "/Skin.dat")
RAGBRAWL_SAVE_FORMAT(QuestData, "/Quest.dat")
RAGBRAWL_SAVE_FORMAT(PowerData, "/Power.dat")
#undef RAGBRAWL_SAVE_FORMAT

/// The library name written into every file.
const std::string& saveLibrary();

/// The file's bytes, or nothing (logged) when the writer refuses the graph.
template <class R>
std::optional<std::vector<uint8_t>> encodeSave(const R& record);

/// The record a file's bytes hold, or the first fault (damaged or truncated data, another
/// root class, a member missing or of another type), placed at its byte or member. The
/// fault names no file; nothing is logged.
template <class R>
eng::Loaded<R> decodeSave(std::span<const uint8_t> bytes);

/// Whether every value of `record` is one the game itself writes: star ratings 0 to 3,
/// finite damages of 0 or more, costume HP of 1 or more, counts of 0 or more. The fault
/// places the first value that is not ("W[4] (id 05).damage").
eng::Loaded<> checkSaveValues(const SettingData& record);
eng::Loaded<> checkSaveValues(const StarData& record);
eng::Loaded<> checkSaveValues(const WeaponData& record);
eng::Loaded<> checkSaveValues(const SkinData& record);
eng::Loaded<> checkSaveValues(const QuestData& record);
eng::Loaded<> checkSaveValues(const PowerData& record);
