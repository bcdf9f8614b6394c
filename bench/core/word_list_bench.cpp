// What reading a teacher's word list costs at the reader's bounds: lists of
// the largest size allowed, in each encoding and form teachers' tools save,
// and the shapes that cost most per byte (one huge field, all blank lines,
// a refusal found on the last row).  For each, prints the median time of a
// read, its ratio to a floor measured in the same run (one pass over the
// same bytes counting line ends, the least any reader does), and the peak
// memory the read added, measured in a process of its own.
//
//   word_list_bench [reads per list, default 20]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>

#include "toolkit/WordList.h"

using namespace lex::words;
using Clock = std::chrono::steady_clock;

namespace {

long peakKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// A gloss of `bytes` UTF-8 bytes: Chinese, with spaces and punctuation.
std::string gloss(std::size_t bytes)
{
    const std::string unit = "n.调查;测量 ";
    std::string g;
    while (g.size() + unit.size() <= bytes)
        g += unit;
    return g + "词";
}

// `rows` rows of about equal length filling `bytes`.
std::string utf8List(std::size_t rows, std::size_t bytes, const std::string& separator = "\t",
                     const std::string& lineEnd = "\n")
{
    std::string out;
    const std::size_t each = bytes / rows;
    for (std::size_t i = 0; i < rows; ++i) {
        std::string row = "word" + std::to_string(i) + separator;
        row += gloss(each - row.size() - lineEnd.size() - 4);
        out += row + lineEnd;
    }
    return out;
}

std::string gbkList(std::size_t rows, std::size_t bytes)
{
    std::string out;
    const std::string gbkUnit = "n.\xB5\xF7\xB2\xE9;\xB2\xE2\xC1\xBF ";  // "n.调查;测量 "
    const std::size_t each = bytes / rows;
    for (std::size_t i = 0; i < rows; ++i) {
        std::string row = "word" + std::to_string(i) + "\t";
        while (row.size() + gbkUnit.size() + 2 < each)
            row += gbkUnit;
        out += row + "\r\n";
    }
    return out;
}

std::string utf16List(std::size_t rows, std::size_t bytes)
{
    // Every character of the list as two bytes: ASCII words, a CJK gloss.
    std::string out = "\xFF\xFE";
    const std::size_t each = (bytes - 2) / rows;
    for (std::size_t i = 0; i < rows; ++i) {
        std::string row;
        for (char c : "word" + std::to_string(i) + "\t")
            row += std::string{c, '\0'};
        while (row.size() + 8 < each)
            row += "\x03\x8C\xE5\x67";  // 调查
        out += row + std::string("\r\0\n\0", 4);
    }
    return out;
}

std::string csvList(std::size_t rows, std::size_t bytes)
{
    std::string out = "headword,gloss\r\n";
    const std::size_t each = (bytes - out.size()) / rows;
    for (std::size_t i = 0; i < rows; ++i) {
        std::string row = "word" + std::to_string(i) + ",\"";
        while (row.size() + 20 < each)
            row += "调查, \"\"测量\"\" ";
        out += row + "\"\r\n";
    }
    return out;
}

struct Case {
    const char* name;
    Columns columns;
    std::function<std::string()> make;
    bool refused;
};

double medianSeconds(int reads, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < reads; ++i) {
        const auto start = Clock::now();
        run();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const bool memoryOnly = argc > 2 && std::string(argv[1]) == "--memory";
    const int reads = argc > 1 && !memoryOnly ? std::max(1, std::atoi(argv[1])) : 20;
    // Fixed thresholds: large blocks go back to the system when freed, so
    // that what one read costs is not hidden by memory an earlier one kept.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    const std::size_t limit = kMaxListBytes;
    const std::size_t rows = kMaxListRows;
    const std::vector<Case> cases = {
        {"UTF-8, tabs, 5000 rows", Columns::Acquaintance, [&] { return utf8List(rows, limit); }, false},
        {"UTF-8, BOM, CRLF", Columns::Acquaintance,
         [&] { return "\xEF\xBB\xBF" + utf8List(rows, limit - 3, "\t", "\r\n"); }, false},
        {"GBK, CRLF, 5000 rows", Columns::Acquaintance, [&] { return gbkList(rows, limit); }, false},
        {"UTF-16LE, CRLF, 5000 rows", Columns::Acquaintance, [&] { return utf16List(rows, limit); }, false},
        {"CSV, quoted cells, 5000 rows", Columns::Acquaintance, [&] { return csvList(rows, limit); }, false},
        {"one field of 1 MiB", Columns::Acquaintance, [&] { return "survey\t" + gloss(limit - 20) + "\n"; }, false},
        {"1 MiB of blank lines", Columns::Acquaintance,
         [&] { return std::string(limit - 20, '\n') + "survey\tn.调查\n"; }, false},
        {"refused on its last row", Columns::Acquaintance,
         [&] { return utf8List(rows - 1, limit - 200) + "word0\tn.调查\n"; }, true},
        {"refused: a line of separators", Columns::Acquaintance,
         [&] { return "survey" + std::string(limit - 10, '\t'); }, true},
    };
    if (memoryOnly) {
        const Case& c = cases.at(static_cast<std::size_t>(std::atoi(argv[2])));
        std::string bytes = c.make();
        bytes.shrink_to_fit();
        // The peak so far is the making of the list: start it again from here.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = peakKb();
        try {
            readWordList(c.columns, "bench.tsv", bytes);
        } catch (const WordListError&) {
        }
        std::printf("%ld\n", peakKb() - before);
        return 0;
    }
    std::printf("%-32s %9s %9s %8s %9s %9s\n", "list", "bytes", "read ms", "floor ms", "ratio", "peak KiB");
    for (const Case& c : cases) {
        const std::string bytes = c.make();
        if (bytes.size() > limit) {
            std::fprintf(stderr, "%s: %zu bytes, past the bound\n", c.name, bytes.size());
            return 1;
        }
        bool refused = false;
        const double seconds = medianSeconds(reads, [&] {
            try {
                readWordList(c.columns, "bench.tsv", bytes);
                refused = false;
            } catch (const WordListError&) {
                refused = true;
            }
        });
        if (refused != c.refused) {
            std::fprintf(stderr, "%s: %s\n", c.name, refused ? "refused" : "read");
            return 1;
        }
        std::size_t lines = 0;
        const double floor = medianSeconds(
            reads, [&] { lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')); });
        // The memory of one read, in a fresh process that makes this list alone.
        long added = -1;
        const std::string command = std::string("'") + argv[0] + "' --memory " + std::to_string(&c - cases.data());
        if (FILE* child = popen(command.c_str(), "r")) {
            if (std::fscanf(child, "%ld", &added) != 1)
                added = -1;
            pclose(child);
        }
        std::printf("%-32s %9zu %9.2f %8.3f %9.1f %9ld\n", c.name, bytes.size(), seconds * 1e3, floor * 1e3,
                    seconds / std::max(floor, 1e-9), added);
        (void)lines;
    }
    return 0;
}
