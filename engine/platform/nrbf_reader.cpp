// The reader works in two passes. The first reads every record into tables (objects by
// id, class layouts, libraries), checking each length against the bytes that remain; the
// second builds the value tree from the root, checking each reference against the
// declared member types. Every class object may be reached once (the graphs are trees),
// which rules out cycles and blow-ups through shared objects; texts may be shared, within
// a budget tied to the input's size. Class, library and member names are held once and
// shared by every value that carries them, and every table entry and value is charged to
// a memory budget that grows with the input's size, so a small input never takes a large
// amount of memory.
#include <cstring>
#include <deque>
#include <unordered_map>

#include "engine/platform/log.h"
#include "engine/platform/nrbf.h"
#include "engine/platform/nrbf_records.h"

namespace eng::nrbf {

namespace {

// Thrown for any input the reader refuses. It carries only the reason; decode() adds the byte
// position when it turns the rejection into a fault.
struct Reject {
    std::string why;
};

// A declared type of a member or an array element. binaryType decides which other fields mean
// anything: primitive for Primitive and PrimitiveArray, name for SystemClass and Class, library
// for Class alone.
struct MemberType {
    uint8_t binaryType = 0;
    uint8_t primitive = 0;
    Name name;
    int32_t library = 0;
};

// One class layout, which several objects can share through ClassWithId. names[i] and types[i]
// describe the same member. For a system class library stays 0 and is never checked against the
// library table.
struct ClassMeta {
    Name name;
    bool system = false;
    int32_t library = 0;
    std::vector<Name> names;
    std::vector<MemberType> types;
};

// A value as read: inline primitive, null, or a reference to an object by id.
struct Raw {
    enum Kind : uint8_t { Null, Primitive, Ref } kind = Null;
    uint8_t primitive = 0;
    // The four bytes as read, or 0 or 1 for a boolean. A float stays in its bit form until
    // primitiveValue() turns it into a number.
    uint32_t bits = 0;
    int32_t ref = 0;
};

// Only the fields of the object's kind are filled. refElements() appends slots in rising index
// order, and buildList() relies on that order to stop early.
struct RawObject {
    enum Kind : uint8_t { Class, String, PrimitiveArray, RefArray } kind = Class;
    size_t meta = 0;
    std::vector<Raw> values;                     // Class: one per member
    std::string text;                            // String
    uint8_t primitive = 0;                       // PrimitiveArray: element type
    std::vector<uint32_t> primitives;            // PrimitiveArray: raw values
    int32_t length = 0;                          // arrays
    MemberType element;                          // RefArray: declared element type
    std::vector<std::pair<int32_t, Raw>> slots;  // RefArray: the non-null slots
    bool reached = false;
};

// What one entry of a hash table costs beyond its value: the node and its bucket.
constexpr size_t kNodeCost = 4 * sizeof(void*);

// Decodes each sequence to its code point, because a well-formed lead byte and well-formed
// continuation bytes can still spell a forbidden value.
bool validUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte. For E2 82 at the end of a text of 2
        // bytes it is 2, so the cut-off sequence is refused before the loop reads past the end.
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3f);
        }
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Refuses longer spellings than needed (C0 80 decodes to 0, below the 0x80 that two bytes
        // must reach), surrogates, and values past the Unicode range (F4 90 80 80 gives 0x110000).
        if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

// Bytes one value takes in the input. Anything but Boolean counts as 4, so the type must have
// passed supportedPrimitive() first.
size_t primitiveSize(uint8_t p) {
    return p == rec::Boolean ? 1 : 4;
}

bool supportedPrimitive(uint8_t p) {
    return p == rec::Boolean || p == rec::Int32 || p == rec::Single;
}

Kind kindOfPrimitive(uint8_t p) {
    return p == rec::Boolean ? Kind::Bool : p == rec::Int32 ? Kind::Int32 : Kind::Float;
}

// Serves one input and one run: the position only moves forward, the budgets only shrink, and
// objects stay marked once reached. The tables filled by the first pass must stay unchanged in
// size and content while the second pass holds references into them, save for names and list
// classes, which may still be added.
class Reader {
  public:
    // The budgets follow the input's size. An input of 100 bytes may copy out texts worth 1824 (8
    // * 100 + 1024) and fill lists with 100 elements in total.
    Reader(std::span<const uint8_t> bytes, const Limits& limits)
        : data_(bytes),
          limits_(limits),
          stringBudget_(8 * bytes.size() + 1024),
          itemBudget_(bytes.size()),
          memoryBudget_(limits.memoryPerByte * bytes.size() + limits.memoryBase) {}

    // Reads the header, then records up to MessageEnd, and only then resolves the root. References
    // may point to objects that come later in the stream, so nothing can be built before all the
    // records are in the tables.
    Object run(std::string_view expectedRoot) {
        if (data_.size() > limits_.maxBytes) throw Reject{"input larger than the limit"};
        if (u8() != rec::SerializedStreamHeader) throw Reject{"not a serialized stream"};
        int32_t rootId = i32();
        i32();  // header id: unused
        int32_t major = i32();
        int32_t minor = i32();
        if (major != 1 || minor != 0) throw Reject{"unsupported format version"};
        for (;;) {
            uint8_t kind = u8();
            if (kind == rec::MessageEnd) break;
            // The returned value is dropped, since a record at top level matters only for what it
            // leaves in the tables.
            record(kind, 0, Context::TopLevel);
        }
        if (pos_ != data_.size()) throw Reject{"bytes after the end of the message"};
        // Faults of the second pass belong to no single byte, so from here on offset() reports the
        // end of the data.
        at_ = -1;
        RawObject& root = object(rootId);
        // The system test also guards buildObject(), which looks up the class's library: a system
        // class has none.
        if (root.kind != RawObject::Class || metas_[root.meta].system)
            throw Reject{"the root is not an object of a game class"};
        if (metas_[root.meta].name != expectedRoot)
            throw Reject{"the root is of class " + metas_[root.meta].name.str() + ", expected " +
                         std::string(expectedRoot)};
        // The root is not fetched through reach(), so it is marked by hand. A member that refers
        // back to it is then refused as a second reference.
        root.reached = true;
        return buildObject(root, 0);
    }

    // Gives the position of the last byte read through u8(), usually a record kind, a type or a
    // length. i32() does not move it, so a bad count is reported at the single byte read before
    // it.
    size_t offset() const { return at_ < 0 ? data_.size() : static_cast<size_t>(at_); }

  private:
    // Says where a record stands. At top level there is no slot to fill, so a null or a reference
    // is refused there; Member and Element are treated alike.
    enum class Context { TopLevel, Member, Element };

    // Every table entry and value built is charged here before it is made.
    void charge(size_t bytes) {
        // Comparing before subtracting keeps the unsigned budget from wrapping round to a huge
        // value. Charges are never given back, even for temporary data.
        if (bytes > memoryBudget_) throw Reject{"the data would take more memory than its size warrants"};
        memoryBudget_ -= bytes;
    }

    // ---- bytes ----
    void need(size_t n) {
        // pos_ never passes the end, so this subtraction cannot wrap, whereas pos_ + n could for a
        // large n.
        if (data_.size() - pos_ < n) throw Reject{"unexpected end of data"};
    }
    uint8_t u8() {
        need(1);
        at_ = static_cast<long>(pos_);
        return data_[pos_++];
    }
    // Builds the number from its bytes, lowest first, so the host's byte order does not matter: 10
    // 01 00 00 gives 272.
    int32_t i32() {
        need(4);
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return static_cast<int32_t>(v);
    }
    uint32_t u32() { return static_cast<uint32_t>(i32()); }
    // Reads a length or a count that must not be negative, so callers can cast it to size_t. The
    // argument only words the message.
    int32_t count(const char* what) {
        int32_t n = i32();
        if (n < 0) throw Reject{std::string("negative ") + what};
        return n;
    }
    // Reads a text with its length in front, seven bits to a byte, lowest group first, with the
    // top bit set while more follow. AC 02 is 44 + (2 << 7) = 300 bytes.
    std::string str() {
        uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) throw Reject{"text length too long"};
            uint8_t b = u8();
            // The fifth byte may only supply bits 28 to 30. The test also refuses a continuation
            // bit there, so a length has at most five bytes and stays below 2^31.
            if (shift == 28 && b > 0x07) throw Reject{"text length too long"};
            n |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        // The length is checked against the remaining bytes and charged before the copy, so a
        // false length causes no large allocation.
        need(n);
        charge(sizeof(std::string) + n);
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
        pos_ += n;
        if (!validUtf8(s)) throw Reject{"text is not valid UTF-8"};
        return s;
    }
    // Names are held once per distinct text, so equal names are one object and compare
    // at once, however long they are.
    Name intern(std::string s) {
        if (auto it = names_.find(s); it != names_.end()) return it->second;
        charge(sizeof(Name) + kNodeCost + s.size());
        Name n(std::move(s));
        // The key is a view of the text that the stored Name shares, not of the moved-from
        // argument, so it stays valid as long as the entry does.
        names_.emplace(std::string_view(n.str()), n);
        return n;
    }
    // str() charges the text at every occurrence; intern() charges again only when the name is
    // new.
    Name nameRead() { return intern(str()); }

    // Returns the raw bits of one value. The type must have passed supportedPrimitive(), since
    // everything but Boolean is read as four bytes.
    uint32_t primitive(uint8_t type) {
        if (type == rec::Boolean) {
            uint8_t b = u8();
            if (b > 1) throw Reject{"boolean value other than 0 or 1"};
            return b;
        }
        return u32();
    }

    // ---- first pass ----
    void library() {
        // A library has to be read before the first class or member type that names it, because
        // typeInfo() and classMeta() look its id up at once.
        int32_t id = i32();
        Name name = nameRead();
        charge(kNodeCost);
        if (!libraries_.emplace(id, std::move(name)).second) throw Reject{"library id used twice"};
    }

    // Reads what follows a type's kind byte: one byte for a primitive or an array of primitives, a
    // name for a system class, a name and a library id for a class, and nothing for the rest. Some
    // kinds accepted here, such as ObjectType, are refused by member() if an object that uses them
    // is built.
    MemberType typeInfo(uint8_t binaryType) {
        MemberType t;
        t.binaryType = binaryType;
        switch (binaryType) {
            case rec::Primitive:
            case rec::PrimitiveArray:
                t.primitive = u8();
                if (!supportedPrimitive(t.primitive)) throw Reject{"unsupported primitive type"};
                break;
            case rec::String:
            case rec::ObjectType:
            case rec::ObjectArray:
            case rec::StringArray:
                break;
            case rec::SystemClass:
                t.name = nameRead();
                break;
            case rec::Class:
                t.name = nameRead();
                t.library = i32();
                if (!libraries_.count(t.library)) throw Reject{"type names an unknown library"};
                break;
            default:
                throw Reject{"unknown member type"};
        }
        return t;
    }

    // Reads a layout and hands back its index in metas_, with the id of the object that carries it
    // in objectId. The data comes in blocks: all names, all kind bytes, then the extra information
    // for each kind, and last the library of a class that is not a system class.
    size_t classMeta(bool system, int32_t& objectId) {
        objectId = i32();
        ClassMeta m;
        m.system = system;
        m.name = nameRead();
        int32_t n = count("member count");
        if (n > limits_.maxMembers) throw Reject{"too many members"};
        // Each member takes at least one byte, so a count above the remaining bytes is refused
        // before any room is reserved for it.
        need(static_cast<size_t>(n));
        charge(sizeof(ClassMeta) + kNodeCost + static_cast<size_t>(n) * (sizeof(Name) + sizeof(MemberType)));
        m.names.reserve(static_cast<size_t>(n));
        m.types.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) m.names.push_back(nameRead());
        std::vector<uint8_t> kinds;
        // All the kind bytes come before the first extra information, so they must be gathered
        // before typeInfo() is called for any of them.
        for (int32_t i = 0; i < n; ++i) kinds.push_back(u8());
        for (int32_t i = 0; i < n; ++i) m.types.push_back(typeInfo(kinds[i]));
        if (!system) {
            m.library = i32();
            if (!libraries_.count(m.library)) throw Reject{"class names an unknown library"};
        }
        metas_.push_back(std::move(m));
        // Registered before the object's values are read, so an object nested in them can already
        // use this layout through ClassWithId. A repeated id replaces the entry for the moment,
        // but store() then rejects the input.
        metaById_[objectId] = metas_.size() - 1;
        return metas_.size() - 1;
    }

    // Called after an object's contents have been read, so nested objects enter the table before
    // the one that holds them. Id 0 and repeated ids end the reading.
    void store(int32_t id, RawObject o) {
        if (id == 0) throw Reject{"object id 0"};
        charge(sizeof(RawObject) + kNodeCost);
        if (!objects_.emplace(id, std::move(o)).second) throw Reject{"object id used twice"};
    }

    // Reads an object's values in the order of its layout, so that values[i] belongs to types[i];
    // buildObject() and buildList() depend on that pairing.
    void classValues(int32_t id, size_t meta, int depth) {
        RawObject o;
        o.kind = RawObject::Class;
        o.meta = meta;
        // Layouts live in a deque: reading nested records adds layouts without moving these.
        const std::vector<MemberType>& types = metas_[meta].types;
        charge(types.size() * sizeof(Raw));
        o.values.reserve(types.size());
        for (const MemberType& t : types) {
            // A primitive member has no record of its own: its bytes stand directly in the stream,
            // and only the layout tells their type.
            if (t.binaryType == rec::Primitive) {
                Raw r;
                r.kind = Raw::Primitive;
                r.primitive = t.primitive;
                r.bits = primitive(t.primitive);
                o.values.push_back(r);
            } else {
                o.values.push_back(nested(depth, Context::Member));
            }
        }
        store(id, std::move(o));
    }

    // Reads a value that stands inside another object. The depth is tested before going down,
    // which bounds the recursion through record(), classValues() and refElements().
    Raw nested(int depth, Context context) {
        if (depth + 1 > limits_.maxDepth) throw Reject{"nesting too deep"};
        return record(u8(), depth + 1, context);
    }

    // Fills an array whose elements are records, keeping only those that are not plain nulls. With
    // length 5, a text, a null run of 3 and another text give slots at 0 and 4; the nulls take up
    // no memory.
    void refElements(RawObject& a, int depth) {
        int32_t index = 0;
        while (index < a.length) {
            uint8_t kind = u8();
            int32_t run = 0;
            if (kind == rec::ObjectNull)
                run = 1;
            else if (kind == rec::ObjectNullMultiple256)
                run = u8();
            else if (kind == rec::ObjectNullMultiple)
                run = count("null count");
            if (kind == rec::ObjectNull || kind == rec::ObjectNullMultiple256 ||
                kind == rec::ObjectNullMultiple) {
                // A run of 0 would not move the loop forward, so it is refused. Comparing with the
                // slots left avoids an overflow in index + run.
                if (run < 1 || run > a.length - index) throw Reject{"null run past the array"};
                index += run;
                continue;
            }
            if (depth + 1 > limits_.maxDepth) throw Reject{"nesting too deep"};
            charge(sizeof(a.slots[0]));
            a.slots.emplace_back(index, record(kind, depth + 1, Context::Element));
            ++index;
        }
    }

    // Booleans take one byte each in the input but four in memory: 1000 of them need 1000
    // remaining bytes and are charged 4000. Both tests come before the reservation.
    void primitiveElements(RawObject& a) {
        need(static_cast<size_t>(a.length) * primitiveSize(a.primitive));
        charge(static_cast<size_t>(a.length) * sizeof(uint32_t));
        a.primitives.reserve(static_cast<size_t>(a.length));
        for (int32_t i = 0; i < a.length; ++i) a.primitives.push_back(primitive(a.primitive));
    }

    // Reads one record. In value positions returns the value it stands for; class,
    // string and array records met in place are stored and returned as references.
    Raw record(uint8_t kind, int depth, Context context) {
        // Library records may stand directly in front of a value, where they are taken in and the
        // next kind is read. At top level each one is a record in its own right.
        while (kind == rec::BinaryLibrary) {
            library();
            if (context == Context::TopLevel) return {};
            kind = u8();
        }
        Raw ref;
        ref.kind = Raw::Ref;
        switch (kind) {
            case rec::ClassWithMembersAndTypes:
            case rec::SystemClassWithMembersAndTypes: {
                size_t meta = classMeta(kind == rec::SystemClassWithMembersAndTypes, ref.ref);
                classValues(ref.ref, meta, depth);
                return ref;
            }
            case rec::ClassWithMembers:
            case rec::SystemClassWithMembers:
                // Without member types the values that follow could not be told apart, not even by
                // their size.
                throw Reject{"class records without member types are not supported"};
            case rec::ClassWithId: {
                ref.ref = i32();
                // The second id is that of the object whose record carried the layout, not an
                // index into metas_, hence the lookup. The new object's own id has to be read
                // first.
                auto it = metaById_.find(i32());
                if (it == metaById_.end()) throw Reject{"ClassWithId names no earlier class"};
                classValues(ref.ref, it->second, depth);
                return ref;
            }
            case rec::BinaryObjectString: {
                ref.ref = i32();
                RawObject o;
                o.kind = RawObject::String;
                o.text = str();
                store(ref.ref, std::move(o));
                return ref;
            }
            case rec::BinaryArray: {
                ref.ref = i32();
                RawObject a;
                // The fields come in a fixed order: id, array shape, rank, length, element type,
                // then the elements. The shape and the rank must both describe a plain array
                // before the single length can be read.
                if (u8() != 0) throw Reject{"only single-dimensional arrays are supported"};
                if (i32() != 1) throw Reject{"only arrays of rank 1 are supported"};
                a.length = count("array length");
                a.element = typeInfo(u8());
                if (a.element.binaryType == rec::Primitive) {
                    a.kind = RawObject::PrimitiveArray;
                    a.primitive = a.element.primitive;
                    primitiveElements(a);
                } else if (a.element.binaryType == rec::Class ||
                           a.element.binaryType == rec::String ||
                           a.element.binaryType == rec::ObjectType) {
                    a.kind = RawObject::RefArray;
                    refElements(a, depth);
                } else {
                    throw Reject{"unsupported array element type"};
                }
                store(ref.ref, std::move(a));
                return ref;
            }
            case rec::ArraySinglePrimitive: {
                ref.ref = i32();
                RawObject a;
                a.kind = RawObject::PrimitiveArray;
                a.length = count("array length");
                a.primitive = u8();
                if (!supportedPrimitive(a.primitive)) throw Reject{"unsupported primitive type"};
                primitiveElements(a);
                store(ref.ref, std::move(a));
                return ref;
            }
            case rec::ArraySingleObject:
            case rec::ArraySingleString: {
                ref.ref = i32();
                RawObject a;
                a.kind = RawObject::RefArray;
                // These two records do not spell out an element type, so it is derived from the
                // record kind for the checks in buildList().
                a.element.binaryType =
                    kind == rec::ArraySingleString ? rec::String : rec::ObjectType;
                a.length = count("array length");
                refElements(a, depth);
                store(ref.ref, std::move(a));
                return ref;
            }
            case rec::MemberReference:
                // The target may appear later in the stream, so the id is only noted here;
                // object() looks it up in the second pass.
                if (context == Context::TopLevel) break;
                ref.ref = i32();
                return ref;
            case rec::ObjectNull:
                if (context == Context::TopLevel) break;
                return {};
            default:
                break;
        }
        throw Reject{"unexpected record kind " + std::to_string(kind)};
    }

    // ---- second pass ----
    RawObject& object(int32_t id) {
        auto it = objects_.find(id);
        if (it == objects_.end()) throw Reject{"reference to a missing object"};
        return it->second;
    }

    // A class object reached through a reference: once only, and of the declared class.
    RawObject& reach(int32_t id) {
        RawObject& o = object(id);
        if (o.kind != RawObject::Class) throw Reject{"reference to something not an object"};
        if (o.reached) throw Reject{"an object is referenced twice"};
        // Marked before its members are built, so a cycle comes back to an object already marked
        // and is refused. Comparing its class with the declared one is left to the callers.
        o.reached = true;
        return o;
    }

    // Returns a copy, so a text referenced many times costs memory each time. Each use of a text
    // of 10 bytes takes 11 from the text budget; the extra one makes empty texts count too.
    std::string text(const Raw& r) {
        RawObject& o = object(r.ref);
        if (o.kind != RawObject::String) throw Reject{"a text member refers to a non-text"};
        size_t cost = o.text.size() + 1;
        if (cost > stringBudget_) throw Reject{"shared texts exceed the input's size"};
        stringBudget_ -= cost;
        charge(o.text.size());
        return o.text;
    }

    // Class and member types had their library checked in the first pass. A system class keeps an
    // unchecked 0, so callers must rule it out before asking, as their tests on system do.
    const Name& libraryName(int32_t id) { return libraries_.at(id); }

    Value primitiveValue(uint8_t type, uint32_t bits) {
        if (type == rec::Boolean) return Value(bits != 0);
        if (type == rec::Int32) return Value(static_cast<int32_t>(bits));
        // The bits are copied, not converted, so the float is exactly the one in the input.
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return Value(f);
    }

    // Builds an object of a class that is not a system class, walking names, types and values side
    // by side. With member() and buildList() it forms the recursion of the second pass, which has
    // its own depth test because references can nest deeper than the records did.
    Object buildObject(const RawObject& raw, int depth) {
        if (depth > limits_.maxDepth) throw Reject{"nesting too deep"};
        const ClassMeta& meta = metas_[raw.meta];
        charge(sizeof(Object) + meta.types.size() * sizeof(Member));
        Object out(meta.name, libraryName(meta.library));
        out.members().reserve(meta.types.size());
        for (size_t i = 0; i < meta.types.size(); ++i)
            out.add(meta.names[i], member(meta.types[i], raw.values[i], depth + 1));
        return out;
    }

    // Turns a raw value into a tree value after checking it against the declared type. A null
    // keeps that type, so the value still tells what it might have held.
    Value member(const MemberType& t, const Raw& r, int depth) {
        switch (t.binaryType) {
            case rec::Primitive:
                return primitiveValue(r.primitive, r.bits);
            case rec::String:
                if (r.kind == Raw::Null) return Value::null(Type::of(Kind::String));
                return Value(text(r));
            case rec::Class: {
                const Name& lib = libraryName(t.library);
                if (r.kind == Raw::Null) return Value::null(Type::object(t.name, lib));
                RawObject& o = reach(r.ref);
                const ClassMeta& m = metas_[o.meta];
                // The system test must stay first, as libraryName() has no entry to rely on for a
                // system class. Libraries are compared by name because two ids may carry the same
                // one.
                if (m.system || m.name != t.name || libraryName(m.library) != lib)
                    throw Reject{"member of class " + t.name.str() + " holds a " + m.name.str()};
                return Value(buildObject(o, depth));
            }
            case rec::SystemClass: {
                // Looked up before the null test: a null list needs its element type too, and an
                // unsupported system class is refused even when the member is null.
                const ListClass& list = listClassOf(t.name);
                if (r.kind == Raw::Null) return Value::null(list.type);
                RawObject& o = reach(r.ref);
                const ClassMeta& m = metas_[o.meta];
                if (!m.system || m.name != t.name)
                    throw Reject{"member of type " + t.name.str() + " holds a " + m.name.str()};
                return Value(buildList(o, list, depth));
            }
            default:
                throw Reject{"unsupported member type"};
        }
    }

    // What a list class names, worked out once per class name: the element type, whose
    // names every list and null element of that type then shares, and the class of the
    // array that holds the elements.
    struct ListClass {
        Type type;
        Name arrayClass;
    };
    const ListClass& listClassOf(const Name& name) {
        // The key is the address of the interned text, so the long class name need not be hashed
        // or compared again. This works only for names that came from intern().
        auto it = listClasses_.find(&name.str());
        if (it != listClasses_.end()) return it->second;
        Type type = parseListType(name);
        Name arrayClass;
        // Lists of objects get shared names and the class of their array: for elements of class
        // Game.Item it is Game.Item[]. For other elements arrayClass stays empty.
        if (type.element == Kind::Object) {
            type.className = intern(type.className.str());
            type.libraryName = intern(type.libraryName.str());
            arrayClass = intern(type.className.str() + "[]");
        }
        charge(sizeof(ListClass) + kNodeCost);
        // The returned reference stays valid when more entries are added, because an unordered_map
        // does not move its elements.
        return listClasses_.emplace(&name.str(), ListClass{std::move(type), std::move(arrayClass)})
            .first->second;
    }

    static Type parseListType(const std::string& name) {
        std::string_view n = name;
        if (!n.starts_with(rec::kListPrefix) || !n.ends_with(rec::kListSuffix))
            throw Reject{"unsupported system class " + name};
        // The prefix ends in two opening brackets and the suffix is two closing ones, so they
        // cannot overlap and the length cannot wrap below zero.
        n = n.substr(rec::kListPrefix.size(),
                     n.size() - rec::kListPrefix.size() - rec::kListSuffix.size());
        size_t comma = n.find(", ");
        if (comma == std::string_view::npos || comma == 0)
            throw Reject{"unsupported system class " + name};
        std::string_view cls = n.substr(0, comma), lib = n.substr(comma + 2);
        // Brackets or a further comma in the class name mean an array or a nested generic type,
        // which cannot be an element here.
        if (lib.empty() || cls.find_first_of("[],") != std::string_view::npos)
            throw Reject{"unsupported list element in " + name};
        // The core library is accepted in any version, but only four of its types can be list
        // elements.
        if (lib == rec::kCoreLibrary || lib.starts_with("mscorlib,")) {
            if (cls == "System.Boolean") return Type::listOf(Kind::Bool);
            if (cls == "System.Int32") return Type::listOf(Kind::Int32);
            if (cls == "System.Single") return Type::listOf(Kind::Float);
            if (cls == "System.String") return Type::listOf(Kind::String);
            throw Reject{"unsupported list element in " + name};
        }
        return Type::listOfObjects(std::string(cls), std::string(lib));
    }

    // Checks the list's three members, then the array they point to, then each element it copies
    // out. The caller has already matched the list's class name.
    List buildList(const RawObject& raw, const ListClass& listClass, int depth) {
        const Type& listType = listClass.type;
        if (depth > limits_.maxDepth) throw Reject{"nesting too deep"};
        const ClassMeta& meta = metas_[raw.meta];
        int items = -1, size = -1, version = -1;
        for (size_t i = 0; i < meta.names.size(); ++i) {
            const std::string& n = meta.names[i];
            int* slot = n == "_items"     ? &items
                        : n == "_size"    ? &size
                        : n == "_version" ? &version
                                          : nullptr;
            // The three members may come in any order, but each exactly once: an index that is
            // already set means a repeated name.
            if (!slot || *slot != -1) throw Reject{"a list with unexpected members"};
            *slot = static_cast<int>(i);
        }
        if (items < 0 || size < 0 || version < 0) throw Reject{"a list with unexpected members"};
        // Both counts must be Int32 members, so that values[size].bits really holds a number. The
        // version's value itself is not used.
        for (int i : {size, version})
            if (meta.types[i].binaryType != rec::Primitive || meta.types[i].primitive != rec::Int32)
                throw Reject{"a list count that is not an integer"};
        Type element = Type::of(listType.element);
        if (listType.element == Kind::Object)
            element = Type::object(listType.className, listType.libraryName);

        // The layout must declare the array type that fits the element: a class array of the same
        // library for objects, StringArray for texts, and PrimitiveArray of the same primitive for
        // the rest.
        const MemberType& itemsType = meta.types[items];
        bool declared = false;
        if (element.kind == Kind::Object)
            declared = itemsType.binaryType == rec::Class &&
                       itemsType.name == listClass.arrayClass &&
                       libraryName(itemsType.library) == element.libraryName;
        else if (element.kind == Kind::String)
            declared = itemsType.binaryType == rec::StringArray;
        else
            declared = itemsType.binaryType == rec::PrimitiveArray &&
                       kindOfPrimitive(itemsType.primitive) == element.kind;
        if (!declared) throw Reject{"a list whose array type does not match its element"};

        const Raw& itemsRaw = raw.values[items];
        // Even an empty list must have an array; a null in its place is refused.
        if (itemsRaw.kind != Raw::Ref) throw Reject{"a list without its array"};
        RawObject& array = object(itemsRaw.ref);
        // The array is tested and marked here because reach() accepts class objects only. Whether
        // the object is an array of the right kind is settled by the tests on its kind below.
        if (array.reached) throw Reject{"an array is referenced twice"};
        array.reached = true;
        int32_t count = static_cast<int32_t>(raw.values[size].bits);
        // The array may be longer than the list, as spare room: with a length of 8 and a size of
        // 5, the first five slots are taken and the rest ignored.
        if (count < 0 || count > array.length) throw Reject{"list size past its array"};
        // A null run of a few bytes can stand for a million slots, so the array's length proves
        // nothing about the input's size. The budget covers the elements of all lists together.
        if (static_cast<size_t>(count) > itemBudget_) throw Reject{"lists exceed the input's size"};
        itemBudget_ -= static_cast<size_t>(count);
        charge(static_cast<size_t>(count) * sizeof(Value));

        List out(element);
        if (element.kind == Kind::Bool || element.kind == Kind::Int32 ||
            element.kind == Kind::Float) {
            if (array.kind != RawObject::PrimitiveArray ||
                kindOfPrimitive(array.primitive) != element.kind)
                throw Reject{"a list whose array holds other values"};
            // primitives holds exactly array.length values and count is not above that, so the
            // index stays in range.
            for (int32_t i = 0; i < count; ++i)
                out.add(primitiveValue(array.primitive, array.primitives[i]));
            return out;
        }
        if (array.kind != RawObject::RefArray)
            throw Reject{"a list whose array holds other values"};
        // An array declared with ObjectType elements passes these two tests; its slots are then
        // checked one by one in the loop below.
        if (array.element.binaryType == rec::Class &&
            (element.kind != Kind::Object || array.element.name != element.className))
            throw Reject{"a list whose array holds another class"};
        if (array.element.binaryType == rec::String && element.kind != Kind::String)
            throw Reject{"a list whose array holds other values"};
        // Every element starts as a null of the element type, and only the stored slots are
        // overwritten.
        out.items().assign(static_cast<size_t>(count), Value::null(element));
        for (const auto& [index, slot] : array.slots) {
            // Slots are in rising order, so the first one past the size ends the loop. Those
            // beyond it are neither checked nor marked as reached.
            if (index >= count) break;
            // refElements() takes plain nulls out itself, but a library record followed by
            // ObjectNull goes through record() and leaves a null slot here.
            if (slot.kind != Raw::Ref) continue;
            if (element.kind == Kind::String) {
                out.items()[index] = Value(text(slot));
                continue;
            }
            RawObject& o = reach(slot.ref);
            const ClassMeta& m = metas_[o.meta];
            if (m.system || m.name != element.className ||
                libraryName(m.library) != element.libraryName)
                throw Reject{"a list of " + element.className.str() + " holds a " + m.name.str()};
            out.items()[index] = Value(buildObject(o, depth + 1));
        }
        return out;
    }

    std::span<const uint8_t> data_;
    Limits limits_;
    size_t pos_ = 0;
    // Position of the last byte read through u8(), or -1 once the second pass has begun.
    long at_ = 0;
    size_t stringBudget_;
    size_t itemBudget_;
    size_t memoryBudget_;
    std::unordered_map<int32_t, Name> libraries_;
    // Keeps every interned text alive, which the keys here and the addresses in listClasses_
    // depend on.
    std::unordered_map<std::string_view, Name> names_;
    std::unordered_map<const std::string*, ListClass> listClasses_;
    std::deque<ClassMeta> metas_;
    // From the id of the object that carried a layout to that layout's index in metas_.
    std::unordered_map<int32_t, size_t> metaById_;
    std::unordered_map<int32_t, RawObject> objects_;
};

}  // namespace

// Turns both kinds of failure into a fault, so neither a rejection nor a failed allocation leaves
// this function as an exception. Only a rejection gets a byte position.
Loaded<Object> decode(std::span<const uint8_t> bytes, std::string_view expectedRootClass,
                      const Limits& limits) {
    Reader reader(bytes, limits);
    try {
        return reader.run(expectedRootClass);
    } catch (const Reject& r) {
        return LoadFault{"", "byte " + std::to_string(reader.offset()), r.why};
    } catch (const std::bad_alloc&) {
        return LoadFault{"", "", "out of memory"};
    }
}

// Wraps decode() for callers that want just the object. On failure it logs the reason and copies
// it to why if that is given, for example "object id 0 (at byte 52)"; on success why is left
// untouched.
std::optional<Object> read(std::span<const uint8_t> bytes, std::string_view expectedRootClass,
                           std::string* why, const Limits& limits) {
    Loaded<Object> graph = decode(bytes, expectedRootClass, limits);
    if (graph) return std::move(*graph);
    const LoadFault& f = graph.fault();
    const std::string reason = f.what + (f.place.empty() ? "" : " (at " + f.place + ")");
    log::error("Binary save data rejected: " + reason);
    if (why) *why = reason;
    return std::nullopt;
}

}  // namespace eng::nrbf
