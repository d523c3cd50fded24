#include "cli/LazyLibrary.h"

#include <dlfcn.h>

namespace kelvane::cli {

void LazyLibrary::Open() {
    handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    // Written once, here, so callers may keep the text: the loader's reason,
    // or, when the library opened, what a stand-in without its function says.
    error_ = handle_ == nullptr ? ::dlerror()
                                : std::string(soname_) + " lacks a function this program calls";
}

const std::string& LazyLibrary::error() {
    std::call_once(opened_, [this] { Open(); });
    return error_;
}

void* LazyLibrary::Symbol(const char* name) {
    std::call_once(opened_, [this] { Open(); });
    return handle_ == nullptr ? nullptr : ::dlsym(handle_, name);
}

}  // namespace kelvane::cli
