/*
 * Builds a Syntax tree from the tokens that Tokenize gives, by recursive descent. Run reads an
 * optional leading Option Explicit, then top-level statements and Sub/Function procedures until
 * the End token. Each procedure gets its own ScopeSyntax, pushed after the global one, which
 * records its declarations (Dim, Const, parameters) and every name use in source order for Bind. A
 * set of shared parser state steers how statements end and how Foo (a) is read: the token cursor,
 * the counts of open For and Do loops, the single-line If flag and where the last argument list
 * opened. Block and expression nesting are capped by kMaxNesting, so overly deep scripts fail with
 * Out of stack.
 */
#include "extensions/vbscript/Parser.h"

#include <algorithm>
#include <set>

#include "extensions/vbscript/Binder.h"
#include "extensions/vbscript/Conversions.h"
#include "extensions/vbscript/Lexer.h"
#include "extensions/vbscript/Runtime.h"
#include "extensions/vbscript/ScriptError.h"
#include "extensions/vbscript/Syntax.h"

namespace kelvane::vbs {

namespace {

// Words that cannot name a variable. ("Error" and "Explicit" are words only
// after On and Option: `Dim error` is a variable.)
const std::set<std::string> kReserved = {
    "and",     "byref", "byval", "call",     "case",   "class",    "const",   "dim",
    "do",      "each",  "else",  "elseif",   "empty",  "end",      "eqv",     "erase",
    "exit",    "false", "for",   "function", "get",    "goto",     "if",      "imp",
    "in",      "is",    "let",   "loop",     "mod",    "new",      "next",    "not",
    "nothing", "null",  "on",    "option",   "or",     "preserve", "private", "property",
    "public",  "redim", "rem",   "resume",   "select", "set",      "step",    "sub",
    "then",    "to",    "true",  "until",    "wend",   "while",    "with",    "xor"};

class Parser {
  public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    // The global scope is always scopes.front(), and procedures push theirs after it. Option
    // Explicit is accepted only here, before any other statement. A Private or Public directly
    // before Sub or Function is skipped; any other Private or Public line is parsed as a Dim.
    Syntax Run() {
        syntax_.program = std::make_unique<Program>();
        syntax_.scopes.push_back(std::make_unique<ScopeSyntax>());
        scope_ = syntax_.scopes.front().get();
        SkipNewLines();
        if (IsWord("option")) {
            Advance();
            ExpectWord("explicit", kSyntax);
            syntax_.program->optionExplicit = true;
            EndOfStatement();
            SkipNewLines();
        }
        while (!AtEnd()) {
            if (IsWord("sub") || IsWord("function") ||
                ((IsWord("private") || IsWord("public")) &&
                 (PeekWord(1, "sub") || PeekWord(1, "function")))) {
                if (!IsWord("sub") && !IsWord("function")) Advance();
                ParseProcedure();
            } else {
                ParseStatementInto(syntax_.program->body, 0);
            }
            SkipNewLines();
        }
        return std::move(syntax_);
    }

  private:
    // Tokens.

    const Token& Peek(std::size_t ahead = 0) const {
        // Looking past the end returns the last token, so lookahead near the end reads it rather
        // than going out of range. This requires tokens_ to be non-empty.
        return tokens_[std::min(at_ + ahead, tokens_.size() - 1)];
    }
    const Token& Current() const { return Peek(); }
    void Advance() {
        // The cursor never moves past the last token, so once AtEnd holds it stays true.
        if (at_ < tokens_.size() - 1) ++at_;
    }
    bool AtEnd() const { return Current().kind == TokenKind::End; }
    bool IsWord(std::string_view word) const {
        // A word right after '.' is a member name, never a keyword, so obj.End is not End.
        // PeekWord does not make this check.
        return Current().kind == TokenKind::Identifier && !Current().dotPrefixed &&
               Current().text == word;
    }
    bool PeekWord(std::size_t ahead, std::string_view word) const {
        return Peek(ahead).kind == TokenKind::Identifier && Peek(ahead).text == word;
    }
    bool IsOp(std::string_view op) const {
        return Current().kind == TokenKind::Operator && Current().text == op;
    }
    // `End` written straight after a closing parenthesis ends the statement
    // before it: Sub f : g(1)End Sub.
    bool AtEndAfterParen() const {
        return IsWord("end") && !Current().spaceBefore && at_ > 0 &&
               tokens_[at_ - 1].kind == TokenKind::Operator && tokens_[at_ - 1].text == ")";
    }
    bool AtStatementEnd() const {
        // Inside a single-line If, Else also ends a statement, so If a Then b Else c splits at
        // Else.
        return Current().kind == TokenKind::NewLine || Current().kind == TokenKind::End ||
               IsOp(":") || (lineIf_ && IsWord("else")) || AtEndAfterParen();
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
    // After a statement: ':' or the end of the line. Inside a single-line
    // If the line's end, Else and End If end the If's statements: they are
    // left for the If; an End after ')' is left for its block.
    void EndOfStatement() {
        if (lineIf_ && (Current().kind == TokenKind::NewLine || IsWord("else") ||
                        (IsWord("end") && PeekWord(1, "if")))) {
            return;
        }
        if (AtEndAfterParen()) return;
        if (IsOp(":") || Current().kind == TokenKind::NewLine) {
            Advance();
            return;
        }
        if (AtEnd()) return;
        Fail(kExpectedEndOfStatement);
    }
    std::string Identifier() {
        // After a '.', reserved words are allowed as names. The returned name is the token's
        // lowercased text.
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
        // Stamps the node with the token's line and column for later error reports.
        auto node = std::make_unique<T>();
        node->line = token.line;
        node->column = token.column;
        return node;
    }

    void Declare(ScopeSyntax::Declaration::Kind kind, const Token& token, std::string name,
                 Slot* slot = nullptr, Value value = {}) {
        // For an array, the DimArrayStmt's slot is passed, so the declaration and the statement
        // refer to the same Slot.
        scope_->declarations.push_back(
            {kind, std::move(name), token.line, token.column, slot, std::move(value)});
    }

    // Procedures.

    void ParseProcedure() {
        // start refers into tokens_, which is never modified while parsing, so the reference stays
        // valid after Advance.
        const Token& start = Current();
        const bool isFunction = IsWord("function");
        Advance();
        auto procedure = std::make_unique<Procedure>();
        procedure->line = start.line;
        procedure->column = start.column;
        procedure->isFunction = isFunction;
        procedure->name = Identifier();
        // The procedure's scope becomes current until End Sub or End Function. Then global is
        // restored, which is possible because ParseBlockInto rejects a nested Sub or Function.
        syntax_.scopes.push_back(std::make_unique<ScopeSyntax>());
        ScopeSyntax* global = scope_;
        scope_ = syntax_.scopes.back().get();
        scope_->procedure = procedure.get();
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
                const Token& nameToken = Current();
                param.name = Identifier();
                // An array parameter's empty parentheses are only consumed. The parameter is
                // declared like any other.
                if (IsOp("(")) {  // an array parameter: name()
                    Advance();
                    ExpectOp(")", kExpectedCloseParen);
                }
                Declare(ScopeSyntax::Declaration::Parameter, nameToken, param.name);
                procedure->params.push_back(param);
                // Parameters are separated by commas. Any other token ends the list and must be
                // ')'.
                if (!IsOp(",")) break;
                Advance();
            }
            ExpectOp(")", kExpectedCloseParen);
        }
        EndOfStatement();
        // ParseExit reads procedure_ to accept only the Exit that matches the enclosing kind, Sub
        // or Function.
        procedure_ = procedure.get();
        ParseBlockInto(procedure->body, 1, [&] { return IsWord("end"); });
        ExpectWord("end", kExpectedEnd);
        // The closing word must match the opening one. A Function closed by End Sub fails with
        // Expected 'Function'.
        ExpectWord(isFunction ? "function" : "sub", isFunction ? kExpectedFunction : kExpectedSub);
        EndOfStatement();
        procedure_ = nullptr;
        scope_ = global;
        syntax_.program->procedures.push_back(std::move(procedure));
    }

    // Statements.

    template <typename Stop>
    void ParseBlockInto(Block& block, int depth, Stop stop) {
        // depth counts nested blocks, each of which recurses through ParseStatement. Past
        // kMaxNesting the parse fails with Out of stack.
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
        // Statements that only declare, such as Const or a Dim of scalars, return null and add
        // nothing to the block.
        if (statement) block.push_back(std::move(statement));
    }

    StmtPtr ParseStatement(int depth) {
        const Token& start = Current();
        if (Current().kind != TokenKind::Identifier) Fail(kExpectedStatement);
        const std::string& word = start.text;
        // A Private or Public that reaches this point does not precede Sub or Function, since Run
        // handles those. It declares variables exactly as Dim does.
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
        if (word == "on" && PeekWord(1, "error")) return ParseOnError();
        if (word == "erase") return ParseErase();
        if (word == "randomize") return ParseRandomize();
        if (word == "option") Fail(kSyntax);  // Option Explicit only as the first statement
        if (word == "call") {
            Advance();
            auto call = At<CallStmt>(start);
            // Call accepts the name in redundant parentheses. The call is marked so the name is
            // treated as called.
            call->call = ParseCallTarget(true);
            MarkCalled(*call->call);
            EndOfStatement();
            return call;
        }
        if (word == "set") {
            Advance();
            auto assign = ParseAssignOrCall(start);
            // Set must be an assignment. Set Foo without '=' parses as a call and fails with
            // Expected '='.
            auto* set = dynamic_cast<AssignStmt*>(assign.get());
            if (set == nullptr) Fail(kExpectedEquals);
            set->isSet = true;
            return assign;
        }
        // Any other reserved word at the start of a statement fails here, for example a stray
        // Loop, Next, Wend or End at top level.
        if (kReserved.contains(word) && !start.dotPrefixed) Fail(kExpectedStatement);
        return ParseAssignOrCall(start);
    }

    // Dim a, b(9), c(2, 3), d()
    StmtPtr ParseDim(const Token& start) {
        // Only array declarations become statements. Scalars are just declared in the scope.
        Block dims;
        do {
            if (IsOp(",")) Advance();
            const Token& nameToken = Current();
            const std::string name = Identifier();
            if (!IsOp("(")) {
                Declare(ScopeSyntax::Declaration::Variable, nameToken, name);
                // continue in a do-while still evaluates the condition, so Dim a, b goes on to b.
                continue;
            }
            Advance();
            auto dim = At<DimArrayStmt>(nameToken);
            Declare(ScopeSyntax::Declaration::Variable, nameToken, name, &dim->slot);
            while (!IsOp(")")) {
                // A bound no array can have (past a Long) is no integer constant of it.
                if (Current().kind != TokenKind::Number || !Current().isInteger ||
                    Current().number > 2147483646.0) {
                    Fail(kExpectedInteger);
                }
                // For example, Dim c(2, 3) gives upper {2, 3}. Dim d() gives no bounds at all.
                dim->upper.push_back(static_cast<int>(Current().number));
                Advance();
                if (!IsOp(",")) break;
                Advance();
            }
            ExpectOp(")", kExpectedCloseParen);
            dims.push_back(std::move(dim));
        } while (IsOp(","));
        EndOfStatement();
        // Only scalars give null. A single array gives its own statement, and several arrays give
        // a SequenceStmt that keeps their order.
        if (dims.empty()) return nullptr;
        if (dims.size() == 1) return std::move(dims.front());
        auto sequence = At<SequenceStmt>(start);
        sequence->body = std::move(dims);
        return sequence;
    }

    StmtPtr ParseReDim() {
        // Unlike Dim, ReDim takes expressions as bounds. Each target is recorded as a name use
        // rather than as a declaration.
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
            target.variable = NameNode(nameToken, Identifier());
            // uses.back() is the use that NameNode pushed for this target. It is flagged both as
            // assigned and as declaring.
            scope_->uses.back().assigned = true;
            scope_->uses.back().declares = true;
            ExpectOp("(", kExpectedOpenParen);
            target.upper = Arguments();
            ExpectOp(")", kExpectedCloseParen);
            redim->targets.push_back(std::move(target));
        } while (IsOp(","));
        EndOfStatement();
        return redim;
    }

    // Const name = literal, with an optional sign before a number. A constant
    // holds a value, never an object: Nothing is not a constant's literal.
    StmtPtr ParseConst() {
        // Each constant is declared with its value at parse time, so the statement itself yields
        // nothing.
        Advance();
        do {
            if (IsOp(",")) Advance();
            const Token& nameToken = Current();
            const std::string name = Identifier();
            ExpectOp("=", kExpectedEquals);
            int sign = 0;
            if (IsOp("-") || IsOp("+")) {
                sign = IsOp("-") ? -1 : 1;
                Advance();
            }
            const std::optional<Value> value = LiteralValue(Current());
            // Nothing is rejected by IsObject, and a sign is allowed only before a number, so
            // Const a = -"x" fails.
            if (!value || value->IsObject() || (sign != 0 && Current().kind != TokenKind::Number)) {
                Fail(kExpectedLiteral);
            }
            Advance();
            // The sign applies after the literal is typed. In Const x = -32768, 32768 is read as a
            // Long, so x is Long -32768.
            Declare(ScopeSyntax::Declaration::Constant, nameToken, name, nullptr,
                    sign < 0 ? Negate(*value) : *value);
        } while (IsOp(","));
        EndOfStatement();
        return nullptr;
    }

    StmtPtr ParseIf(int depth) {
        auto statement = At<IfStmt>(Current());
        Advance();
        ExprPtr condition = ParseExpression();
        ExpectWord("then", kExpectedThen);
        // Anything other than the end of the line or ':' after Then makes this a single-line If.
        if (Current().kind != TokenKind::NewLine && !IsOp(":")) {
            // Single-line If: statements up to the end of the line.
            Block then, otherwise;
            ParseLineStatements(then, depth);
            if (IsWord("else")) {
                Advance();
                ParseLineStatements(otherwise, depth);
            }
            // A single-line If may be closed by an optional End If on the same line.
            if (IsWord("end") && PeekWord(1, "if")) {
                Advance();
                Advance();
            }
            statement->branches.emplace_back(std::move(condition), std::move(then));
            statement->otherwise = std::move(otherwise);
            EndOfStatement();
            return statement;
        }
        // Block-If branches end at ElseIf, Else or End. The End If is checked after every branch
        // has been read.
        const auto branchEnd = [&] { return IsWord("elseif") || IsWord("else") || IsWord("end"); };
        Block then;
        ParseBlockInto(then, depth + 1, branchEnd);
        statement->branches.emplace_back(std::move(condition), std::move(then));
        while (IsWord("elseif")) {
            Advance();
            ExprPtr next = ParseExpression();
            ExpectWord("then", kExpectedThen);
            Block body;
            ParseBlockInto(body, depth + 1, branchEnd);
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
        // The branch stops at the line's end, at Else, or at End If. The caller decides what
        // happens with Else and End If.
        for (;;) {
            if (Current().kind == TokenKind::NewLine || AtEnd() || IsWord("else") ||
                (IsWord("end") && PeekWord(1, "if"))) {
                return;
            }
            if (IsOp(":")) {
                Advance();
                continue;
            }
            // Each statement is parsed with lineIf_ set, so its EndOfStatement leaves the line
            // end, Else and End If for this loop. The previous value is restored afterwards, which
            // matters when single-line Ifs nest.
            const bool saved = lineIf_;
            lineIf_ = true;
            StmtPtr statement = ParseStatement(depth + 1);
            lineIf_ = saved;
            if (statement) block.push_back(std::move(statement));
        }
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
                // Case Else ends the list of cases. If another Case follows it, the block stops
                // there and the expected End Select then fails.
                ParseBlockInto(statement->otherwise, depth + 1, [&] { return IsWord("end") || IsWord("case"); });
                break;
            }
            SelectStmt::Case item;
            // Case 1, 2, 3 collects several values for one body.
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
            // The For Each element is recorded as an assigned use.
            statement->element = AssignedName();
            ExpectWord("in", kExpectedIn);
            statement->group = ParseExpression();
            ParseLoopBody(statement->body, depth);
            return statement;
        }
        auto statement = At<ForStmt>(start);
        // The counter must be a name, so For 1 = 1 To 2 fails with Invalid For loop variable.
        if (Current().kind != TokenKind::Identifier) Fail(kInvalidForVariable);
        statement->counter = AssignedName();
        ExpectOp("=", kExpectedEquals);
        statement->from = ParseExpression();
        ExpectWord("to", kExpectedTo);
        statement->to = ParseExpression();
        if (IsWord("step")) {
            Advance();
            statement->step = ParseExpression();
        }
        ParseLoopBody(statement->body, depth);
        return statement;
    }

    // A For loop's statements up to its Next (Next i as well).
    void ParseLoopBody(Block& body, int depth) {
        EndOfStatement();
        // fors_ counts the open For loops so that ParseExit accepts Exit For only inside one.
        ++fors_;
        ParseBlockInto(body, depth + 1, [&] { return IsWord("next"); });
        --fors_;
        ExpectWord("next", kExpectedNext);
        // The identifier after Next is skipped without checking that it matches the counter. Else
        // is excluded so that a single-line If's Else after Next stays in place.
        if (Current().kind == TokenKind::Identifier && !IsWord("else")) Advance();
        EndOfStatement();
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
        ++dos_;
        ParseBlockInto(statement->body, depth + 1, [&] { return IsWord("loop"); });
        --dos_;
        ExpectWord("loop", kExpectedLoop);
        if (IsWord("while") || IsWord("until")) {
            // A test may appear at one end only. Do While a … Loop Until b fails with Expected end
            // of statement.
            if (statement->test != DoStmt::None) Fail(kExpectedEndOfStatement);
            statement->test = IsWord("while") ? DoStmt::PostWhile : DoStmt::PostUntil;
            Advance();
            statement->condition = ParseExpression();
        }
        EndOfStatement();
        return statement;
    }

    // While … Wend becomes a DoStmt with a pre-test While. It does not raise dos_, so Exit Do
    // inside it needs an enclosing Do.
    StmtPtr ParseWhile(int depth) {
        auto statement = At<DoStmt>(Current());
        Advance();
        statement->test = DoStmt::PreWhile;
        statement->condition = ParseExpression();
        EndOfStatement();
        ParseBlockInto(statement->body, depth + 1, [&] { return IsWord("wend"); });
        ExpectWord("wend", kExpectedWend);
        EndOfStatement();
        return statement;
    }

    StmtPtr ParseExit() {
        auto statement = At<ExitStmt>(Current());
        Advance();
        // procedure_ is null at top level, so Exit Sub there fails with Invalid exit.
        const bool inFunction = procedure_ != nullptr && procedure_->isFunction;
        const bool inSub = procedure_ != nullptr && !procedure_->isFunction;
        if (IsWord("do") && dos_ > 0) {
            statement->flow = Flow::ExitDo;
        } else if (IsWord("for") && fors_ > 0) {
            statement->flow = Flow::ExitFor;
        } else if ((IsWord("sub") && inSub) || (IsWord("function") && inFunction)) {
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
            // GoTo accepts only the number 0. Any label or other number is a Syntax error.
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
        statement->variable = AssignedName();
        EndOfStatement();
        return statement;
    }

    StmtPtr ParseRandomize() {
        auto statement = At<RandomizeStmt>(Current());
        Advance();
        // The seed is optional: Randomize alone leaves seed unset.
        if (!AtStatementEnd()) statement->seed = ParseExpression();
        EndOfStatement();
        return statement;
    }

    // x = e, a(i) = e, a(i)(j) = e, obj.p = e, or a call: Foo a, b /
    // obj.Method a, b.
    StmtPtr ParseAssignOrCall(const Token& start) {
        ExprPtr target = ParseCallTarget(false);
        if (IsOp("=")) {
            Advance();
            auto assign = At<AssignStmt>(start);
            // Name targets are marked assigned in the scope's uses, and member targets keep a
            // pointer for the assignment. Indexed targets such as a(i)(j) = e keep only target.
            if (auto* name = dynamic_cast<NameExpr*>(target.get())) {
                MarkAssigned(name);
                assign->name = name;
            } else if (auto* member = dynamic_cast<MemberExpr*>(target.get())) {
                assign->member = member;
            } else if (dynamic_cast<IndexExpr*>(target.get()) == nullptr) {
                Fail(kExpectedStatement);
            }
            assign->target = std::move(target);
            assign->value = ParseExpression();
            EndOfStatement();
            return assign;
        }
        auto call = At<CallStmt>(start);
        std::vector<ExprPtr>* args = nullptr;
        if (auto* name = dynamic_cast<NameExpr*>(target.get())) {
            args = &name->args;
        } else if (auto* member = dynamic_cast<MemberExpr*>(target.get())) {
            args = &member->args;
        } else {
            Fail(kExpectedStatement);
        }
        // Reached when the only argument list was preceded by a blank and more expression follows.
        // The cursor rewinds to the '(' and the uses recorded since then are dropped, so the names
        // inside are not recorded twice when the whole rest of the line is read again as
        // arguments.
        if (lastHadParens_ && args->size() == 1 && tokens_[argumentsAt_].spaceBefore &&
            !AtStatementEnd() && !IsOp(",") && !IsWord("end")) {
            // Foo (a) & b: the parentheses open the first argument.
            at_ = argumentsAt_;
            scope_->uses.resize(usesAtArguments_);
            *args = Arguments();
        } else if (lastHadParens_) {
            // Foo(a, b) as a statement cannot be; Foo (x) passes x by value.
            if (args->size() > 1) {
                throw CompileError(kNoParenthesesForSub, start.line, start.column);
            }
            // Wrapping the lone argument in a ParenExpr marks Foo (x) as passing x by value.
            if (args->size() == 1) {
                auto paren = At<ParenExpr>(start);
                paren->inner = std::move(args->front());
                args->front() = std::move(paren);
            }
            // In Foo (a), b the first argument is parenthesised and the rest follow as plain
            // arguments.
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

    // name[(args)] with its chain of members and indexes, at the start of a
    // statement. After Call the name may stand in redundant parentheses
    // (Call (((f))) (x)) and a call with arguments keeps them.
    ExprPtr ParseCallTarget(bool explicitCall) {
        // wrapped counts the parentheses opened before the name, which must all close before any
        // argument list.
        int wrapped = 0;
        while (explicitCall && IsOp("(")) {
            Advance();
            ++wrapped;
        }
        const Token& start = Current();
        ExprPtr expr = NameWithArguments(start, Identifier());
        if (wrapped > 0) {
            auto* name = static_cast<NameExpr*>(expr.get());
            // The name must not take its list inside the wrapping, so Call (f(1)) fails with
            // Expected ')'.
            if (name->hasParens) Fail(kExpectedCloseParen);
            for (; wrapped > 0; --wrapped)
                ExpectOp(")", kExpectedCloseParen);
            if (IsOp("(")) {
                name->args = ArgumentList();
                name->hasParens = true;
            }
        }
        expr = Postfix(std::move(expr));
        if (explicitCall) {
            // Under Call, the parentheses are the call's own argument list and never mark by-value
            // passing, so hasParens is cleared.
            if (auto* name = dynamic_cast<NameExpr*>(expr.get())) name->hasParens = false;
            lastHadParens_ = false;
        }
        return expr;
    }

    // The chain after a name: .member[(args)] and (args) of the element the
    // expression gives, in any order. lastHadParens_ says whether the last
    // link had an argument list.
    ExprPtr Postfix(ExprPtr expr) {
        for (;;) {
            // Only a '.' with no blank before it continues the chain. The member keeps its written
            // spelling rather than the lowercased text.
            if (IsOp(".") && !Current().spaceBefore) {
                Advance();
                const Token& memberToken = Current();
                if (memberToken.kind != TokenKind::Identifier) Fail(kExpectedIdentifier);
                auto member = At<MemberExpr>(memberToken);
                member->member = memberToken.spelling;
                Advance();
                member->object = std::move(expr);
                lastHadParens_ = false;
                if (IsOp("(")) member->args = ArgumentList();
                expr = Nested(std::move(member));
            } else if (IsOp("(") && !Current().spaceBefore && lastHadParens_) {
                auto index = At<IndexExpr>(Current());
                Advance();
                index->args = Arguments();
                ExpectOp(")", kExpectedCloseParen);
                index->target = std::move(expr);
                expr = Nested(std::move(index));
            } else {
                return expr;
            }
        }
    }

    static void MarkCalled(Expr& target) {
        if (auto* name = dynamic_cast<NameExpr*>(&target)) name->called = true;
    }

    // Every name read is appended to the scope's uses in source order. MarkAssigned and the rewind
    // in ParseAssignOrCall both rely on this order.
    std::unique_ptr<NameExpr> NameNode(const Token& token, std::string name) {
        auto node = At<NameExpr>(token);
        node->name = std::move(name);
        node->spelling = token.spelling;
        scope_->uses.push_back({node.get()});
        return node;
    }

    // A name that is written to: For and For Each counters, Erase.
    std::unique_ptr<NameExpr> AssignedName() {
        const Token& token = Current();
        auto node = NameNode(token, Identifier());
        scope_->uses.back().assigned = true;
        return node;
    }

    void MarkAssigned(NameExpr* name) {
        // The search starts from the newest use, since the target was just recorded.
        for (auto it = scope_->uses.rbegin(); it != scope_->uses.rend(); ++it) {
            if (it->node == name) {
                it->assigned = true;
                return;
            }
        }
    }

    ExprPtr NameWithArguments(const Token& token, std::string name) {
        auto node = NameNode(token, std::move(name));
        lastHadParens_ = false;
        // hasParens marks any name written with an argument list, even an empty one such as f().
        if (IsOp("(")) {
            node->args = ArgumentList();
            node->hasParens = true;
        }
        return Nested(std::move(node));
    }

    // "(args)" after a name or member. Marks where it opened (for a
    // statement to read it again as an expression) once the arguments,
    // which may hold lists of their own, are read.
    std::vector<ExprPtr> ArgumentList() {
        // opened is taken before Advance, so argumentsAt_ points at the '(' itself. Both fields
        // are set only after the inner lists have overwritten them, so they describe this
        // outermost list.
        const std::size_t opened = at_;
        const std::size_t uses = scope_->uses.size();
        Advance();
        std::vector<ExprPtr> args = Arguments();
        ExpectOp(")", kExpectedCloseParen);
        argumentsAt_ = opened;
        usesAtArguments_ = uses;
        lastHadParens_ = true;
        return args;
    }

    // A comma-separated list; a place left empty between commas (or before
    // one) is a left-out argument.
    std::vector<ExprPtr> Arguments() {
        std::vector<ExprPtr> args;
        // An empty list such as f() gives no arguments at all.
        if (IsOp(")")) return args;
        for (;;) {
            if (IsOp(",")) {
                args.push_back(At<MissingArgument>(Current()));
            } else {
                args.push_back(ParseExpression());
            }
            if (!IsOp(",")) return args;
            Advance();
            // A trailing comma adds a MissingArgument, so f(a,) gives [a, missing]. Likewise,
            // f(,b) gives [missing, b] through the first branch.
            if (IsOp(")") || AtStatementEnd()) args.push_back(At<MissingArgument>(Current()));
            if (IsOp(")") || AtStatementEnd()) return args;
        }
    }

    // Expressions, lowest precedence first.

    ExprPtr ParseExpression() {
        // Counts one level of descent for every nested expression, such as parenthesised ones and
        // arguments.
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
        // A node's nesting is one more than its deepest child's. A left-associative chain such as
        // 1+1+1… therefore grows by one per operator and can exceed kMaxNesting without any
        // parentheses.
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
        } else if (auto* index = dynamic_cast<IndexExpr*>(node.get())) {
            see(index->target);
            std::for_each(index->args.begin(), index->args.end(), see);
        }
        node->nesting = deepest + 1;
        if (node->nesting > kMaxNesting) throw CompileError(kOutOfStack, node->line, node->column);
        return node;
    }

    // Counts how deep the parser itself recurses (parentheses, arguments,
    // chains of signs), so no script can exhaust its stack.
    class Descent {
      public:
        // The constructor raises the shared counter and fails past kMaxNesting. The destructor
        // lowers it again when the parse function returns.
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
                // A lowercase first letter marks a keyword operator such as mod or is, matched
                // with IsWord so that obj.Mod is not an operator. Symbols are matched with IsOp.
                const bool word = text[0] >= 'a' && text[0] <= 'z';
                if (word ? IsWord(text) : IsOp(text)) {
                    const Token& token = Current();
                    Advance();
                    // The loop folds to the left, so a - b - c is (a - b) - c.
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
    // Not binds looser than comparison, so Not a = b is Not (a = b). Chains such as Not Not x
    // recurse under a Descent.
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
    // Is shares comparison's precedence. a = b = c compares the Boolean (a = b) with c.
    ExprPtr Comparison() {
        return LeftAssociative(&Parser::Concat, {{"=", BinaryOp::Equal},
                                                 {"<>", BinaryOp::NotEqual},
                                                 {"<=", BinaryOp::LessEqual},
                                                 {">=", BinaryOp::GreaterEqual},
                                                 {"<", BinaryOp::Less},
                                                 {">", BinaryOp::Greater},
                                                 {"is", BinaryOp::Is}});
    }
    // & binds looser than + and -, so "a" & 1 + 2 is "a3".
    ExprPtr Concat() { return LeftAssociative(&Parser::Additive, {{"&", BinaryOp::Concat}}); }
    ExprPtr Additive() {
        return LeftAssociative(&Parser::Modulo, {{"+", BinaryOp::Add}, {"-", BinaryOp::Subtract}});
    }
    ExprPtr Modulo() { return LeftAssociative(&Parser::IntDivide, {{"mod", BinaryOp::Mod}}); }
    ExprPtr IntDivide() { return LeftAssociative(&Parser::Multiplicative, {{"\\", BinaryOp::IntDivide}}); }
    ExprPtr Multiplicative() {
        return LeftAssociative(&Parser::Power, {{"*", BinaryOp::Multiply}, {"/", BinaryOp::Divide}});
    }
    // Power's operands come from Unary, so -2 ^ 2 is (-2) ^ 2 = 4. ^ folds to the left, so 2 ^ 3 ^
    // 2 is 64.
    ExprPtr Power() { return LeftAssociative(&Parser::Unary, {{"^", BinaryOp::Power}}); }
    ExprPtr Unary() {
        if (IsOp("-") || IsOp("+")) {
            const Descent descent(*this);
            const bool minus = IsOp("-");
            const Token& token = Current();
            Advance();
            ExprPtr operand = Unary();
            // Unary plus adds no node and returns its operand unchanged.
            if (!minus) return operand;
            auto node = At<UnaryExpr>(token);
            node->operand = std::move(operand);
            return Nested(std::move(node));
        }
        return Primary();
    }

    // The value of a literal token: a number (typed as the language types
    // it), a string, True, False, Empty, Null or Nothing; nothing for any
    // other token.
    static std::optional<Value> LiteralValue(const Token& token) {
        if (token.kind == TokenKind::Number) {
            // An &H or &O literal with the Long suffix is a Long whatever its size.
            if (token.isLong) return Value::Long(static_cast<std::int32_t>(token.number));
            if (!token.isInteger) return Value::Double(token.number);
            // Integer literals are typed by size: 100 is an Integer, 40000 a Long and 3000000000 a
            // Double. A literal with a point or exponent is always a Double.
            if (token.number >= -32768 && token.number <= 32767) {
                return Value::Integer(static_cast<std::int16_t>(token.number));
            }
            if (token.number >= -2147483648.0 && token.number <= 2147483647.0) {
                return Value::Long(static_cast<std::int32_t>(token.number));
            }
            return Value::Double(token.number);
        }
        if (token.kind == TokenKind::String) return Value::String(token.text);
        if (token.kind != TokenKind::Identifier || token.dotPrefixed) return std::nullopt;
        if (token.text == "true") return Value::Boolean(true);
        if (token.text == "false") return Value::Boolean(false);
        if (token.text == "empty") return Value();
        if (token.text == "null") return Value::Null();
        // Nothing is an object value holding a null pointer.
        if (token.text == "nothing") return Value::Object(nullptr);
        return std::nullopt;
    }

    ExprPtr Primary() {
        const Token& token = Current();
        // A number beyond the Double range becomes an OverflowLiteral node rather than a compile
        // error here.
        if (token.kind == TokenKind::Number && token.overflows) {
            Advance();
            return At<OverflowLiteral>(token);
        }
        if (const std::optional<Value> value = LiteralValue(token)) {
            Advance();
            auto node = std::make_unique<Literal>(*value);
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
        // New is rejected at parse time with Cannot create object.
        if (token.text == "new") throw CompileError(kCannotCreateObject, token.line, token.column);
        if (kReserved.contains(token.text)) Fail(kExpectedExpression);
        Advance();
        return Postfix(NameWithArguments(token, token.text));
    }

    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    Syntax syntax_;
    ScopeSyntax* scope_ = nullptr;
    const Procedure* procedure_ = nullptr;  // the procedure being parsed
    int descent_ = 0;
    // Where the last closed argument list's '(' is, and how many uses existed then. Only the
    // rewind in ParseAssignOrCall reads them.
    std::size_t argumentsAt_ = 0, usesAtArguments_ = 0;
    int fors_ = 0, dos_ = 0;  // loops open around the statement
    bool lineIf_ = false;
    // Whether the last link read had an argument list. It decides whether a following '(' indexes
    // and how a statement's parentheses are read.
    bool lastHadParens_ = false;
};

}  // namespace

Syntax Parse(std::vector<Token> tokens) {
    // Each parse uses a fresh Parser, since Run moves its syntax_ out.
    return Parser(std::move(tokens)).Run();
}

std::unique_ptr<Program> Compile(std::string_view source, ScriptServices& services) {
    // Lexing and parsing errors surface as CompileError before Bind is called.
    return Bind(Parse(Tokenize(source)), services);
}

}  // namespace kelvane::vbs
