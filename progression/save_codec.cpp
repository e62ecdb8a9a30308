#include "progression/save_codec.h"

#include "engine/platform/nrbf.h"

using eng::nrbf::Kind;
using eng::nrbf::List;
using eng::nrbf::Object;
using eng::nrbf::Value;

const std::string& saveLibrary() {
    static const std::string lib = eng::nrbf::libraryName("Assembly-CSharp");
    return lib;
}

namespace {

// Reads members of one object, remembering the first that is missing or of another type.
class Reader {
  public:
    Reader(const Object& o, std::string& why) : o_(o), why_(why) {}

    bool ok() const { return ok_; }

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
        static const std::vector<Value> none;
        const Value* v = o_.find(name);
        if (v && v->isNull() && v->type().kind == Kind::List) return &none;
        const List* l = o_.getList(name);
        if (!l || l->elementType().kind != element ||
            (elementClass && l->elementType().className != elementClass)) {
            fail(name, elementClass ? (std::string("a list of ") + elementClass).c_str()
                                    : "a list of integers");
            return &none;
        }
        return &l->items();
    }

  private:
    void fail(const char* name, const std::string& what) {
        if (!ok_) return;
        ok_ = false;
        why_ = o_.className() + "." + name + " is not " + what;
    }

    const Object& o_;
    std::string& why_;
    bool ok_ = true;
};

// Decodes every non-null item of a list of `cls` objects with `one`; false on the first
// item that is not a whole element.
template <class E, class F>
bool decodeItems(const std::vector<Value>& items, const char* cls, std::vector<E>& out,
                 std::string& why, F one) {
    for (const Value& item : items) {
        if (item.isNull()) continue;  // the serializer writes empty slots; they match no record
        const Object* o = item.asObject();
        if (!o || o->className() != cls) {
            why = std::string("an item is not a ") + cls;
            return false;
        }
        Reader r(*o, why);
        std::optional<E> e = one(r);
        if (!r.ok()) return false;
        if (e) out.push_back(std::move(*e));
    }
    return true;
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

List listOf(const char* cls) {
    return List::ofObjects(cls, saveLibrary());
}

}  // namespace

Object SaveFormat<SettingData>::encode(const SettingData& r) {
    Object root = object("SettingData");
    root.add("sounds", r.sounds).add("Vibration", r.Vibration).add("leftC", r.leftC);
    return root;
}

std::optional<SettingData> SaveFormat<SettingData>::decode(const Object& root, std::string& why) {
    Reader r(root, why);
    SettingData d;
    d.sounds = r.boolean("sounds");
    d.Vibration = r.boolean("Vibration");
    d.leftC = r.boolean("leftC");
    if (!r.ok()) return std::nullopt;
    return d;
}

Object SaveFormat<StarData>::encode(const StarData& r) {
    List stars = List::of(Kind::Int32);
    for (int32_t s : r.Star) stars.add(s);
    return rootWith("StarData", "Star", std::move(stars));
}

std::optional<StarData> SaveFormat<StarData>::decode(const Object& root, std::string& why) {
    Reader r(root, why);
    StarData d;
    for (const Value& v : *r.list("Star", Kind::Int32, nullptr)) {
        std::optional<int32_t> s = v.asInt();
        if (!s) {
            why = "StarData.Star holds an item that is not an integer";
            return std::nullopt;
        }
        d.Star.push_back(*s);
    }
    if (!r.ok()) return std::nullopt;
    return d;
}

Object SaveFormat<WeaponData>::encode(const WeaponData& r) {
    List items = listOf("weapon");
    for (const weapon& w : r.W) {
        Object e = object("weapon");
        e.add("id", w.id)
            .add("checkBuy", w.checkBuy)
            .add("checkUse", w.checkUse)
            .add("damage", w.damage)
            .add("damageSkill", w.damageSkill);
        items.add(std::move(e));
    }
    return rootWith("WeaponData", "W", std::move(items));
}

std::optional<WeaponData> SaveFormat<WeaponData>::decode(const Object& root, std::string& why) {
    Reader r(root, why);
    const auto* items = r.list("W", Kind::Object, "weapon");
    WeaponData d;
    if (!r.ok() || !decodeItems(*items, "weapon", d.W, why, [](Reader& e) {
            weapon w;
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
        return std::nullopt;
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

std::optional<SkinData> SaveFormat<SkinData>::decode(const Object& root, std::string& why) {
    Reader r(root, why);
    const auto* items = r.list("W", Kind::Object, "skin");
    SkinData d;
    if (!r.ok() || !decodeItems(*items, "skin", d.W, why, [](Reader& e) {
            skin s;
            s.id = e.integer("id");
            s.HP = e.integer("HP");
            s.checkBuy = e.boolean("checkBuy");
            s.checkUse = e.boolean("checkUse");
            return std::optional<skin>(s);
        }))
        return std::nullopt;
    return d;
}

Object SaveFormat<QuestData>::encode(const QuestData& r) {
    List items = listOf("quest");
    for (const quest& q : r.Q) {
        Object e = object("quest");
        e.add("id", q.id)
            .add("number", q.number)
            .add("nowDay", q.nowDay)
            .add("CheckClaim", q.CheckClaim)
            .add("CheckReceived", q.CheckReceived);
        items.add(std::move(e));
    }
    return rootWith("QuestData", "Q", std::move(items));
}

std::optional<QuestData> SaveFormat<QuestData>::decode(const Object& root, std::string& why) {
    Reader r(root, why);
    const auto* items = r.list("Q", Kind::Object, "quest");
    QuestData d;
    if (!r.ok() || !decodeItems(*items, "quest", d.Q, why, [](Reader& e) {
            quest q;
            std::optional<std::string> id = e.text("id");
            q.number = e.integer("number");
            q.nowDay = e.integer("nowDay");
            q.CheckClaim = e.boolean("CheckClaim");
            q.CheckReceived = e.boolean("CheckReceived");
            if (!id) return std::optional<quest>();
            q.id = std::move(*id);
            return std::optional<quest>(std::move(q));
        }))
        return std::nullopt;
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

std::optional<PowerData> SaveFormat<PowerData>::decode(const Object& root, std::string& why) {
    Reader r(root, why);
    const auto* items = r.list("P", Kind::Object, "power");
    PowerData d;
    if (!r.ok() || !decodeItems(*items, "power", d.P, why, [](Reader& e) {
            power p;
            std::optional<std::string> id = e.text("id");
            p.number = e.integer("number");
            if (!id) return std::optional<power>();
            p.id = std::move(*id);
            return std::optional<power>(std::move(p));
        }))
        return std::nullopt;
    return d;
}

template <class R>
std::optional<std::vector<uint8_t>> encodeSave(const R& record) {
    return eng::nrbf::write(SaveFormat<R>::encode(record));
}

template <class R>
std::optional<R> decodeSave(std::span<const uint8_t> bytes, std::string& why) {
    std::optional<Object> root = eng::nrbf::read(bytes, SaveFormat<R>::rootClass, &why);
    if (!root) return std::nullopt;
    return SaveFormat<R>::decode(*root, why);
}

#define RAGBRAWL_SAVE_INSTANCES(Record)                                             \
    template std::optional<std::vector<uint8_t>> encodeSave<Record>(const Record&); \
    template std::optional<Record> decodeSave<Record>(std::span<const uint8_t>, std::string&);
RAGBRAWL_SAVE_INSTANCES(SettingData)
RAGBRAWL_SAVE_INSTANCES(StarData)
RAGBRAWL_SAVE_INSTANCES(WeaponData)
RAGBRAWL_SAVE_INSTANCES(SkinData)
RAGBRAWL_SAVE_INSTANCES(QuestData)
RAGBRAWL_SAVE_INSTANCES(PowerData)
#undef RAGBRAWL_SAVE_INSTANCES
