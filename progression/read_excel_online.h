#pragma once
/// Tables kept in an online spreadsheet, read by spreadsheet id and sheet name from the
/// service's CSV export. A download never holds the game up: every callback comes from
/// the main loop, at the start of a frame after the answer arrived, and tells whether the
/// download worked. No answer, an error status or an empty answer is a failure with its
/// reason, never an empty table. A callback that may outlive its caller should hold
/// `Ref`s, not pointers.
///
/// Rows are the export's lines (carriage returns removed); cells are split at commas,
/// except inside a cell that starts with a double quote, which runs to its closing quote
/// (`""` inside it is one quote) and may hold commas and line feeds. An empty line is a
/// row of one empty cell; a row whose first cell is "End" ends the table and is left out.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/http.h"
#include "engine/scene/scene.h"

/// The scene's downloads of remote tables: the spreadsheet service's host (a setting of
/// the program) and the requests on their way, moved on at the start of every frame.
class RemoteTables : public eng::SceneSystem {
  public:
    /// The scene's service, added on first use (with no host: sheet requests then fail
    /// until the program sets one).
    static RemoteTables& of(eng::Scene& scene);

    /// Scheme and host, "https://docs.google.com".
    void setHost(std::string host) { host_ = std::move(host); }
    const std::string& host() const { return host_; }
    eng::http::Options options;  // time-outs and the size cap of every download
    eng::http::Downloads& downloads() { return downloads_; }

    void beginFrame() override { downloads_.update(); }

  private:
    std::string host_;
    eng::http::Downloads downloads_;
};

class ReadExcelOnline {
  public:
    using Row = std::vector<std::string>;
    struct Text {
        std::string text;
        std::string error;  // why there is no text; empty when the download worked
        bool ok() const { return error.empty(); }
    };
    struct Table {
        std::vector<Row> rows;
        std::string error;
        bool ok() const { return error.empty(); }
    };

    /// Downloads sheet `gridId` of spreadsheet `id` and calls back with its rows.
    static void GetTable(eng::Scene& scene, const std::string& id, const std::string& gridId,
                         std::function<void(const Table&)> callBack);
    /// Downloads sheet `gridId` of spreadsheet `id` and calls back with the raw text.
    static void LoadWebClient(eng::Scene& scene, const std::string& id, const std::string& gridId,
                              std::function<void(const Text&)> callBack);
    /// Downloads the complete `address` and calls back with the response text.
    static void LoadWebClient3(eng::Scene& scene, const std::string& address,
                               std::function<void(const Text&)> callBack);

    /// The export address of a sheet on `host`; id and name are percent-encoded, so
    /// neither can reach outside its own part of the address.
    static std::string exportAddress(std::string_view host, std::string_view id,
                                     std::string_view gridId);
    /// The rows of an export's text, as described above.
    static std::vector<Row> parse(std::string_view text);
};
