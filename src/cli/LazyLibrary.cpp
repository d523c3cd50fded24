#include "cli/LazyLibrary.h"

#include <dlfcn.h>

namespace kelvane::cli {

void LazyLibrary::Open() {
    handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) error_ = ::dlerror();
}

const std::string& LazyLibrary::error() {
    std::call_once(opened_, [this] { Open(); });
    return error_;
}

void* LazyLibrary::Symbol(const char* name) {
    std::call_once(opened_, [this] { Open(); });
    if (handle_ == nullptr) return nullptr;
    void* symbol = ::dlsym(handle_, name);
    if (symbol == nullptr) error_ = std::string(soname_) + " has no function " + name;
    return symbol;
}

}  // namespace kelvane::cli
