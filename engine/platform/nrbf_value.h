#pragma once
/// A small model of the object graphs the binary save format carries: objects of named
/// classes whose ordered members hold booleans, 32-bit integers, floats, texts, nulls,
/// nested objects or generic lists. Values own what they hold (a tree, copied deeply);
/// only names are shared between copies.
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng::nrbf {

enum class Kind : uint8_t { Null, Bool, Int32, Float, String, Object, List };

/// An immutable name (of a class, a library or a member) that copies share: the same
/// names repeat in every element of a list, and a long one must not be held once per
/// element.
class Name {
  public:
    Name();
    Name(std::string s);
    Name(const char* s) : Name(std::string(s)) {}

    const std::string& str() const { return *s_; }
    operator const std::string&() const { return *s_; }
    bool empty() const { return s_->empty(); }

    friend bool operator==(const Name& a, const Name& b) { return a.s_ == b.s_ || *a.s_ == *b.s_; }
    friend bool operator==(const Name& a, const std::string& b) { return *a.s_ == b; }
    friend bool operator==(const Name& a, std::string_view b) { return *a.s_ == b; }
    friend bool operator==(const Name& a, const char* b) { return *a.s_ == b; }
    friend std::ostream& operator<<(std::ostream& os, const Name& n) { return os << *n.s_; }

  private:
    std::shared_ptr<const std::string> s_;
};

/// A declared type: what a member or a list element holds even when its value is null.
/// For `Object`, `className`/`libraryName` name the class. For `List`, `element` is the
/// element kind (Bool, Int32, Float, String or Object) and, for lists of objects,
/// `className`/`libraryName` name the element class.
struct Type {
    Kind kind = Kind::String;
    Kind element = Kind::Null;
    Name className;
    Name libraryName;

    static Type of(Kind k) { return {k, Kind::Null, {}, {}}; }
    static Type object(Name cls, Name lib) {
        return {Kind::Object, Kind::Null, std::move(cls), std::move(lib)};
    }
    static Type listOf(Kind element) { return {Kind::List, element, {}, {}}; }
    static Type listOfObjects(Name cls, Name lib) {
        return {Kind::List, Kind::Object, std::move(cls), std::move(lib)};
    }
    bool operator==(const Type&) const = default;
};

/// The full library name the runtime records for an assembly without version or key,
/// e.g. "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
std::string libraryName(std::string_view assembly);

class Object;
class List;

/// Deep-copying owner of a nested object or list.
template <class T>
class Box {
  public:
    explicit Box(T value);
    Box(const Box& other);
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& other);
    Box& operator=(Box&&) noexcept = default;
    ~Box();
    T& get() { return *p_; }
    const T& get() const { return *p_; }

  private:
    std::unique_ptr<T> p_;
};

class Value {
  public:
    /// A null text.
    Value();
    Value(bool b);
    Value(int32_t i);
    Value(float f);
    Value(std::string s);
    Value(const char* s);
    Value(Object o);
    Value(List l);
    static Value null(Type declared);

    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    /// The declared type: a null's own, otherwise derived from the value.
    Type type() const;

    std::optional<bool> asBool() const;
    std::optional<int32_t> asInt() const;
    std::optional<float> asFloat() const;
    const std::string* asString() const;
    const Object* asObject() const;
    Object* asObject();
    const List* asList() const;
    List* asList();

    /// Structural equality; floats compare by their bits.
    bool operator==(const Value& other) const;

  private:
    std::variant<Type, bool, int32_t, float, std::string, Box<Object>, Box<List>> v_;
};

struct Member {
    Name name;
    Value value;
    bool operator==(const Member&) const = default;
};

class Object {
  public:
    Object() = default;
    Object(Name className, Name libraryName)
        : className_(std::move(className)), libraryName_(std::move(libraryName)) {}

    const std::string& className() const { return className_; }
    const std::string& libraryName() const { return libraryName_; }
    const std::vector<Member>& members() const { return members_; }
    std::vector<Member>& members() { return members_; }

    /// Appends a member; members keep the order in which they were added.
    Object& add(Name name, Value value);

    /// The first member of that name, or null when there is none.
    const Value* find(std::string_view name) const;
    /// Typed reads: nothing when the member is missing or of another kind.
    std::optional<bool> getBool(std::string_view name) const;
    std::optional<int32_t> getInt(std::string_view name) const;
    std::optional<float> getFloat(std::string_view name) const;
    const std::string* getString(std::string_view name) const;
    const Object* getObject(std::string_view name) const;
    const List* getList(std::string_view name) const;

    bool operator==(const Object&) const = default;

  private:
    Name className_;
    Name libraryName_;
    std::vector<Member> members_;
};

/// A generic list (the runtime's List<T>) of one element type.
class List {
  public:
    List() = default;
    /// `element` is a Type whose kind is Bool, Int32, Float, String or Object.
    explicit List(Type element) : element_(std::move(element)) {}
    static List of(Kind element) { return List(Type::of(element)); }
    static List ofObjects(Name cls, Name lib) {
        return List(Type::object(std::move(cls), std::move(lib)));
    }

    const Type& elementType() const { return element_; }
    const std::vector<Value>& items() const { return items_; }
    std::vector<Value>& items() { return items_; }
    List& add(Value v);
    size_t size() const { return items_.size(); }

    bool operator==(const List&) const = default;

  private:
    Type element_ = Type::of(Kind::Int32);
    std::vector<Value> items_;
};

/// A one-line, canonical rendering ("PowerData{P=[power{id=\"03\",number=7}]}"), floats as
/// their bit patterns; used to compare graphs in logs and tests.
std::string describe(const Value& v);
std::string describe(const Object& o);

}  // namespace eng::nrbf
