/*
 * Turns a recorded run into a text file of one "key value" line per fact and reads it back,
 * refusing any text that breaks the format. encodeReplay and decodeReplay mirror each other:
 * header lines in a fixed order, then each frame with its inputs, then a frame count and a hash of
 * all that precedes it. ReplayJournal collects the same frame lines while the game runs, partly in
 * a scratch file, and its write streams them out behind a header given at that moment. Both ways
 * of writing share appendHeader and appendFrame, so a change of format must be made there and in
 * decodeReplay together. The last functions hash the running program and the contents of a folder
 * into short texts that can be compared.
 */
#include "engine/app/replay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#if defined(__linux__) && __has_include(<link.h>)
#include <elf.h>
#include <link.h>
#define HAS_BUILD_NOTES 1
#else
#define HAS_BUILD_NOTES 0
#endif

#include "engine/app/command_line.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"

namespace eng {

namespace {

// The first line of every replay file. decodeReplay compares it whole, so changing it makes all
// files written before unreadable.
constexpr std::string_view kMagic = "ragbrawl replay 1";
// The largest width or height readSize accepts; testing against it also keeps the later cast to
// int in range.
constexpr int kMaxSide = 16384;
// 512 shifted left by 20 bits is 536,870,912 bytes, the limit readReplayFile hands to
// files::readAll.
constexpr size_t kMaxReplayBytes = size_t{512} << 20;

// A running hash: each byte is xored in, then the sum is multiplied, wrapping at 64 bits. The
// result depends on the bytes and their order but not on how they are split between calls, so
// ReplayOut can sum pieces and decodeReplay the whole text and still agree. Changing either number
// invalidates the check line of existing files.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    }
};

// Always 16 digits with leading zeros, plus the terminating zero in buf. The check is compared as
// text, so the fixed width matters.
std::string hex64(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

std::string toHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type keeps bytes of 0x80 and above from shifting as negative numbers and
    // indexing outside kDigits. The byte 0xAF gives index 10 and index 15, so "af".
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// The strict inverse of toHex: an odd length, a capital letter or any other character gives
// nullopt. Empty text is valid and gives an empty string, which is how a save of zero bytes comes
// back. "1f" becomes 1 * 16 + 15 = 31.
std::optional<std::string> fromHex(std::string_view text) {
    if (text.size() % 2) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out(text.size() / 2, '\0');
    for (size_t i = 0; i < out.size(); ++i) {
        const int hi = digit(text[2 * i]), lo = digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<char>(hi * 16 + lo);
    }
    return out;
}

// JSON escapes a newline inside the text, so the value stays on one line of the file. The string
// must be valid UTF-8, because dump throws on anything else.
std::string quoted(const std::string& s) {
    return nlohmann::json(s).dump();
}

std::optional<std::string> unquoted(std::string_view text) {
    // With exceptions off, malformed text parses to a discarded value, which is not a string
    // either, so the one test below catches both cases.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_string()) return std::nullopt;
    return j.get<std::string>();
}

std::string sizeText(Size s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

std::optional<Size> readSize(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = toWhole(text.substr(0, x)), h = toWhole(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide) return std::nullopt;
    return Size{static_cast<int>(*w), static_cast<int>(*h)};
}

std::optional<float> readTime(std::string_view text) {
    // Exactly what "%a" writes for a float, read back to the same bits.
    if (text.empty() || text.size() > 40) return std::nullopt;
    // strtof needs a terminating zero, which a view into the file's text does not have.
    const std::string s(text);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // The end pointer must reach the end of the text, so trailing characters are refused. Writing
    // the test as !(v >= 0) also refuses NaN, for which every comparison is false, and the upper
    // limit refuses infinity.
    if (end != s.c_str() + s.size() || !(v >= 0) || v > 10) return std::nullopt;
    return v;
}

// Widening a float to double is exact, and "%a" prints the binary value without rounding, for
// example 0x1p-2 for 0.25. A decimal text could lose bits and make the replayed step differ.
std::string timeText(float dt) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(dt));
    return buf;
}

/// Reads the text line by line, keeping the first fault.
struct Reader {
    // Keeps only a view: the text must outlive the reader and every key and value taken from it.
    explicit Reader(std::string_view t) : text(t) {}
    std::string_view text;
    size_t pos = 0;
    int line = 0;
    std::string error;

    // Returns false so that callers can report and leave in one statement. Later faults are
    // dropped, which lets decodeReplay go on after a failed header line without losing the first
    // cause.
    bool fail(const std::string& what) {
        if (error.empty()) error = "line " + std::to_string(line) + ": " + what;
        return false;
    }
    /// The next line split into its key and the rest; false at the end or without "\n".
    bool next(std::string_view& key, std::string_view& rest) {
        // The plain end of the text returns false without setting an error; the caller decides
        // whether ending here is a fault.
        if (pos >= text.size()) return false;
        const size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) return fail("the file ends inside a line");
        std::string_view l = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++line;
        // Only the first space splits, so a value may hold spaces itself. A line without any space
        // is all key, with an empty value.
        const size_t sp = l.find(' ');
        key = l.substr(0, sp);
        rest = sp == std::string_view::npos ? std::string_view{} : l.substr(sp + 1);
        return true;
    }
    /// The next line must be `want`: its value.
    bool expect(std::string_view want, std::string_view& rest) {
        std::string_view key;
        if (!next(key, rest)) return fail("the file ends before \"" + std::string(want) + "\"");
        if (key != want)
            return fail("expected \"" + std::string(want) + "\", found \"" + std::string(key) +
                        "\"");
        return true;
    }
};

}  // namespace

namespace {

// The value must hold no newline, or the line would be read back as two. Free text goes through
// quoted or toHex first; version and content are written as they are, so their makers must keep to
// this.
void appendLine(std::string& out, std::string_view key, const std::string& value) {
    out.append(key);
    out += ' ';
    out += value;
    out += '\n';
}

/// The lines before the first frame.
void appendHeader(const Replay& r, std::string& out) {
    out.append(kMagic);
    out += '\n';
    appendLine(out, "version", r.version);
    appendLine(out, "content", r.content);
    appendLine(out, "seed", std::to_string(r.seed));
    appendLine(out, "played", r.headless ? "headless" : "window");
    appendLine(out, "date", r.date.text());
    appendLine(out, "size", sizeText(r.size));
    // Args come before saves, since decodeReplay refuses an arg once a save has been read.
    for (const std::string& a : r.args) appendLine(out, "arg", quoted(a));
    for (const Replay::SaveFile& s : r.saves)
        appendLine(out, "save", quoted(s.name) + " " + toHex(s.bytes));
}

/// A frame's lines; `screen` is the size before it, and becomes its own.
void appendFrame(const ReplayFrame& f, Size& screen, std::string& out) {
    // The size line follows its frame line because the reader applies it to the frame read last.
    // With a header of 1280x720 and frames of 1280x720, 800x600 and 800x600, only the second frame
    // gets a size line; the third inherits it.
    appendLine(out, "frame", timeText(f.dt));
    if (f.size != screen) appendLine(out, "size", sizeText(f.size));
    screen = f.size;
    for (const ReplayInput& in : f.inputs) {
        // An input is either a named press or an event, and a non-empty press wins. Events are
        // stored as the raw bytes of SDL_Event, so they only make sense to a program with the same
        // layout of that union.
        if (!in.press.empty())
            appendLine(out, "press", quoted(in.press));
        else
            appendLine(out, "event",
                       toHex({reinterpret_cast<const char*>(&in.event), sizeof(SDL_Event)}));
    }
}

}  // namespace

std::string encodeReplay(const Replay& r) {
    std::string out;
    appendHeader(r, out);
    Size screen = r.size;
    for (const ReplayFrame& f : r.frames) appendFrame(f, screen, out);
    // The count is part of the summed text; the check line added after it is not.
    appendLine(out, "end", std::to_string(r.frames.size()));
    Fnv sum;
    sum.add(out);
    appendLine(out, "check", hex64(sum.h));
    return out;
}

// Fills `out` only when the whole text was accepted; on failure `out` is untouched and `error`
// holds the reason.
bool decodeReplay(std::string_view text, Replay& out, std::string& error) {
    // The check first: a damaged file is refused before anything of it is believed.
    const size_t last =
        text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string_view::npos;
    // The search for `last` starts before the final newline, so `tail` is the last line including
    // its "\n". Text with no earlier newline gives an empty tail and is refused by the next test,
    // before last + 1 is ever used.
    const std::string_view tail =
        last == std::string_view::npos ? std::string_view{} : text.substr(last + 1);
    if (!tail.starts_with("check ") || !text.ends_with('\n')) {
        error = "the file is cut short (no check line at its end)";
        return false;
    }
    Fnv sum;
    sum.add(text.substr(0, last + 1));
    // Drops the 6 characters of "check " in front and the newline behind: a tail of 23 characters
    // leaves the 16 digits.
    if (tail.substr(6, tail.size() - 7) != hex64(sum.h)) {
        error = "the file is damaged (its check does not match its contents)";
        return false;
    }

    Reader rd(text.substr(0, last + 1));
    Replay r;
    std::string_view key, v;
    // Compared against the text itself, because next splits the line at its first space. The "\n"
    // in the comparison keeps a longer line that merely begins like kMagic from passing. The call
    // to next is still needed to move past the line.
    if (!rd.next(key, v) || text.substr(0, kMagic.size() + 1) != std::string(kMagic) + "\n") {
        error = "not a replay file of this game (or of another revision of the format)";
        return false;
    }
    // The header lines have one fixed order. After a fault the remaining reads still run, but the
    // first error stays and keeps the loop below from starting.
    if (rd.expect("version", v)) r.version = v;
    if (rd.expect("content", v)) r.content = v;
    if (rd.expect("seed", v)) {
        if (auto s = toUnsigned(v))
            r.seed = *s;
        else
            rd.fail("the seed is not a whole number");
    }
    if (rd.expect("played", v)) {
        if (v != "headless" && v != "window") rd.fail("\"played\" must be headless or window");
        r.headless = v == "headless";
    }
    if (rd.expect("date", v)) {
        if (auto d = parseDate(v))
            r.date = *d;
        else
            rd.fail("the date is not YYYY-MM-DD");
    }
    if (rd.expect("size", v)) {
        if (auto s = readSize(v))
            r.size = *s;
        else
            rd.fail("the size is not WxH");
    }
    // The size in force, carried from frame to frame as appendFrame does when writing.
    Size screen = r.size;
    bool ended = false;
    while (rd.error.empty() && !ended && rd.next(key, v)) {
        // Worked out anew for each line: once a frame exists, args and saves are refused, while
        // sizes and inputs belong to the last frame.
        const bool inFrame = !r.frames.empty();
        if (key == "arg" && !inFrame && r.saves.empty()) {
            if (auto a = unquoted(v))
                r.args.push_back(*a);
            else
                rd.fail("an arg is not a quoted text");
        } else if (key == "save" && !inFrame) {
            // The last space separates name and bytes, because a quoted name may hold spaces and
            // hexadecimal never does. An empty file's line ends in that space and gives empty
            // bytes.
            const size_t sp = v.rfind(' ');
            const auto name =
                sp == std::string_view::npos ? std::nullopt : unquoted(v.substr(0, sp));
            const auto bytes =
                sp == std::string_view::npos ? std::nullopt : fromHex(v.substr(sp + 1));
            if (!name || !bytes)
                rd.fail("a save is not a quoted name and its bytes in hexadecimal");
            else if (!files::staysBelow(*name))
                rd.fail("a save's name leaves the data folder: " + *name);
            else
                r.saves.push_back({*name, *bytes});
        } else if (key == "frame") {
            if (auto dt = readTime(v))
                r.frames.push_back({*dt, screen, {}});
            else
                rd.fail("a frame's time is not a time step in seconds");
        } else if (key == "size" && inFrame) {
            if (auto s = readSize(v))
                r.frames.back().size = screen = *s;
            else
                rd.fail("the size is not WxH");
        } else if (key == "event" && inFrame) {
            const auto bytes = fromHex(v);
            if (!bytes || bytes->size() != sizeof(SDL_Event)) {
                rd.fail("an event is not " + std::to_string(sizeof(SDL_Event)) + " bytes");
            } else {
                ReplayInput in;
                // Copied rather than cast, since the string's bytes need not be aligned for an
                // SDL_Event. The size was checked just above.
                std::memcpy(&in.event, bytes->data(), sizeof(SDL_Event));
                r.frames.back().inputs.push_back(in);
            }
        } else if (key == "press" && inFrame) {
            const auto action = unquoted(v);
            // An empty action is refused because an empty press is what marks an input as an
            // event.
            if (!action || action->empty())
                rd.fail("a press does not name an action");
            else
                r.frames.back().inputs.push_back({*action, {}});
        } else if (key == "end") {
            const auto n = toWhole(v);
            if (!n || *n != static_cast<int64_t>(r.frames.size()))
                rd.fail("the file says " + std::string(v) + " frames but holds " +
                        std::to_string(r.frames.size()));
            ended = true;
        } else {
            rd.fail("unexpected \"" + std::string(key) + "\" here");
        }
    }
    if (rd.error.empty() && !ended) rd.fail("the file ends before \"end\"");
    // The loop stops at the "end" line, so any text left in the reader is a line too many.
    if (rd.error.empty() && rd.pos != rd.text.size()) rd.fail("lines follow \"end\"");
    if (!rd.error.empty()) {
        error = rd.error;
        return false;
    }
    out = std::move(r);
    return true;
}

bool writeReplayFile(const std::string& file, const Replay& replay, std::string& error) {
    if (!files::writeAtomic(file, encodeReplay(replay))) {
        error = file + ": cannot be written";
        return false;
    }
    return true;
}

namespace {

/// A replay file written in pieces and put in place whole (files::AtomicWriter), in
/// pieces of about kChunk bytes; the check line is summed from the pieces as they pass.
class ReplayOut {
  public:
    explicit ReplayOut(const std::string& path) : file_(path) {}
    void add(std::string_view bytes) {
        // Summed on arrival, not when drained, so the check does not depend on where the buffer is
        // cut.
        sum_.add(bytes);
        buffer_.append(bytes);
        if (buffer_.size() >= kChunk) drain();
    }
    /// The end and check lines, and the file put in place: false with `error` when any
    /// of it failed.
    bool finish(uint64_t frames, std::string& error) {
        // The end line goes through add because the check covers it; the check line goes straight
        // to the buffer because it does not cover itself.
        add("end " + std::to_string(frames) + "\n");
        buffer_ += "check " + hex64(sum_.h) + "\n";
        drain();
        if (file_.commit()) return true;
        error = file_.path() + ": cannot be written";
        return false;
    }
    void fail(const std::string& why) { file_.fail(why); }

  private:
    static constexpr size_t kChunk = size_t{1} << 16;
    void drain() {
        file_.write(buffer_);
        buffer_.clear();
    }

    std::string buffer_;
    files::AtomicWriter file_;
    Fnv sum_;
};

/// A journal line standing for `n` frame lines that only step time: "repeat N frame DT".
/// No line of a replay file begins so.
constexpr std::string_view kRepeat = "repeat ";

/// Passes the journal's lines (each with its "\n") to `out`, each counted stretch as the
/// frame lines it stands for.
void expandLine(std::string_view line, ReplayOut& out) {
    if (!line.starts_with(kRepeat)) {
        out.add(line);
        return;
    }
    // "repeat 3 frame 0x1p-6\n" leaves "3 frame 0x1p-6\n": n becomes 3 and the frame line, with
    // its newline, is added three times. The count and the space are taken for granted, as endRun
    // is the one place that writes such lines.
    line.remove_prefix(kRepeat.size());
    const size_t space = line.find(' ');
    uint64_t n = 0;
    std::from_chars(line.data(), line.data() + space, n);
    const std::string_view frame = line.substr(space + 1);
    for (uint64_t i = 0; i < n; ++i) out.add(frame);
}

/// As expandLine for a piece of the journal's text, which may cut a line: the cut part
/// waits in `carry` for the next piece.
void expandText(std::string_view text, std::string& carry, ReplayOut& out) {
    for (size_t at = 0;;) {
        const size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) {
            carry.append(text.substr(at));
            return;
        }
        const std::string_view line = text.substr(at, nl + 1 - at);
        if (carry.empty()) {
            expandLine(line, out);
        } else {
            // The carried start and this line's rest make one whole line. carry may be cleared
            // only after expandLine is done, since it works on a view of it.
            carry.append(line);
            expandLine(carry, out);
            carry.clear();
        }
        at = nl + 1;
    }
}

}  // namespace

// tmpfile may return null; flush then leaves the lines in memory and write takes them from there.
ReplayJournal::ReplayJournal() : scratch_(std::tmpfile()) {}

ReplayJournal::~ReplayJournal() {
    if (scratch_) std::fclose(scratch_);
}

// Closes one frame with the inputs gathered in inputs_. Frames without input or size change are
// only counted while their time stays the same. The header later given to write must carry the
// size screen_ started with, because frames without a size line take theirs from it.
void ReplayJournal::frame(float dt, Size screen) {
    ++frames_;
    const bool plain = inputs_.empty() && screen == screen_;
    // Compares bits, not values: a repeated line must stand for exactly the same time, and 0 and
    // -0 are written differently.
    if (plain && runFrames_ > 0 && std::memcmp(&runDt_, &dt, sizeof dt) == 0) {
        ++runFrames_;
        return;
    }
    // The counted stretch came earlier, so its line must be written before anything of this frame.
    endRun();
    if (plain) {
        runDt_ = dt;
        runFrames_ = 1;
        return;
    }
    // The inputs are moved into a frame for appendFrame and moved back afterwards, so the vector's
    // memory is reused. appendFrame also brings screen_ up to date.
    ReplayFrame f{dt, screen, std::move(inputs_)};
    appendFrame(f, screen_, lines_);
    inputs_ = std::move(f.inputs);
    inputs_.clear();  // keeps its room for the next frame's
    if (lines_.size() >= kFlushBytes) flush();
}

// Writes the counted stretch and starts none: one frame becomes an ordinary "frame" line, three
// become "repeat 3 frame" and the time. With nothing counted it does nothing, so it may be called
// at any moment.
void ReplayJournal::endRun() {
    if (runFrames_ == 0) return;
    if (runFrames_ == 1)
        appendLine(lines_, "frame", timeText(runDt_));
    else
        appendLine(lines_, std::string(kRepeat) + std::to_string(runFrames_) + " frame",
                   timeText(runDt_));
    runFrames_ = 0;
}

bool ReplayJournal::flush() {
    if (!scratch_ || full_ || lines_.empty()) return !full_;
    // fflush belongs to the test because a full disk may show only when buffered bytes are written
    // out. Bytes are counted and lines cleared only after both succeed, so each line is in the
    // counted part of the file or still in lines_.
    if (std::fwrite(lines_.data(), 1, lines_.size(), scratch_) == lines_.size() &&
        std::fflush(scratch_) == 0) {
        scratchBytes_ += lines_.size();
        lines_.clear();
        return true;
    }
    // What the file took in part is not believed; the lines stay here from now on.
    full_ = true;
    log::error("the run's replay is kept in memory from now on: its scratch file is full");
    return false;
}

size_t ReplayJournal::heldBytes() const {
    // Capacities rather than sizes, as cleared buffers keep their memory. The scratch file's bytes
    // are not included.
    size_t bytes = lines_.capacity() + inputs_.capacity() * sizeof(ReplayInput);
    for (const ReplayInput& in : inputs_) bytes += in.press.capacity();
    return bytes;
}

// Puts the file together in order of play: the header, the scratch file, then the lines still in
// memory. Nothing recorded is dropped, so recording can go on and write can be called again;
// ending the run here merely splits a stretch into two lines.
bool ReplayJournal::write(const std::string& file, const Replay& header, std::string& error) {
    endRun();
    flush();
    ReplayOut out(file);
    std::string head;
    appendHeader(header, head);
    out.add(head);
    std::string carry;
    if (scratch_ && scratchBytes_ > 0) {
        std::vector<char> piece(size_t{1} << 16);
        std::rewind(scratch_);
        // Reads exactly the counted bytes, not to the end of the file, because a failed flush may
        // have left part of its lines behind them.
        for (uint64_t left = scratchBytes_; left > 0;) {
            const size_t want = static_cast<size_t>(std::min<uint64_t>(left, piece.size()));
            const size_t got = std::fread(piece.data(), 1, want, scratch_);
            if (got == 0) {
                out.fail("the run's frames cannot be read back from its scratch file");
                break;
            }
            expandText({piece.data(), got}, carry, out);
            left -= got;
        }
        // C requires repositioning between reading and writing the same stream; the end is where
        // the next flush must append.
        std::fseek(scratch_, 0, SEEK_END);
    }
    expandText(lines_, carry, out);
    return out.finish(frames_, error);
}

bool readReplayFile(const std::string& file, Replay& out, std::string& error) {
    // Only a regular file, and no larger than hours of play make one.
    const auto bytes = files::readAll(file, kMaxReplayBytes);
    if (!bytes) {
        error = file + ": cannot be read";
        return false;
    }
    if (!decodeReplay({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, out, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

namespace {

#if HAS_BUILD_NOTES
/// The linker's build id of the executable (a hash of everything it linked), when it wrote
/// one: found in the running program's own notes, with no file read.
int findBuildId(struct dl_phdr_info* info, size_t, void* out) {
    // dl_iterate_phdr stops at the first non-zero return. The executable is the entry with an
    // empty name; others are passed over with 0.
    if (info->dlpi_name && info->dlpi_name[0]) return 0;  // the executable comes first
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const char* at = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
        const char* end = at + ph.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const char* name = at + sizeof(ElfW(Nhdr));
            // Name and contents are each padded to a multiple of 4 bytes: a length of 4 stays 4, a
            // length of 5 takes 8.
            const char* desc = name + ((note->n_namesz + 3) & ~3u);
            if (desc + note->n_descsz > end) break;
            // The name's length of 4 counts its terminating zero, which the comparison includes.
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0) {
                static_cast<std::string*>(out)->assign(desc, note->n_descsz);
                return 1;
            }
            at = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    // Stops the walk even when no id was found, so a library's id is never taken for the
    // program's.
    return 1;
}
#endif

}  // namespace

const std::string& programVersion() {
    // Worked out once, on the first call, and kept for the life of the process.
    static const std::string version = [] {
        Fnv sum;
#if HAS_BUILD_NOTES
        std::string id;
        dl_iterate_phdr(findBuildId, &id);
        sum.add(id);
#endif
        // Without a build id, the executable's bytes; where it cannot be read either, the
        // build's own stamp.
        if (sum.h == Fnv{}.h) {
            std::ifstream in("/proc/self/exe", std::ios::binary);
            char buf[1 << 16];
            // The last, shorter piece makes read fail but still has a count above zero; the next
            // attempt counts zero and ends the loop.
            while (in.read(buf, sizeof buf) || in.gcount() > 0)
                sum.add({buf, static_cast<size_t>(in.gcount())});
        }
        if (sum.h == Fnv{}.h) sum.add(__DATE__ " " __TIME__);
        return hex64(sum.h);
    }();
    return version;
}

// A missing folder gives an empty list. An error while walking ends the walk, and what was
// collected up to then is returned.
std::vector<Replay::SaveFile> readFolderFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<Replay::SaveFile> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // An error here skips just this entry, because the increment sets ec anew before the loop
        // tests it.
        if (!it->is_regular_file(ec)) continue;
        // generic_string uses forward slashes, so names and the fingerprint made from them do not
        // depend on the platform's separator.
        std::string name = fs::relative(it->path(), folder, ec).generic_string();
        // The companions of atomic group writes hold old contents nothing reads, and saved
        // replays are the player's keepsakes, not progress.
        if (ec || name.ends_with(".tmp") || name.ends_with(kReplayExtension) ||
            !files::staysBelow(name))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        out.push_back({std::move(name), ss.str()});
    }
    // Directories are walked in no specified order; without sorting, equal folders could give
    // different fingerprints.
    std::sort(out.begin(), out.end(),
              [](const Replay::SaveFile& a, const Replay::SaveFile& b) { return a.name < b.name; });
    return out;
}

std::string folderFingerprint(const std::filesystem::path& folder) {
    Fnv sum;
    for (const Replay::SaveFile& f : readFolderFiles(folder)) {
        sum.add(f.name);
        // The zero bytes and the size mark where name and contents end, so a file "ab" holding "c"
        // does not hash like a file "a" holding "bc". The length 1 is given because the literal
        // alone would make an empty view.
        sum.add(std::string_view("\0", 1));
        sum.add(std::to_string(f.bytes.size()));
        sum.add(std::string_view("\0", 1));
        sum.add(f.bytes);
    }
    return hex64(sum.h);
}

}  // namespace eng
