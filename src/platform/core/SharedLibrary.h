#pragma once
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace mk {

/// Shared libraries opened where they are first needed rather than loaded with the program,
/// and never closed: what they hand out may live to the program's end. Thread-safe.
class SharedLibrary {
public:
    /// Finds entry points in an opened library; the first one missing is kept as the error.
    class Symbols {
    public:
        Symbols(void* library, std::string& error) : library_(library), error_(error) {}
        template <class F> void operator()(const char* name, F& out) {
            out = reinterpret_cast<F>(find(name));
        }
        /// True while every entry point asked for was found.
        bool complete() const { return error_.empty(); }
        /// The library is unusable after all (its own set-up failed).
        void fail(std::string why) {
            if (error_.empty()) error_ = std::move(why);
        }

    private:
        void* find(const char* name);
        void* library_;
        std::string& error_;
    };

    /// Library file `name` opened, its entry points `Api` filled in by `fill(Symbols&, Api&)`,
    /// once a process a name; null, with why in `error`, when it cannot be opened or lacks an
    /// entry point. Only a bare file name starting with `stem` is taken: the system's library
    /// folders are searched, never a path a setting points at.
    template <class Api, class Fill>
    static const Api* load(const std::string& name, std::string_view stem, Fill fill, std::string& error) {
        static std::mutex mutex;
        static std::map<std::string, std::pair<Api, std::string>, std::less<>> loaded;
        std::lock_guard lock(mutex);
        auto it = loaded.find(name);
        if (it == loaded.end()) {
            std::pair<Api, std::string> entry{};
            if (void* library = open(name, stem, entry.second)) {
                Symbols symbols(library, entry.second);
                fill(symbols, entry.first);
            }
            it = loaded.emplace(name, std::move(entry)).first;
        }
        error = it->second.second;
        return error.empty() ? &it->second.first : nullptr;
    }

private:
    static void* open(const std::string& name, std::string_view stem, std::string& error);
};

} // namespace mk
