#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "extensions/vbscript/Operators.h"
#include "extensions/vbscript/Value.h"

namespace kelvane::vbs {

// The parsed and bound program: statement and expression trees whose names
// have been resolved to variable slots, procedures, built-ins or objects.

struct Runtime;
struct Procedure;

// How a statement ended: on, or leaving a loop or procedure.
enum class Flow { Next, ExitDo, ExitFor, ExitProcedure };

// Where a variable lives: the script's globals or the running procedure's
// locals.
struct Slot {
    enum Scope { Global, Local } scope = Global;
    int index = 0;
};

struct Node {
    int line = 0, column = 0;
    virtual ~Node() = default;
};

struct Expr : Node {
    virtual Value Eval(Runtime& rt) const = 0;
    // The variable the expression names, for passing by reference; nullptr
    // when it names none (a call, a sum, a parenthesised expression).
    virtual Value* Reference(Runtime&) const { return nullptr; }
    // The value as an object, where an object is wanted (before a '.', after
    // Set): the object itself rather than its default property.
    virtual Value EvalObject(Runtime& rt) const { return Eval(rt); }
    virtual bool IsNumberLiteral() const { return false; }
    // The variable or array element the expression names, for assignment;
    // nullptr when it names none.
    virtual Value* Place(Runtime&) const { return nullptr; }
    int nesting = 1;  // how deep evaluating it recurses
};
using ExprPtr = std::unique_ptr<Expr>;

struct Stmt : Node {
    virtual Flow Exec(Runtime& rt) const = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

// Runs the statements of a block in order, with the block's error handling
// (On Error Resume Next of the running procedure).
Flow RunBlock(const Block& block, Runtime& rt);

struct Literal : Expr {
    explicit Literal(Value v) : value(std::move(v)) {}
    Value Eval(Runtime&) const override { return value; }
    bool IsNumberLiteral() const override { return value.IsNumber() && value.type() != Type::Boolean; }
    Value value;
};

// A name with optional arguments, as written; binding decides what it is.
struct NameExpr : Expr {
    enum Kind { Unbound, Variable, Indexed, Call, Builtin, Constant, Object, Undefined, Missing } kind = Unbound;
    std::string name;  // lowercase
    std::string spelling;
    std::vector<ExprPtr> args;
    bool hasParens = false;
    bool called = false;  // a call statement's name: it cannot be a new variable
    Slot slot;                        // Variable, Indexed
    const Procedure* procedure = nullptr;  // Call
    int builtin = -1;                 // Builtin
    Value constant;                   // Constant
    Value Eval(Runtime& rt) const override;
    Value* Reference(Runtime& rt) const override;
    Value EvalObject(Runtime& rt) const override;
    Value* Place(Runtime& rt) const override;
    // The variable (Variable, Undefined-implicit) for assignment.
    Value& Target(Runtime& rt) const;
};

// An element of the array an expression gives: a(0)(1), f()(2).
struct IndexExpr : Expr {
    ExprPtr target;
    std::vector<ExprPtr> args;
    Value Eval(Runtime& rt) const override;
    Value* Place(Runtime& rt) const override;
};

// An argument left out of a call: a built-in or an object's method takes
// its default there; a procedure's parameter cannot be left out (449).
struct MissingArgument : Expr {
    Value Eval(Runtime&) const override { return Value::Missing(); }
};

// A literal that cannot be held: a number beyond the Double range. It raises
// "Overflow" when the statement runs, as a computed overflow does.
struct OverflowLiteral : Expr {
    Value Eval(Runtime& rt) const override;
};

// obj.member(args)
struct MemberExpr : Expr {
    ExprPtr object;
    std::string member;  // as written
    std::vector<ExprPtr> args;
    Value Eval(Runtime& rt) const override;
};

struct ParenExpr : Expr {
    ExprPtr inner;
    Value Eval(Runtime& rt) const override { return inner->Eval(rt); }
};

struct UnaryExpr : Expr {
    bool negate = true;  // else Not
    ExprPtr operand;
    Value Eval(Runtime& rt) const override;
    bool IsNumberLiteral() const override { return negate && operand->IsNumberLiteral(); }
};

struct BinaryExpr : Expr {
    BinaryOp op;
    ExprPtr left, right;
    Value Eval(Runtime& rt) const override;
};

// Statements.

struct AssignStmt : Stmt {
    ExprPtr target;  // NameExpr (variable or element), IndexExpr or MemberExpr (property)
    const NameExpr* name = nullptr;      // the target as a name, or
    const MemberExpr* member = nullptr;  // as a property, or else an element
    ExprPtr value;
    bool isSet = false;
    Flow Exec(Runtime& rt) const override;
};

struct CallStmt : Stmt {
    ExprPtr call;  // NameExpr or MemberExpr evaluated for its effect
    Flow Exec(Runtime& rt) const override;
};

struct IfStmt : Stmt {
    std::vector<std::pair<ExprPtr, Block>> branches;
    Block otherwise;
    Flow Exec(Runtime& rt) const override;
};

struct SelectStmt : Stmt {
    ExprPtr subject;
    struct Case {
        std::vector<ExprPtr> values;
        Block body;
    };
    std::vector<Case> cases;
    bool hasElse = false;
    Block otherwise;
    Flow Exec(Runtime& rt) const override;
};

struct ForStmt : Stmt {
    std::unique_ptr<NameExpr> counter;
    ExprPtr from, to, step;
    Block body;
    Flow Exec(Runtime& rt) const override;
};

struct ForEachStmt : Stmt {
    std::unique_ptr<NameExpr> element;
    ExprPtr group;
    Block body;
    Flow Exec(Runtime& rt) const override;
};

struct DoStmt : Stmt {
    enum Test { None, PreWhile, PreUntil, PostWhile, PostUntil } test = None;
    ExprPtr condition;
    Block body;
    Flow Exec(Runtime& rt) const override;
};

// Statements that run one after another (several arrays of one Dim).
struct SequenceStmt : Stmt {
    Block body;
    Flow Exec(Runtime& rt) const override { return RunBlock(body, rt); }
};

struct ExitStmt : Stmt {
    Flow flow;
    Flow Exec(Runtime&) const override { return flow; }
};

// Dim of an array with its sizes (plain variables need no statement).
struct DimArrayStmt : Stmt {
    Slot slot;
    std::vector<int> upper;  // empty: a dynamic array, Dim d()
    Flow Exec(Runtime& rt) const override;
};

struct ReDimStmt : Stmt {
    bool preserve = false;
    struct Target {
        std::unique_ptr<NameExpr> variable;
        std::vector<ExprPtr> upper;
    };
    std::vector<Target> targets;
    Flow Exec(Runtime& rt) const override;
};

struct EraseStmt : Stmt {
    std::unique_ptr<NameExpr> variable;
    Flow Exec(Runtime& rt) const override;
};

struct OnErrorStmt : Stmt {
    bool resumeNext = true;
    Flow Exec(Runtime& rt) const override;
};

struct RandomizeStmt : Stmt {
    ExprPtr seed;  // optional
    Flow Exec(Runtime& rt) const override;
};

struct Procedure {
    std::string name;  // lowercase
    bool isFunction = false;
    struct Param {
        std::string name;
        bool byVal = false;
    };
    std::vector<Param> params;
    int localCount = 0;  // params first, then the function's result, then locals
    int resultSlot = -1;
    Block body;
    int line = 0, column = 0;
};

struct Program {
    Block body;
    std::vector<std::unique_ptr<Procedure>> procedures;
    int globalCount = 0;
    std::vector<std::string> globalNames;
    bool optionExplicit = false;
};

}  // namespace kelvane::vbs
