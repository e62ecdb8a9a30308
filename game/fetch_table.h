#pragma once
/// For designers: `ragbrawl --fetch-table ID SHEET [--content DIR]` downloads sheet SHEET
/// of spreadsheet ID from the remote table service the content's config names and prints
/// its rows, one JSON array of cells a line.
#include <ostream>
#include <string>

#include "engine/platform/http.h"

/// Runs the command from the program's arguments (argv[1] is "--fetch-table"). Exit
/// code 0 with the rows printed, 1 when the content or the download fails (the reason on
/// stderr), 2 for a usage error.
int fetchTableCommand(int argc, const char* const* argv);

/// Downloads the sheet from `host` on a loop of its own and prints the rows to `out`;
/// a failure prints its reason to `err` and returns 1.
int fetchTable(const std::string& host, const std::string& id, const std::string& sheet,
               std::ostream& out, std::ostream& err, const eng::http::Options& options = {});
