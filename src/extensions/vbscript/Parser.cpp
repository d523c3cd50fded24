#include "extensions/vbscript/Parser.h"

#include <algorithm>
#include <map>
#include <set>

#include "extensions/vbscript/Conversions.h"
#include "extensions/vbscript/Lexer.h"
#include "extensions/vbscript/Runtime.h"
#include "extensions/vbscript/ScriptError.h"

namespace kelvane::vbs {

namespace {

// Words that cannot name a variable.
const std::set<std::string> kReserved = {
    "and", "byref", "byval", "call", "case", "class", "const", "dim", "do", "each", "else",
    "elseif", "empty", "end", "eqv", "erase", "error", "exit", "explicit", "false", "for",
    "function", "get", "goto", "if", "imp", "in", "is", "let", "loop", "mod", "new", "next",
    "not", "nothing", "null", "on", "option", "or", "preserve", "private", "property", "public",
    "redim", "rem", "resume", "select", "set", "step", "sub", "then", "to", "true", "until",
    "wend", "while", "with", "xor"};

// Where the parser is: the script's global code, or a procedure.
struct Scope {
    Procedure* procedure = nullptr;
    std::map<std::string, int> locals;     // name -> local slot
    std::map<std::string, Value> constants;
};

// A name written in the code, waiting for binding with its scope.
struct PendingName {
    NameExpr* node;
    Scope* scope;
    bool assigned;
};

class Parser {
  public:
    Parser(std::vector<Token> tokens, ScriptServices& services)
        : tokens_(std::move(tokens)), services_(services) {}

    std::unique_ptr<Program> Run() {
        program_ = std::make_unique<Program>();
        SkipNewLines();
        if (IsWord("option")) {
            Advance();
            ExpectWord("explicit", kSyntax);
            program_->optionExplicit = true;
            EndOfStatement();
        }
        while (!AtEnd()) {
            if (IsWord("sub") || IsWord("function") ||
                ((IsWord("private") || IsWord("public")) &&
                 (PeekWord(1, "sub") || PeekWord(1, "function")))) {
                if (!IsWord("sub") && !IsWord("function")) Advance();
                ParseProcedure();
            } else {
                ParseStatementInto(program_->body, 0);
            }
            SkipNewLines();
        }
        Bind();
        return std::move(program_);
    }

  private:
    // Tokens.

    const Token& Peek(std::size_t ahead = 0) const {
        return tokens_[std::min(at_ + ahead, tokens_.size() - 1)];
    }
    const Token& Current() const { return Peek(); }
    void Advance() {
        if (at_ < tokens_.size() - 1) ++at_;
    }
    bool AtEnd() const { return Current().kind == TokenKind::End; }
    bool IsWord(std::string_view word) const {
        return Current().kind == TokenKind::Identifier && !Current().dotPrefixed &&
               Current().text == word;
    }
    bool PeekWord(std::size_t ahead, std::string_view word) const {
        return Peek(ahead).kind == TokenKind::Identifier && Peek(ahead).text == word;
    }
    bool IsOp(std::string_view op) const {
        return Current().kind == TokenKind::Operator && Current().text == op;
    }
    bool AtStatementEnd() const {
        return Current().kind == TokenKind::NewLine || Current().kind == TokenKind::End || IsOp(":") ||
               (lineIf_ && IsWord("else"));
    }
    [[noreturn]] void Fail(int number) const {
        throw CompileError(number, Current().line, Current().column);
    }
    void ExpectWord(std::string_view word, int number) {
        if (!IsWord(word)) Fail(number);
        Advance();
    }
    void ExpectOp(std::string_view op, int number) {
        if (!IsOp(op)) Fail(number);
        Advance();
    }
    void SkipNewLines() {
        while (Current().kind == TokenKind::NewLine || IsOp(":"))
            Advance();
    }
    // After a statement: ':' or the end of the line.
    // Inside a single-line If the line's end and Else end the If's
    // statements: they are left for the If.
    void EndOfStatement() {
        if (lineIf_ && (Current().kind == TokenKind::NewLine || IsWord("else") ||
                        (IsWord("end") && PeekWord(1, "if")))) {
            return;
        }
        if (IsOp(":") || Current().kind == TokenKind::NewLine) {
            Advance();
            return;
        }
        if (AtEnd()) return;
        Fail(kExpectedEndOfStatement);
    }
    std::string Identifier() {
        if (Current().kind != TokenKind::Identifier ||
            (!Current().dotPrefixed && kReserved.contains(Current().text))) {
            Fail(kExpectedIdentifier);
        }
        std::string name = Current().text;
        Advance();
        return name;
    }

    template <typename T>
    std::unique_ptr<T> At(const Token& token) {
        auto node = std::make_unique<T>();
        node->line = token.line;
        node->column = token.column;
        return node;
    }

    // Procedures.

    void ParseProcedure() {
        const Token& start = Current();
        const bool isFunction = IsWord("function");
        Advance();
        auto procedure = std::make_unique<Procedure>();
        procedure->line = start.line;
        procedure->column = start.column;
        procedure->isFunction = isFunction;
        procedure->name = Identifier();
        auto scope = std::make_unique<Scope>();
        scope->procedure = procedure.get();
        if (IsOp("(")) {
            Advance();
            while (!IsOp(")")) {
                Procedure::Param param;
                if (IsWord("byval")) {
                    param.byVal = true;
                    Advance();
                } else if (IsWord("byref")) {
                    Advance();
                }
                param.name = Identifier();
                if (IsOp("(")) {  // an array parameter: name()
                    Advance();
                    ExpectOp(")", kExpectedCloseParen);
                }
                if (scope->locals.contains(param.name)) Fail(kNameRedefined);
                scope->locals[param.name] = static_cast<int>(procedure->params.size());
                procedure->params.push_back(param);
                if (!IsOp(",")) break;
                Advance();
            }
            ExpectOp(")", kExpectedCloseParen);
        }
        procedure->localCount = static_cast<int>(procedure->params.size());
        if (isFunction) procedure->resultSlot = procedure->localCount++;
        EndOfStatement();
        Scope* saved = scope_;
        scope_ = scope.get();
        inFunction_ = isFunction;
        inSub_ = !isFunction;
        ParseBlockInto(procedure->body, 1, [&] { return IsWord("end"); });
        ExpectWord("end", kExpectedEnd);
        ExpectWord(isFunction ? "function" : "sub", isFunction ? kExpectedFunction : kExpectedSub);
        EndOfStatement();
        inFunction_ = inSub_ = false;
        scope_ = saved;
        scopes_.push_back(std::move(scope));
        program_->procedures.push_back(std::move(procedure));
    }

    // Statements.

    template <typename Stop>
    void ParseBlockInto(Block& block, int depth, Stop stop) {
        if (depth > kMaxNesting) Fail(kOutOfStack);
        SkipNewLines();
        while (!AtEnd() && !stop()) {
            if (IsWord("sub") || IsWord("function")) Fail(kSyntax);  // no nesting
            ParseStatementInto(block, depth);
            SkipNewLines();
        }
    }

    void ParseStatementInto(Block& block, int depth) {
        StmtPtr statement = ParseStatement(depth);
        if (statement) block.push_back(std::move(statement));
    }

    StmtPtr ParseStatement(int depth) {
        const Token& start = Current();
        if (Current().kind != TokenKind::Identifier) Fail(kExpectedStatement);
        const std::string& word = start.text;
        if (word == "dim" || ((word == "private" || word == "public") && !Current().dotPrefixed)) {
            Advance();
            return ParseDim(start);
        }
        if (word == "redim") return ParseReDim();
        if (word == "const") return ParseConst();
        if (word == "if") return ParseIf(depth);
        if (word == "select") return ParseSelect(depth);
        if (word == "for") return ParseFor(depth);
        if (word == "do") return ParseDo(depth);
        if (word == "while") return ParseWhile(depth);
        if (word == "exit") return ParseExit();
        if (word == "on") return ParseOnError();
        if (word == "erase") return ParseErase();
        if (word == "randomize") return ParseRandomize();
        if (word == "option") Fail(kSyntax);  // Option Explicit only as the first statement
        if (word == "call") {
            Advance();
            auto call = At<CallStmt>(start);
            call->call = ParseCallTarget(true);
            MarkCalled(*call->call);
            EndOfStatement();
            return call;
        }
        if (word == "set") {
            Advance();
            auto assign = ParseAssignOrCall(start);
            auto* set = dynamic_cast<AssignStmt*>(assign.get());
            if (set == nullptr) Fail(kExpectedEquals);
            set->isSet = true;
            return assign;
        }
        if (kReserved.contains(word) && !start.dotPrefixed) Fail(kExpectedStatement);
        return ParseAssignOrCall(start);
    }

    // Dim a, b(9), c(2, 3), d()
    StmtPtr ParseDim(const Token& start) {
        Block dims;
        do {
            if (IsOp(",")) Advance();
            const Token& nameToken = Current();
            const std::string name = Identifier();
            Slot slot = Declare(name, nameToken);
            if (IsOp("(")) {
                Advance();
                auto dim = At<DimArrayStmt>(nameToken);
                dim->slot = slot;
                while (!IsOp(")")) {
                    if (Current().kind != TokenKind::Number || !Current().isInteger) Fail(kExpectedInteger);
                    dim->upper.push_back(static_cast<int>(Current().number));
                    Advance();
                    if (!IsOp(",")) break;
                    Advance();
                }
                ExpectOp(")", kExpectedCloseParen);
                dims.push_back(std::move(dim));
            }
        } while (IsOp(","));
        EndOfStatement();
        if (dims.empty()) return nullptr;
        if (dims.size() == 1) return std::move(dims.front());
        auto sequence = At<SequenceStmt>(start);
        sequence->body = std::move(dims);
        return sequence;
    }

    Slot Declare(const std::string& name, const Token& token) {
        if (scope_->procedure != nullptr) {
            if (scope_->locals.contains(name) || scope_->constants.contains(name)) {
                throw CompileError(kNameRedefined, token.line, token.column);
            }
            const int index = scope_->procedure->localCount++;
            scope_->locals[name] = index;
            return {Slot::Local, index};
        }
        if (globals_.contains(name) || globalScope_.constants.contains(name)) {
            throw CompileError(kNameRedefined, token.line, token.column);
        }
        return {Slot::Global, GlobalSlot(name)};
    }

    int GlobalSlot(const std::string& name) {
        const auto found = globals_.find(name);
        if (found != globals_.end()) return found->second;
        const int index = program_->globalCount++;
        globals_[name] = index;
        program_->globalNames.push_back(name);
        return index;
    }

    StmtPtr ParseReDim() {
        auto redim = At<ReDimStmt>(Current());
        Advance();
        if (IsWord("preserve")) {
            redim->preserve = true;
            Advance();
        }
        do {
            if (IsOp(",")) Advance();
            ReDimStmt::Target target;
            const Token& nameToken = Current();
            target.variable = NameNode(nameToken, Identifier(), true);
            ExpectOp("(", kExpectedOpenParen);
            target.upper = Arguments();
            ExpectOp(")", kExpectedCloseParen);
            redim->targets.push_back(std::move(target));
        } while (IsOp(","));
        EndOfStatement();
        return redim;
    }

    StmtPtr ParseConst() {
        Advance();
        do {
            if (IsOp(",")) Advance();
            const Token& nameToken = Current();
            const std::string name = Identifier();
            ExpectOp("=", kExpectedEquals);
            bool negative = false;
            if (IsOp("-") || IsOp("+")) {
                negative = IsOp("-");
                Advance();
            }
            Value value;
            if (Current().kind == TokenKind::Number) {
                value = NumberValue(Current());
                if (negative) value = Negate(value);
            } else if (Current().kind == TokenKind::String && !negative) {
                value = Value::String(Current().text);
            } else if (IsWord("true") || IsWord("false")) {
                value = Value::Boolean(IsWord("true"));
            } else if (IsWord("empty") || IsWord("null") || IsWord("nothing")) {
                value = IsWord("null") ? Value::Null() : Value();
            } else {
                Fail(kExpectedLiteral);
            }
            Advance();
            auto& constants = scope_->constants;
            if (constants.contains(name) || (scope_->procedure != nullptr ? scope_->locals.contains(name)
                                                                          : globals_.contains(name))) {
                throw CompileError(kNameRedefined, nameToken.line, nameToken.column);
            }
            constants[name] = value;
        } while (IsOp(","));
        EndOfStatement();
        return nullptr;
    }

    StmtPtr ParseIf(int depth) {
        auto statement = At<IfStmt>(Current());
        Advance();
        ExprPtr condition = ParseExpression();
        ExpectWord("then", kExpectedThen);
        if (Current().kind != TokenKind::NewLine && !IsOp(":")) {
            // Single-line If: statements up to the end of the line.
            Block then, otherwise;
            ParseLineStatements(then, depth);
            if (IsWord("else")) {
                Advance();
                ParseLineStatements(otherwise, depth);
            }
            if (IsWord("end") && PeekWord(1, "if")) {
                Advance();
                Advance();
            }
            statement->branches.emplace_back(std::move(condition), std::move(then));
            statement->otherwise = std::move(otherwise);
            EndOfStatement();
            return statement;
        }
        Block then;
        ParseBlockInto(then, depth + 1, [&] { return IsWord("elseif") || IsWord("else") || IsWord("end"); });
        statement->branches.emplace_back(std::move(condition), std::move(then));
        while (IsWord("elseif")) {
            Advance();
            ExprPtr next = ParseExpression();
            ExpectWord("then", kExpectedThen);
            Block body;
            ParseBlockInto(body, depth + 1, [&] { return IsWord("elseif") || IsWord("else") || IsWord("end"); });
            statement->branches.emplace_back(std::move(next), std::move(body));
        }
        if (IsWord("else")) {
            Advance();
            ParseBlockInto(statement->otherwise, depth + 1, [&] { return IsWord("end"); });
        }
        ExpectWord("end", kExpectedEnd);
        ExpectWord("if", kExpectedIf);
        EndOfStatement();
        return statement;
    }

    // The statements of a single-line If branch: up to Else or the line's end.
    void ParseLineStatements(Block& block, int depth) {
        for (;;) {
            if (Current().kind == TokenKind::NewLine || AtEnd() || IsWord("else") ||
                (IsWord("end") && PeekWord(1, "if"))) {
                return;
            }
            if (IsOp(":")) {
                Advance();
                continue;
            }
            StmtPtr statement = ParseLineStatement(depth);
            if (statement) block.push_back(std::move(statement));
        }
    }

    // A statement inside a single-line If: it ends before Else as well.
    StmtPtr ParseLineStatement(int depth) {
        const bool saved = lineIf_;
        lineIf_ = true;
        StmtPtr statement = ParseStatement(depth + 1);
        lineIf_ = saved;
        return statement;
    }

    StmtPtr ParseSelect(int depth) {
        auto statement = At<SelectStmt>(Current());
        Advance();
        ExpectWord("case", kExpectedCase);
        statement->subject = ParseExpression();
        EndOfStatement();
        SkipNewLines();
        while (IsWord("case")) {
            Advance();
            if (IsWord("else")) {
                Advance();
                statement->hasElse = true;
                ParseBlockInto(statement->otherwise, depth + 1, [&] { return IsWord("end") || IsWord("case"); });
                break;
            }
            SelectStmt::Case item;
            do {
                if (IsOp(",")) Advance();
                item.values.push_back(ParseExpression());
            } while (IsOp(","));
            ParseBlockInto(item.body, depth + 1, [&] { return IsWord("case") || IsWord("end"); });
            statement->cases.push_back(std::move(item));
        }
        ExpectWord("end", kExpectedEnd);
        ExpectWord("select", kExpectedSelect);
        EndOfStatement();
        return statement;
    }

    StmtPtr ParseFor(int depth) {
        const Token& start = Current();
        Advance();
        if (IsWord("each")) {
            Advance();
            auto statement = At<ForEachStmt>(start);
            const Token& nameToken = Current();
            statement->element = NameNode(nameToken, Identifier(), true);
            ExpectWord("in", kExpectedIn);
            statement->group = ParseExpression();
            EndOfStatement();
            ++loops_.fors;
            ParseBlockInto(statement->body, depth + 1, [&] { return IsWord("next"); });
            --loops_.fors;
            ExpectWord("next", kExpectedNext);
            if (Current().kind == TokenKind::Identifier && !IsWord("else")) Advance();  // Next x
            EndOfStatement();
            return statement;
        }
        auto statement = At<ForStmt>(start);
        const Token& nameToken = Current();
        if (Current().kind != TokenKind::Identifier) Fail(kInvalidForVariable);
        statement->counter = NameNode(nameToken, Identifier(), true);
        ExpectOp("=", kExpectedEquals);
        statement->from = ParseExpression();
        ExpectWord("to", kExpectedTo);
        statement->to = ParseExpression();
        if (IsWord("step")) {
            Advance();
            statement->step = ParseExpression();
        }
        EndOfStatement();
        ++loops_.fors;
        ParseBlockInto(statement->body, depth + 1, [&] { return IsWord("next"); });
        --loops_.fors;
        ExpectWord("next", kExpectedNext);
        if (Current().kind == TokenKind::Identifier && !IsWord("else")) Advance();  // Next i
        EndOfStatement();
        return statement;
    }

    StmtPtr ParseDo(int depth) {
        auto statement = At<DoStmt>(Current());
        Advance();
        if (IsWord("while") || IsWord("until")) {
            statement->test = IsWord("while") ? DoStmt::PreWhile : DoStmt::PreUntil;
            Advance();
            statement->condition = ParseExpression();
        } else if (Current().kind != TokenKind::NewLine && !IsOp(":")) {
            Fail(kExpectedWhileUntilOrEnd);
        }
        EndOfStatement();
        ++loops_.dos;
        ParseBlockInto(statement->body, depth + 1, [&] { return IsWord("loop"); });
        --loops_.dos;
        ExpectWord("loop", kExpectedLoop);
        if (IsWord("while") || IsWord("until")) {
            if (statement->test != DoStmt::None) Fail(kExpectedEndOfStatement);
            statement->test = IsWord("while") ? DoStmt::PostWhile : DoStmt::PostUntil;
            Advance();
            statement->condition = ParseExpression();
        }
        EndOfStatement();
        return statement;
    }

    StmtPtr ParseWhile(int depth) {
        auto statement = At<DoStmt>(Current());
        Advance();
        statement->test = DoStmt::PreWhile;
        statement->condition = ParseExpression();
        EndOfStatement();
        ++loops_.whiles;
        ParseBlockInto(statement->body, depth + 1, [&] { return IsWord("wend"); });
        --loops_.whiles;
        ExpectWord("wend", kExpectedWend);
        EndOfStatement();
        return statement;
    }

    StmtPtr ParseExit() {
        auto statement = At<ExitStmt>(Current());
        Advance();
        if (IsWord("do") && loops_.dos > 0) {
            statement->flow = Flow::ExitDo;
        } else if (IsWord("for") && loops_.fors > 0) {
            statement->flow = Flow::ExitFor;
        } else if ((IsWord("sub") && inSub_) || (IsWord("function") && inFunction_)) {
            statement->flow = Flow::ExitProcedure;
        } else {
            Fail(kInvalidExit);
        }
        Advance();
        EndOfStatement();
        return statement;
    }

    StmtPtr ParseOnError() {
        auto statement = At<OnErrorStmt>(Current());
        Advance();
        ExpectWord("error", kSyntax);
        if (IsWord("resume")) {
            Advance();
            ExpectWord("next", kSyntax);
            statement->resumeNext = true;
        } else if (IsWord("goto")) {
            Advance();
            if (Current().kind != TokenKind::Number || Current().number != 0) Fail(kSyntax);
            Advance();
            statement->resumeNext = false;
        } else {
            Fail(kSyntax);
        }
        EndOfStatement();
        return statement;
    }

    StmtPtr ParseErase() {
        auto statement = At<EraseStmt>(Current());
        Advance();
        const Token& nameToken = Current();
        statement->variable = NameNode(nameToken, Identifier(), true);
        EndOfStatement();
        return statement;
    }

    StmtPtr ParseRandomize() {
        auto statement = At<RandomizeStmt>(Current());
        Advance();
        if (!AtStatementEnd()) statement->seed = ParseExpression();
        EndOfStatement();
        return statement;
    }

    // x = e, a(i) = e, obj.p = e, or a call: Foo a, b / obj.Method a, b.
    StmtPtr ParseAssignOrCall(const Token& start) {
        ExprPtr target = ParseCallTarget(false);
        if (IsOp("=")) {
            Advance();
            auto assign = At<AssignStmt>(start);
            if (auto* name = dynamic_cast<NameExpr*>(target.get())) {
                MarkAssigned(name);
                assign->name = name;
            } else if (auto* member = dynamic_cast<MemberExpr*>(target.get())) {
                assign->member = member;
            } else {
                Fail(kExpectedStatement);
            }
            assign->target = std::move(target);
            assign->value = ParseExpression();
            EndOfStatement();
            return assign;
        }
        auto call = At<CallStmt>(start);
        std::vector<ExprPtr>* args = nullptr;
        bool hadParens = false;
        if (auto* name = dynamic_cast<NameExpr*>(target.get())) {
            args = &name->args;
            hadParens = name->hasParens;
        } else if (auto* member = dynamic_cast<MemberExpr*>(target.get())) {
            args = &member->args;
            hadParens = memberHadParens_;
        } else {
            Fail(kExpectedStatement);
        }
        if (hadParens && args->size() == 1 && tokens_[argumentsAt_].spaceBefore && !AtStatementEnd() &&
            !IsOp(",") && !IsWord("end")) {
            // Foo (a) & b: the parentheses open the first argument.
            at_ = argumentsAt_;
            pending_.resize(pendingAtArguments_);
            *args = Arguments();
        } else if (hadParens) {
            // Foo(a, b) as a statement cannot be; Foo (x) passes x by value.
            if (args->size() > 1) {
                throw CompileError(kNoParenthesesForSub, start.line, start.column);
            }
            if (args->size() == 1) {
                auto paren = At<ParenExpr>(start);
                paren->inner = std::move(args->front());
                args->front() = std::move(paren);
            }
            if (IsOp(",")) {
                Advance();
                std::vector<ExprPtr> more = Arguments();
                for (auto& arg : more)
                    args->push_back(std::move(arg));
            }
        } else if (!AtStatementEnd() && !IsWord("end")) {
            *args = Arguments();
        }
        MarkCalled(*target);
        call->call = std::move(target);
        EndOfStatement();
        return call;
    }

    // name[(args)][.member[(args)]]... for the start of a statement; a
    // statement call (Call Foo(a, b)) allows parentheses with arguments.
    ExprPtr ParseCallTarget(bool explicitCall) {
        const Token& start = Current();
        ExprPtr expr = NameWithArguments(start, Identifier());
        memberHadParens_ = false;
        while (IsOp(".") && !Peek().spaceBefore) {
            Advance();
            const Token& memberToken = Current();
            auto member = At<MemberExpr>(memberToken);
            if (Current().kind != TokenKind::Identifier) Fail(kExpectedIdentifier);
            member->member = Current().spelling;
            Advance();
            member->object = std::move(expr);
            memberHadParens_ = false;
            if (IsOp("(")) {
                MarkArgumentsStart();
                Advance();
                member->args = Arguments();
                ExpectOp(")", kExpectedCloseParen);
                memberHadParens_ = true;
            }
            expr = Nested(std::move(member));
        }
        if (explicitCall) {
            if (auto* name = dynamic_cast<NameExpr*>(expr.get())) name->hasParens = false;
            memberHadParens_ = false;
        }
        return expr;
    }

    // Where the latest argument list opened, for a statement to read
    // again when its parentheses turn out to open an expression.
    void MarkArgumentsStart() {
        argumentsAt_ = at_;
        pendingAtArguments_ = pending_.size();
    }

    static void MarkCalled(Expr& target) {
        if (auto* name = dynamic_cast<NameExpr*>(&target)) name->called = true;
    }

    std::unique_ptr<NameExpr> NameNode(const Token& token, std::string name, bool assigned) {
        auto node = At<NameExpr>(token);
        node->name = std::move(name);
        node->spelling = token.spelling;
        pending_.push_back({node.get(), scope_, assigned});
        return node;
    }

    void MarkAssigned(NameExpr* name) {
        for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
            if (it->node == name) {
                it->assigned = true;
                return;
            }
        }
    }

    ExprPtr NameWithArguments(const Token& token, std::string name) {
        auto node = NameNode(token, std::move(name), false);
        if (IsOp("(")) {
            MarkArgumentsStart();
            Advance();
            node->args = Arguments();
            node->hasParens = true;
            ExpectOp(")", kExpectedCloseParen);
        }
        return Nested(std::move(node));
    }

    std::vector<ExprPtr> Arguments() {
        std::vector<ExprPtr> args;
        if (IsOp(")")) return args;
        for (;;) {
            args.push_back(ParseExpression());
            if (!IsOp(",")) return args;
            Advance();
        }
    }

    // Expressions, lowest precedence first.

    ExprPtr ParseExpression() {
        const Descent descent(*this);
        return Imp();
    }

    ExprPtr Binary(const Token& token, BinaryOp op, ExprPtr left, ExprPtr right) {
        auto node = At<BinaryExpr>(token);
        node->op = op;
        node->left = std::move(left);
        node->right = std::move(right);
        return Nested(std::move(node));
    }

    // Limits how deep the evaluator will recurse.
    ExprPtr Nested(ExprPtr node) {
        int deepest = 0;
        const auto see = [&](const ExprPtr& child) { deepest = std::max(deepest, child->nesting); };
        if (auto* binary = dynamic_cast<BinaryExpr*>(node.get())) {
            see(binary->left);
            see(binary->right);
        } else if (auto* unary = dynamic_cast<UnaryExpr*>(node.get())) {
            see(unary->operand);
        } else if (auto* paren = dynamic_cast<ParenExpr*>(node.get())) {
            see(paren->inner);
        } else if (auto* name = dynamic_cast<NameExpr*>(node.get())) {
            std::for_each(name->args.begin(), name->args.end(), see);
        } else if (auto* member = dynamic_cast<MemberExpr*>(node.get())) {
            see(member->object);
            std::for_each(member->args.begin(), member->args.end(), see);
        }
        node->nesting = deepest + 1;
        if (node->nesting > kMaxNesting) throw CompileError(kOutOfStack, node->line, node->column);
        return node;
    }

    // Counts how deep the parser itself recurses (parentheses, arguments,
    // chains of signs), so no script can exhaust its stack.
    class Descent {
      public:
        explicit Descent(Parser& parser) : parser_(parser) {
            if (++parser_.descent_ > kMaxNesting) parser_.Fail(kOutOfStack);
        }
        ~Descent() { --parser_.descent_; }
        Descent(const Descent&) = delete;
        Descent& operator=(const Descent&) = delete;

      private:
        Parser& parser_;
    };

    template <typename Next>
    ExprPtr LeftAssociative(Next next, std::initializer_list<std::pair<std::string_view, BinaryOp>> ops) {
        ExprPtr left = (this->*next)();
        for (;;) {
            bool matched = false;
            for (const auto& [text, op] : ops) {
                const bool word = text[0] >= 'a' && text[0] <= 'z';
                if (word ? IsWord(text) : IsOp(text)) {
                    const Token& token = Current();
                    Advance();
                    left = Binary(token, op, std::move(left), (this->*next)());
                    matched = true;
                    break;
                }
            }
            if (!matched) return left;
        }
    }

    ExprPtr Imp() { return LeftAssociative(&Parser::Eqv, {{"imp", BinaryOp::Imp}}); }
    ExprPtr Eqv() { return LeftAssociative(&Parser::Xor, {{"eqv", BinaryOp::Eqv}}); }
    ExprPtr Xor() { return LeftAssociative(&Parser::Or, {{"xor", BinaryOp::Xor}}); }
    ExprPtr Or() { return LeftAssociative(&Parser::And, {{"or", BinaryOp::Or}}); }
    ExprPtr And() { return LeftAssociative(&Parser::NotExpr, {{"and", BinaryOp::And}}); }
    ExprPtr NotExpr() {
        if (IsWord("not")) {
            const Descent descent(*this);
            auto node = At<UnaryExpr>(Current());
            Advance();
            node->negate = false;
            node->operand = NotExpr();
            return Nested(std::move(node));
        }
        return Comparison();
    }
    ExprPtr Comparison() {
        return LeftAssociative(&Parser::Concat, {{"=", BinaryOp::Equal},
                                                 {"<>", BinaryOp::NotEqual},
                                                 {"<=", BinaryOp::LessEqual},
                                                 {">=", BinaryOp::GreaterEqual},
                                                 {"<", BinaryOp::Less},
                                                 {">", BinaryOp::Greater},
                                                 {"is", BinaryOp::Is}});
    }
    ExprPtr Concat() { return LeftAssociative(&Parser::Additive, {{"&", BinaryOp::Concat}}); }
    ExprPtr Additive() {
        return LeftAssociative(&Parser::Modulo, {{"+", BinaryOp::Add}, {"-", BinaryOp::Subtract}});
    }
    ExprPtr Modulo() { return LeftAssociative(&Parser::IntDivide, {{"mod", BinaryOp::Mod}}); }
    ExprPtr IntDivide() { return LeftAssociative(&Parser::Multiplicative, {{"\\", BinaryOp::IntDivide}}); }
    ExprPtr Multiplicative() {
        return LeftAssociative(&Parser::Power, {{"*", BinaryOp::Multiply}, {"/", BinaryOp::Divide}});
    }
    ExprPtr Power() { return LeftAssociative(&Parser::Unary, {{"^", BinaryOp::Power}}); }
    ExprPtr Unary() {
        if (IsOp("-") || IsOp("+")) {
            const Descent descent(*this);
            const bool minus = IsOp("-");
            const Token& token = Current();
            Advance();
            ExprPtr operand = Unary();
            if (!minus) return operand;
            auto node = At<UnaryExpr>(token);
            node->operand = std::move(operand);
            return Nested(std::move(node));
        }
        return Primary();
    }

    Value NumberValue(const Token& token) {
        if (!token.isInteger) return Value::Double(token.number);
        if (token.number >= -32768 && token.number <= 32767) {
            return Value::Integer(static_cast<std::int16_t>(token.number));
        }
        if (token.number >= -2147483648.0 && token.number <= 2147483647.0) {
            return Value::Long(static_cast<std::int32_t>(token.number));
        }
        return Value::Double(token.number);
    }

    ExprPtr Primary() {
        const Token& token = Current();
        if (token.kind == TokenKind::Number) {
            Advance();
            auto node = std::make_unique<Literal>(NumberValue(token));
            node->line = token.line;
            node->column = token.column;
            return node;
        }
        if (token.kind == TokenKind::String) {
            Advance();
            auto node = std::make_unique<Literal>(Value::String(token.text));
            node->line = token.line;
            node->column = token.column;
            return node;
        }
        if (IsOp("(")) {
            auto node = At<ParenExpr>(token);
            Advance();
            node->inner = ParseExpression();
            ExpectOp(")", kExpectedCloseParen);
            return Nested(std::move(node));
        }
        if (token.kind != TokenKind::Identifier) Fail(kExpectedExpression);
        const std::string& word = token.text;
        Value constant;
        bool isConstant = true;
        if (word == "true") constant = Value::Boolean(true);
        else if (word == "false") constant = Value::Boolean(false);
        else if (word == "empty") constant = Value();
        else if (word == "null") constant = Value::Null();
        else if (word == "nothing") constant = Value::Object(nullptr);
        else isConstant = false;
        if (isConstant) {
            Advance();
            auto node = std::make_unique<Literal>(constant);
            node->line = token.line;
            node->column = token.column;
            return node;
        }
        if (word == "new") throw CompileError(kCannotCreateObject, token.line, token.column);
        if (kReserved.contains(word)) Fail(kExpectedExpression);
        Advance();
        ExprPtr expr = NameWithArguments(token, word);
        while (IsOp(".") && !Current().spaceBefore) {
            Advance();
            const Token& memberToken = Current();
            if (memberToken.kind != TokenKind::Identifier) Fail(kExpectedIdentifier);
            auto member = At<MemberExpr>(memberToken);
            member->member = memberToken.spelling;
            Advance();
            member->object = std::move(expr);
            if (IsOp("(")) {
                Advance();
                member->args = Arguments();
                ExpectOp(")", kExpectedCloseParen);
            }
            expr = Nested(std::move(member));
        }
        return expr;
    }

    // Binding: every name becomes a variable, a call, a built-in or an object.

    void Bind() {
        // Procedures are known before any code runs; a name defined twice:
        // the last definition wins.
        for (const auto& procedure : program_->procedures)
            procedures_[procedure->name] = procedure.get();
        // Global code first, so its implicit variables are global ones that
        // procedures see.
        std::stable_partition(pending_.begin(), pending_.end(),
                              [](const PendingName& p) { return p.scope->procedure == nullptr; });
        for (const PendingName& pending : pending_)
            BindName(pending);
    }

    void BindName(const PendingName& pending) {
        NameExpr& node = *pending.node;
        Scope& scope = *pending.scope;
        Procedure* procedure = scope.procedure;
        const std::string& name = node.name;
        auto asVariable = [&](Slot slot) {
            node.slot = slot;
            node.kind = node.hasParens || !node.args.empty() ? NameExpr::Indexed : NameExpr::Variable;
        };
        if (procedure != nullptr) {
            if (const auto local = scope.locals.find(name); local != scope.locals.end()) {
                return asVariable({Slot::Local, local->second});
            }
            if (const auto constant = scope.constants.find(name); constant != scope.constants.end()) {
                return MakeConstant(node, constant->second);
            }
            // The function's own name: its result, unless called with arguments.
            if (procedure->isFunction && name == procedure->name && (pending.assigned || node.args.empty()) &&
                !node.hasParens) {
                return asVariable({Slot::Local, procedure->resultSlot});
            }
        }
        if (const auto global = globals_.find(name); global != globals_.end()) {
            return asVariable({Slot::Global, global->second});
        }
        if (const auto constant = globalScope_.constants.find(name);
            constant != globalScope_.constants.end()) {
            return MakeConstant(node, constant->second);
        }
        if (const auto called = procedures_.find(name); called != procedures_.end()) {
            if (pending.assigned) throw CompileError(kIllegalAssignment, node.line, node.column);
            node.kind = NameExpr::Call;
            node.procedure = called->second;
            return;
        }
        if (name == "err" || services_.NamedItem(name) != nullptr) {
            node.kind = NameExpr::Object;
            return;
        }
        if (!pending.assigned || !node.args.empty()) {
            if (const int builtin = FindBuiltin(name); builtin >= 0) {
                node.kind = NameExpr::Builtin;
                node.builtin = builtin;
                return;
            }
        }
        if (node.called) {
            node.kind = NameExpr::Missing;
            return;
        }
        if (program_->optionExplicit) {
            node.kind = NameExpr::Undefined;
            return;
        }
        // A variable made by its first use: local in a procedure, else global.
        if (procedure != nullptr) {
            const int index = procedure->localCount++;
            scope.locals[name] = index;
            return asVariable({Slot::Local, index});
        }
        asVariable({Slot::Global, GlobalSlot(name)});
    }

    static void MakeConstant(NameExpr& node, const Value& value) {
        node.kind = NameExpr::Constant;
        node.constant = value;
    }

    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    ScriptServices& services_;
    std::unique_ptr<Program> program_;
    Scope globalScope_;
    Scope* scope_ = &globalScope_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::map<std::string, int> globals_;
    std::map<std::string, const Procedure*> procedures_;
    std::vector<PendingName> pending_;
    int descent_ = 0;
    std::size_t argumentsAt_ = 0, pendingAtArguments_ = 0;
    struct {
        int fors = 0, dos = 0, whiles = 0;
    } loops_;
    bool inFunction_ = false, inSub_ = false;
    bool lineIf_ = false;
    bool memberHadParens_ = false;
};

}  // namespace

std::unique_ptr<Program> Compile(std::string_view source, ScriptServices& services) {
    return Parser(Tokenize(source), services).Run();
}

}  // namespace kelvane::vbs
