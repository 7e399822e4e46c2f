// A small entity world the headless runner drives until the game runner
// takes its place: a few boats sail towards a finish line and wear out.
#pragma once

#include <iosfwd>

namespace ostrel_app {

struct DemoSummary {
    int frames = 0;
    int moves = 0;
    int finished = 0;
    int destroyed = 0;
};

// Runs the demo for the given number of frames and reports what the systems
// did to `out`, one line per event.
DemoSummary RunHeadlessDemo(int frames, std::ostream& out);

} // namespace ostrel_app
