/*
 * Downloads one sheet from the command line and prints each row as a line of JSON, driving a
 * private scene by hand until the reader delivers its table.
 */
#include "game/fetch_table.h"

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/platform/log.h"
#include "game/content.h"
#include "progression/read_excel_online.h"

int fetchTable(const std::string& host, const std::string& id, const std::string& sheet,
               std::ostream& out, std::ostream& err, const eng::http::Options& options) {
    // The reader's own log lines repeat the whole sheet; the command prints it once.
    eng::log::LogCapture quiet;
    eng::Scene scene;
    RemoteTables& service = RemoteTables::of(scene);
    service.setHost(host);
    service.options = options;
    // Empty until the callback fills it, for a failed download as well as a good one. The callback
    // holds a reference to it, so it must live until the loop ends.
    std::optional<ReadExcelOnline::Table> result;
    ReadExcelOnline::GetTable(scene, id, sheet,
                              [&result](const ReadExcelOnline::Table& t) { result = t; });
    // The download's own time-outs bound this loop.
    while (!result) {
        // Nothing else advances this scene, so the wait has to run its frames itself.
        scene.frame(0.01f);
        if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!result->ok()) {
        err << "ragbrawl: --fetch-table: " << result->error << "\n";
        return 1;
    }
    for (const ReadExcelOnline::Row& row : result->rows) out << nlohmann::json(row).dump() << "\n";
    return 0;
}

int fetchTableCommand(int argc, const char* const* argv) {
    const char* usage = "usage: ragbrawl --fetch-table ID SHEET [--content DIR]\n";
    std::filesystem::path folder = contentFolder();
    const bool withContent = argc == 6 && std::string_view(argv[4]) == "--content";
    // The bare command has an argc of 4, and --content DIR makes it 6. The count is tested first,
    // so argv[2] and argv[3] exist when their text is checked for being empty.
    if ((argc != 4 && !withContent) || !*argv[2] || !*argv[3]) {
        std::cerr << usage;
        return 2;
    }
    if (withContent) folder = argv[5];
    GameContent content;
    if (std::string error = content.load(folder); !error.empty()) {
        std::cerr << "ragbrawl: content error: " << error << "\n";
        return 1;
    }
    return fetchTable(content.remoteTableHost, argv[2], argv[3], std::cout, std::cerr);
}
