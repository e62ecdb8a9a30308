/*
 * Downloads a spreadsheet's sheet as CSV and parses it into rows of text cells. A table request
 * passes through the text request, which builds the address from the scene's host, to the download
 * itself; the result returns through the nested callbacks in reverse. Failures travel the same way
 * as an error string, so the host must be set before the first request.
 */
#include "progression/read_excel_online.h"

#include "engine/platform/log.h"

// Added on first use, so all requests of one scene share the same host, options and downloads.
RemoteTables& RemoteTables::of(eng::Scene& scene) {
    if (RemoteTables* existing = scene.system<RemoteTables>()) return *existing;
    return scene.addSystem<RemoteTables>();
}

std::string ReadExcelOnline::exportAddress(std::string_view host, std::string_view id,
                                           std::string_view gridId) {
    // Trailing slashes are dropped because the path appended below begins with one.
    std::string base(host);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/spreadsheets/d/" + eng::http::percentEncode(id) +
           "/gviz/tq?tqx=out:csv&sheet=" + eng::http::percentEncode(gridId);
}

void ReadExcelOnline::LoadWebClient3(eng::Scene& scene, const std::string& address,
                                     std::function<void(const Text&)> callBack) {
    RemoteTables& service = RemoteTables::of(scene);
    service.downloads().start(
        address,
        [address, callBack = std::move(callBack)](const eng::http::Response& r) {
            Text result;
            // The order picks the message: a transfer error hides the status, and a bad status
            // hides an empty body. The callback runs in all four cases.
            if (!r.error.empty()) {
                result.error = r.error;
            } else if (!r.ok()) {
                result.error = "the server answered " + std::to_string(r.status);
            } else if (r.body.empty()) {
                result.error = "the answer was empty";
            } else {
                result.text = r.body;
                eng::log::info(result.text);
            }
            if (!result.ok()) eng::log::error("ReadExcelOnline: " + address + ": " + result.error);
            if (callBack) callBack(result);
        },
        service.options);
}

void ReadExcelOnline::LoadWebClient(eng::Scene& scene, const std::string& id,
                                    const std::string& gridId,
                                    std::function<void(const Text&)> callBack) {
    RemoteTables& service = RemoteTables::of(scene);
    if (service.host().empty()) {
        const std::string error = "no spreadsheet host is set";
        eng::log::error("ReadExcelOnline: " + error);
        // The failure is handed to the downloads object so that the caller still learns of it
        // through its callback, with empty text and the error set.
        service.downloads().fail(error, [callBack = std::move(callBack)](
                                            const eng::http::Response& r) {
            if (callBack) callBack(Text{"", r.error});
        });
        return;
    }
    LoadWebClient3(scene, exportAddress(service.host(), id, gridId), std::move(callBack));
}

void ReadExcelOnline::GetTable(eng::Scene& scene, const std::string& id,
                               const std::string& gridId,
                               std::function<void(const Table&)> callBack) {
    LoadWebClient(scene, id, gridId, [callBack = std::move(callBack)](const Text& t) {
        Table table;
        if (t.ok())
            table.rows = parse(t.text);
        else
            table.error = t.error;
        if (callBack) callBack(table);
    });
}

std::vector<ReadExcelOnline::Row> ReadExcelOnline::parse(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    // Carriage returns go everywhere, also inside quoted cells, so the loop below has only "\n" to
    // treat as a line end.
    for (char c : raw)
        if (c != '\r') text += c;
    eng::log::info(text);

    std::vector<Row> rows;
    Row row;
    std::string cell;
    bool quoted = false;       // inside a quoted cell
    bool cellQuoted = false;   // the cell began with a quote
    // Ends the line; false once the "End" row is met.
    auto endLine = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        cellQuoted = false;
        // The match is exact and on the first cell only. The "End" row itself is not returned, and
        // nothing after it is read.
        if (row.front() == "End") {
            eng::log::info("End");
            return false;
        }
        rows.push_back(std::move(row));
        row.clear();
        return true;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                cell += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                // A doubled quote inside a quoted cell stands for one: "a ""b"", c" in quotes
                // becomes the single cell a "b", c. The extra step skips the second quote, which
                // would otherwise close the cell.
                cell += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && cell.empty() && !cellQuoted) {
            quoted = cellQuoted = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
            cellQuoted = false;
        } else if (c == '\n') {
            if (!endLine()) return rows;
        } else {
            cell += c;
        }
    }
    // Stores a last line that has no line end. Text ending in "\n" therefore gains a final row of
    // one empty cell, unless an "End" row returned earlier.
    endLine();
    return rows;
}
