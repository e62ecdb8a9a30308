#pragma once
/// A quick look at whether a text is JSON, for loaders that check many files before they
/// read any: it answers yes only for a document it is sure of (plain ASCII strings without
/// \u escapes, short numbers), and "don't know" for everything else, which the caller then
/// gives to the full parser. It never builds a tree.
#include <string_view>

namespace eng {

/// True: `text` is one valid JSON document. False: it may or may not be; ask the parser.
bool surelyJson(std::string_view text);

}  // namespace eng
