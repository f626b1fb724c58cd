// marksman-config-lint FILE...: checks ad configuration documents the way the game reads
// them, listing every problem; exits 1 when any file has an error, 2 on bad usage.
#include <cstdio>
#include <iostream>
#include <string>

#include "ads/core/ConfigLint.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::fprintf(argc < 2 ? stderr : stdout,
                     "usage: marksman-config-lint FILE...\n"
                     "Checks common (GameData) and category (games) ad documents; exits 1 on errors.\n");
        return argc < 2 ? 2 : 0;
    }
    mk::Log::setEchoLevel(mk::LogLevel::Error); // the reader's own chatter is not the report
    int errors = 0;
    int warnings = 0;
    for (int i = 1; i < argc; ++i) {
        const mk::ConfigLint::Result r = mk::ConfigLint::lintFile(argv[i], std::cout);
        errors += r.errors;
        warnings += r.warnings;
    }
    std::cout << errors << " error(s), " << warnings << " warning(s) in " << (argc - 1) << " file(s)\n";
    return errors > 0 ? 1 : 0;
}
