#pragma once
/// Which of the 32 object layers meet in physics. By default every layer meets every
/// layer; a matrix file lists the pairs that do not:
///   { "names": { "8": "weaponPlayer", ... },      optional, for people reading the file
///     "ignore": [ [8, 9], [10, 11] ] }           symmetric: [a, b] also stops [b, a]
/// Unknown keys, layers outside 0-31 and malformed pairs are load errors.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xffffffffu;

class LayerMatrix {
  public:
    LayerMatrix() { masks_.fill(kAllLayers); }

    /// Out-of-range layers meet nothing.
    bool collides(int a, int b) const {
        if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
        return (masks_[a] >> b) & 1u;
    }
    void setCollides(int a, int b, bool collide);
    /// The layers that layer `a` meets, one bit per layer.
    uint32_t mask(int a) const { return a >= 0 && a < kLayerCount ? masks_[a] : 0; }
    const std::string& name(int a) const { return names_.at(a); }
    void setName(int a, std::string n) { names_.at(a) = std::move(n); }

    bool operator==(const LayerMatrix& o) const { return masks_ == o.masks_; }

  private:
    std::array<uint32_t, kLayerCount> masks_{};
    std::array<std::string, kLayerCount> names_;
};

/// Throws eng::LoadError naming `file` and the JSON path of the fault.
LayerMatrix parseLayerMatrix(std::string_view text, const std::string& file);
LayerMatrix loadLayerMatrix(const std::filesystem::path& file);
/// The shipped matrix, content/physics/layers.json.
std::filesystem::path defaultLayerMatrixPath();

}  // namespace eng
