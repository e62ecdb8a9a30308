/*
 * Saves the current run's replay under a fresh numbered name and reports the result on a label and
 * in the log. A failed save changes only the label and the log; the button can be pressed again.
 */
#include "modes/menus/replay_saver.h"

#include <filesystem>

#include "engine/app/replay.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"

void ReplaySaver::onEnable() {
    if (eng::Text* t = label.get()) t->text = caption;
}

std::string ReplaySaver::nextFile(const std::string& folder) {
    for (int n = 1;; ++n) {
        const std::string file =
            folder + "/replay-" + std::to_string(n) + std::string(eng::kReplayExtension);
        std::error_code ec;
        // On a file system error exists returns false, so the search ends with this name instead
        // of looping on.
        if (!std::filesystem::exists(file, ec)) return file;
    }
}

void ReplaySaver::SaveReplay() {
    const std::string folder = eng::dataFolder() + "/replays";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string file = nextFile(folder);
    // This reason is logged when the scene has no keeper, because save is then skipped and cannot
    // fill in another.
    std::string error = "no run keeps a replay";
    eng::ReplayKeeper* keeper = scene().system<eng::ReplayKeeper>();
    const bool saved = keeper && keeper->save(file, error);
    if (saved)
        eng::log::info("replay saved to " + file);
    else
        eng::log::error("cannot save the replay: " + error);
    if (eng::Text* t = label.get()) t->text = saved ? savedText : failedText;
}

void ReplaySaver::describe(eng::TypeInfo<ReplaySaver>& t) {
    t.ref("label", &ReplaySaver::label)
        .field("caption", &ReplaySaver::caption)
        .field("savedText", &ReplaySaver::savedText)
        .field("failedText", &ReplaySaver::failedText)
        .message("SaveReplay", &ReplaySaver::SaveReplay);
}
