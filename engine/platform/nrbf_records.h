/*
 * Holds the byte values that tell records, member types and primitive types apart in the stream,
 * and the fixed pieces of text found in the class names of lists.
 */
#pragma once
// Numbers of the format shared by the writer and the reader.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::nrbf::rec {

enum Record : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// The value decides what type information follows it, if any.
enum BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    ObjectType = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// These are the primitive types the reader supports; it refuses other numbers.
enum PrimitiveType : uint8_t { Boolean = 1, Int32 = 8, Single = 11 };

// Between prefix and suffix stand the element's class, a comma and a space, and its library.
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
inline constexpr std::string_view kListSuffix = "]]";
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

}  // namespace eng::nrbf::rec
