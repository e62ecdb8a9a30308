/*
 * Implements the tree of values that a decoded stream becomes. A Value holds a typed null, a
 * primitive, a text, or a boxed Object or List; these in turn hold further values, so copying a
 * Value copies everything below it. Names are shared rather than copied. Lookups go from an Object
 * through find() to the typed accessors of Value, and comparison and description walk the tree
 * recursively.
 */
#include "engine/platform/nrbf_value.h"

#include <cstdio>
#include <cstring>

namespace eng::nrbf {

std::string libraryName(std::string_view assembly) {
    return std::string(assembly) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

// All empty names share one text, so s_ is never null after construction and a default Name
// allocates nothing after the first.
Name::Name() {
    static const std::shared_ptr<const std::string> kEmpty = std::make_shared<const std::string>();
    s_ = kEmpty;
}
Name::Name(std::string s) : s_(std::make_shared<const std::string>(std::move(s))) {}

template <class T>
Box<T>::Box(T value) : p_(std::make_unique<T>(std::move(value))) {}
// Copies the boxed value itself, not the pointer, so two boxes never share a subtree. The other
// box must hold a value.
template <class T>
Box<T>::Box(const Box& other) : p_(std::make_unique<T>(*other.p_)) {}
template <class T>
Box<T>& Box<T>::operator=(const Box& other) {
    // The copy is finished before the old value is released. That keeps the source readable even
    // when it lies inside the tree being replaced, and leaves this box unchanged if copying fails.
    if (this != &other) p_ = std::make_unique<T>(*other.p_);
    return *this;
}
template <class T>
Box<T>::~Box() = default;

// The members above are defined only in this source file, so other files can link against them
// only for the types instantiated here.
template class Box<Object>;
template class Box<List>;

// A default value is a null of type String, not an empty text.
Value::Value() : v_(Type::of(Kind::String)) {}
Value::Value(bool b) : v_(b) {}
Value::Value(int32_t i) : v_(i) {}
Value::Value(float f) : v_(f) {}
Value::Value(std::string s) : v_(std::move(s)) {}
// Without this overload a text literal would pick the bool constructor, since a pointer converts
// to bool before it converts to std::string.
Value::Value(const char* s) : v_(std::string(s)) {}
Value::Value(Object o) : v_(Box<Object>(std::move(o))) {}
Value::Value(List l) : v_(Box<List>(std::move(l))) {}
// The declared type is itself what the variant stores for a null, which is how type() can still
// report it.
Value Value::null(Type declared) {
    Value v;
    v.v_ = std::move(declared);
    return v;
}

Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

// The numbers follow the order of the alternatives in v_, so a change to that order has to be made
// here as well.
Kind Value::kind() const {
    switch (v_.index()) {
        case 0:
            return Kind::Null;
        case 1:
            return Kind::Bool;
        case 2:
            return Kind::Int32;
        case 3:
            return Kind::Float;
        case 4:
            return Kind::String;
        case 5:
            return Kind::Object;
        default:
            return Kind::List;
    }
}

// A null reports its declared type, an object its class and library, and a list the type of its
// elements. For the rest the kind says it all.
Type Value::type() const {
    switch (kind()) {
        case Kind::Null:
            return std::get<Type>(v_);
        case Kind::Object: {
            const Object& o = std::get<Box<Object>>(v_).get();
            return Type::object(o.className(), o.libraryName());
        }
        case Kind::List: {
            const Type& e = std::get<Box<List>>(v_).get().elementType();
            return {Kind::List, e.kind, e.className, e.libraryName};
        }
        default:
            return Type::of(kind());
    }
}

// The accessors do not convert: asBool() on an Int32 of 1 gives nothing, just as asInt() does on a
// float.
std::optional<bool> Value::asBool() const {
    if (const bool* b = std::get_if<bool>(&v_)) return *b;
    return std::nullopt;
}
std::optional<int32_t> Value::asInt() const {
    if (const int32_t* i = std::get_if<int32_t>(&v_)) return *i;
    return std::nullopt;
}
std::optional<float> Value::asFloat() const {
    if (const float* f = std::get_if<float>(&v_)) return *f;
    return std::nullopt;
}
// Points into this value, so the pointer must not be used after the value is changed or destroyed.
const std::string* Value::asString() const {
    return std::get_if<std::string>(&v_);
}
const Object* Value::asObject() const {
    const Box<Object>* b = std::get_if<Box<Object>>(&v_);
    return b ? &b->get() : nullptr;
}
Object* Value::asObject() {
    Box<Object>* b = std::get_if<Box<Object>>(&v_);
    return b ? &b->get() : nullptr;
}
const List* Value::asList() const {
    const Box<List>* b = std::get_if<Box<List>>(&v_);
    return b ? &b->get() : nullptr;
}
List* Value::asList() {
    Box<List>* b = std::get_if<Box<List>>(&v_);
    return b ? &b->get() : nullptr;
}

bool Value::operator==(const Value& other) const {
    // From here on both sides hold the same alternative, so the accessors below can be
    // dereferenced without a test.
    if (v_.index() != other.v_.index()) return false;
    switch (kind()) {
        case Kind::Null:
            // Two nulls are equal only if their declared types are.
            return std::get<Type>(v_) == std::get<Type>(other.v_);
        case Kind::Bool:
            return *asBool() == *other.asBool();
        case Kind::Int32:
            return *asInt() == *other.asInt();
        case Kind::Float: {
            float a = *asFloat(), b = *other.asFloat();
            // Compares the bits rather than the numbers: a NaN equals one with the same bits,
            // while 0.0 and -0.0 differ.
            return std::memcmp(&a, &b, sizeof a) == 0;
        }
        case Kind::String:
            return *asString() == *other.asString();
        case Kind::Object:
            return *asObject() == *other.asObject();
        case Kind::List:
            return *asList() == *other.asList();
    }
    return false;
}

// Members keep the order in which they are added. Repeated names are not refused, but find()
// returns the first one only.
Object& Object::add(Name name, Value value) {
    members_.push_back({std::move(name), std::move(value)});
    return *this;
}

const Value* Object::find(std::string_view name) const {
    for (const Member& m : members_)
        if (m.name == name) return &m.value;
    return nullptr;
}
// A missing member and one of another kind give the same empty result, here and in the getters
// below; find() tells the two apart.
std::optional<bool> Object::getBool(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->asBool() : std::nullopt;
}
std::optional<int32_t> Object::getInt(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->asInt() : std::nullopt;
}
std::optional<float> Object::getFloat(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->asFloat() : std::nullopt;
}
const std::string* Object::getString(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->asString() : nullptr;
}
const Object* Object::getObject(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->asObject() : nullptr;
}
const List* Object::getList(std::string_view name) const {
    const Value* v = find(name);
    return v ? v->asList() : nullptr;
}

List& List::add(Value v) {
    items_.push_back(std::move(v));
    return *this;
}

namespace {
// Escapes only quotes and backslashes, so a"b becomes "a\"b"; line breaks and other characters go
// through unchanged.
void quote(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}
// Declared ahead because the two overloads call each other.
void render(std::string& out, const Value& v);
// Gives text such as Item{id=5,name="x"}. Library names and the declared types of nulls are left
// out, so unequal values can have the same description.
void render(std::string& out, const Object& o) {
    out += o.className();
    out += '{';
    for (size_t i = 0; i < o.members().size(); ++i) {
        if (i) out += ',';
        out += o.members()[i].name.str();
        out += '=';
        render(out, o.members()[i].value);
    }
    out += '}';
}
void render(std::string& out, const Value& v) {
    switch (v.kind()) {
        case Kind::Null:
            out += "null";
            break;
        case Kind::Bool:
            out += *v.asBool() ? "true" : "false";
            break;
        case Kind::Int32:
            out += std::to_string(*v.asInt());
            break;
        case Kind::Float: {
            float f = *v.asFloat();
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            char buf[16];
            // Writes the bits in hex, so that no rounding hides a difference: 1.0 becomes
            // f3f800000. That is nine characters and the end mark, well within the buffer.
            std::snprintf(buf, sizeof buf, "f%08x", bits);
            out += buf;
            break;
        }
        case Kind::String:
            quote(out, *v.asString());
            break;
        case Kind::Object:
            render(out, *v.asObject());
            break;
        case Kind::List: {
            out += '[';
            const auto& items = v.asList()->items();
            for (size_t i = 0; i < items.size(); ++i) {
                if (i) out += ',';
                render(out, items[i]);
            }
            out += ']';
            break;
        }
    }
}
}  // namespace

std::string describe(const Value& v) {
    std::string out;
    render(out, v);
    return out;
}
std::string describe(const Object& o) {
    std::string out;
    render(out, o);
    return out;
}

}  // namespace eng::nrbf
