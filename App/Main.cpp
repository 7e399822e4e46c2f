// The game runner. It grows into the headless and windowed front end of the
// game; for now it only reports that it started.
#include <cstdio>

int main() {
    std::puts("ostrel: headless runner");
    return 0;
}
