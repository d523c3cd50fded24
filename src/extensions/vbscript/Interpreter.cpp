/*
 * Runs a compiled program by walking its tree. RunScript compiles the source, builds a Runtime and
 * runs the top block through RunBlock. Each statement's Exec and each expression's Eval recurse
 * back into RunBlock, Runtime::Call and the conversion and operator helpers. The Runtime carries
 * the shared state: the frame stack, whose last entry is the running procedure's frame, plus the
 * Err object, cached named objects, limits, step count and random state. Errors travel as
 * RuntimeError exceptions. RunBlock stamps them with the failing statement's position and, under
 * On Error Resume Next, records them in Err and goes on. Exec returns a Flow that tells enclosing
 * blocks and loops whether to continue or exit.
 */
#include "extensions/vbscript/Interpreter.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <new>

#include "extensions/vbscript/Builtins.h"
#include "extensions/vbscript/Conversions.h"
#include "extensions/vbscript/Parser.h"

namespace kelvane::vbs {

namespace {

// Compares byte by byte, ignoring case; names of different lengths never match.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A condition's truth: Null counts as False.
bool Holds(const Value& v) {
    // Null is tested first because ToBool would throw Invalid use of Null on it. As a result, If
    // Null Then takes the Else branch.
    return !v.IsNull() && ToBool(v);
}

std::vector<std::int32_t> Subscripts(const std::vector<ExprPtr>& args, Runtime& rt) {
    std::vector<std::int32_t> subscripts;
    subscripts.reserve(args.size());
    // Each subscript goes through ToLong, so 1.5 becomes 2, "3" becomes 3, and values past 32 bits
    // raise Overflow.
    for (const ExprPtr& arg : args)
        subscripts.push_back(ToLong(arg->Eval(rt)));
    return subscripts;
}

// Makes a new array of the given upper bounds (each -1 or more).
std::shared_ptr<ArrayData> NewArray(const std::vector<int>& upper, const Limits& limits) {
    // Worked: bounds (2, 3) make 3 * 4 = 12 elements. A bound of -1 makes that dimension, and so
    // the whole array, empty.
    std::size_t count = 1;
    for (int u : upper) {
        if (u < -1) throw RuntimeError(kSubscriptOutOfRange);
        const std::size_t size = static_cast<std::size_t>(static_cast<std::int64_t>(u) + 1);
        if (size > limits.arrayElements) throw RuntimeError(kOutOfMemory);
        count *= size;  // both at most the element limit: no overflow
        if (count > limits.arrayElements) throw RuntimeError(kOutOfMemory);
    }
    auto array = std::make_shared<ArrayData>();
    array->charge = Charge(count * sizeof(Value));
    array->upper = upper;
    try {
        // No bounds at all (Dim a()) gives an array with no elements. A failed allocation becomes
        // Out of memory rather than escaping as bad_alloc.
        array->items.resize(upper.empty() ? 0 : count);
    } catch (const std::bad_alloc&) {
        throw RuntimeError(kOutOfMemory);
    }
    return array;
}

// A copy of an array is never fixed, whatever its source was (b = a where
// Dim a(9)): only the declared variable is.
Value Unfixed(Value value) {
    if (value.IsArray() && value.array().fixed) value.MutableArray().fixed = false;
    return value;
}

// The elements of an array in the language's order: the first subscript
// changing fastest (the elements are held with the last one fastest).
std::vector<std::size_t> ColumnMajorOrder(const ArrayData& array) {
    std::vector<std::size_t> order(array.items.size());
    // With one dimension or none, storage order already is the language's order.
    if (array.upper.size() <= 1) {
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        return order;
    }
    // Worked: for bounds (1, 2) the stored index is s0 * 3 + s1, so the visit order is 0, 3, 1, 4,
    // 2, 5.
    std::vector<int> subscripts(array.upper.size(), 0);
    for (std::size_t n = 0; n < order.size(); ++n) {
        std::size_t index = 0;
        for (std::size_t d = 0; d < array.upper.size(); ++d)
            index = index * static_cast<std::size_t>(array.upper[d] + 1) +
                    static_cast<std::size_t>(subscripts[d]);
        order[n] = index;
        // Advances the first subscript and carries into the next one when it passes its bound,
        // like an odometer turned from the left.
        for (std::size_t d = 0; d < subscripts.size() && ++subscripts[d] > array.upper[d]; ++d)
            subscripts[d] = 0;
    }
    return order;
}

// Pops the frame it pushed however the call ends.
class FrameScope {
  public:
    FrameScope(Runtime& rt, Frame& frame) : rt_(rt) {
        // The depth is undone before throwing because a constructor that throws never runs its
        // destructor. The frame is pushed only after the depth check passes.
        if (++rt_.depth > kMaxCallDepth) {
            --rt_.depth;
            throw RuntimeError(kOutOfStack);
        }
        rt_.frames.push_back(&frame);
    }
    // Runs on a normal return and on an exception alike, so rt.frames and depth stay in step with
    // the C++ call stack.
    ~FrameScope() {
        rt_.frames.pop_back();
        --rt_.depth;
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

  private:
    Runtime& rt_;
};

}  // namespace

// Err.

// Err.Raise number[, source[, description[, helpfile[, helpcontext]]]]:
// any but the number may be left out; a source and description left out
// are the runtime's own.
Value ErrObject::Call(std::string_view member, std::span<Value*> arguments) {
    // An argument counts as given only if it is present and not Missing. So Err.Raise 5, , "text"
    // keeps the default source.
    const auto given = [&](std::size_t i) {
        return i < arguments.size() && !arguments[i]->IsMissing();
    };
    if (SameName(member, "raise")) {
        if (!given(0)) throw RuntimeError(kArgumentNotOptional);
        if (arguments.size() > 5) throw RuntimeError(kWrongArguments);
        const std::int32_t raised = ToLong(*arguments[0]);
        if (raised == 0) throw RuntimeError(kInvalidCall);
        // Left-out source and description fall back to kRuntimeSource and to ErrorText of the
        // raised number.
        std::string from = given(1) ? ToText(*arguments[1]) : kRuntimeSource;
        std::string text = given(2) ? ToText(*arguments[2]) : ErrorText(raised);
        // The help file and context are written into Err at once. Number, description and source
        // reach Err only if RunBlock catches the thrown error under Resume Next and calls Set.
        if (given(3)) helpFile = ToText(*arguments[3]);
        if (given(4)) helpContext = ToLong(*arguments[4]);
        throw RuntimeError(raised, std::move(text), std::move(from));
    }
    if (SameName(member, "clear")) {
        if (!arguments.empty()) throw RuntimeError(kWrongArguments);
        Clear();
        return {};
    }
    // Every member left after Raise and Clear is a property read, and none takes arguments.
    if (!arguments.empty()) throw RuntimeError(kWrongArguments);
    if (SameName(member, "number")) return Value::Long(number);
    if (SameName(member, "description")) return Value::String(description);
    if (SameName(member, "source")) return Value::String(source);
    if (SameName(member, "helpfile")) return Value::String(helpFile);
    if (SameName(member, "helpcontext")) return Value::Long(helpContext);
    throw RuntimeError(kNoSuchMember);
}

void ErrObject::Assign(std::string_view member, const Value& value) {
    // Number and HelpContext pass through ToLong, so 2.5 stores 2 and non-numeric text is a Type
    // mismatch. Member names match in any case.
    if (SameName(member, "number")) {
        number = ToLong(value);
    } else if (SameName(member, "description")) {
        description = ToText(value);
    } else if (SameName(member, "source")) {
        source = ToText(value);
    } else if (SameName(member, "helpfile")) {
        helpFile = ToText(value);
    } else if (SameName(member, "helpcontext")) {
        helpContext = ToLong(value);
    } else {
        throw RuntimeError(kNoSuchMember);
    }
}

void ErrObject::Set(const RuntimeError& error) {
    // Only these three fields are copied. HelpFile and HelpContext keep whatever Raise or an
    // assignment last left.
    number = error.number;
    description = error.description;
    source = error.source;
}

void ErrObject::Clear() {
    // Called by OnErrorStmt for both forms of On Error, so setting either one forgets the last
    // error.
    number = 0;
    description.clear();
    source.clear();
    helpFile.clear();
    helpContext = 0;
}

// The run.

Runtime::Runtime(ScriptServices& s, const Program& p, Limits l)
    : services(s), program(p), limits(l), globals(static_cast<std::size_t>(p.globalCount)),
      err(std::make_shared<ErrObject>()) {}

Value Runtime::NamedObject(const std::string& name) {
    // Err is answered from the Runtime's own object and never from the services.
    if (name == "err") return Value::Object(err);
    // The services are asked once per name. Their answer is cached for the rest of the run, so
    // every later lookup of that name gives the same object.
    for (const auto& [known, object] : namedObjects) {
        if (known == name) return object;
    }
    Value object = Value::Object(services.NamedItem(name));
    namedObjects.emplace_back(name, object);
    return object;
}

Value Runtime::Call(const Procedure& procedure, const std::vector<ExprPtr>& args) {
    // The argument count must match exactly; procedures take no optional parameters.
    if (args.size() != procedure.params.size()) throw RuntimeError(kWrongArguments);
    Frame frame;
    frame.procedure = &procedure;
    frame.values.resize(static_cast<std::size_t>(procedure.localCount));
    frame.refs.assign(static_cast<std::size_t>(procedure.localCount), nullptr);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A ByRef parameter given a plain variable aliases it through refs. Any other argument,
        // and every ByVal one, is evaluated into the frame's own slot, so a ByRef argument such as
        // a(1) or x + 1 acts as ByVal.
        Value* reference = procedure.params[i].byVal ? nullptr : args[i]->Reference(*this);
        if (reference != nullptr) {
            frame.refs[i] = reference;
        } else {
            frame.values[i] = Unfixed(args[i]->Eval(*this));
            // A left-out argument (Missing) is refused here, before the body runs.
            if (frame.values[i].IsMissing()) throw RuntimeError(kArgumentNotOptional);
        }
    }
    // The arguments above were evaluated while the caller's frame was still last in rt.frames;
    // only now is the callee's frame pushed.
    const FrameScope scope(*this, frame);
    RunBlock(procedure.body, *this);
    // The result is copied out of the frame before scope and frame are destroyed, since a return
    // value is built before locals die.
    return procedure.isFunction ? frame.values[static_cast<std::size_t>(procedure.resultSlot)] : Value();
}

Flow RunBlock(const Block& block, Runtime& rt) {
    for (const StmtPtr& statement : block) {
        // Each statement counts one step before it runs.
        rt.Step();
        try {
            const Flow flow = statement->Exec(rt);
            if (flow != Flow::Next) return flow;
        } catch (RuntimeError& error) {
            // An error already stamped by an inner block keeps the innermost statement's position.
            if (error.line == 0) {
                error.line = statement->line;
                error.column = statement->column;
            }
            // Resume Next is read from the current frame. An error leaving a procedure pops that
            // frame, so the caller's RunBlock then tests the caller's own setting. A stopped
            // script is never resumed.
            if (rt.frames.back()->resumeNext && error.number != kScriptStopped) {
                rt.err->Set(error);
                continue;
            }
            throw;
        } catch (const std::bad_alloc&) {
            // Out of memory becomes a RuntimeError at this statement's position. It is thrown from
            // the handler, so this block does not resume it, though an enclosing block may.
            RuntimeError error(kOutOfMemory);
            error.line = statement->line;
            error.column = statement->column;
            throw error;
        }
    }
    return Flow::Next;
}

// Expressions.

Value NameExpr::Eval(Runtime& rt) const {
    switch (kind) {
        case Variable:
            return rt.Variable(slot);
        case Indexed: {
            // The type is checked before the subscripts run. The variable is fetched again after
            // them, because evaluating a subscript can call procedures.
            const Value& variable = rt.Variable(slot);
            if (!variable.IsArray()) throw RuntimeError(kTypeMismatch);
            const std::vector<std::int32_t> subscripts = Subscripts(args, rt);
            const ArrayData& array = rt.Variable(slot).array();
            return array.items[array.Index(subscripts)];
        }
        case Call:
            // Runtime::Call binds the arguments, by reference or by value.
            return rt.Call(*procedure, args);
        case Builtin: {
            std::vector<Value> values;
            values.reserve(args.size());
            // Builtins get every argument evaluated, left to right, and never by reference.
            for (const ExprPtr& arg : args)
                values.push_back(arg->Eval(rt));
            return CallBuiltin(builtin, values, rt);
        }
        case Constant:
            return constant;
        case Object:
            // Err stands for its number, as in "If Err Then".
            if (!args.empty()) throw RuntimeError(kNoSuchMember);
            // A named object given arguments is refused, since it has no default member. Bare Err
            // reads as its Number, so If Err Then works.
            return name == "err" ? Value::Long(rt.err->number) : rt.NamedObject(name);
        case Missing:
            throw RuntimeError(kNotDefined);
        default:
            throw RuntimeError(kUndefinedVariable);
    }
}

Value NameExpr::EvalObject(Runtime& rt) const {
    // Where an object is wanted, as in Set or member access, bare Err is the object itself rather
    // than its number.
    return kind == Object && args.empty() ? rt.NamedObject(name) : Eval(rt);
}

Value* NameExpr::Reference(Runtime& rt) const {
    // Only plain variables can be referenced; array elements and everything else pass by value.
    return kind == Variable ? &rt.Variable(slot) : nullptr;
}

Value* NameExpr::Place(Runtime& rt) const {
    if (kind == Variable) return &rt.Variable(slot);
    if (kind != Indexed) return nullptr;
    // The subscripts are evaluated before the variable is fetched, so the returned pointer is
    // taken after any script code they run. Kinds that name no storage give nullptr.
    const std::vector<std::int32_t> subscripts = Subscripts(args, rt);
    Value& variable = rt.Variable(slot);
    if (!variable.IsArray()) throw RuntimeError(kTypeMismatch);
    ArrayData& array = variable.MutableArray();
    return &array.items[array.Index(subscripts)];
}

Value IndexExpr::Eval(Runtime& rt) const {
    // Reads an element of whatever the target evaluates to, as in a(0)(1). The target must be an
    // array.
    const Value outer = target->Eval(rt);
    if (!outer.IsArray()) throw RuntimeError(kTypeMismatch);
    const std::vector<std::int32_t> subscripts = Subscripts(args, rt);
    const ArrayData& array = outer.array();
    return array.items[array.Index(subscripts)];
}

Value* IndexExpr::Place(Runtime& rt) const {
    // Writes go through Place, so the element is changed where it lives. A target that names no
    // storage is an Illegal assignment.
    Value* outer = target->Place(rt);
    if (outer == nullptr) throw RuntimeError(kIllegalAssignment);
    if (!outer->IsArray()) throw RuntimeError(kTypeMismatch);
    const std::vector<std::int32_t> subscripts = Subscripts(args, rt);
    ArrayData& array = outer->MutableArray();
    return &array.items[array.Index(subscripts)];
}

Value OverflowLiteral::Eval(Runtime&) const {
    // Always raises Overflow when evaluated. The error appears at run time, with the statement's
    // position.
    throw RuntimeError(kOverflow);
}

Value& NameExpr::Target(Runtime& rt) const {
    // For Indexed, the whole array variable is returned and callers pick the element; other kinds
    // cannot be assigned.
    if (kind == Variable || kind == Indexed) return rt.Variable(slot);
    if (kind == Undefined) throw RuntimeError(kUndefinedVariable);
    throw RuntimeError(kIllegalAssignment);
}

Value MemberExpr::Eval(Runtime& rt) const {
    // An Object value holding no object is Object variable not set. Any other non-object is Object
    // required.
    const Value target = object->EvalObject(rt);
    ScriptObject* called = target.object();
    if (called == nullptr) {
        throw RuntimeError(target.IsObject() ? kObjectNotSet : kObjectRequired);
    }
    // Variables are passed as pointers so the object can write back to them. Other arguments live
    // in temporaries sized once up front, so pointers into that vector stay valid for the whole
    // call.
    std::vector<Value> temporaries(args.size());
    std::vector<Value*> arguments(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        arguments[i] = args[i]->Reference(rt);
        if (arguments[i] == nullptr) {
            temporaries[i] = args[i]->Eval(rt);
            arguments[i] = &temporaries[i];
        }
    }
    return called->Call(member, arguments);
}

Value UnaryExpr::Eval(Runtime& rt) const {
    const Value v = operand->Eval(rt);
    return negate ? Negate(v) : Not(v);
}

Value BinaryExpr::Eval(Runtime& rt) const {
    // Both operands are always evaluated, left first, so And and Or never short-circuit.
    // FastBinary answers the common cases; when it returns false, Binary takes over and is told
    // which operands are number literals.
    const Value a = left->Eval(rt);
    const Value b = right->Eval(rt);
    Value result;
    if (FastBinary(op, a, b, result)) return result;
    return Binary(op, a, b, left->IsNumberLiteral(), right->IsNumberLiteral(), rt.limits);
}

// Statements.

Flow AssignStmt::Exec(Runtime& rt) const {
    // The right side is evaluated first, so the target's subscripts and owner are evaluated after
    // it.
    Value v = isSet ? value->EvalObject(rt) : value->Eval(rt);
    if (isSet && !v.IsObject()) throw RuntimeError(kObjectRequired);
    if (!isSet && v.IsObject()) throw RuntimeError(kNoSuchMember);  // no default members
    if (member != nullptr) {
        const Value owner = member->object->EvalObject(rt);
        // The owner must hold an object, and a member with arguments, as in o.p(1) = v, is
        // refused.
        if (owner.object() == nullptr) throw RuntimeError(kObjectRequired);
        if (!member->args.empty()) throw RuntimeError(kWrongArguments);
        owner.object()->Assign(member->member, v);
        return Flow::Next;
    }
    if (name == nullptr) {  // an element of an element: a(0)(1) = v
        *target->Place(rt) = std::move(v);
        return Flow::Next;
    }
    if (name->kind == NameExpr::Indexed) {
        // The subscripts are evaluated before the variable is fetched, for the same reason as in
        // Place.
        const std::vector<std::int32_t> subscripts = Subscripts(name->args, rt);
        Value& variable = name->Target(rt);
        if (!variable.IsArray()) throw RuntimeError(kTypeMismatch);
        ArrayData& array = variable.MutableArray();
        array.items[array.Index(subscripts)] = std::move(v);
        return Flow::Next;
    }
    Value& variable = name->Target(rt);
    // A fixed array variable cannot be replaced as a whole, though its elements can be assigned
    // through the indexed path above.
    if (variable.IsArray() && variable.array().fixed) throw RuntimeError(kArrayFixed);
    variable = Unfixed(std::move(v));
    return Flow::Next;
}

Flow CallStmt::Exec(Runtime& rt) const {
    // A variable or a constant is no procedure to call.
    if (const auto* name = dynamic_cast<const NameExpr*>(call.get());
        name != nullptr && (name->kind == NameExpr::Variable || name->kind == NameExpr::Indexed ||
                            name->kind == NameExpr::Constant)) {
        throw RuntimeError(kNoSuchMember);
    }
    // Anything else, including builtins and member calls, is evaluated and its result dropped.
    call->Eval(rt);
    return Flow::Next;
}

Flow IfStmt::Exec(Runtime& rt) const {
    for (const auto& [condition, body] : branches) {
        // Conditions are tried in order only until one holds, and Null counts as False.
        if (Holds(condition->Eval(rt))) return RunBlock(body, rt);
    }
    return RunBlock(otherwise, rt);
}

Flow SelectStmt::Exec(Runtime& rt) const {
    // The subject is evaluated once. Each Case's values are evaluated one by one only until a
    // match, so later values may never run. The first matching Case wins.
    const Value value = subject->Eval(rt);
    for (const Case& item : cases) {
        for (const ExprPtr& candidate : item.values) {
            if (CaseMatches(value, candidate->Eval(rt), subject->IsNumberLiteral(),
                            candidate->IsNumberLiteral())) {
                return RunBlock(item.body, rt);
            }
        }
    }
    return hasElse ? RunBlock(otherwise, rt) : Flow::Next;
}

Flow ForStmt::Exec(Runtime& rt) const {
    // The start, limit and step become numbers once, before the loop.
    const Value start = ToNumber(from->Eval(rt));
    const Value limit = ToNumber(to->Eval(rt));
    const Value increment = step ? ToNumber(step->Eval(rt)) : Value::Integer(1);
    // The direction is fixed once by the step's sign, and a step of 0 counts as upward.
    const bool down = ToDouble(increment) < 0;
    counter->Target(rt) = start;
    for (;;) {
        Value past;
        // The counter is read from the variable on each pass, so assigning it in the body changes
        // the loop. Worked: For i = 1 To 3 runs with 1, 2 and 3, then stops when i is 4 because
        // Greater holds.
        if (!FastBinary(down ? BinaryOp::Less : BinaryOp::Greater, counter->Target(rt), limit, past)) {
            const Value order = Compare(counter->Target(rt), limit, false, false);
            // A comparison that gives Null ends the loop.
            past = Value::Boolean(order.IsNull() || (down ? order.integer() < 0 : order.integer() > 0));
        }
        if (past.boolean()) break;
        rt.Step();
        const Flow flow = RunBlock(body, rt);
        // Exit For ends only this loop; every other exit travels outward.
        if (flow == Flow::ExitFor) break;
        if (flow != Flow::Next) return flow;
        Value& variable = counter->Target(rt);
        Value next;
        if (!FastBinary(BinaryOp::Add, variable, increment, next)) {
            next = Binary(BinaryOp::Add, variable, increment, false, false, rt.limits);
        }
        variable = std::move(next);
    }
    return Flow::Next;
}

Flow ForEachStmt::Exec(Runtime& rt) const {
    // The group is evaluated once, and its elements are copied into the loop variable in the
    // language's order. An empty array runs the body zero times.
    const Value items = group->Eval(rt);
    if (!items.IsArray()) throw RuntimeError(kNotACollection);
    const ArrayData& array = items.array();
    for (const std::size_t at : ColumnMajorOrder(array)) {
        rt.Step();
        element->Target(rt) = array.items[at];
        const Flow flow = RunBlock(body, rt);
        if (flow == Flow::ExitFor) break;
        if (flow != Flow::Next) return flow;
    }
    return Flow::Next;
}

Flow DoStmt::Exec(Runtime& rt) const {
    for (;;) {
        rt.Step();  // an empty or endless loop still counts
        // The Pre tests run before the body and the Post tests after it, so a Post loop runs at
        // least once.
        if (test == PreWhile && !Holds(condition->Eval(rt))) break;
        if (test == PreUntil && Holds(condition->Eval(rt))) break;
        const Flow flow = RunBlock(body, rt);
        if (flow == Flow::ExitDo) break;
        if (flow != Flow::Next) return flow;
        if (test == PostWhile && !Holds(condition->Eval(rt))) break;
        if (test == PostUntil && Holds(condition->Eval(rt))) break;
    }
    return Flow::Next;
}

Flow DimArrayStmt::Exec(Runtime& rt) const {
    auto array = NewArray(upper, rt.limits);
    // Dim a() with no bounds makes a dynamic array that ReDim can resize. With bounds, the
    // variable is fixed.
    array->fixed = !upper.empty();
    rt.Variable(slot) = Value::Array(std::move(array));
    return Flow::Next;
}

Flow ReDimStmt::Exec(Runtime& rt) const {
    for (const Target& target : targets) {
        std::vector<int> upper;
        for (const ExprPtr& bound : target.upper)
            upper.push_back(static_cast<int>(ToLong(bound->Eval(rt))));
        Value& variable = target.variable->Target(rt);
        // Fixed arrays refuse ReDim. The new array is built before Preserve is considered, so a
        // bad bound fails either way.
        if (variable.IsArray() && variable.array().fixed) throw RuntimeError(kArrayFixed);
        auto array = NewArray(upper, rt.limits);
        // Preserve applies only to an existing array with dimensions; otherwise the fresh array is
        // stored as built.
        if (preserve && variable.IsArray() && !variable.array().upper.empty()) {
            const ArrayData& old = variable.array();
            // The number of dimensions must match, and every bound but the last must be equal;
            // otherwise Subscript out of range.
            if (old.upper.size() != upper.size() ||
                !std::equal(upper.begin(), upper.end() - 1, old.upper.begin())) {
                throw RuntimeError(kSubscriptOutOfRange);
            }
            // Only the last dimension changes: copy each row's common part.
            const std::size_t oldRow = static_cast<std::size_t>(old.upper.back() + 1);
            // Worked: old bounds (1, 2) give rows of 3, and ReDim Preserve a(1, 4) gives rows of
            // 5. That makes 10 / 5 = 2 rows, each copying its first 3 elements. A row is
            // contiguous because the last subscript varies fastest in storage.
            const std::size_t newRow = static_cast<std::size_t>(upper.back() + 1);
            const std::size_t rows = newRow == 0 ? 0 : array->items.size() / newRow;
            for (std::size_t r = 0; r < rows; ++r) {
                for (std::size_t c = 0; c < std::min(oldRow, newRow); ++c)
                    array->items[r * newRow + c] = old.items[r * oldRow + c];
            }
        }
        variable = Value::Array(std::move(array));
    }
    return Flow::Next;
}

Flow EraseStmt::Exec(Runtime& rt) const {
    Value& target = variable->Target(rt);
    if (!target.IsArray()) throw RuntimeError(kTypeMismatch);
    // A fixed array keeps its bounds and has each element reset. A dynamic one is replaced by an
    // array with no dimensions.
    if (target.array().fixed) {
        for (Value& item : target.MutableArray().items)
            item = Value();  // a fixed array keeps its size
    } else {
        target = Value::Array(std::make_shared<ArrayData>());
    }
    return Flow::Next;
}

Flow OnErrorStmt::Exec(Runtime& rt) const {
    // The setting belongs to the running frame only.
    rt.frames.back()->resumeNext = resumeNext;
    rt.err->Clear();
    return Flow::Next;
}

Flow RandomizeStmt::Exec(Runtime& rt) const {
    // Without a seed, the step count plus the current time is used.
    const double chosen = seed ? ToDouble(seed->Eval(rt))
                               : static_cast<double>(rt.steps) + static_cast<double>(std::time(nullptr));
    std::uint64_t bits = 0;
    // The double's bits are folded, upper over lower, and masked to 24 bits to form the generator
    // state.
    std::memcpy(&bits, &chosen, sizeof bits);
    rt.random = static_cast<std::uint32_t>((bits >> 24) ^ bits) & 0xFFFFFFu;
    return Flow::Next;
}

std::optional<ScriptError> RunScript(std::string_view source, ScriptServices& services, Limits limits) {
    const MemoryBudget budget(limits.memoryBytes);  // outlives every value of the run
    std::unique_ptr<Program> program;
    try {
        program = Compile(source, services);
    } catch (const CompileError& error) {
        // Compile errors carry kCompileSource and the standard text for their number.
        return ScriptError{error.number, ErrorText(error.number), kCompileSource, error.line, error.column};
    }
    Runtime rt(services, *program, limits);
    Frame global;
    // The global frame is pushed directly, without FrameScope, so top-level code has a frame to
    // hold Resume Next and does not add to the call depth.
    rt.frames.push_back(&global);
    try {
        RunBlock(program->body, rt);
    } catch (const RuntimeError& error) {
        return ScriptError{error.number, error.description, error.source, error.line, error.column};
    } catch (const std::bad_alloc&) {
        // Out of memory that escapes outside a statement has no position.
        return ScriptError{kOutOfMemory, ErrorText(kOutOfMemory), kRuntimeSource, 0, 0};
    }
    return std::nullopt;
}

}  // namespace kelvane::vbs
