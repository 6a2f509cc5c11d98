// Runs the throng program itself, as a player or CI would, and collects its exit status and output.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testing_support {

struct RunResult {
    int exitCode;
    std::string output;
};

// `environment` goes before the program on the shell's line ("env -u DISPLAY", "VAR=value").
inline RunResult RunThrong(const std::string& arguments, bool withErrors = true,
                           const std::string& environment = "") {
    const std::string command = environment + " " + std::string(THRONG_BINARY) + " " + arguments +
                                (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace testing_support
