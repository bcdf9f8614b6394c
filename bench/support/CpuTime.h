#pragma once
// The process's CPU time, user and system together, for a benchmark's share
// of one core: CPU seconds over wall seconds.
#include <ctime>

namespace lex::bench {

inline double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace lex::bench
