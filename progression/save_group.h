#pragma once
/// Replacing several save files as one step. Every new content is written and flushed to
/// a temporary file beside its target before any target is replaced, so a failure while
/// writing (a full disk) replaces none of them and a crash leaves every file whole. The
/// flushes of the group overlap, which makes a group much cheaper than one atomic write
/// after another.
#include <cstdint>
#include <string>
#include <vector>

struct GroupFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

/// False (logged) when any file could not be written; then no target was replaced, unless
/// the final renames themselves failed part way, which is logged naming the files.
bool writeFilesTogether(const std::vector<GroupFile>& files);
