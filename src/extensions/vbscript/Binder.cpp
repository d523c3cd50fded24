/*
 * Resolves the names of a parsed script before it runs. Run first records each procedure by name,
 * then walks every scope once to turn its declarations into constants or variable slots, then
 * walks them again to bind each recorded use of a name. BindName tries, in order, the procedure's
 * own locals and constants, a function's result, global variables and constants, procedures, Err
 * and the host's named items, then built-ins. Failing those, it makes an implicit variable unless
 * Option Explicit forbids it. Scope 0 is the global code's, and new globals grow the Program's
 * globalCount and globalNames together.
 */
#include "extensions/vbscript/Binder.h"

#include <map>

#include "extensions/vbscript/Builtins.h"
#include "extensions/vbscript/Parser.h"
#include "extensions/vbscript/Runtime.h"
#include "extensions/vbscript/ScriptError.h"

namespace kelvane::vbs {

namespace {

// The names a scope has declared.
struct Names {
    // Indices are slots in the owning frame: global slots in scope 0, the procedure's local slots
    // elsewhere.
    std::map<std::string, int> variables;  // name -> slot index
    std::map<std::string, Value> constants;
    // Variables and constants share one namespace per scope, so a Const and a Dim of the same name
    // clash.
    bool Has(const std::string& name) const {
        return variables.contains(name) || constants.contains(name);
    }
};

class Binder {
  public:
    Binder(Syntax syntax, ScriptServices& services)
        : syntax_(std::move(syntax)), services_(services) {}

    std::unique_ptr<Program> Run() {
        Program& program = *syntax_.program;
        // Procedures are known before any code runs; a name defined twice:
        // the last definition wins.
        for (const auto& procedure : program.procedures)
            procedures_[procedure->name] = procedure.get();
        // Every scope's declarations, then the global code's names, so its
        // implicit variables are global ones that procedures see.
        scopes_.resize(syntax_.scopes.size());
        // Every declaration is placed before any use is bound, so a use that appears before its
        // Dim in the text still finds the declared slot.
        for (std::size_t s = 0; s < syntax_.scopes.size(); ++s)
            Declare(*syntax_.scopes[s], scopes_[s]);
        // Scopes are bound in index order, so the global scope's uses are bound before any
        // procedure's.
        for (std::size_t s = 0; s < syntax_.scopes.size(); ++s) {
            for (const ScopeSyntax::Use& use : syntax_.scopes[s]->uses)
                BindName(use, *syntax_.scopes[s], scopes_[s]);
        }
        // The Program is moved out, leaving syntax_ without it; Run is meant to be called once.
        return std::move(syntax_.program);
    }

  private:
    Names& Global() { return scopes_.front(); }

    // A procedure's slots: its parameters, a function's result, then its
    // locals. The parser lists the parameters first.
    void Declare(const ScopeSyntax& scope, Names& names) {
        Procedure* procedure = scope.procedure;
        // Places a function's result slot right after its parameters, at the first non-parameter
        // declaration or at the end; resultSlot < 0 keeps it from being placed twice. Function
        // f(a, b) with Dim c gives a = 0, b = 1, result = 2, c = 3.
        const auto placeResult = [&] {
            if (procedure != nullptr && procedure->isFunction && procedure->resultSlot < 0)
                procedure->resultSlot = procedure->localCount++;
        };
        for (const ScopeSyntax::Declaration& d : scope.declarations) {
            if (d.kind != ScopeSyntax::Declaration::Parameter) placeResult();
            // Only this scope's names are checked, so a procedure local may share a global's name
            // and then hides it.
            if (names.Has(d.name)) throw CompileError(kNameRedefined, d.line, d.column);
            if (d.kind == ScopeSyntax::Declaration::Constant) {
                names.constants[d.name] = d.value;
                continue;
            }
            // A global declaration reuses an existing global slot of that name through GlobalSlot;
            // a local takes the next local index.
            const Slot slot = procedure == nullptr ? GlobalSlot(d.name)
                                                   : Slot{Slot::Local, procedure->localCount++};
            names.variables[d.name] = slot.index;
            // When the declaration carries a slot pointer, the slot is written through it as well.
            if (d.slot != nullptr) *d.slot = slot;
        }
        placeResult();
    }

    Slot GlobalSlot(const std::string& name) {
        Program& program = *syntax_.program;
        auto& globals = Global().variables;
        // An existing global keeps its index, so several declarations or uses of one name at
        // global level share a single slot.
        if (const auto found = globals.find(name); found != globals.end())
            return {Slot::Global, found->second};
        // New globals are numbered in order of first appearance, and globalNames is kept parallel
        // to those indices.
        const int index = program.globalCount++;
        globals[name] = index;
        program.globalNames.push_back(name);
        return {Slot::Global, index};
    }

    void BindName(const ScopeSyntax::Use& use, const ScopeSyntax& scope, Names& names) {
        NameExpr& node = *use.node;
        Procedure* procedure = scope.procedure;
        const std::string& name = node.name;
        auto asVariable = [&](Slot slot) {
            node.slot = slot;
            // Parentheses or arguments make the use an indexed access such as a(1); a bare name
            // reads the variable itself.
            node.kind =
                node.hasParens || !node.args.empty() ? NameExpr::Indexed : NameExpr::Variable;
        };
        // The procedure's own names are tried first, so a local hides a global, a global constant
        // or a procedure of the same name.
        if (procedure != nullptr) {
            if (const auto local = names.variables.find(name); local != names.variables.end()) {
                return asVariable({Slot::Local, local->second});
            }
            if (const auto constant = names.constants.find(name);
                constant != names.constants.end()) {
                return MakeConstant(node, constant->second);
            }
            // The function's own name: its result, unless called with arguments.
            if (procedure->isFunction && name == procedure->name &&
                (use.assigned || node.args.empty()) && !node.hasParens) {
                return asVariable({Slot::Local, procedure->resultSlot});
            }
        }
        if (const auto global = Global().variables.find(name); global != Global().variables.end()) {
            return asVariable({Slot::Global, global->second});
        }
        if (const auto constant = Global().constants.find(name);
            constant != Global().constants.end()) {
            return MakeConstant(node, constant->second);
        }
        if (const auto called = procedures_.find(name); called != procedures_.end()) {
            // An assignment to a procedure's name outside its own function body is a compile
            // error.
            if (use.assigned) throw CompileError(kIllegalAssignment, node.line, node.column);
            node.kind = NameExpr::Call;
            node.procedure = called->second;
            return;
        }
        // Err is recognised by name without asking the host; any other object name must be one
        // that services_.NamedItem returns.
        if (name == "err" || services_.NamedItem(name) != nullptr) {
            node.kind = NameExpr::Object;
            return;
        }
        // A plain assignment with no arguments skips the built-ins, so an assignment to a
        // built-in's name makes a variable of that name instead.
        if (!use.assigned || !node.args.empty()) {
            if (const int builtin = FindBuiltin(name); builtin >= 0) {
                node.kind = NameExpr::Builtin;
                node.builtin = builtin;
                return;
            }
        }
        // A name used in a call that matched nothing above is marked Missing, not made into a
        // variable.
        if (node.called) {
            node.kind = NameExpr::Missing;
            return;
        }
        // Under Option Explicit an undeclared name is marked Undefined; a use that declares still
        // gets a slot below.
        if (syntax_.program->optionExplicit && !use.declares) {
            node.kind = NameExpr::Undefined;
            return;
        }
        // A variable made by its first use (or by ReDim): local in a
        // procedure, else global.
        if (procedure != nullptr) {
            // Implicit locals come after the declared locals and the result slot, and are recorded
            // so later uses in this procedure share the slot.
            const int index = procedure->localCount++;
            names.variables[name] = index;
            return asVariable({Slot::Local, index});
        }
        asVariable(GlobalSlot(name));
    }

    static void MakeConstant(NameExpr& node, const Value& value) {
        node.kind = NameExpr::Constant;
        node.constant = value;
    }

    Syntax syntax_;
    ScriptServices& services_;
    std::vector<Names> scopes_;  // [0] the global code's
    std::map<std::string, const Procedure*> procedures_;
};

}  // namespace

std::unique_ptr<Program> Bind(Syntax syntax, ScriptServices& services) {
    return Binder(std::move(syntax), services).Run();
}

}  // namespace kelvane::vbs
