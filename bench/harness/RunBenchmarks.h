#pragma once
// Header only: each bench/<name>.cpp is a program of its own.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace mk::bench {

/// A `--name=N` option of the program itself, kept from the harness; at least `least`.
struct OwnOption {
    std::string_view prefix; ///< "--frames=", say
    int* value;
    int least = 1;
};

/// Takes the program's own options out of the command line and runs the registered
/// benchmarks with the rest; the program's exit status. `registerMore`, when given, registers
/// benchmarks that depend on the program's own options, once they are read.
inline int runBenchmarks(int argc, char** argv, std::initializer_list<OwnOption> own,
                         void (*registerMore)() = nullptr) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string_view a = argv[i];
        const auto it =
            std::find_if(own.begin(), own.end(), [&](const OwnOption& o) { return a.starts_with(o.prefix); });
        if (it != own.end())
            *it->value = std::max(it->least, std::atoi(argv[i] + it->prefix.size()));
        else
            rest.push_back(argv[i]);
    }
    if (registerMore) registerMore();
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace mk::bench
