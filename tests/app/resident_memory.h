// The process's resident memory, for the tests that watch it stay flat.
#pragma once

#include <fstream>
#include <unistd.h>

inline long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}
