// The game runner. It grows into the headless and windowed front end of the
// game; for now it drives a small entity world headless and reports what its
// systems did.
#include "App/HeadlessDemo.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr int kFramesPerSecond = 60;

// Reads "--frames N" or "--seconds N"; the default is five seconds.
bool ParseFrames(int argc, char** argv, int& frames) {
    frames = 5 * kFramesPerSecond;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            continue;
        }
        if ((arg == "--frames" || arg == "--seconds") && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || value < 0 || value > 1000000) {
                std::fprintf(stderr, "ostrel: %s needs a whole number from 0 to 1000000\n", arg.c_str());
                return false;
            }
            frames = static_cast<int>(arg == "--seconds" ? value * kFramesPerSecond : value);
            continue;
        }
        std::fprintf(stderr, "ostrel: unknown argument '%s' (use --headless, --frames N, --seconds N)\n",
                     arg.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int frames = 0;
    if (!ParseFrames(argc, argv, frames)) {
        return 2;
    }
    std::puts("ostrel: headless runner");
    ostrel_app::RunHeadlessDemo(frames, std::cout);
    return 0;
}
