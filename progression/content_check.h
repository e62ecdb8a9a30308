#pragma once
/// The content check behind `ragbrawl --check-content`: loads the catalogue and the costume
/// balance table that is laid over it at start-up, and applies the content rules to both.
#include <filesystem>
#include <string>
#include <vector>

/// Appends one summary line per kind to `lines`; returns "" or the first error, naming
/// the file and the record.
std::string checkContent(const std::filesystem::path& contentFolder,
                         std::vector<std::string>& lines);
