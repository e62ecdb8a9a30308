#pragma once
/// The most heap memory held at once over a stretch of code, counted through the address
/// sanitizer's allocator hooks (the fuzz and test builds run under it).
#include <cstddef>

namespace fuzz {

class PeakMemory {
  public:
    /// False in a build without the sanitizer's allocator; every peak then reads 0.
    static bool available();

    /// Starts counting: the peak is measured above what is held now.
    PeakMemory();
    ~PeakMemory();
    PeakMemory(const PeakMemory&) = delete;
    PeakMemory& operator=(const PeakMemory&) = delete;

    /// The most bytes held at once since construction, beyond what was held then.
    size_t peak() const;
};

}  // namespace fuzz
