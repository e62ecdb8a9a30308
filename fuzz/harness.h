#pragma once
/// What each fuzz harness provides: libFuzzer's entry point, which must never crash, hang
/// or break the property the harness checks (it aborts instead), and the valid inputs a
/// run starts from.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

std::vector<std::vector<uint8_t>> seeds();

/// Reports a broken property and stops the run, so that the fuzzer keeps the input.
[[noreturn]] void fail(const char* what);

/// A fresh folder under /tmp for this run, removed when the run ends.
const std::filesystem::path& scratchFolder();

}  // namespace fuzz
