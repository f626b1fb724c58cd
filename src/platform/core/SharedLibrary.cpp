/*
 * Opens a library by its bare file name and looks up entry points in it, handing failures back as
 * text.
 */
#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

namespace mk {

void* SharedLibrary::Symbols::find(const char* name) {
    void* at = dlsym(library_, name);
    if (!at && error_.empty()) error_ = std::string("no ") + name;
    return at;
}

void* SharedLibrary::open(const std::string& name, std::string_view stem, std::string& error) {
    // With a slash in the name, dlopen would take it as a path and skip its folder search.
    if (!name.starts_with(stem) || name.find('/') != std::string::npos) {
        error = "\"" + name + "\" is not a file name of " + std::string(stem);
        return nullptr;
    }
    // RTLD_NOW makes unresolved functions fail here rather than at their first call.
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = why ? why : "not found";
    }
    return library;
}

} // namespace mk
