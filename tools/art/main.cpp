// Draws every picture of the game into <out>/<name>.png, writes <out>/manifest.txt (one
// name per line) and <out>/sprites.json (size, pivot and nine-slice borders per name).
//   ragbrawl_art --out <folder> [--catalogue <content/catalogue>] [--only <prefix>]
//   ragbrawl_art --contact-sheet <file.png> [--catalogue <folder>] [--only <prefix>]
//   ragbrawl_art --fighters <file.png> [--catalogue <folder>]   (every costume, assembled)
//   ragbrawl_art --tile <file.png> LABEL=PICTURE.png...           (pictures side by side)
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/art/catalogue.h"
#include "tools/art/sprite.h"

namespace {

namespace fs = std::filesystem;
using art::Pen;
using art::Sprite;

// The caller owns the returned surface and must destroy it. It starts out fully transparent, so
// whatever the routine leaves unpainted stays so. Destroying the context gives up only the
// context's hold on the surface. Cairo reports trouble through a status rather than a null
// pointer, so a failed surface comes to light when writePng tries to save it.
cairo_surface_t* render(const Sprite& s) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    Pen pen(cr);
    s.draw(pen);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

// Writes to a .part file next to the target and renames it at the end, so the final name does not
// appear on a half-written picture. The surface remains the caller's to destroy.
bool writePng(cairo_surface_t* surface, const fs::path& path) {
    std::error_code ec;
    // Sprite names contain folders, such as ui/coin, so these may have to be made first. The error
    // is not looked at here: without the folder the write below fails and reports it.
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".part";
    if (cairo_surface_write_to_png(surface, temp.c_str()) != CAIRO_STATUS_SUCCESS) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    return !ec;
}

// Uses the same .part and rename steps as writePng, but makes no folder. In writeAll the pictures
// saved earlier have already created it.
bool writeText(const fs::path& path, const std::string& text) {
    const fs::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << text;
        // Flushing before the check brings out errors still held back by buffering, such as a full
        // disk. A file that could not be opened fails here too.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

// Draws and saves the pictures on several threads, waits for them, then writes the two listings
// from this thread alone. Returns 0, or 1 after a message; if a picture fails, neither listing is
// written.
int writeAll(const art::Registry& sprites, const fs::path& out) {
    // A manifest from an earlier run must not vouch for pictures this run may not finish.
    std::error_code ec;
    fs::remove(out / "manifest.txt", ec);

    // Pictures are independent: draw them on a few threads.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    // Every thread runs this same loop over one shared list. The sprites are only read, but their
    // drawing routines run side by side, so a routine must not change state it shares with
    // another.
    auto work = [&] {
        // The atomic increment hands each index to one thread only. A thread stops when its index
        // is past the end, or before its next picture once another has failed.
        for (size_t i = next++; i < sprites.size() && !failed; i = next++) {
            const Sprite& s = sprites[i];
            cairo_surface_t* surface = render(s);
            const fs::path file = out / (s.name + ".png");
            if (!writePng(surface, file)) {
                std::fprintf(stderr, "art: cannot write %s\n", file.c_str());
                failed = true;
            }
            cairo_surface_destroy(surface);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1 and
    // caps large machines at 4.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread works too: a count of 4 starts three more.
    for (unsigned t = 1; t < count; ++t) threads.emplace_back(work);
    work();
    // The threads use this function's locals by reference, so all must have ended before it
    // returns, even after a failure.
    for (std::thread& t : threads) t.join();
    if (failed) return 1;

    std::string manifest;
    // The ordered kind of JSON keeps keys as inserted, so the sprites are listed in registry order
    // rather than by name.
    nlohmann::ordered_json meta;
    meta["pixelsPerUnit"] = art::kPixelsPerUnit;
    // This reference points into meta. Adding another key to meta while it is in use could move
    // the storage and leave it dangling.
    nlohmann::ordered_json& entries = meta["sprites"];
    for (const Sprite& s : sprites) {
        manifest += s.name + "\n";
        nlohmann::ordered_json e;
        e["width"] = s.width;
        e["height"] = s.height;
        // Three decimals are kept: a pivot of 1/3 is written as 0.333.
        e["pivot"] = {std::round(s.pivotX * 1000) / 1000, std::round(s.pivotY * 1000) / 1000};
        // The border is left out when all four sides are 0, so a reader has to take a missing
        // entry as no border.
        if (s.border != std::array<int, 4>{0, 0, 0, 0}) e["border"] = s.border;
        entries[s.name] = e;
    }
    // The manifest comes last: when it is there, every picture it lists is complete.
    if (!writeText(out / "sprites.json", meta.dump(1) + "\n") ||
        !writeText(out / "manifest.txt", manifest)) {
        std::fprintf(stderr, "art: cannot write the manifest in %s\n", out.c_str());
        return 1;
    }
    return 0;
}

// Writes a finished sheet to `file` and releases it: 0, or 1 with a message when it cannot
// be written.
int finishSheet(cairo_surface_t* sheet, const fs::path& file) {
    const bool ok = writePng(sheet, file);
    // Released before the result is tested, so success and failure both free it.
    cairo_surface_destroy(sheet);
    if (ok) return 0;
    std::fprintf(stderr, "art: cannot write %s\n", file.c_str());
    return 1;
}

// Every picture at once, each fitted into a labelled cell over a checkerboard (so that
// transparency and outlines can be judged).
int contactSheet(const art::Registry& sprites, const fs::path& file) {
    const int cell = 136, label = 16, columns = 16;
    // Rounds up: 16 pictures need one row, 17 need (17 + 15) / 16 = 2.
    const int rows = static_cast<int>((sprites.size() + columns - 1) / columns);
    // At least one row is kept, so an empty list still gives a sheet with a height.
    const int width = columns * cell, height = std::max(1, rows) * (cell + label);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        const double x = static_cast<double>(i % columns) * cell;
        const double y = static_cast<double>(i / columns) * (cell + label);
        for (int cy = 0; cy < cell - 8; cy += 8)
            for (int cx = 0; cx < cell - 8; cx += 8) {
                const bool dark = ((cx + cy) / 8) % 2;
                cairo_set_source_rgb(cr, dark ? 0.55 : 0.65, dark ? 0.55 : 0.65, dark ? 0.6 : 0.7);
                cairo_rectangle(cr, x + 4 + cx, y + 4 + cy, 8, 8);
                cairo_fill(cr);
            }
        cairo_surface_t* picture = render(s);
        // The cap of 1 means small pictures keep their size and larger ones shrink to fit 128. A
        // sprite of 512 by 288 gets 0.25 and becomes 128 by 72.
        const double k = std::min({1.0, (cell - 8.0) / s.width, (cell - 8.0) / s.height});
        cairo_save(cr);
        // Half of the space left over goes on each side: the 72 high picture starts 4 + 28 = 32
        // below the top of its cell.
        cairo_translate(cr, x + 4 + (cell - 8 - s.width * k) / 2,
                        y + 4 + (cell - 8 - s.height * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(picture);
        std::string name = s.name;
        // Drops only the first folder, so ui/coin is labelled coin while costumes/3/Head keeps
        // 3/Head.
        const auto slash = name.find('/');
        if (slash != std::string::npos) name = name.substr(slash + 1);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
        cairo_move_to(cr, x + 4, y + cell + 8);
        // The name is cut to 24 characters to limit how far it can run into the next cell.
        cairo_show_text(cr, name.substr(0, 24).c_str());
    }
    cairo_destroy(cr);
    return finishSheet(sheet, file);
}

// Pictures of any size (screenshots) side by side, scaled into equal labelled cells, four
// to a row: one sheet to compare them. A picture that cannot be read leaves its cell
// empty and is reported; the sheet is still written, and the run fails.
int tileSheet(const std::vector<std::string>& entries, const fs::path& file) {
    const int cellW = 640, cellH = 360, label = 24, columns = 4;
    const int rows = static_cast<int>((entries.size() + columns - 1) / columns);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cellW,
                                                        std::max(1, rows) * (cellH + label));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.13, 0.15);
    cairo_paint(cr);
    int missing = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto eq = entries[i].find('=');
        // The split is at the first equals sign, so the path may contain more of them. Without
        // one, the whole entry serves as both label and path.
        const std::string name = entries[i].substr(0, eq);
        const std::string path = eq == std::string::npos ? name : entries[i].substr(eq + 1);
        const double x = static_cast<double>(i % columns) * cellW;
        const double top = static_cast<double>(i / columns) * (cellH + label);
        const double y = top + label;  // the label heads its picture
        // On failure cairo returns a surface carrying an error status, not null, so it can be
        // tested here and destroyed below like a good one.
        cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
            const int w = cairo_image_surface_get_width(picture);
            const int h = cairo_image_surface_get_height(picture);
            // There is no cap here, so small pictures are enlarged, unlike on the contact sheet.
            // For 1920 by 1080 the height decides: 356 / 1080 is about 0.33, less than 636 / 1920.
            const double k = std::min((cellW - 4.0) / w, (cellH - 4.0) / h);
            cairo_save(cr);
            cairo_translate(cr, x + (cellW - w * k) / 2, y + (cellH - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            std::fprintf(stderr, "art: cannot read %s\n", path.c_str());
            ++missing;
        }
        cairo_surface_destroy(picture);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 14);
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        cairo_move_to(cr, x + 6, top + 17);
        cairo_show_text(cr, name.c_str());
    }
    cairo_destroy(cr);
    const int written = finishSheet(sheet, file);
    // The sheet has been written by now, so an unreadable picture changes only the exit code.
    return written != 0 || missing != 0 ? 1 : 0;
}

// Every costume put together as a standing fighter, ten to a row: the way to judge that
// the parts of one costume belong together and that the costumes differ.
int fighterSheet(const art::Registry& sprites, const fs::path& file) {
    std::map<std::string, const Sprite*> byName;
    // The map holds pointers into the registry, so the registry must not change while it is in
    // use.
    for (const Sprite& s : sprites) byName[s.name] = &s;
    struct Placement {
        const char* part;
        double x, y;  // where the picture's top-left corner goes, relative to the neck
    };
    // The table's order is the painting order, back to front: the left limbs first, then the right
    // leg, hip, chest and head, and the right arm over them all.
    const Placement order[] = {
        {"UpperArm_L", 11, 3},  {"LowerArm_L", 11, 43},  {"UpperLeg_L", -1, 83},
        {"LowerLeg_L", 1, 129}, {"UpperLeg_R", -25, 83}, {"LowerLeg_R", -23, 129},
        {"Hip", -26, 70},       {"Chest", -28, 0},       {"Head", -48, -72},
        {"UpperArm_R", -33, 3}, {"LowerArm_R", -33, 43},
    };
    const int cellW = 130, cellH = 300, columns = 10, count = 60;
    const int width = cellW * columns, height = cellH * ((count + columns - 1) / columns);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.78, 0.84, 0.9);
    cairo_paint(cr);
    for (int id = 1; id <= count; ++id) {
        // The neck is the origin for a fighter. Costume 12 falls in column 1, row 1, so its neck
        // is at x 130 + 65 = 195 and y 300 + 90 = 390.
        const double ox = ((id - 1) % columns) * cellW + cellW / 2.0;
        const double oy = ((id - 1) / columns) * cellH + 90;
        for (const Placement& pl : order) {
            auto it = byName.find("costumes/" + std::to_string(id) + "/" + pl.part);
            // A part that is not in the registry is skipped and the rest of the fighter is still
            // drawn. That also happens to parts removed by --only.
            if (it == byName.end()) continue;
            cairo_surface_t* picture = render(*it->second);
            cairo_set_source_surface(cr, picture, ox + pl.x, oy + pl.y);
            cairo_paint(cr);
            // The context keeps its own reference to the picture until another source is set, so
            // giving up ours here is fine.
            cairo_surface_destroy(picture);
        }
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 12);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
        cairo_move_to(cr, ox - 50, oy + 200);
        cairo_show_text(cr, std::to_string(id).c_str());
    }
    cairo_destroy(cr);
    return finishSheet(sheet, file);
}

// Returns 2, so a wrong command line can be told from a run that failed with 1.
int usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s --out <folder> [--catalogue <folder>] [--only <prefix>]\n"
                 "       %s --contact-sheet <file.png> [--catalogue <folder>] [--only <prefix>]\n"
                 "       %s --fighters <file.png> [--catalogue <folder>]\n"
                 "       %s --tile <file.png> LABEL=PICTURE.png...\n",
                 self, self, self, self);
    return 2;
}

}  // namespace

// Reads the options, collects all sprites into one registry, checks and filters it, then hands it
// to one of the three outputs. Tiling works on existing files, so it branches off before the
// catalogue is read.
int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--tile")
        return tileSheet(std::vector<std::string>(argv + 3, argv + argc), argv[2]);
    std::string out, sheet, catalogue, only, fighters;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so an argument with nothing after it is an error whatever it
        // says. Each branch below steps over its value with ++i.
        if (i + 1 >= argc) return usage(argv[0]);
        if (arg == "--out")
            out = argv[++i];
        else if (arg == "--contact-sheet")
            sheet = argv[++i];
        else if (arg == "--fighters")
            fighters = argv[++i];
        else if (arg == "--catalogue")
            catalogue = argv[++i];
        else if (arg == "--only")
            only = argv[++i];
        else
            return usage(argv[0]);
    }
    // Exactly one output must be chosen. None, two at once, or one given an empty path all end in
    // the usage text.
    if (int(!out.empty()) + int(!sheet.empty()) + int(!fighters.empty()) != 1)
        return usage(argv[0]);

    const art::CatalogueHints hints = art::readCatalogue(catalogue);
    art::Registry sprites;
    art::addWeapons(sprites, hints);
    art::addCostumes(sprites, hints);
    art::addInterface(sprites, hints);
    art::addEffects(sprites);
    art::addArenas(sprites);

    std::set<std::string> seen;
    // Two sprites of one name would write to the same file, possibly from two threads at once. The
    // check runs before the --only filter, so a clash is found even among pictures this run would
    // leave out.
    for (const Sprite& s : sprites)
        if (!seen.insert(s.name).second) {
            std::fprintf(stderr, "art: two pictures are named %s\n", s.name.c_str());
            return 1;
        }
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: ui/icon keeps ui/icon_home and drops ui/coin.
    if (!only.empty())
        std::erase_if(sprites, [&](const Sprite& s) { return s.name.rfind(only, 0) != 0; });

    if (!fighters.empty()) return fighterSheet(sprites, fighters);
    // The option check left exactly one path set, so with no fighters and no sheet, out is the one
    // given.
    return sheet.empty() ? writeAll(sprites, out) : contactSheet(sprites, sheet);
}
