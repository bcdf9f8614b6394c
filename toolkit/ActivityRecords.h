#pragma once
// The data records an activity is made from, and the two faults a movie
// can have in them: a record missing, or one that does not read.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>

#include "movie/MovieError.h"
#include "toolkit/MovieContent.h"
#include "toolkit/Records.h"

namespace lex {

// What the player says of an activity's movie whose records are at fault.
struct RecordFaults {
    const char* missing;    // the whole message when a record is absent
    const char* malformed;  // what comes before the record's own fault
};

// Calls `read` with the data records `names`, in that order, and returns what
// it returns.  A missing record, or a RecordError while reading, becomes a
// MovieError as `faults` words it.
template <std::size_t N, typename Read>
auto readActivityRecords(const MovieContent& content, const std::array<const char*, N>& names,
                         const RecordFaults& faults, Read read)
{
    std::array<std::string_view, N> records;
    for (std::size_t i = 0; i < N; ++i) {
        const auto record = content.data.find(names[i]);
        if (record == content.data.end())
            throw MovieError(faults.missing);
        records[i] = record->second;
    }
    try {
        return std::apply(read, records);
    } catch (const RecordError& e) {
        throw MovieError(faults.malformed + std::string(e.what()));
    }
}

}  // namespace lex
