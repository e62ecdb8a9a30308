#pragma once
/// Replays: everything that decides a run, written down so that the run can be played
/// again to the bit. A run is decided by the program, the content, the seed, the calendar
/// date, the saves it starts from, whether it was played in a window or headless, the
/// game's start options, each frame's time step, the screen's size and every input event
/// with the frame that handles it. The file holds all of them:
///
///   ragbrawl replay 1                    the format and its revision
///   version HEX                          the program (see programVersion)
///   content TEXT                         the content's fingerprint, as the game gives it
///   seed N                               the random source's seed
///   played headless | played window      how the run was played
///   date YYYY-MM-DD                      the game's calendar date
///   size WxH                             the screen at the start
///   arg "JSON STRING"                    the start options, one word a line, in order
///   save "JSON STRING" HEX               a file of the data folder (its name relative to
///                                        the folder, "/" between folders) and its bytes
///   frame DT                             one frame, DT in seconds as C's "%a" writes it;
///                                        the lines below it up to the next frame belong
///                                        to it and come before its step, in order:
///     size WxH                           the screen took this size
///     event HEX                          an input event (the bytes of SDL's event)
///     press "JSON STRING"                a scripted press of the named action
///   end N                                the number of frames above
///   check HEX                            FNV-1a (64 bits) of every byte before this line
///
/// Lines end with "\n"; nothing follows the check line. A reader refuses the whole file at
/// its first fault (a damaged, truncated or reordered file is never half-played).
#include <SDL_events.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/calendar.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace eng {

struct ReplayInput {
    std::string press;  // a scripted press of this action; empty for a device event
    SDL_Event event{};  // the device event
};

struct ReplayFrame {
    float dt = 0;
    Size size;  // the screen during the frame
    std::vector<ReplayInput> inputs;
};

struct Replay {
    std::string version, content;
    uint64_t seed = 1;
    bool headless = true;
    Date date;
    Size size{1280, 720};
    std::vector<std::string> args;
    struct SaveFile {
        std::string name, bytes;
    };
    std::vector<SaveFile> saves;
    std::vector<ReplayFrame> frames;
};

/// The replay of the run going on, as far as it went: a scene system of the running App's
/// scene, for the game to save (the pause menu's "save replay").
class ReplayKeeper : public SceneSystem {
  public:
    /// Writes the replay of the frames made so far (the current one included) to `file`;
    /// false with `error` when it cannot be written.
    virtual bool save(const std::string& file, std::string& error) = 0;
};

/// The frames of a run as it goes, kept out of memory so that hours of play cost none: each
/// frame is written at once, as the replay file's lines, to a private scratch file (the
/// system's temporary file, gone with the program even when it crashes); a stretch of
/// frames that only step time, as a headless run makes, is counted instead of written.
/// Memory holds only the input of the frame to come and a small write buffer. Where no
/// scratch file can be made the lines stay in memory (the journal still works, and grows).
class ReplayJournal {
  public:
    ReplayJournal();
    ~ReplayJournal();
    ReplayJournal(const ReplayJournal&) = delete;
    ReplayJournal& operator=(const ReplayJournal&) = delete;

    /// The screen's size before the first frame (the header's).
    void start(Size screen) { screen_ = screen; }
    /// An input of the next frame, in order.
    void input(ReplayInput in) { inputs_.push_back(std::move(in)); }
    /// Ends the next frame: its time step and the screen's size during it, with the inputs
    /// given since the last frame.
    void frame(float dt, Size screen);
    uint64_t frames() const { return frames_; }
    /// Bytes of memory the frames take (the scratch file's bytes not counted).
    size_t heldBytes() const;

    /// Writes `header` (its frames are not read) with every frame so far to `file`: exactly
    /// what encodeReplay gives for the header holding these frames, replaced whole as
    /// writeReplayFile does. False with `error` when it cannot be written.
    bool write(const std::string& file, const Replay& header, std::string& error);

  private:
    /// Lines go to the scratch file in pieces of about this size.
    static constexpr size_t kFlushBytes = size_t{1} << 16;
    void endRun();
    bool flush();

    std::FILE* scratch_ = nullptr;
    uint64_t scratchBytes_ = 0;  // of the lines, the bytes safely in the scratch file
    bool full_ = false;   // the scratch file could take no more: the later lines stay here
    std::string lines_;   // the lines after the scratch file's
    std::vector<ReplayInput> inputs_;  // the next frame's
    Size screen_{1280, 720};
    uint64_t frames_ = 0;
    float runDt_ = 0;      // the frames counted and not yet written: this time step,
    uint64_t runFrames_ = 0;  // this many, with no input and no change of size
};

/// The file name ending of replays; files with it are never taken for saves.
inline constexpr std::string_view kReplayExtension = ".replay";

/// The file's text.
std::string encodeReplay(const Replay& replay);
/// Reads a whole file's text into `out`; false with `error` naming the first fault (and
/// `out` untouched).
bool decodeReplay(std::string_view text, Replay& out, std::string& error);

bool writeReplayFile(const std::string& file, const Replay& replay, std::string& error);
/// False with `error` as "FILE: what is wrong".
bool readReplayFile(const std::string& file, Replay& out, std::string& error);

/// The running program's version: a hash of its executable's build id as the linker wrote
/// it (else of its bytes), so that any rebuild that changes the code, the compiler or its
/// flags is another version. Computed once.
const std::string& programVersion();

/// A fingerprint of a folder's files: their relative names and bytes, in name order.
std::string folderFingerprint(const std::filesystem::path& folder);

/// The regular files below `folder`, with names relative to it, in name order (leaving
/// out the companions "*.tmp" of atomic writes and saved replays).
std::vector<Replay::SaveFile> readFolderFiles(const std::filesystem::path& folder);

}  // namespace eng
