/*
 * Edits and loads the table of layer pairs that may meet. Loading reads the whole file into a
 * string, and parsing starts from a matrix in which every pair meets and clears the pairs listed.
 * A fault found in parsing goes through fail(), which throws, so a caller gets a complete matrix
 * or a LoadError and not a partly filled one.
 */
#include "engine/physics/layer_matrix.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scene/reflection.h"

namespace eng {

// Writes both halves so that the table stays symmetric: stopping 8 and 9 clears bit 9 of masks_[8]
// and bit 8 of masks_[9]. A layer out of range leaves the table alone.
void LayerMatrix::setCollides(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    if (collide) {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    } else {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    }
}

namespace {

[[noreturn]] void fail(const std::string& file, const std::string& path, const std::string& what) {
    throw LoadError(file + ": " + (path.empty() ? "/" : path) + ": " + what);
}

int layerNumber(const nlohmann::json& j, const std::string& file, const std::string& path) {
    if (!j.is_number_integer()) fail(file, path, "expected a layer number 0-31");
    // Read as a 64-bit value so that the range check sees it unwrapped: 4294967304 cut to 32 bits
    // would pass as layer 8.
    const auto v = j.get<long long>();
    if (v < 0 || v >= kLayerCount)
        fail(file, path, "layer " + std::to_string(v) + " is not in 0-31");
    return static_cast<int>(v);
}

}  // namespace

LayerMatrix parseLayerMatrix(std::string_view text, const std::string& file) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        fail(file, "", std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) fail(file, "", "expected an object with \"ignore\" (and \"names\")");
    LayerMatrix m;
    for (const auto& [key, value] : root.items()) {
        if (key == "names") {
            if (!value.is_object()) fail(file, "/names", "expected an object of layer names");
            for (const auto& [layer, name] : value.items()) {
                const std::string path = "/names/" + layer;
                size_t used = 0;
                int n = -1;
                try {
                    n = std::stoi(layer, &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                // stoi stops at the first character that is no digit, so "8x" gives used 1 against
                // a size of 2. An empty key throws and leaves used equal to its size, but n is
                // still -1 and rejects it.
                if (used != layer.size() || n < 0 || n >= kLayerCount)
                    fail(file, path, "\"" + layer + "\" is not a layer number 0-31");
                if (!name.is_string()) fail(file, path, "expected a string");
                m.setName(n, name.get<std::string>());
            }
        } else if (key == "ignore") {
            if (!value.is_array())
                fail(file, "/ignore", "expected an array of [layer, layer] pairs");
            for (size_t i = 0; i < value.size(); ++i) {
                const std::string path = "/ignore/" + std::to_string(i);
                const auto& pair = value[i];
                if (!pair.is_array() || pair.size() != 2)
                    fail(file, path, "expected a pair [layer, layer]");
                const int a = layerNumber(pair[0], file, path + "/0");
                const int b = layerNumber(pair[1], file, path + "/1");
                m.setCollides(a, b, false);
            }
        } else {
            fail(file, "/" + key, "unknown key (expected \"names\" or \"ignore\")");
        }
    }
    if (!root.contains("ignore"))
        fail(file, "", "missing \"ignore\" (use [] when every layer meets every layer)");
    return m;
}

LayerMatrix loadLayerMatrix(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file arrives as an empty string, which the parser rejects as invalid JSON.
    return parseLayerMatrix(text.str(), file.string());
}

std::filesystem::path defaultLayerMatrixPath() {
    return std::filesystem::path(RAGBRAWL_CONTENT_DIR) / "physics" / "layers.json";
}

}  // namespace eng
