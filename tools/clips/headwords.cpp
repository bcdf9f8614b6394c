// headwords <table>: the headwords of a word table as the reader of word
// lists reads it, one a line: the keys the clips are made for.  Built and
// run when the build is configured, so that a table saved in GBK, UTF-16
// or as CSV gets its clips under the names the program asks for.  Prints
// the reader's message and exits 1 when it refuses the table.
#include <fstream>
#include <iostream>
#include <iterator>

#include "toolkit/WordList.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: headwords <table>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in.good() && !in.eof()) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    try {
        for (const auto& row : lex::words::readWordList(lex::words::Columns::Acquaintance, argv[1], bytes).rows)
            std::cout << row[0] << "\n";
    } catch (const lex::words::WordListError& e) {
        std::cout << e.what() << "\n";
        return 1;
    }
    return 0;
}
