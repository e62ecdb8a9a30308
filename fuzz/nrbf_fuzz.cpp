// The binary save reader on any bytes: it never crashes, never holds more memory than its
// budget promises, reads back what the writer writes of a graph it read, and hands the
// save codec only whole graphs. The first byte picks the save record the rest is read as.
#include <span>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/nrbf.h"
#include "fuzz/harness.h"
#include "fuzz/peak_memory.h"
#include "progression/save_codec.h"

namespace {

template <class R>
void decodeAs(std::span<const uint8_t> bytes) {
    const eng::nrbf::Limits limits;
    eng::Loaded<eng::nrbf::Object> graph = [&] {
        fuzz::PeakMemory memory;
        eng::Loaded<eng::nrbf::Object> g = eng::nrbf::decode(bytes, SaveFormat<R>::rootClass);
        // Twice the budget: the allocator rounds and containers grow ahead of what they hold.
        if (memory.peak() > 2 * (limits.memoryPerByte * bytes.size() + limits.memoryBase))
            fuzz::fail("the reader held more memory than its budget");
        return g;
    }();
    if (!graph) {
        if (graph.fault().what.empty()) fuzz::fail("a fault without a reason");
        return;
    }
    if (std::optional<std::vector<uint8_t>> again = eng::nrbf::write(*graph)) {
        eng::Loaded<eng::nrbf::Object> back = eng::nrbf::decode(*again, SaveFormat<R>::rootClass);
        if (!back || eng::nrbf::describe(*back) != eng::nrbf::describe(*graph))
            fuzz::fail("a graph written again does not read back the same");
    }
    (void)decodeSave<R>(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    eng::log::LogCapture quiet;
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0:
            decodeAs<SettingData>(bytes);
            break;
        case 1:
            decodeAs<StarData>(bytes);
            break;
        case 2:
            decodeAs<WeaponData>(bytes);
            break;
        case 3:
            decodeAs<SkinData>(bytes);
            break;
        case 4:
            decodeAs<QuestData>(bytes);
            break;
        default:
            decodeAs<PowerData>(bytes);
            break;
    }
    return 0;
}

namespace fuzz {

std::vector<std::vector<uint8_t>> seeds() {
    std::vector<std::vector<uint8_t>> out;
    auto add = [&](uint8_t kind, const auto& record) {
        std::vector<uint8_t> s{kind};
        const std::vector<uint8_t> file = *encodeSave(record);
        s.insert(s.end(), file.begin(), file.end());
        out.push_back(std::move(s));
    };
    SettingData setting;
    setting.sounds = true;
    add(0, setting);
    StarData stars;
    stars.Star = {3, 2, 0, 1};
    add(1, stars);
    WeaponData weapons;
    weapons.W = {{"01", true, true, 10, 2}, {"44", false, false, 7.5f, 0}};
    add(2, weapons);
    SkinData skins;
    skins.W = {{1, 100, true, true}, {25, 140, false, false}};
    add(3, skins);
    QuestData quests;
    quests.Q = {{"01", 3, 12, true, false}};
    add(4, quests);
    PowerData powers;
    powers.P = {{"03", 4}, {"04", 0}};
    add(5, powers);
    return out;
}

}  // namespace fuzz
