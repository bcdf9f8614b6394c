#pragma once
#include <stdexcept>
#include <string>

namespace lex {

// A movie the player refuses; the message names what is wrong.
class MovieError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lex
