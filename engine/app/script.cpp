/*
 * Reads a text script of one command a line and plays it on a running scene, pressing keys and
 * pointers through the input system and checking what the scene shows. The whole text is parsed
 * before anything is played, so a malformed line is reported without a single command run. Playing
 * is driven by beforeFrame: it runs instant commands one after another until one needs frames,
 * asks for those frames, then finishes that command and goes on. running_, held_ and the wait
 * (framesLeft_ or until_) carry a command from its start to its finish. The first failure ends the
 * play with a message naming the file, the line and the command.
 */
#include "engine/app/script.h"

#include <SDL_image.h>
#include <SDL_keyboard.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/app.h"
#include "engine/app/key_events.h"
#include "engine/app/presentation.h"
#include "engine/platform/log.h"
#include "engine/render/png.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"

namespace eng {

namespace {

// Limits that keep every wait a count of frames that fits, far beyond any real script.
constexpr double kMaxSeconds = 1e6;
constexpr int64_t kMaxFrames = 1'000'000'000;
// Lists in messages stop after this many entries.
constexpr size_t kListed = 12;
// The fingers the script presses with, apart from any a player uses at the same time.
constexpr int64_t kPressFinger = 0x5C7100;
constexpr int64_t kStickFinger = 0x5C7101;

// The text has lost its quotes, so the flag is what tells a label "/Menu" from the path /Menu. The
// start position lets a field's value be read again from the raw line, spaces included.
struct Token {
    std::string text;
    bool quoted = false;
    size_t begin = 0;  // where it starts in the line
};

/// Splits a line into words and "quoted words"; false with `error` on an open quote.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        Token t;
        t.begin = i;
        // Quotes count only at the start of a token: a"b c gives the two words a"b and c.
        if (line[i] != '"') {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                t.text += line[i++];
            out.push_back(std::move(t));
            continue;
        }
        t.quoted = true;
        bool closed = false;
        // Starts past the opening quote. A backslash escapes only a quote or another backslash and
        // is otherwise kept, so "C:\dir" stays as written while "say \"hi\"" becomes say "hi". No
        // space is needed after the closing quote: "a"b gives two tokens.
        for (++i; i < line.size() && !closed;) {
            const char c = line[i++];
            if (c == '"')
                closed = true;
            else if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                t.text += line[i++];
            else
                t.text += c;
        }
        if (!closed) {
            error = "a quote is not closed";
            return false;
        }
        out.push_back(std::move(t));
    }
    return true;
}

// Escapes the same two characters that tokenize unescapes, so a label copied out of a message can
// be pasted into a script line.
std::string quote(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

/// A field's value as written in messages: numbers that came from floats keep only the
/// digits a float has.
std::string show(const nlohmann::json& v) {
    if (v.is_number_float()) {
        char buf[32];
        // A float 0.1 widened to a double would dump as 0.10000000149011612. Narrowed back to a
        // float, to_chars gives the shortest text that reads back as the same float: 0.1.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v.get<double>()));
        return ec == std::errc() ? std::string(buf, end) : v.dump();
    }
    if (v.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + show(v[i]);
        return s + "]";
    }
    if (v.is_object()) {
        std::string s = "{";
        for (auto it = v.begin(); it != v.end(); ++it)
            s += (it == v.begin() ? "" : ", ") + quote(it.key()) + ": " + show(it.value());
        return s + "}";
    }
    return v.dump();
}

/// Equal as the game sees them: numbers compare as the floats the fields hold (whole
/// numbers exactly), lists and objects member by member.
bool sameValue(const nlohmann::json& want, const nlohmann::json& got) {
    if (want.is_number() && got.is_number()) {
        // Two whole numbers must not go through float, which cannot tell 16777217 from 16777216. A
        // whole number against a fraction type does, so a script's 3 equals a field's 3.0, and its
        // 0.1 equals a float field set to 0.1.
        if (want.is_number_integer() && got.is_number_integer())
            return want.get<int64_t>() == got.get<int64_t>();
        return static_cast<float>(want.get<double>()) == static_cast<float>(got.get<double>());
    }
    if (want.is_array() && got.is_array()) {
        if (want.size() != got.size()) return false;
        for (size_t i = 0; i < want.size(); ++i)
            if (!sameValue(want[i], got[i])) return false;
        return true;
    }
    if (want.is_object() && got.is_object()) {
        // With equal sizes, finding every wanted key also rules out extra keys in the other
        // object.
        if (want.size() != got.size()) return false;
        for (auto it = want.begin(); it != want.end(); ++it)
            if (!got.contains(it.key()) || !sameValue(it.value(), got[it.key()])) return false;
        return true;
    }
    return want == got;
}

/// "a, b, c" of at most kListed entries, then how many more.
std::string listOf(const std::vector<std::string>& items, const std::string& none) {
    if (items.empty()) return none;
    std::string s;
    for (size_t i = 0; i < items.size() && i < kListed; ++i) s += (i ? ", " : "") + items[i];
    // With 15 items the first 12 are listed, followed by " and 3 more".
    if (items.size() > kListed) s += " and " + std::to_string(items.size() - kListed) + " more";
    return s;
}

std::string readSeconds(const Token& t, const char* verb, double& out) {
    const std::optional<double> v = toFinite(t.text);
    if (!v || *v < 0 || *v > kMaxSeconds)
        return std::string(verb) + " takes seconds from 0 to 1000000, not " + quote(t.text);
    out = *v;
    return "";
}

/// A control named by a word: a /path, unless quoted.
void readTarget(const Token& t, ScriptCommand& c) {
    c.target = t.text;
    c.byPath = !t.quoted && t.text.starts_with('/');
}

// Stricter than readTarget: the commands that use it have no label form, so a quoted word or one
// without the leading slash is an error here.
std::string readPath(const Token& t, ScriptCommand& c) {
    if (t.quoted || !t.text.starts_with('/'))
        return "expected an object path (/Name/Child), not " + quote(t.text);
    c.target = t.text;
    return "";
}

/// Reads one command; "" or what is wrong with it.
std::string parseLine(const std::string& line, const std::vector<Token>& t, ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    // There is at least one token, because parse skips blank lines before tokenizing.
    const std::string& verb = t[0].text;
    const size_t n = t.size();
    // Empty when the verb stands alone, so the comparisons below need no length check of their
    // own.
    const std::string what = n >= 2 ? t[1].text : "";
    if (verb == "press") {
        if (n != 2) return "press takes a label or a /path";
        c.kind = K::Press;
        readTarget(t[1], c);
        return "";
    }
    if (verb == "hold" && what == "key") {
        if (n < 4) return "hold key takes key names, then seconds";
        c.kind = K::HoldKeys;
        // The last token is the time and the loop stops short of it: "hold key Left Space 0.5" has
        // five tokens, of which 2 and 3 are keys and 4 is the seconds. A key name of two words
        // therefore has to be quoted.
        for (size_t i = 2; i + 1 < n; ++i) {
            const SDL_Keycode k = SDL_GetKeyFromName(t[i].text.c_str());
            if (k == SDLK_UNKNOWN)
                return "unknown key " + quote(t[i].text) +
                       " (keys go by their SDL names: Left, Space, A, \"Left Shift\")";
            c.keys.push_back(k);
        }
        return readSeconds(t[n - 1], "hold", c.seconds);
    }
    if (verb == "hold" && what == "stick") {
        if (n != 6) return "hold stick takes a binding or a /path, X, Y and seconds";
        c.kind = K::HoldStick;
        readTarget(t[2], c);
        const std::optional<double> x = toFinite(t[3].text), y = toFinite(t[4].text);
        // The axes are limited separately, not by their length together, so 1 1 (a push into the
        // corner) is accepted.
        if (!x || !y || std::abs(*x) > 1 || std::abs(*y) > 1)
            return "hold stick takes axes from -1 to 1, not " + quote(t[3].text) + " " +
                   quote(t[4].text);
        c.axes = {static_cast<float>(*x), static_cast<float>(*y)};
        return readSeconds(t[5], "hold", c.seconds);
    }
    if (verb == "hold") return "hold takes key or stick";
    if (verb == "wait") {
        // The unit word decides between the two waits: "wait 3 frames" counts frames, "wait 3"
        // counts seconds.
        if (n == 3 && (t[2].text == "frames" || t[2].text == "frame")) {
            const std::optional<int64_t> f = toWhole(t[1].text);
            if (!f || *f < 0 || *f > kMaxFrames)
                return "wait takes frames from 0 to 1000000000, not " + quote(t[1].text);
            c.kind = K::WaitFrames;
            c.frames = *f;
            return "";
        }
        if (n != 2) return "wait takes seconds, or a number of frames (wait 3 frames)";
        c.kind = K::Wait;
        return readSeconds(t[1], "wait", c.seconds);
    }
    if (verb == "screenshot") {
        if (n != 2) return "screenshot takes a file name";
        c.kind = K::Screenshot;
        c.target = t[1].text;
        return "";
    }
    if (verb == "contact-sheet") {
        if (n < 2) return "contact-sheet takes a file name, then the pictures it shows if not this script's";
        c.kind = K::ContactSheet;
        c.target = t[1].text;
        // With no names given the list stays empty, which contactSheet takes to mean the
        // screenshots of this run.
        for (size_t i = 2; i < n; ++i) c.files.push_back(t[i].text);
        return "";
    }
    if (verb != "expect") return "unknown command " + quote(verb);
    if (what == "text" && n == 3) {
        c.kind = K::ExpectText;
        c.target = t[2].text;
        return "";
    }
    if (what == "no" && n == 4 && t[2].text == "text") {
        c.kind = K::ExpectNoText;
        c.target = t[3].text;
        return "";
    }
    if ((what == "shown" || what == "hidden") && n == 3) {
        c.kind = what == "shown" ? K::ExpectShown : K::ExpectHidden;
        return readPath(t[2], c);
    }
    if (what == "field" && n >= 5) {
        c.kind = K::ExpectField;
        if (std::string e = readPath(t[2], c); !e.empty()) return e;
        // Splits at the first dot, so a later dot belongs to the field: "A.b.c" is field "b.c" of
        // component "A". Neither side may be empty.
        const size_t dot = t[3].text.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == t[3].text.size())
            return "expected TYPE.FIELD, not " + quote(t[3].text);
        c.component = t[3].text.substr(0, dot);
        c.field = t[3].text.substr(dot + 1);
        // A single quoted token is a text value with the script's own escapes, so "5" is compared
        // as text and a bare 5 as a number. Everything else goes to the JSON parser as the raw
        // rest of the line, because tokenizing would have cut [1, 2] in two.
        if (t[4].quoted && n == 5) {
            c.value = t[4].text;
            return "";
        }
        const std::string raw = line.substr(t[4].begin);
        // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
        // next.
        c.value = nlohmann::json::parse(raw, nullptr, false);
        if (c.value.is_discarded())
            return "expected a value (a number, true, false, a [list]) or a \"quoted text\", not " +
                   quote(raw);
        return "";
    }
    return "expect takes text TEXT, no text TEXT, shown /PATH, hidden /PATH or field /PATH "
           "TYPE.FIELD VALUE";
}

// Also drops the "\r" that Windows line ends leave behind, since load opens the file in binary and
// getline cuts only at "\n".
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

bool Script::parse(std::string_view text, const std::string& file, Script& out,
                   std::string& error) {
    // Built apart and moved into `out` at the very end, so a failed parse leaves the caller's
    // script as it was.
    Script s;
    s.file_ = file;
    std::istringstream in{std::string(text)};
    std::string line;
    // Blank lines and comments are counted too, so that the number in a message is the line an
    // editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        line = trim(line);
        if (line.empty() || line.starts_with('#')) continue;
        std::vector<Token> tokens;
        ScriptCommand c;
        c.line = number;
        c.text = line;
        std::string problem;
        if (tokenize(line, tokens, problem)) problem = parseLine(line, tokens, c);
        if (!problem.empty()) {
            error = file + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
        s.commands_.push_back(std::move(c));
    }
    out = std::move(s);
    return true;
}

bool Script::load(const std::string& file, Script& out, std::string& error) {
    // A folder opens as an empty file: it would play nothing and pass.
    std::ifstream in(file, std::ios::binary);
    // The overload with an error code is used so that a failing check does not throw.
    std::error_code ec;
    if (!in || std::filesystem::is_directory(file, ec)) {
        error = file + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), file, out, error);
}

// A contact sheet does not count: it is put together from picture files rather than taken from the
// screen.
bool Script::takesScreenshots() const {
    for (const ScriptCommand& c : commands_)
        if (c.kind == ScriptCommand::Kind::Screenshot) return true;
    return false;
}

// ---- Playing ----

namespace {

/// Why an object is hidden: the nearest inactive object on its way up.
std::string hiddenBecause(const Object& o) {
    for (const Object* up = &o; up; up = up->parent())
        if (!up->activeSelf()) return up == &o ? "it is inactive" : up->path() + " is inactive";
    // Reached when the object and all its parents are active in themselves, though the caller
    // found the object not active in the hierarchy.
    return "it is not in the live scene";
}

/// For a path that names nothing: what there is at the deepest part of it that exists.
std::string missing(const Scene& scene, const std::string& path) {
    // Walks the path one name at a time. For "/Canvas/Menu/Play" without a Menu, "/Canvas" is
    // found, "/Canvas/Menu" is not, and the message lists what /Canvas holds. If even the first
    // name fails, `at` stays null and the scene's roots are listed.
    std::string found;
    const Object* at = nullptr;
    for (size_t from = 1; from < path.size();) {
        const size_t end = path.find('/', from);
        // At the last name `end` is npos; the length is then larger than what is left, and substr
        // stops at the end of the path.
        const std::string next = found + "/" + path.substr(from, end - from);
        const Object* o = scene.findPath(next);
        if (!o) break;
        found = next, at = o;
        if (end == std::string::npos) break;
        from = end + 1;
    }
    std::vector<std::string> names;
    for (const Object* c : at ? at->children() : scene.roots())
        if (c->alive()) names.push_back(c->name());
    if (at) return "no object " + path + "; " + found + " holds " + listOf(names, "nothing");
    return "no object " + path + "; the scene's top objects are " + listOf(names, "none");
}

std::string componentsOf(const Object& o) {
    std::vector<std::string> names;
    for (const auto& c : o.components())
        if (c->alive()) names.push_back(c->type().name);
    return listOf(names, "none");
}

bool onShownCanvas(const Component& c) {
    const Canvas* canvas = c.getComponentInParent<Canvas>();
    return canvas && canvas->isActiveAndEnabled();
}

/// The rectangle's bounds on the screen as last laid out; false when it has no area.
bool screenBounds(const RectTransform& r, Vec2& lo, Vec2& hi) {
    // All four corners are mapped, because once the transform turns or mirrors the rectangle any
    // of them can be the outermost. The bounds start inside out, so the first corner sets both.
    const Vec2 a = r.rectMin(), b = r.rectMax();
    lo = {1e30f, 1e30f}, hi = {-1e30f, -1e30f};
    for (Vec2 p : {a, b, Vec2{a.x, b.y}, Vec2{b.x, a.y}}) {
        const Vec2 s = r.toScreen().apply(p);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    // Strict comparisons, so a rectangle of zero width or height is refused.
    return hi.x > lo.x && hi.y > lo.y;
}

/// Whether a player sees the text now: shown, on a shown canvas, not transparent, and
/// at least partly on the screen.
bool visible(const Text& t, Size screen) {
    if (!t.isActiveAndEnabled() || t.text.empty() || t.drawnColor().a <= 0.001f) return false;
    if (!onShownCanvas(t)) return false;
    const RectTransform* r = t.getComponent<RectTransform>();
    Vec2 lo, hi;
    if (!r || !screenBounds(*r, lo, hi)) return false;
    // One overlapping part is enough, but touching the edge is not: on a screen 1280 wide a text
    // starting at 1279 counts and one starting at 1280 does not.
    return hi.x > 0 && hi.y > 0 && lo.x < screen.w && lo.y < screen.h;
}

std::string pointText(Vec2 p) {
    return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

/// Among the controls a command may mean, the one a player would: the single shown one
/// (a hidden one when none is shown, so that the message says it is hidden).
template <class T>
std::string chooseShown(const std::vector<T*>& matches, const std::string& what, T*& chosen) {
    // The matches must not be empty, which both callers check first. Two or more shown ones are an
    // error rather than a silent pick, since the press could land on the wrong control.
    std::vector<std::string> shown;
    chosen = matches.front();
    for (T* m : matches)
        if (m->object().activeInHierarchy()) {
            if (shown.empty()) chosen = m;
            shown.push_back(m->object().path());
        }
    if (shown.size() < 2) return "";
    return std::to_string(shown.size()) + " " + what + " are shown: " + listOf(shown, "") +
           "; name one by its path";
}

/// The control of type T at a path; nullptr with `error` set.
template <class T>
T* controlAt(const Scene& scene, const std::string& path, const char* kind, std::string& error) {
    Object* o = scene.findPath(path);
    if (!o) {
        error = missing(scene, path);
        return nullptr;
    }
    // `error` is set exactly when the result is null, and the callers return it as their own
    // verdict.
    T* t = o->getComponent<T>();
    if (!t) error = path + " is not " + kind + " (it has " + componentsOf(*o) + ")";
    return t;
}

/// Whether a player's press at the control's centre reaches it: "" and the point, or
/// what stands in the way.
std::string reach(Selectable& s, const UISystem& ui, Vec2& point) {
    // The checks run from the plainest cause to the hit test, so the message names the cause
    // easiest to act on. `point` is written only once the control has bounds, and is meant to be
    // used only when "" is returned.
    const Object& o = s.object();
    if (!o.activeInHierarchy()) return o.path() + " is hidden (" + hiddenBecause(o) + ")";
    if (!s.enabled()) return o.path() + " is disabled";
    if (!s.interactable) return o.path() + " is not interactable";
    if (!onShownCanvas(s)) return o.path() + " is on no shown canvas";
    const RectTransform* r = s.getComponent<RectTransform>();
    Vec2 lo, hi;
    if (!r || !screenBounds(*r, lo, hi)) return o.path() + " has no area on the screen";
    // The middle of the bounds: corners (100, 40) and (300, 80) give (200, 60).
    point = (lo + hi) * 0.5f;
    const Size screen = ui.screenSize();
    if (point.x < 0 || point.y < 0 || point.x >= screen.w || point.y >= screen.h)
        return o.path() + " is off the screen (its centre is at " + pointText(point) + " of " +
               std::to_string(screen.w) + "x" + std::to_string(screen.h) + ")";
    // This is the decisive test: the interface itself is asked what lies at the point, and
    // anything but this very control is a failure.
    const Selectable* top = ui.hit(point);
    if (top == &s) return "";
    if (top)
        return "a press at " + pointText(point) + " reaches " + top->object().path() +
               " instead of " + o.path();
    return "a press at " + pointText(point) + " does not reach " + o.path() +
           " (a picture above it takes it, or nothing of it catches presses)";
}

std::string findButton(const Scene& scene, const ScriptCommand& c, Button*& button) {
    std::string error;
    if (c.byPath) {
        button = controlAt<Button>(scene, c.target, "a button", error);
        return error;
    }
    // Every text labels the nearest button on its object or above it (a claim button in
    // a row that is itself a button labels the claim button only).
    std::vector<Button*> matches, labelled;
    // Runs parallel to `labelled`: the entry at an index is the first text found for the button at
    // that index, so the two must grow together.
    std::vector<const Text*> firstLabel;
    // Inactive texts are searched as well, so that a hidden button is found and reach can say why
    // it is hidden instead of the label being called unknown.
    for (const Text* t : scene.findObjectsOfType<Text>(true)) {
        Button* b = t->text.empty() ? nullptr : t->getComponentInParent<Button>(true);
        if (!b) continue;
        // A button with two texts that both read the target is entered once; otherwise it would
        // look like two buttons and be refused as ambiguous.
        if (t->text == c.target && std::find(matches.begin(), matches.end(), b) == matches.end())
            matches.push_back(b);
        if (std::find(labelled.begin(), labelled.end(), b) == labelled.end())
            labelled.push_back(b), firstLabel.push_back(t);
    }
    if (!matches.empty()) return chooseShown(matches, "buttons labelled " + quote(c.target), button);
    std::vector<std::string> shown;
    // Only for the message: the buttons are listed with their first label, or "(no label)", and
    // their path, ready to be used in the script.
    for (Button* b : scene.findObjectsOfType<Button>()) {
        const auto at = std::find(labelled.begin(), labelled.end(), b);
        const std::string label =
            at == labelled.end() ? "(no label)" : quote(firstLabel[at - labelled.begin()]->text);
        shown.push_back(label + " " + b->object().path());
    }
    return "no button labelled " + quote(c.target) + "; buttons shown: " + listOf(shown, "none");
}

std::string findStick(const Scene& scene, const ScriptCommand& c, Joystick*& stick) {
    std::string error;
    if (c.byPath) {
        stick = controlAt<Joystick>(scene, c.target, "a stick", error);
        return error;
    }
    std::vector<Joystick*> matches;
    std::vector<std::string> all;
    // Inactive sticks are included, for the same reason as in findButton, and every binding is
    // noted in case none matches.
    for (Joystick* j : scene.findObjectsOfType<Joystick>(true)) {
        if (j->binding == c.target) matches.push_back(j);
        all.push_back(quote(j->binding) + " " + j->object().path());
    }
    if (matches.empty())
        return "no stick bound to " + quote(c.target) + "; sticks: " + listOf(all, "none");
    return chooseShown(matches, "sticks bound to " + quote(c.target), stick);
}

std::string expectText(const Scene& scene, const ScriptCommand& c, Size screen) {
    std::vector<std::string> shown;
    const Text* match = nullptr;        // seen, with the text
    const Text* unseenMatch = nullptr;  // there with the text, but not seen
    for (const Text* t : scene.findObjectsOfType<Text>(true)) {
        const bool seen = visible(*t, screen);
        if (seen) shown.push_back(quote(t->text));
        // The whole text has to be equal; a part of it does not match.
        if (t->text != c.target) continue;
        if (seen && !match) match = t;
        if (!seen && !unseenMatch) unseenMatch = t;
    }
    // Only a text that is seen breaks this expectation: one that is there but hidden, transparent
    // or off the screen passes.
    if (c.kind == ScriptCommand::Kind::ExpectNoText)
        return match ? quote(c.target) + " is shown at " + match->object().path() : "";
    if (match) return "";
    std::string what =
        "no text reads " + quote(c.target) + " on the screen; texts shown: " + listOf(shown, "none");
    if (unseenMatch) what += "; " + unseenMatch->object().path() + " reads it but is not seen";
    return what;
}

std::string expectShown(const Scene& scene, const ScriptCommand& c) {
    const Object* o = scene.findPath(c.target);
    // A path that names nothing fails for "hidden" too, so a misspelt path cannot pass as a hidden
    // object.
    if (!o) return missing(scene, c.target);
    // Shown here means active along with its parents; unlike for texts, the place on the screen
    // and the canvas play no part.
    const bool shown = o->activeInHierarchy();
    if (c.kind == ScriptCommand::Kind::ExpectShown && !shown)
        return c.target + " is hidden (" + hiddenBecause(*o) + ")";
    if (c.kind == ScriptCommand::Kind::ExpectHidden && shown) return c.target + " is shown";
    return "";
}

std::string expectField(const Scene& scene, const ScriptCommand& c) {
    const Object* o = scene.findPath(c.target);
    if (!o) return missing(scene, c.target);
    const Component* found = nullptr;
    // The first live component of that type is the one compared; further ones of the same type on
    // the object are not looked at.
    for (const auto& comp : o->components())
        if (comp->alive() && comp->type().name == c.component) {
            found = comp.get();
            break;
        }
    if (!found) return c.target + " has no " + c.component + " (it has " + componentsOf(*o) + ")";
    const FieldDesc* f = found->type().field(c.field);
    if (!f) {
        std::vector<std::string> names;
        for (const FieldDesc& d : found->type().fields) names.push_back(d.name);
        return c.component + " has no field " + quote(c.field) + " (its fields: " +
               listOf(names, "none") + ")";
    }
    // Read through the field's description as JSON, the form the script's value was parsed into,
    // so one comparison serves every type of field.
    const nlohmann::json got = f->write(*found);
    if (sameValue(c.value, got)) return "";
    return c.target + " " + c.component + "." + c.field + " is " + show(got) + ", not " +
           show(c.value);
}

void pushKeys(InputSystem& input, const std::vector<int32_t>& keys, bool down) {
    for (int32_t k : keys) pushKey(input, k, down);
}

}  // namespace

/// What a command that takes frames holds on to until it ends.
struct ScriptPlayer::Held {
    // References rather than raw pointers, as the frames between start and finish may destroy the
    // control; finish tests them before use.
    Ref<Button> button;
    int clicksBefore = 0;
    Ref<Joystick> stick;
    // Kept as text so that finish can name the control in a message even when it is gone.
    std::string path;
    Vec2 point;
    std::vector<int32_t> keys;
};

ScriptPlayer::ScriptPlayer(const Script& script, Scene& scene, Presentation& presentation,
                           float frameTime)
    : script_(script), scene_(scene), presentation_(presentation), frameTime_(frameTime) {}

// Defined here because destroying held_ needs the complete type Held, which exists only in this
// source file.
ScriptPlayer::~ScriptPlayer() = default;

// The result is false in every case, so that callers can write "return fail(...)"; stoppedEarly,
// where true means failure, negates it.
bool ScriptPlayer::fail(const ScriptCommand& c, const std::string& what) {
    failure_ = script_.file() + ":" + std::to_string(c.line) + ": " + c.text + ": " + what;
    return false;
}

// With a fixed frame time the wait becomes a count of frames, so it does not depend on how fast
// the machine is. Without one it ends at a moment of the scene's clock, and -1 tells waitOver to
// look at that instead.
void ScriptPlayer::waitFor(double seconds) {
    if (frameTime_ > 0) {
        framesLeft_ = framesFor(seconds, frameTime_);
    } else {
        framesLeft_ = -1;
        until_ = scene_.time().unscaledTime + seconds;
    }
}

bool ScriptPlayer::waitOver() const {
    // From 0 up the count decides, and until_, which may still hold an earlier wait's moment, is
    // ignored.
    if (framesLeft_ >= 0) return framesLeft_ == 0;
    return scene_.time().unscaledTime >= until_;
}

ScriptPlayer::Status ScriptPlayer::beforeFrame() {
    const std::vector<ScriptCommand>& commands = script_.commands();
    // A press shows the cycle. start sets one frame, the loop comes round, the count drops to 0
    // and the frame is asked for. The next call finds the wait over, finishes the press and starts
    // the following line at once, with no idle frame between. Instant commands leave running_
    // null, so the loop goes straight on to the next.
    for (;;) {
        if (running_) {
            if (!waitOver()) {
                if (framesLeft_ > 0) --framesLeft_;
                return Status::RunFrame;
            }
            const ScriptCommand& c = *running_;
            running_ = nullptr;
            if (!finish(c)) return Status::Failed;
        }
        if (next_ >= commands.size()) return Status::Done;
        if (!start(commands[next_++])) return Status::Failed;
    }
}

bool ScriptPlayer::stoppedEarly() {
    const std::vector<ScriptCommand>& commands = script_.commands();
    // A command whose last frame has just run is finished first rather than reported as cut off. A
    // script whose last line presses the button that quits the game thus passes, provided the
    // click was counted.
    if (running_ && waitOver()) {
        const ScriptCommand& c = *running_;
        running_ = nullptr;
        if (!finish(c)) return true;
    }
    if (running_) return !fail(*running_, "the game quit before this line was played to its end");
    if (next_ < commands.size()) return !fail(commands[next_], "the game quit before this line was played");
    return false;
}

namespace {

constexpr int kSheetShrink = 4;   // a thumbnail's side over the screen's
constexpr int kSheetColumns = 4;
constexpr int kSheetGap = 8;      // pixels around and between the thumbnails
constexpr uint8_t kSheetBack[4] = {40, 40, 48, 255};

}  // namespace

// The name is noted only after the file is written, since contactSheet reads the noted files back
// from disk.
bool ScriptPlayer::screenshot(const ScriptCommand& c) {
    if (!presentation_.screenshot(c.target)) return fail(c, "cannot write " + c.target);
    shots_.push_back(c.target);
    return true;
}

bool ScriptPlayer::contactSheet(const ScriptCommand& c) {
    const std::vector<std::string>& files = c.files.empty() ? shots_ : c.files;
    if (files.empty()) return fail(c, "no screenshot has been taken yet");
    // Each picture averaged over squares of kSheetShrink pixels.
    std::vector<RgbaPicture> small;
    for (const std::string& file : files) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        const std::optional<RgbaPicture> pic = loaded ? rgbaPixels(loaded) : std::nullopt;
        // Freed before the failure is looked at, so the early return leaks nothing.
        if (loaded) SDL_FreeSurface(loaded);
        if (!pic) return fail(c, "cannot read the picture " + file);
        // Whole division: 1280x720 becomes 320x180. Up to three columns at the right and rows at
        // the bottom are dropped, which keeps the squares below inside the picture.
        RgbaPicture t{pic->w / kSheetShrink, pic->h / kSheetShrink, {}};
        t.px.resize(static_cast<size_t>(t.w) * t.h * 4);
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    // Sums one channel over 16 pixels, at most 16 * 255 = 4080. For x = 319 the
                    // columns read are 1276 to 1279, the last of a picture 1280 wide.
                    int sum = 0;
                    for (int dy = 0; dy < kSheetShrink; ++dy)
                        for (int dx = 0; dx < kSheetShrink; ++dx)
                            sum += pic->px[((static_cast<size_t>(y) * kSheetShrink + dy) * pic->w +
                                            x * kSheetShrink + dx) * 4 + ch];
                    t.px[(static_cast<size_t>(y) * t.w + x) * 4 + ch] =
                        static_cast<uint8_t>(sum / (kSheetShrink * kSheetShrink));
                }
        small.push_back(std::move(t));
    }
    // The largest width and height among the thumbnails make the cell, so pictures of different
    // sizes share one grid, the smaller ones at the top left of their cells.
    int cellW = 0, cellH = 0;
    for (const RgbaPicture& t : small) {
        cellW = std::max(cellW, t.w);
        cellH = std::max(cellH, t.h);
    }
    const int count = static_cast<int>(small.size());
    // Six thumbnails of 320x180 give 4 columns and (6 + 3) / 4 = 2 rows, so the sheet is 8 + 4 *
    // 328 = 1320 wide and 8 + 2 * 188 = 384 high.
    const int columns = std::min(count, kSheetColumns);
    const int rows = (count + kSheetColumns - 1) / kSheetColumns;
    const int w = kSheetGap + columns * (cellW + kSheetGap);
    const int h = kSheetGap + rows * (cellH + kSheetGap);
    std::vector<uint8_t> sheet(static_cast<size_t>(w) * h * 4);
    // Filled with the background first, as the gaps and the unused cells of the last row are not
    // written again.
    for (size_t i = 0; i < sheet.size(); ++i) sheet[i] = kSheetBack[i % 4];
    for (int i = 0; i < count; ++i) {
        const RgbaPicture& t = small[i];
        // In that sheet the thumbnail with index 5 goes to column 1, row 1: left 336, top 196. It
        // is copied row by row because the sheet's rows are longer than its own.
        const int left = kSheetGap + (i % kSheetColumns) * (cellW + kSheetGap);
        const int top = kSheetGap + (i / kSheetColumns) * (cellH + kSheetGap);
        for (int y = 0; y < t.h; ++y)
            std::copy_n(t.px.begin() + static_cast<ptrdiff_t>(y) * t.w * 4, t.w * 4,
                        sheet.begin() + (static_cast<ptrdiff_t>(top + y) * w + left) * 4);
    }
    if (!writePng(c.target, w, h, sheet)) return fail(c, "cannot write " + c.target);
    log::info("contact sheet of " + std::to_string(count) + " pictures written to " + c.target);
    return true;
}

// Returns true in two cases: an instant command has succeeded, or a longer one has been set going,
// with running_ pointing at it and its wait set, for finish to conclude.
bool ScriptPlayer::start(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    UISystem& ui = *presentation_.ui;
    InputSystem& input = *presentation_.input;
    ui.layout();  // what a player sees now
    std::string error;
    switch (c.kind) {
        case K::Press: {
            Button* button = nullptr;
            Vec2 at;
            if (error = findButton(scene_, c, button); error.empty()) error = reach(*button, ui, at);
            if (!error.empty()) return fail(c, error);
            held_ = std::make_unique<Held>();
            held_->button = Ref<Button>(button);
            // Taken before the press is sent; finish compares it with the later count to learn
            // whether the click arrived.
            held_->clicksBefore = button->clicks();
            held_->path = button->object().path();
            held_->point = at;
            // Down and up in one frame: a tap.
            input.pointerDown(kPressFinger, at);
            input.pointerUp(kPressFinger, at);
            running_ = &c;
            // One frame for the game to handle the tap before finish judges it.
            framesLeft_ = 1;
            return true;
        }
        case K::HoldKeys:
            pushKeys(input, c.keys, true);
            held_ = std::make_unique<Held>();
            held_->keys = c.keys;
            running_ = &c;
            waitFor(c.seconds);
            return true;
        case K::HoldStick: {
            Joystick* stick = nullptr;
            Vec2 centre;
            if (error = findStick(scene_, c, stick); error.empty()) error = reach(*stick, ui, centre);
            if (!error.empty()) return fail(c, error);
            // Drag from the centre to where the axes put the knob: half the area's size
            // is a full push.
            const RectTransform& r = *stick->getComponent<RectTransform>();
            // Worked out in the rectangle's own coordinates and mapped to the screen afterwards,
            // so scaling and turning apply. For a rectangle from (0, 0) to (200, 100), axes 0.5
            // and -1 give (100 + 50, 50 - 50) = (150, 0).
            const Vec2 mid = (r.rectMin() + r.rectMax()) * 0.5f;
            const Vec2 half = (r.rectMax() - r.rectMin()) * 0.5f;
            held_ = std::make_unique<Held>();
            held_->stick = Ref<Joystick>(stick);
            held_->path = stick->object().path();
            held_->point = r.toScreen().apply({mid.x + c.axes.x * half.x, mid.y + c.axes.y * half.y});
            // The finger goes down at the centre, the point reach has checked, and only then
            // moves; going down at the target could miss the stick or hit something else.
            input.pointerDown(kStickFinger, centre);
            input.pointerMove(kStickFinger, held_->point);
            running_ = &c;
            waitFor(c.seconds);
            return true;
        }
        case K::Wait:
            running_ = &c;
            waitFor(c.seconds);
            return true;
        case K::WaitFrames:
            running_ = &c;
            // A count of 0 is over at once, so the next line starts in the same call.
            framesLeft_ = c.frames;
            return true;
        case K::Screenshot:
            return screenshot(c);
        case K::ContactSheet:
            return contactSheet(c);
        case K::ExpectText:
        case K::ExpectNoText:
            error = expectText(scene_, c, ui.screenSize());
            break;
        case K::ExpectShown:
        case K::ExpectHidden:
            error = expectShown(scene_, c);
            break;
        case K::ExpectField:
            error = expectField(scene_, c);
            break;
    }
    return error.empty() || fail(c, error);
}

bool ScriptPlayer::finish(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    // Moved into a local, so held_ is empty for the next command and the state is freed on every
    // way out. It is null for the plain waits, which do not touch it.
    const std::unique_ptr<Held> held = std::move(held_);
    InputSystem& input = *presentation_.input;
    switch (c.kind) {
        case K::Press:
            // A button that its own click destroyed was reached; one still there counts it.
            if (held->button && held->button->clicks() == held->clicksBefore)
                return fail(c, "the press at " + pointText(held->point) + " did not reach " +
                                   held->path + " (something over the screen took it)");
            return true;
        case K::HoldKeys:
            // Without the release the keys would stay down for the rest of the play.
            pushKeys(input, held->keys, false);
            return true;
        case K::HoldStick:
            // Lifted before the check, so the release is sent even when the command fails.
            input.pointerUp(kStickFinger, held->point);
            if (!held->stick || !held->stick->dragged())
                return fail(c, held->path + " was not held to the end (the drag did not reach it, "
                                            "or it was hidden)");
            return true;
        default:
            return true;
    }
}

}  // namespace eng
