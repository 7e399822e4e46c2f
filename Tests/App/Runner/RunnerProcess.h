// Runs the built runner as a separate process and keeps what it printed.
#pragma once

#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace ostrel_app::test {

struct RunResult {
    std::string output;
    int exitCode = -1;
};

// Standard output and error together; a data folder of its own unless the
// arguments name one. `prefix` goes before the program (a wrapper such as
// xvfb-run, or an environment).
inline RunResult RunRunner(const std::string& arguments, const std::string& prefix = "") {
    engine::test::TemporaryFolder dataFolder;
    const std::string data =
        arguments.find("--data-dir") == std::string::npos ? " --data-dir " + dataFolder.path().string() : "";
    const std::string command = prefix + std::string(OSTREL_RUNNER) + " " + arguments + data + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        result.output += buffer.data();
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace ostrel_app::test
