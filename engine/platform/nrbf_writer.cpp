// The writer follows the runtime serializer's own order so that its output matches what
// BinaryFormatter writes for the same graph: the root is object 1; objects met as member
// or element values get the next id when first met and are written later, first met first
// written; texts are written in place; a library record precedes the first record that
// names it; a class already described is written again as ClassWithId.
#include <cstring>
#include <deque>
#include <map>

#include "engine/platform/log.h"
#include "engine/platform/nrbf.h"
#include "engine/platform/nrbf_records.h"

namespace eng::nrbf {

namespace {

// Thrown from any depth of the writer and caught in write(), so a half-filled buffer never reaches
// the caller.
struct Failure {
    std::string why;
};

bool isPrimitive(Kind k) {
    return k == Kind::Bool || k == Kind::Int32 || k == Kind::Float;
}

// Any kind but Bool and Int32 comes out as Single, so callers make sure first that the kind is
// primitive.
uint8_t primitiveCode(Kind k) {
    switch (k) {
        case Kind::Bool:
            return rec::Boolean;
        case Kind::Int32:
            return rec::Int32;
        default:
            return rec::Single;
    }
}

std::string elementTypeName(const Type& element) {
    switch (element.kind) {
        case Kind::Bool:
            return "System.Boolean, " + std::string(rec::kCoreLibrary);
        case Kind::Int32:
            return "System.Int32, " + std::string(rec::kCoreLibrary);
        case Kind::Float:
            return "System.Single, " + std::string(rec::kCoreLibrary);
        case Kind::String:
            return "System.String, " + std::string(rec::kCoreLibrary);
        default:
            return element.className.str() + ", " + element.libraryName.str();
    }
}

// A list's element as a Type of its own (the List type carries it flattened).
Type elementOf(const Type& list) {
    Type e = Type::of(list.element);
    if (list.element == Kind::Object) e = Type::object(list.className, list.libraryName);
    return e;
}

// Must run before elementTypeName(), whose default branch would take any other kind, such as a
// nested list, for a class.
void checkElement(const Type& e) {
    if (!isPrimitive(e.kind) && e.kind != Kind::String && e.kind != Kind::Object)
        throw Failure{"a list must hold booleans, integers, floats, texts or objects"};
    if (e.kind == Kind::Object && (e.className.empty() || e.libraryName.empty()))
        throw Failure{"a list of objects needs an element class and library"};
}

// The capacity List<T> has after `n` additions to an empty list.
int32_t capacityFor(size_t n) {
    if (n == 0) return 0;
    // Starts at 4 and doubles: 5 items give 8, which leaves 3 spare slots for writeArray() to
    // fill.
    size_t c = 4;
    while (c < n) c *= 2;
    // 0x40000000 is the largest power of two an int32_t holds; the next doubling would not survive
    // the cast below.
    if (c > 0x40000000) throw Failure{"list too long"};
    return static_cast<int32_t>(c);
}

class Writer {
  public:
    // Writes the header, then empties the queue: each body written may queue further ones, and the
    // end record follows when none are left. The queue holds pointers into the caller's graph,
    // which must stay unchanged meanwhile.
    std::vector<uint8_t> run(const Object& root) {
        u8(rec::SerializedStreamHeader);
        i32(1);
        i32(-1);
        i32(1);
        i32(0);
        // nextId_ starts at 1, so the root gets the id that the header has just announced.
        queue_.push_back({nextId_++, &root, nullptr, false});
        while (!queue_.empty()) {
            // Copied out before the pop, because the entry in the queue is destroyed by it and
            // writing the body pushes new ones.
            Pending p = queue_.front();
            queue_.pop_front();
            if (p.object)
                writeObject(p.id, *p.object);
            else if (p.isArray)
                writeArray(p.id, *p.list);
            else
                writeList(p.id, *p.list);
        }
        u8(rec::MessageEnd);
        // out_ is a member, so without the move the whole buffer would be copied. The writer is
        // spent afterwards.
        return std::move(out_);
    }

  private:
    // One body still to be written under an id already handed out. Either `object` or `list` is
    // set; `isArray` tells a list's backing array from the list itself, as both entries point to
    // the same List.
    struct Pending {
        int32_t id;
        const Object* object;
        const List* list;
        bool isArray;
    };
    // What the first record of a class declared. `id` is the object that record belonged to, which
    // later ClassWithId records name; names and types are kept to check that later objects match.
    struct Meta {
        int32_t id;
        std::vector<std::string> names;
        std::vector<Type> types;
    };
    // A member's type as the record describes it; library ids are settled before the
    // record starts, since their records must come first.
    struct MemberType {
        MemberType(uint8_t bt = rec::Primitive, uint8_t prim = 0, std::string n = {},
                   int32_t lib = 0)
            : binaryType(bt), primitive(prim), name(std::move(n)), library(lib) {}
        // `primitive` is written for Primitive and PrimitiveArray, `name` for SystemClass and
        // Class, and `library` for Class alone.
        uint8_t binaryType;
        uint8_t primitive;
        std::string name;
        int32_t library;
    };

    void u8(uint8_t v) { out_.push_back(v); }
    // Lowest byte first, whatever the host's byte order. The shifts work on the unsigned copy, so
    // -1 gives four 0xff bytes.
    void i32(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    // Copies the bits rather than converting the number: 1.0f is 0x3f800000 and goes out as 00 00
    // 80 3f.
    void f32(float f) {
        int32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        i32(bits);
    }
    // The byte length goes first, seven bits at a time from the low end, with the top bit set
    // while more follow: 300 becomes 0xAC 0x02. The do-while gives an empty text its single zero
    // byte.
    void str(std::string_view s) {
        if (s.size() > 0x7fffffff) throw Failure{"text too long"};
        uint32_t n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            u8(b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Writes the library record at once when the name is new, so it may be called only between
    // records, never inside one. Library ids come from the same counter as object ids.
    int32_t libraryId(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        int32_t id = nextId_++;
        libraries_.emplace(name, id);
        u8(rec::BinaryLibrary);
        i32(id);
        str(name);
        return id;
    }

    // Can write a library record as a side effect, so all member types must be worked out before
    // the class record starts.
    MemberType memberType(const Type& t) {
        switch (t.kind) {
            case Kind::Bool:
            case Kind::Int32:
            case Kind::Float:
                return {rec::Primitive, primitiveCode(t.kind)};
            case Kind::String:
                return {rec::String};
            case Kind::Object:
                // A null object member needs these names too, since the record describes the
                // declared class even when no object follows.
                if (t.className.empty() || t.libraryName.empty())
                    throw Failure{"an object member needs a class and library"};
                return {rec::Class, 0, t.className, libraryId(t.libraryName)};
            case Kind::List: {
                Type e = elementOf(t);
                checkElement(e);
                return {rec::SystemClass, 0,
                        std::string(rec::kListPrefix) + elementTypeName(e) +
                            std::string(rec::kListSuffix)};
            }
            default:
                throw Failure{"a member without a declared type"};
        }
    }

    // Writes the class record (or ClassWithId when the class was described before).
    void classRecord(int32_t id, const std::string& key, const std::string& className,
                     const std::vector<std::string>& names, const std::vector<Type>& types,
                     const std::vector<MemberType>& mts, std::optional<int32_t> library) {
        auto it = metas_.find(key);
        if (it != metas_.end()) {
            // ClassWithId repeats no layout: a reader applies the first record's names and types
            // to the values that follow. An object with other members, or the same ones in another
            // order, would be misread, so it is refused.
            if (it->second.names != names || it->second.types != types)
                throw Failure{"objects of class " + className + " differ in their members"};
            u8(rec::ClassWithId);
            i32(id);
            i32(it->second.id);
            return;
        }
        metas_.emplace(key, Meta{id, names, types});
        u8(library ? rec::ClassWithMembersAndTypes : rec::SystemClassWithMembersAndTypes);
        i32(id);
        str(className);
        i32(static_cast<int32_t>(names.size()));
        for (const std::string& n : names) str(n);
        // The layout is grouped: first every member's type byte, then the extra data of those that
        // have any. An integer and a text give two type bytes, then one primitive code; the text
        // adds nothing.
        for (const MemberType& m : mts) u8(m.binaryType);
        for (const MemberType& m : mts) {
            if (m.binaryType == rec::Primitive || m.binaryType == rec::PrimitiveArray)
                u8(m.primitive);
            else if (m.binaryType == rec::SystemClass)
                str(m.name);
            else if (m.binaryType == rec::Class) {
                str(m.name);
                i32(m.library);
            }
        }
        if (library) i32(*library);
    }

    // Goes over the members twice: first to settle types and libraries ahead of the record, then
    // to write the values in the same order as the names.
    void writeObject(int32_t id, const Object& o) {
        if (o.className().empty() || o.libraryName().empty())
            throw Failure{"an object needs a class and library"};
        int32_t library = libraryId(o.libraryName());
        std::vector<std::string> names;
        std::vector<Type> types;
        std::vector<MemberType> mts;
        for (const Member& m : o.members()) {
            names.push_back(m.name);
            types.push_back(m.value.type());
            // A null reports its declared type, which is how this case shows. Primitives are
            // written as bare bytes, with no way to mark a null.
            if (m.value.isNull() && isPrimitive(types.back().kind))
                throw Failure{"member " + m.name.str() + " is a null of a primitive type"};
            mts.push_back(memberType(types.back()));
        }
        // The key joins class and library, so classes of the same name from different libraries
        // keep separate layouts.
        classRecord(id, o.className() + '\n' + o.libraryName(), o.className(), names, types, mts,
                    library);
        for (const Member& m : o.members()) value(m.value);
    }

    // Primitives go out without a tag, since the class or array record has already given their
    // type; the other kinds start with a record byte.
    void value(const Value& v) {
        switch (v.kind()) {
            case Kind::Bool:
                u8(*v.asBool() ? 1 : 0);
                break;
            case Kind::Int32:
                i32(*v.asInt());
                break;
            case Kind::Float:
                f32(*v.asFloat());
                break;
            case Kind::String:
                text(*v.asString());
                break;
            case Kind::Null:
                // Only members get here: writeArray() gathers null elements into runs itself.
                u8(rec::ObjectNull);
                break;
            case Kind::Object:
                reference({0, v.asObject(), nullptr, false});
                break;
            case Kind::List:
                reference({0, nullptr, v.asList(), false});
                break;
        }
    }

    // Each text takes a new id, even when an equal one was written before, which moves the ids of
    // all that follows.
    void text(const std::string& s) {
        u8(rec::BinaryObjectString);
        i32(nextId_++);
        str(s);
    }

    // Fixes the id now and leaves the body to run(). The values form a tree, so nothing is met
    // twice and no earlier id has to be looked up.
    void reference(Pending p) {
        p.id = nextId_++;
        u8(rec::MemberReference);
        i32(p.id);
        queue_.push_back(p);
    }

    // Writes the list as a class of three members; the elements follow later in an array of their
    // own. All items are checked here, and writeArray() relies on that.
    void writeList(int32_t id, const List& l) {
        const Type& e = l.elementType();
        checkElement(e);
        for (const Value& item : l.items()) {
            // A null fits only where elements are texts or objects, and its own declared type is
            // not compared. Objects must have exactly the element class and library.
            bool fits = item.kind() == e.kind ||
                        (item.isNull() && (e.kind == Kind::String || e.kind == Kind::Object));
            if (fits && item.kind() == Kind::Object)
                fits = item.asObject()->className() == e.className &&
                       item.asObject()->libraryName() == e.libraryName;
            if (!fits) throw Failure{"a list item does not match the list's element type"};
        }
        std::string className =
            std::string(rec::kListPrefix) + elementTypeName(e) + std::string(rec::kListSuffix);
        MemberType items;
        // May write a library record, so it comes before classRecord().
        if (e.kind == Kind::Object)
            items = {rec::Class, 0, e.className.str() + "[]", libraryId(e.libraryName)};
        else if (e.kind == Kind::String)
            items = {rec::StringArray};
        else
            items = {rec::PrimitiveArray, primitiveCode(e.kind)};
        MemberType count{rec::Primitive, rec::Int32};
        // The element type stands in for the array member's type when comparing layouts.
        Type listType{Kind::List, e.kind, e.className, e.libraryName};
        classRecord(id, className + '\n', className, {"_items", "_size", "_version"},
                    {listType, Type::of(Kind::Int32), Type::of(Kind::Int32)}, {items, count, count},
                    std::nullopt);
        // Values follow the order of the names given above: `_items` first, as a reference to the
        // array that the same List yields later.
        reference({0, nullptr, &l, true});
        int32_t size = static_cast<int32_t>(l.items().size());
        // Called only for its failure: a list that is too long throws here, before the narrowed
        // size is written.
        capacityFor(l.items().size());
        i32(size);
        i32(size);  // _version: one change per element added
    }

    // Writes the pending nulls in the shortest form and resets the run: 1 takes one byte, 3 takes
    // two and 300 takes five. A run of 0 writes nothing.
    void nulls(int32_t& run) {
        if (run == 1) {
            u8(rec::ObjectNull);
        } else if (run > 1 && run < 256) {
            u8(rec::ObjectNullMultiple256);
            u8(static_cast<uint8_t>(run));
        } else if (run >= 256) {
            u8(rec::ObjectNullMultiple);
            i32(run);
        }
        run = 0;
    }

    // The array is as long as the capacity, not the item count, so the spare slots must be filled
    // too: with zeros for primitives, with nulls otherwise.
    void writeArray(int32_t id, const List& l) {
        const Type& e = l.elementType();
        int32_t capacity = capacityFor(l.items().size());
        int32_t spare = capacity - static_cast<int32_t>(l.items().size());
        if (isPrimitive(e.kind)) {
            u8(rec::ArraySinglePrimitive);
            i32(id);
            i32(capacity);
            u8(primitiveCode(e.kind));
            for (const Value& item : l.items()) value(item);
            for (int32_t i = 0; i < spare; ++i) {
                if (e.kind == Kind::Bool)
                    u8(0);
                else
                    i32(0);
            }
            return;
        }
        if (e.kind == Kind::String) {
            u8(rec::ArraySingleString);
            i32(id);
            i32(capacity);
        } else {
            // writeList() has already registered this library, so this only looks up its id.
            int32_t library = libraryId(e.libraryName);
            u8(rec::BinaryArray);
            i32(id);
            u8(0);  // single-dimensional
            i32(1);
            i32(capacity);
            u8(rec::Class);
            str(e.className.str());
            i32(library);
        }
        int32_t run = 0;
        for (const Value& item : l.items()) {
            if (item.isNull()) {
                ++run;
                continue;
            }
            nulls(run);
            value(item);
        }
        // Spare slots join any nulls at the end in one run: a text and a null in a capacity of 4
        // leave 1 + 2 = 3 nulls.
        run += spare;
        nulls(run);
    }

    std::vector<uint8_t> out_;
    // Shared by objects, lists, arrays, texts and libraries, so no id is used twice in a stream.
    int32_t nextId_ = 1;
    std::map<std::string, int32_t> libraries_;
    std::map<std::string, Meta> metas_;
    std::deque<Pending> queue_;
};

}  // namespace

// Every call uses a new Writer, so ids and known classes start afresh. Only Failure becomes an
// empty result; other exceptions pass through.
std::optional<std::vector<uint8_t>> write(const Object& root) {
    try {
        return Writer().run(root);
    } catch (const Failure& f) {
        log::error("Binary save data not written: " + f.why);
        return std::nullopt;
    }
}

}  // namespace eng::nrbf
