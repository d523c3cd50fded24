// Fuzzes the script interpreter: the input is a script, compiled and run
// with small memory limits and a step budget, so every loop and recursion
// ends. Nothing may crash, hang or grow without bound.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "extensions/vbscript/Interpreter.h"

namespace {

using namespace kelvane::vbs;

// An object scripts can call anything on; every member gives its argument
// count, and filling the first argument exercises passing by reference.
class AnyObject : public ScriptObject {
  public:
    Value Call(std::string_view, std::span<Value*> arguments) override {
        if (!arguments.empty()) *arguments[0] = Value::Double(1.5);
        return Value::Long(static_cast<std::int32_t>(arguments.size()));
    }
    void Assign(std::string_view, const Value&) override {}
};

class FuzzServices : public ScriptServices {
  public:
    std::shared_ptr<ScriptObject> NamedItem(std::string_view name) override {
        return name == "document" ? object_ : nullptr;
    }
    int MessageBox(const std::string&, int buttons, const std::string&) override { return buttons & 7; }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string&,
                                        const std::string&) override {
        if (prompt.empty()) return std::nullopt;
        return prompt;
    }
    // About 64 * 4096 steps, then stop.
    bool KeepRunning() override { return ++checks_ < 64; }

  private:
    std::shared_ptr<ScriptObject> object_ = std::make_shared<AnyObject>();
    int checks_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzServices services;
    Limits limits;
    limits.arrayElements = 1 << 16;
    limits.stringBytes = 1 << 20;
    limits.memoryBytes = 64 << 20;
    RunScript(std::string_view(reinterpret_cast<const char*>(data), size), services, limits);
    return 0;
}
