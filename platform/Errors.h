#pragma once
#include <stdexcept>
#include <string>

namespace lex {

// An error that a handler lets travel to the default error display.
// The message is UTF-8.
class LexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lex
