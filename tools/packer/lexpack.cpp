// lexpack <manifest> <out.swf> [<depfile>]: packs one movie at build time.
#include <fstream>
#include <iostream>

#include "tools/packer/MoviePacker.h"

namespace {
std::string escapeForDepfile(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            out += '\\';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}
}  // namespace

// Exits with 2 for missing arguments and 1 for a failure. The movie is packed in memory before the
// output is opened, so a bad manifest leaves an existing output untouched.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: lexpack <manifest> <out.swf> [<depfile>]\n";
        return 2;
    }
    try {
        auto manifest = lex::pack::readManifest(argv[1]);
        auto bytes = lex::pack::packMovie(manifest);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        if (argc > 3) {
            std::ofstream dep(argv[3]);
            // The rule makes the output depend on the manifest and its inputs, so a change to one
            // of them can trigger a new build.
            dep << escapeForDepfile(argv[2]) << ":";
            dep << " " << escapeForDepfile(argv[1]);
            for (const auto& input : manifest.inputs())
                dep << " " << escapeForDepfile(input.string());
            dep << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "lexpack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
