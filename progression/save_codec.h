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

#include "engine/platform/nrbf_value.h"
#include "progression/save_data.h"

/// The file and root class of each save record; `decode` gives nothing, with the reason in
/// `why`, when the graph is not a whole record.
template <class R>
struct SaveFormat;

#define RAGBRAWL_SAVE_FORMAT(Record, fileName)                                                \
    template <>                                                                               \
    struct SaveFormat<Record> {                                                               \
        static constexpr const char* file = fileName;                                         \
        static constexpr const char* rootClass = #Record;                                     \
        static eng::nrbf::Object encode(const Record& r);                                     \
        static std::optional<Record> decode(const eng::nrbf::Object& root, std::string& why); \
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

/// The record a file's bytes hold, or nothing with the reason in `why` (damaged or
/// truncated data, another root class, a member missing or of another type). The binary
/// reader logs its own error line for data it refuses.
template <class R>
std::optional<R> decodeSave(std::span<const uint8_t> bytes, std::string& why);
