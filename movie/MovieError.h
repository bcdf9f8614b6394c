#pragma once
#include <stdexcept>
#include <string>

namespace lex {

// A movie the player refuses; the message names what is wrong.
class MovieError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A record whose body ends before the fields it should hold; the decoder
// names the record when it passes this on.
class TruncatedRecord : public MovieError {
public:
    TruncatedRecord() : MovieError("A record of the movie is truncated") { }
};

}  // namespace lex
