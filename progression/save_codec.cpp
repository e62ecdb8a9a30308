/*
 * Turns save records into file bytes and back, with an object graph as the step between. Encoding
 * builds the graph in `SaveFormat<R>::encode` and hands it to the writer; decoding parses the
 * bytes against the expected root class, then takes the members out through a `Reader`. The
 * `Reader` keeps the first fault and lets reading go on, so a decoder reads all its members and
 * must ask `ok()` before it returns them. `checkSaveValues` is a separate pass that decoding does
 * not run, so a decoded record can still hold values out of range.
 */
#include "progression/save_codec.h"

#include <cmath>
#include <sstream>

#include "engine/platform/nrbf.h"

using eng::nrbf::Kind;
using eng::nrbf::List;
using eng::nrbf::Object;
using eng::nrbf::Value;

// The name is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::string& saveLibrary() {
    static const std::string lib = eng::nrbf::libraryName("Assembly-CSharp");
    return lib;
}

namespace {

// Reads members of one object, remembering the first that is missing or of another type.
class Reader {
  public:
    /// `place` names the object in faults ("WeaponData.W[2]"); its class when empty.
    explicit Reader(const Object& o, std::string place = {})
        : o_(o), place_(place.empty() ? o.className() : std::move(place)) {}

    bool ok() const { return !fault_; }
    // Call this only when `ok()` is false; otherwise there is no fault to refer to.
    const eng::LoadFault& fault() const { return *fault_; }

    // On a fault the result is a placeholder, here false, which looks like a real value until
    // `ok()` is asked. The integer and float readers do the same with 0.
    bool boolean(const char* name) {
        auto v = o_.getBool(name);
        if (!v) fail(name, "a boolean");
        return v.value_or(false);
    }
    int32_t integer(const char* name) {
        auto v = o_.getInt(name);
        if (!v) fail(name, "an integer");
        return v.value_or(0);
    }
    float single(const char* name) {
        auto v = o_.getFloat(name);
        if (!v) fail(name, "a float");
        return v.value_or(0.0f);
    }
    /// A text member; a null text reads as nothing (the caller decides what that means).
    std::optional<std::string> text(const char* name) {
        const Value* v = o_.find(name);
        // A null string is told apart from a missing member here: the first gives nothing without
        // a fault, the second falls through to `fail`.
        if (v && v->isNull() && v->type().kind == Kind::String) return std::nullopt;
        const std::string* s = o_.getString(name);
        if (!s) {
            fail(name, "a text");
            return std::nullopt;
        }
        return *s;
    }
    /// The items of a list member whose elements are of `element`; a null list is empty.
    const std::vector<Value>* list(const char* name, Kind element, const char* elementClass) {
        // The empty list is static so that a pointer to it outlives the call. The result is
        // therefore never null, even after a fault, and callers dereference it before they ask
        // `ok()`.
        static const std::vector<Value> none;
        const Value* v = o_.find(name);
        if (v && v->isNull() && v->type().kind == Kind::List) return &none;
        const List* l = o_.getList(name);
        // A null `elementClass` means the items are not objects and just their kind is compared.
        // With a class given, a list of "skin" is refused where "weapon" is expected, although
        // both records call their list "W".
        if (!l || l->elementType().kind != element ||
            (elementClass && l->elementType().className != elementClass)) {
            // The wording without a class assumes integers, the one kind read that way here;
            // another plain kind would need its own text.
            fail(name, elementClass ? (std::string("a list of ") + elementClass).c_str()
                                    : "a list of integers");
            return &none;
        }
        return &l->items();
    }

  private:
    void fail(const char* name, const std::string& what) {
        // Later faults often follow from the first, so the first is kept. For place
        // "WeaponData.W[2]" and a bad "damage" it reads "WeaponData.W[2].damage" and "is not a
        // float".
        if (fault_) return;
        fault_ = eng::LoadFault{"", place_ + "." + name, "is not " + what};
    }

    // The object is held by reference and must outlive the reader.
    const Object& o_;
    std::string place_;
    std::optional<eng::LoadFault> fault_;
};

// Decodes every non-null item of the list member `member` of `root`, whose items are
// `cls` objects, with `one`; the first fault of the member or of an item otherwise.
template <class E, class F>
std::optional<eng::LoadFault> decodeItems(const Object& root, const char* member, const char* cls,
                                          std::vector<E>& out, F one) {
    // The items belong to `root`, so it has to stay alive and unchanged through the loop. Elements
    // decoded before a fault remain in `out`; the callers drop their whole record in that case.
    Reader r(root);
    const std::vector<Value>& items = *r.list(member, Kind::Object, cls);
    if (!r.ok()) return r.fault();
    for (size_t i = 0; i < items.size(); ++i) {
        const Value& item = items[i];
        if (item.isNull()) continue;  // the serializer writes empty slots; they match no record
        // The index counts items as stored, nulls included. If W[0] is null, a fault in the next
        // item says W[1], though that element would have become the first in `out`.
        const std::string place = root.className() + "." + member + "[" + std::to_string(i) + "]";
        const Object* o = item.asObject();
        // The list's declared element class was checked above; this checks the class of the object
        // actually stored in the slot.
        if (!o || o->className() != cls) return eng::LoadFault{"", place, std::string("is not a ") + cls};
        Reader e(*o, place);
        std::optional<E> element = one(e);
        // The fault is asked for before the element is looked at, because `one` returns nothing in
        // two cases: a null id, which merely drops the element, and a missing id, which must fail
        // the file.
        if (!e.ok()) return e.fault();
        if (element) out.push_back(std::move(*element));
    }
    return std::nullopt;
}

Object object(const char* cls) {
    return Object(cls, saveLibrary());
}

// Objects are built in place and moved into their container: the value model copies
// deeply, and a save is rebuilt on every change.
Object rootWith(const char* cls, const char* member, List items) {
    Object root = object(cls);
    root.add(member, std::move(items));
    return root;
}

// The class is stated on the list itself, and `Reader::list` compares it there, so the check does
// not depend on the list having items.
List listOf(const char* cls) {
    return List::ofObjects(cls, saveLibrary());
}

}  // namespace

Object SaveFormat<SettingData>::encode(const SettingData& r) {
    Object root = object("SettingData");
    // Decoding looks members up by these exact names. Renaming one here and in `decode` would make
    // files already saved fail with a missing member.
    root.add("sounds", r.sounds).add("Vibration", r.Vibration).add("leftC", r.leftC);
    return root;
}

eng::Loaded<SettingData> SaveFormat<SettingData>::decode(const Object& root) {
    Reader r(root);
    SettingData d;
    d.sounds = r.boolean("sounds");
    d.Vibration = r.boolean("Vibration");
    d.leftC = r.boolean("leftC");
    if (!r.ok()) return r.fault();
    return d;
}

Object SaveFormat<StarData>::encode(const StarData& r) {
    // The kind must stay the one `decode` asks for, or the list is refused when it is read back.
    List stars = List::of(Kind::Int32);
    for (int32_t s : r.Star) stars.add(s);
    return rootWith("StarData", "Star", std::move(stars));
}

eng::Loaded<StarData> SaveFormat<StarData>::decode(const Object& root) {
    Reader r(root);
    StarData d;
    const std::vector<Value>& items = *r.list("Star", Kind::Int32, nullptr);
    if (!r.ok()) return r.fault();
    for (size_t i = 0; i < items.size(); ++i) {
        // Nothing is skipped here, unlike in the object lists: a rating has no id, so dropping one
        // would shift every rating after it.
        std::optional<int32_t> s = items[i].asInt();
        if (!s) return eng::LoadFault{"", "StarData.Star[" + std::to_string(i) + "]", "is not an integer"};
        d.Star.push_back(*s);
    }
    return d;
}

Object SaveFormat<WeaponData>::encode(const WeaponData& r) {
    List items = listOf("weapon");
    for (const weapon& w : r.W) {
        Object e = object("weapon");
        // The two damages are written as floats and read back with `single`; changing the type of
        // a member means changing both sides.
        e.add("id", w.id)
            .add("checkBuy", w.checkBuy)
            .add("checkUse", w.checkUse)
            .add("damage", w.damage)
            .add("damageSkill", w.damageSkill);
        items.add(std::move(e));
    }
    return rootWith("WeaponData", "W", std::move(items));
}

eng::Loaded<WeaponData> SaveFormat<WeaponData>::decode(const Object& root) {
    WeaponData d;
    if (auto fault = decodeItems(root, "W", "weapon", d.W, [](Reader& e) {
            weapon w;
            // The other members are read even when the id is null, so a member of the wrong type
            // is still a fault in an element that would be dropped.
            std::optional<std::string> id = e.text("id");
            w.checkBuy = e.boolean("checkBuy");
            w.checkUse = e.boolean("checkUse");
            w.damage = e.single("damage");
            w.damageSkill = e.single("damageSkill");
            // A null id can match no record: the element is dropped.
            if (!id) return std::optional<weapon>();
            w.id = std::move(*id);
            return std::optional<weapon>(std::move(w));
        }))
        return *fault;
    return d;
}

Object SaveFormat<SkinData>::encode(const SkinData& r) {
    List items = listOf("skin");
    for (const skin& s : r.W) {
        Object e = object("skin");
        e.add("id", s.id).add("HP", s.HP).add("checkBuy", s.checkBuy).add("checkUse", s.checkUse);
        items.add(std::move(e));
    }
    return rootWith("SkinData", "W", std::move(items));
}

eng::Loaded<SkinData> SaveFormat<SkinData>::decode(const Object& root) {
    SkinData d;
    if (auto fault = decodeItems(root, "W", "skin", d.W, [](Reader& e) {
            skin s;
            // The id is an integer, which has no null form to allow for, so this lambda always
            // returns an element and a bad id is a fault.
            s.id = e.integer("id");
            s.HP = e.integer("HP");
            s.checkBuy = e.boolean("checkBuy");
            s.checkUse = e.boolean("checkUse");
            return std::optional<skin>(s);
        }))
        return *fault;
    return d;
}

Object SaveFormat<QuestData>::encode(const QuestData& r) {
    List items = listOf("quest");
    for (const quest& q : r.Q) {
        Object e = object("quest");
        // `nowDay` is written although `applyQuestData` does not copy it, since decoding requires
        // the member and a file without it would be refused.
        e.add("id", q.id)
            .add("number", q.number)
            .add("nowDay", q.nowDay)
            .add("CheckClaim", q.CheckClaim)
            .add("CheckReceived", q.CheckReceived);
        items.add(std::move(e));
    }
    return rootWith("QuestData", "Q", std::move(items));
}

eng::Loaded<QuestData> SaveFormat<QuestData>::decode(const Object& root) {
    QuestData d;
    if (auto fault = decodeItems(root, "Q", "quest", d.Q, [](Reader& e) {
            quest q;
            std::optional<std::string> id = e.text("id");
            q.number = e.integer("number");
            q.nowDay = e.integer("nowDay");
            q.CheckClaim = e.boolean("CheckClaim");
            q.CheckReceived = e.boolean("CheckReceived");
            // The id is tested last, after each member has had its chance to record a fault; the
            // quest is then dropped as a weapon would be.
            if (!id) return std::optional<quest>();
            q.id = std::move(*id);
            return std::optional<quest>(std::move(q));
        }))
        return *fault;
    return d;
}

Object SaveFormat<PowerData>::encode(const PowerData& r) {
    List items = listOf("power");
    for (const power& p : r.P) {
        Object e = object("power");
        e.add("id", p.id).add("number", p.number);
        items.add(std::move(e));
    }
    return rootWith("PowerData", "P", std::move(items));
}

eng::Loaded<PowerData> SaveFormat<PowerData>::decode(const Object& root) {
    PowerData d;
    if (auto fault = decodeItems(root, "P", "power", d.P, [](Reader& e) {
            power p;
            std::optional<std::string> id = e.text("id");
            // Just the type is checked here. A number of -2 decodes, is then left out by
            // `applyPowerData` and is reported by `checkSaveValues`.
            p.number = e.integer("number");
            if (!id) return std::optional<power>();
            p.id = std::move(*id);
            return std::optional<power>(std::move(p));
        }))
        return *fault;
    return d;
}

template <class R>
std::optional<std::vector<uint8_t>> encodeSave(const R& record) {
    return eng::nrbf::write(SaveFormat<R>::encode(record));
}

template <class R>
eng::Loaded<R> decodeSave(std::span<const uint8_t> bytes) {
    eng::Loaded<Object> root = eng::nrbf::decode(bytes, SaveFormat<R>::rootClass);
    // The fault is passed on with its place in the bytes, before any member is looked at.
    if (!root) return root.fault();
    // The graph is a local and is gone on return, so each decoder has to copy or move what it
    // keeps into the record.
    return SaveFormat<R>::decode(*root);
}

namespace {

// The first value of a record outside what the game writes, as a fault.
class ValueCheck {
  public:
    template <class T, class Ok>
    void expect(const std::string& place, const char* field, T value, Ok ok, const char* range) {
        // Once a fault is held, later values are not tested, so the order of the calls decides
        // which one is reported.
        if (fault_ || ok(value)) return;
        std::ostringstream v;
        // Streaming serves floats and integers alike, and `range` is worded to finish the
        // sentence: a damage of -1 gives "-1 is outside finite damages of 0 or more".
        v << value;
        fault_ = eng::LoadFault{"", place + "." + field, v.str() + " is outside " + range};
    }
    eng::Loaded<> result() const { return fault_ ? eng::Loaded<>(*fault_) : eng::Loaded<>(); }

  private:
    std::optional<eng::LoadFault> fault_;
};

// Skin ids are integers and the others text; the stream takes both, giving "W[4] (id 05)" for a
// weapon.
template <class E>
std::string elementPlace(const char* list, size_t i, const E& e) {
    std::ostringstream id;
    id << e.id;
    return std::string(list) + "[" + std::to_string(i) + "] (id " + id.str() + ")";
}

// Infinity would pass the comparison with 0, so finiteness is tested too. Negative damages fail
// here although `usableDamage` lets them be applied.
bool damageOk(float v) {
    return std::isfinite(v) && v >= 0;
}
bool countOk(int32_t v) {
    return v >= 0;
}

}  // namespace

// The settings are three booleans, and neither value of a boolean is out of range.
eng::Loaded<> checkSaveValues(const SettingData&) {
    return {};
}

eng::Loaded<> checkSaveValues(const StarData& r) {
    ValueCheck c;
    // A rating of 4 at index 2 gives the place "Star[2].rating" and the text "4 is outside 0 to 3
    // stars".
    for (size_t i = 0; i < r.Star.size(); ++i)
        c.expect("Star[" + std::to_string(i) + "]", "rating", r.Star[i],
                 [](int32_t s) { return s >= 0 && s <= 3; }, "0 to 3 stars");
    return c.result();
}

eng::Loaded<> checkSaveValues(const WeaponData& r) {
    ValueCheck c;
    for (size_t i = 0; i < r.W.size(); ++i) {
        const std::string place = elementPlace("W", i, r.W[i]);
        // Both damages of one weapon are checked before the next weapon, so a bad skill damage in
        // W[2] is reported ahead of a bad damage in W[5].
        c.expect(place, "damage", r.W[i].damage, damageOk, "finite damages of 0 or more");
        c.expect(place, "damageSkill", r.W[i].damageSkill, damageOk, "finite damages of 0 or more");
    }
    return c.result();
}

eng::Loaded<> checkSaveValues(const SkinData& r) {
    ValueCheck c;
    // The limit is 1, not 0, the same as in `usableHP`, so a costume with 0 hit points is a fault.
    for (size_t i = 0; i < r.W.size(); ++i)
        c.expect(elementPlace("W", i, r.W[i]), "HP", r.W[i].HP, [](int32_t hp) { return hp >= 1; },
                 "hit points of 1 or more");
    return c.result();
}

eng::Loaded<> checkSaveValues(const QuestData& r) {
    ValueCheck c;
    // Only the count is checked; `nowDay` can hold any integer without a fault.
    for (size_t i = 0; i < r.Q.size(); ++i)
        c.expect(elementPlace("Q", i, r.Q[i]), "number", r.Q[i].number, countOk, "counts of 0 or more");
    return c.result();
}

eng::Loaded<> checkSaveValues(const PowerData& r) {
    ValueCheck c;
    // An empty list passes, as there is no value to refuse.
    for (size_t i = 0; i < r.P.size(); ++i)
        c.expect(elementPlace("P", i, r.P[i]), "number", r.P[i].number, countOk, "counts of 0 or more");
    return c.result();
}

// The two templates are defined in this source file, so other files can link only to the instances
// made here. A new record needs a line below, a `RAGBRAWL_SAVE_FORMAT` line in the header and its
// own `encode` and `decode`.
#define RAGBRAWL_SAVE_INSTANCES(Record)                                             \
    template std::optional<std::vector<uint8_t>> encodeSave<Record>(const Record&); \
    template eng::Loaded<Record> decodeSave<Record>(std::span<const uint8_t>);
RAGBRAWL_SAVE_INSTANCES(SettingData)
RAGBRAWL_SAVE_INSTANCES(StarData)
RAGBRAWL_SAVE_INSTANCES(WeaponData)
RAGBRAWL_SAVE_INSTANCES(SkinData)
RAGBRAWL_SAVE_INSTANCES(QuestData)
RAGBRAWL_SAVE_INSTANCES(PowerData)
#undef RAGBRAWL_SAVE_INSTANCES
