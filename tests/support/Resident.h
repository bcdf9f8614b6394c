#pragma once
// What of this process is resident, from /proc/self/smaps: in all, and of
// its mappings of font files.  Linux only.

#include <fstream>
#include <sstream>
#include <string>

namespace lex::test {

struct Resident {
    long allKb = 0;
    long fontKb = 0;
};

inline Resident resident()
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool font = false;
    Resident r;
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string first, perms, offset, device, inode, path;
        fields >> first;
        if (first == "Rss:") {
            long kb = 0;
            fields >> kb;
            r.allKb += kb;
            r.fontKb += font ? kb : 0;
        } else if (first.find('-') != std::string::npos && fields >> perms >> offset >> device >> inode) {
            fields >> path;
            font = path.ends_with(".ttc") || path.ends_with(".ttf") || path.ends_with(".otf");
        }
    }
    return r;
}

}  // namespace lex::test
