#pragma once
// A number from the kernel's status file of this process or thread: memory in KiB ("VmRSS",
// "VmHWM") or a count ("voluntary_ctxt_switches"); -1 when the field is not there.

#include <fstream>
#include <string>

inline long long ProcessStatusNumber(const std::string& field,
                                     const char* file = "/proc/self/status") {
    std::ifstream status(file);
    std::string word;
    while (status >> word)
        if (word == field + ":") {
            long long number = -1;
            status >> number;
            return number;
        }
    return -1;
}
