/*
 * Implements the Variant's constructors and accessors, and the per-thread memory budget that
 * strings and arrays charge. A MemoryBudget installs itself as its thread's budget when built and
 * reinstates the one before it when destroyed, so budgets nest and must end in reverse order. Each
 * string is wrapped in a CountedText whose Charge takes its bytes from the installed budget when
 * made and refunds them when the last Value sharing it goes; arrays carry a Charge of their own.
 * Arrays are copied only when MutableArray finds them shared.
 */
#include "extensions/vbscript/Value.h"

#include "extensions/vbscript/ScriptError.h"

namespace kelvane::vbs {

namespace {

// What str() returns for a value that is not a string; a function-local static, so it exists
// whenever first asked for.
const std::string& EmptyText() {
    static const std::string text;
    return text;
}

// A string with its share of the budget at what it really takes: its
// keeping (this object and the shared pointer's count) and its characters
// on the heap beyond what the string holds inside itself.
struct CountedText {
    // charge is declared before text, so it is initialised first and reads the capacity before
    // value is moved out. Worked: a string with capacity 100 charges sizeof(CountedText) + two
    // pointers + 101; a capacity of 15 or less adds nothing to the first two.
    explicit CountedText(std::string value)
        : charge(sizeof(CountedText) + 2 * sizeof(void*) +
                 (value.capacity() > 15 ? value.capacity() + 1 : 0)),
          text(std::move(value)) {}
    Charge charge;
    std::string text;
};

// The innermost budget of this thread; nullptr means strings and arrays are made without any
// limit.
thread_local MemoryBudget* installedBudget = nullptr;

}  // namespace

MemoryBudget::MemoryBudget(std::size_t bytes) : size_(bytes), previous_(installedBudget) {
    installedBudget = this;
}

MemoryBudget::~MemoryBudget() {
    installedBudget = previous_;
}

// Worked: size 1000 with 900 held: taking 100 passes and holds 1000, taking 101 throws error 7 and
// holds nothing. The subtraction cannot wrap, since held_ only grows here after this check. The
// budget is returned so the Charge refunds the one it charged, even if another is installed later.
MemoryBudget* MemoryBudget::Take(std::size_t bytes) {
    MemoryBudget* budget = installedBudget;
    if (budget == nullptr) return nullptr;
    if (bytes > budget->size_ - budget->held_) throw RuntimeError(kOutOfMemory);
    budget->held_ += bytes;
    return budget;
}

Value Value::Null() {
    Value v;
    v.type_ = Type::Null;
    return v;
}

// Only the subtype marks it; IsMissing tests nothing else.
Value Value::Missing() {
    Value v;
    v.type_ = Type::Error;
    return v;
}
Value Value::Integer(std::int16_t value) {
    Value v;
    v.type_ = Type::Integer;
    v.n_.i = value;
    return v;
}
Value Value::Long(std::int32_t value) {
    Value v;
    v.type_ = Type::Long;
    v.n_.l = value;
    return v;
}
Value Value::Single(float value) {
    Value v;
    v.type_ = Type::Single;
    v.n_.f = value;
    return v;
}
Value Value::Double(double value) {
    Value v;
    v.type_ = Type::Double;
    v.n_.d = value;
    return v;
}
Value Value::Date(double value) {
    Value v;
    v.type_ = Type::Date;
    v.n_.d = value;
    return v;
}
Value Value::Boolean(bool value) {
    Value v;
    v.type_ = Type::Boolean;
    v.n_.b = value;
    return v;
}
Value Value::Byte(std::uint8_t value) {
    Value v;
    v.type_ = Type::Byte;
    v.n_.u = value;
    return v;
}
Value Value::String(std::string value) {
    Value v;
    v.type_ = Type::String;
    v.ref_ = std::make_shared<CountedText>(std::move(value));
    return v;
}
Value Value::Array(std::shared_ptr<ArrayData> value) {
    Value v;
    v.type_ = Type::Array;
    v.ref_ = std::move(value);
    return v;
}
Value Value::Object(std::shared_ptr<ScriptObject> value) {
    Value v;
    v.type_ = Type::Object;
    v.ref_ = std::move(value);
    return v;
}

bool Value::IsNumber() const {
    switch (type_) {
        case Type::Integer:
        case Type::Long:
        case Type::Single:
        case Type::Double:
        case Type::Currency:
        case Type::Date:
        case Type::Boolean:
        case Type::Byte:
            return true;
        default:
            return false;
    }
}

// A value that is not a string (Empty, numbers, Null) reads as the empty text.
const std::string& Value::str() const {
    return type_ == Type::String ? static_cast<const CountedText*>(ref_.get())->text : EmptyText();
}

// Precondition: the value is an array; the subtype is not checked here.
const ArrayData& Value::array() const {
    return *static_cast<const ArrayData*>(ref_.get());
}

// A use count of 1 means this value alone holds the elements. Otherwise they are copied, and the
// copy's Charge takes a fresh share of the budget, so this can throw error 7.
ArrayData& Value::MutableArray() {
    if (ref_.use_count() > 1) {
        ref_ = std::make_shared<ArrayData>(array());
    }
    return *static_cast<ArrayData*>(ref_.get());
}

// Nothing (an Object holding nullptr) and every other subtype both give nullptr.
ScriptObject* Value::object() const {
    return type_ == Type::Object ? static_cast<ScriptObject*>(ref_.get()) : nullptr;
}

std::shared_ptr<ScriptObject> Value::objectRef() const {
    return type_ == Type::Object ? std::static_pointer_cast<ScriptObject>(ref_) : nullptr;
}

// Worked: upper {2, 3} (3 by 4 elements), subscripts (1, 2): index 0*3+1 = 1, then 1*4+2 = 6. An
// empty dimension (upper -1) rejects every subscript, as none is both at least 0 and at most -1.
std::size_t ArrayData::Index(std::span<const std::int32_t> subscripts) const {
    if (subscripts.size() != upper.size()) throw RuntimeError(kSubscriptOutOfRange);
    std::size_t index = 0;
    for (std::size_t d = 0; d < upper.size(); ++d) {
        if (subscripts[d] < 0 || subscripts[d] > upper[d]) throw RuntimeError(kSubscriptOutOfRange);
        index = index * static_cast<std::size_t>(upper[d] + 1) + static_cast<std::size_t>(subscripts[d]);
    }
    return index;
}

}  // namespace kelvane::vbs
