// The desktop game window: marksman-play [--scene demo|game] [--size WxH] [--data DIR]
//                                        [--screenshot FILE.png --frames N]
#include <cstdio>
#include <string>

#include "PlayApp.h"
#include "PlayOptions.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = mk::PlayOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "marksman-play: %s\n", error.c_str());
        return 2;
    }
    return mk::PlayApp(std::move(*options)).run();
}
