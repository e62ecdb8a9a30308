#pragma once
/// The .NET binary object-graph format (MS-NRBF) for graphs of the value model: a writer
/// that lays out records as the runtime's BinaryFormatter does, and a strict reader that
/// accepts only what such a serializer writes for these classes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/loaded.h"
#include "engine/platform/nrbf_value.h"

namespace eng::nrbf {

/// Encodes `root` and everything it holds. Nothing (logged) when the graph cannot be
/// expressed: a list item of another type than the list's, two objects of one class with
/// different member layouts, a user class without a library.
std::optional<std::vector<uint8_t>> write(const Object& root);

struct Limits {
    size_t maxBytes = size_t{16} << 20;  ///< larger inputs are refused unread
    int maxDepth = 24;                   ///< nesting of objects, lists and arrays
    int maxMembers = 1024;               ///< members of one class
    /// What the reader may hold while it works and in the graph it returns: this many
    /// bytes per byte of input, plus `memoryBase`.
    size_t memoryPerByte = 64;
    size_t memoryBase = size_t{64} << 10;
};

/// Decodes one graph whose root is an object of class `expectedRootClass`. Anything else
/// (damaged or truncated data, unsupported record kinds or types, limits exceeded, a root
/// of another class) yields the fault, placed at the byte where it was found ("byte 120");
/// the fault names no file, which the caller knows. Nothing is logged. Never executes or
/// loads anything, and never holds more memory than `Limits::memoryPerByte` times the
/// input's size plus `Limits::memoryBase`.
Loaded<Object> decode(std::span<const uint8_t> bytes, std::string_view expectedRootClass,
                      const Limits& limits = {});

/// `decode` for callers that want the reason as a line: nothing on a fault, which is
/// logged as an error and stored in `why` when given.
std::optional<Object> read(std::span<const uint8_t> bytes, std::string_view expectedRootClass,
                           std::string* why = nullptr, const Limits& limits = {});

}  // namespace eng::nrbf
