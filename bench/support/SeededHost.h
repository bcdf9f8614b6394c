#pragma once
// A benchmark's host: the same draws in every run, a clock the benchmark
// moves itself, and nothing heard.
#include <cstdint>

#include "tests/support/QuietHost.h"

namespace lex::bench {

class SeededHost final : public fakes::QuietHost {
public:
    std::int64_t now = 0;
    std::uint32_t state = 12345;
    int random(int n) override
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    }
    std::int64_t milliseconds() override { return now; }
};

}  // namespace lex::bench
