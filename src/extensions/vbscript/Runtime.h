#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extensions/vbscript/Program.h"
#include "extensions/vbscript/ScriptError.h"

namespace kelvane::vbs {

// What the interpreter asks of the program it runs in.
class ScriptServices {
  public:
    virtual ~ScriptServices() = default;
    // The object a script reaches by `name` (lowercase: names are compared
    // without regard to case), or nullptr.
    virtual std::shared_ptr<ScriptObject> NamedItem(std::string_view name) = 0;
    // MsgBox: shows `prompt` and returns the button chosen (1 OK, 2 Cancel,
    // 6 Yes, 7 No ...).
    virtual int MessageBox(const std::string& prompt, int buttons, const std::string& title) = 0;
    // InputBox: the text typed, or nothing on Cancel.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& initial) = 0;
    // Asked now and then while the script runs: false stops it with runtime
    // error "Script stopped".
    virtual bool KeepRunning() = 0;
};

// The Err object of a run.
class ErrObject : public ScriptObject {
  public:
    Value Call(std::string_view member, std::span<Value*> arguments) override;
    void Assign(std::string_view member, const Value& value) override;
    void Set(const RuntimeError& error);
    void Clear();

    int number = 0;
    std::string description;
    std::string source;
    std::string helpFile;
    int helpContext = 0;
};

// The state of one run: the globals, the stack of procedure frames, the
// host, the Err object and the limits.
struct Frame {
    const Procedure* procedure = nullptr;  // nullptr for the script's global code
    std::vector<Value> values;
    std::vector<Value*> refs;  // a ByRef parameter's variable, else nullptr
    bool resumeNext = false;
};

struct Runtime {
    Runtime(ScriptServices& services, const Program& program, Limits limits);

    Value& Variable(const Slot& slot) {
        if (slot.scope == Slot::Global) return globals[static_cast<std::size_t>(slot.index)];
        Frame& frame = *frames.back();
        const auto i = static_cast<std::size_t>(slot.index);
        return frame.refs[i] != nullptr ? *frame.refs[i] : frame.values[i];
    }

    // Counts a step; every so often asks the host whether to go on.
    void Step() {
        if ((++steps & 4095) == 0 && !services.KeepRunning()) throw RuntimeError(kScriptStopped);
    }

    // Calls a procedure with the caller's argument expressions (ByRef ones
    // passed as references when they name a variable).
    Value Call(const Procedure& procedure, const std::vector<ExprPtr>& args);
    // The object of a named item, cached for the run.
    Value NamedObject(const std::string& name);

    ScriptServices& services;
    const Program& program;
    Limits limits;
    std::vector<Value> globals;
    std::vector<Frame*> frames;
    std::shared_ptr<ErrObject> err;
    std::vector<std::pair<std::string, Value>> namedObjects;
    unsigned long steps = 0;
    int depth = 0;
    std::uint32_t random = 0x50000;  // the Rnd generator's state
    float lastRandom = 0.0f;
};

// The deepest procedure calls and expressions a script may nest.
inline constexpr int kMaxCallDepth = 256;
inline constexpr int kMaxNesting = 200;

}  // namespace kelvane::vbs
