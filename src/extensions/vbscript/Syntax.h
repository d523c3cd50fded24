#pragma once

#include <memory>
#include <string>
#include <vector>

#include "extensions/vbscript/Lexer.h"
#include "extensions/vbscript/Program.h"

namespace kelvane::vbs {

// What the parser hands the binder beside the program's tree: for each
// scope (the script's global code first, then each procedure) what it
// declares, in the order written, and every name written in it.
struct ScopeSyntax {
    Procedure* procedure = nullptr;  // nullptr: the script's global code
    struct Declaration {
        enum Kind { Parameter, Variable, Constant } kind;
        std::string name;  // lowercase
        int line = 0, column = 0;
        Slot* slot = nullptr;  // a Dim'd array's statement slot, filled by the binder
        Value value;           // a constant's
    };
    std::vector<Declaration> declarations;
    struct Use {
        NameExpr* node;
        bool assigned = false;  // written to: it may be the function's result
        bool declares = false;  // ReDim: declares the name when nothing else has
    };
    std::vector<Use> uses;
};

struct Syntax {
    std::unique_ptr<Program> program;
    std::vector<std::unique_ptr<ScopeSyntax>> scopes;  // [0] the global code
};

// Parses a script's tokens into its tree; names stay unresolved. Throws
// CompileError at the offending token.
Syntax Parse(std::vector<Token> tokens);

}  // namespace kelvane::vbs
