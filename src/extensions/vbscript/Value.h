#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane::vbs {

// Variant subtypes, numbered as VarType reports them.
enum class Type : std::uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Byte = 17,
    Array = 8192,
};

class Value;
struct ArrayData;

// The memory the strings and arrays of a run may hold at once. A run
// installs one for its thread for its whole length; a string or array that
// would take the budget past its size is runtime error 7 "Out of memory".
class MemoryBudget {
  public:
    explicit MemoryBudget(std::size_t bytes);
    ~MemoryBudget();
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // Charges `bytes` to the thread's budget, if one is installed.
    static MemoryBudget* Take(std::size_t bytes);
    void Refund(std::size_t bytes) { held_ -= bytes; }
    std::size_t held() const { return held_; }

  private:
    std::size_t size_;
    std::size_t held_ = 0;
    MemoryBudget* previous_;
};

// What a string or an array has taken from the budget, refunded when it
// goes; a copy takes its own share.
class Charge {
  public:
    Charge() = default;
    explicit Charge(std::size_t bytes) : budget_(MemoryBudget::Take(bytes)), bytes_(bytes) {}
    Charge(const Charge& other) : Charge(other.bytes_) {}
    Charge& operator=(Charge other) noexcept {
        std::swap(budget_, other.budget_);
        std::swap(bytes_, other.bytes_);
        return *this;
    }
    ~Charge() {
        if (budget_ != nullptr) budget_->Refund(bytes_);
    }

  private:
    MemoryBudget* budget_ = nullptr;
    std::size_t bytes_ = 0;
};

// An object a script can call members of ("Document", "Err"): the host's
// objects implement it. Member names arrive as the script spelt them;
// objects compare them without regard to case. Arguments are the caller's
// values themselves, so a method may fill an array passed to it.
class ScriptObject {
  public:
    virtual ~ScriptObject() = default;
    // A method call, or a property read when `arguments` is empty; throws
    // RuntimeError(438) for a member it does not have.
    virtual Value Call(std::string_view member, std::span<Value*> arguments) = 0;
    // A property write.
    virtual void Assign(std::string_view member, const Value& value) = 0;
};

// A Variant: a number, text, array or object of one of the subtypes above.
// Arrays have value semantics (copy on write): copying a Value shares the
// elements until one side changes them.
class Value {
  public:
    Value() = default;
    static Value Null();
    static Value Integer(std::int16_t v);
    static Value Long(std::int32_t v);
    static Value Single(float v);
    static Value Double(double v);
    static Value Date(double v);
    static Value Boolean(bool v);
    static Value Byte(std::uint8_t v);
    static Value String(std::string v);
    static Value Array(std::shared_ptr<ArrayData> v);
    static Value Object(std::shared_ptr<ScriptObject> v);  // nullptr is Nothing
    // An argument left out of a call (f a, , c): subtype Error.
    static Value Missing();

    Type type() const { return type_; }
    bool IsEmpty() const { return type_ == Type::Empty; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }
    bool IsMissing() const { return type_ == Type::Error; }
    // Integer, Long, Single, Double, Currency, Date, Boolean or Byte.
    bool IsNumber() const;

    std::int16_t integer() const { return n_.i; }
    std::int32_t longValue() const { return n_.l; }
    float single() const { return n_.f; }
    double dbl() const { return n_.d; }
    bool boolean() const { return n_.b; }
    std::uint8_t byte() const { return n_.u; }
    const std::string& str() const;
    const ArrayData& array() const;
    // The elements for changing: unshared first if another value holds them.
    ArrayData& MutableArray();
    ScriptObject* object() const;
    std::shared_ptr<ScriptObject> objectRef() const;

  private:
    Type type_ = Type::Empty;
    union {
        std::int16_t i;
        std::int32_t l;
        float f;
        double d;
        bool b;
        std::uint8_t u;
    } n_{};
    std::shared_ptr<void> ref_;  // the string, array or object
};

// A script array: up to 60 dimensions, bounds 0..upper each, elements in
// row-major order (the last subscript varies fastest).
struct ArrayData {
    Charge charge;  // for the elements, taken before they are made
    std::vector<int> upper;  // the upper bound of each dimension (-1: empty)
    std::vector<Value> items;
    bool fixed = false;  // declared with its size (Dim a(9)): ReDim refuses it
    int locks = 0;       // For Each in progress

    // The element of `subscripts`, or RuntimeError(9).
    std::size_t Index(std::span<const std::int32_t> subscripts) const;
};

// The largest array and string the interpreter makes, and the memory all
// of a run's strings and arrays may hold together; more is error 7.
struct Limits {
    std::size_t arrayElements = 32u << 20;
    std::size_t stringBytes = 64u << 20;
    std::size_t memoryBytes = std::size_t{1} << 30;
};

}  // namespace kelvane::vbs
