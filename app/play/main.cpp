// marksman-play: the game in a window (see --help).
#include <cstdio>
#include <string>

#include "NotifyCommand.h"
#include "PlayApp.h"
#include "PlayOptions.h"

// Parses the options, answers a help request, checks the data folder, then hands over to
// NotifyCommand or PlayApp, whose result becomes the exit code. Bad options or a folder problem
// return 2; help comes before the folder check.
int main(int argc, char** argv) {
    std::string error;
    auto options = mk::PlayOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "marksman-play: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(mk::PlayOptions::usage(), stdout);
        return 0;
    }
    if (const std::string problem = options->dataFolderProblem(); !problem.empty()) {
        std::fprintf(stderr, "marksman-play: %s\n", problem.c_str());
        return 2;
    }
    if (options->notify) return mk::NotifyCommand::run(*options);
    return mk::PlayApp(std::move(*options)).run();
}
