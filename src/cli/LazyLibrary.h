#pragma once

#include <mutex>
#include <string>

namespace kelvane::cli {

// A shared library the CLI opens only when a command first needs it: sound
// devices, compressed audio files and font lookup serve some subcommands, so
// the others neither load them nor pay their start-up time and memory. Once
// open, the library stays open for the life of the process.
class LazyLibrary {
  public:
    explicit LazyLibrary(const char* soname) : soname_(soname) {}

    // The library's function `name`, the library opened on the first call;
    // null when either cannot be found (error() says why; its text never
    // changes once the library has been tried).
    template <typename Function>
    Function* Find(const char* name) {
        return reinterpret_cast<Function*>(Symbol(name));
    }
    const std::string& error();

  private:
    void* Symbol(const char* name);
    void Open();

    const char* soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace kelvane::cli

// The body of a function standing in for the library function `name`: it
// looks the real one up once and calls it with the arguments, or returns
// `fallback` when the library or the function is missing.
#define KELVANE_FORWARD(library, name, fallback, ...)                          \
    static decltype(name)* const real = (library).Find<decltype(name)>(#name); \
    if (real == nullptr) return fallback;                                      \
    return real(__VA_ARGS__)
