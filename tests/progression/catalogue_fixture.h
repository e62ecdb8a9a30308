#pragma once
// A copy of the shipped catalogue in a temporary folder, edited file by file, so that
// each content rule can be broken on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "progression/catalogue.h"

class CatalogueCopy {
  public:
    CatalogueCopy() {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() /
                  ("ragbrawl_catalogue_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        for (const auto& e : std::filesystem::directory_iterator(Catalogue::defaultFolder()))
            if (e.path().extension() == ".json")
                std::filesystem::copy_file(e.path(), folder_ / e.path().filename());
    }
    ~CatalogueCopy() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    CatalogueCopy(const CatalogueCopy&) = delete;
    CatalogueCopy& operator=(const CatalogueCopy&) = delete;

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

    /// Loads the copy; returns the error text ("" when it loaded).
    std::string loadError() const {
        std::string error;
        auto c = Catalogue::load(folder_, error);
        EXPECT_EQ(c == nullptr, !error.empty());
        return error;
    }

  private:
    std::filesystem::path folder_;
};

/// The record of `list` (a JSON array) whose "id" equals `id`.
inline nlohmann::json& byId(nlohmann::json& list, const nlohmann::json& id) {
    for (auto& r : list)
        if (r["id"] == id) return r;
    throw std::runtime_error("fixture has no record " + id.dump());
}
