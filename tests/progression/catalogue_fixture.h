#pragma once
// Copies of the shipped catalogue and content in a temporary folder, edited file by file,
// so that each content rule can be broken on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "progression/catalogue.h"
#include "progression/content_check.h"

/// A copy of a folder (and everything below it) in a temporary folder; files are named
/// relative to the copy.
class FolderCopy {
  public:
    explicit FolderCopy(const std::filesystem::path& source) {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() /
                  ("ragbrawl_content_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        std::filesystem::copy(source, folder_, std::filesystem::copy_options::recursive);
    }
    ~FolderCopy() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    FolderCopy(const FolderCopy&) = delete;
    FolderCopy& operator=(const FolderCopy&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    nlohmann::json read(const std::string& file) const {
        std::ifstream in(folder_ / file);
        return nlohmann::json::parse(in);
    }
    void write(const std::string& file, const nlohmann::json& j) const {
        writeText(file, j.dump(1));
    }
    void writeText(const std::string& file, const std::string& text) const {
        std::ofstream(folder_ / file, std::ios::binary | std::ios::trunc) << text;
    }
    void edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) const {
        nlohmann::json j = read(file);
        change(j);
        write(file, j);
    }

  private:
    std::filesystem::path folder_;
};

/// The shipped catalogue, to be loaded on its own.
class CatalogueCopy : public FolderCopy {
  public:
    CatalogueCopy() : FolderCopy(Catalogue::defaultFolder()) {}

    /// Loads the copy; returns the error text ("" when it loaded).
    std::string loadError() const {
        std::string error;
        auto c = Catalogue::load(folder(), error);
        EXPECT_EQ(c == nullptr, !error.empty());
        return error;
    }
};

/// The whole shipped content folder, checked the way `--check-content` checks it.
class ContentCopy : public FolderCopy {
  public:
    ContentCopy() : FolderCopy(RAGBRAWL_CONTENT_DIR) {}

    /// Checks the copy against the build's art; returns the error text ("" when it passed).
    std::string checkError() const {
        std::vector<std::string> lines;
        std::string error = checkContent(folder(), lines);
        EXPECT_EQ(lines.empty(), !error.empty());
        return error;
    }
};

/// The record of `list` (a JSON array) whose "id" equals `id`.
inline nlohmann::json& byId(nlohmann::json& list, const nlohmann::json& id) {
    for (auto& r : list)
        if (r["id"] == id) return r;
    throw std::runtime_error("fixture has no record " + id.dump());
}
