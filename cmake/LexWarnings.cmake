# Warnings for the project's own code.  The libraries' headers come in as
# system headers (imported targets, SYSTEM include folders) and stay quiet.
#   -Wall -Wextra: the common mistakes, unused code and parameters included
#   -Wpedantic: standard C++ only, so other compilers take the code as it is
#   -Wshadow: a name hiding another, a frequent cause of wrong-variable bugs
#   -Wnon-virtual-dtor, -Woverloaded-virtual: the interfaces' class hierarchies
option(LEX_WERROR "Fail the build on a warning in the project's code (GCC only)" OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic;-Wshadow;-Wnon-virtual-dtor;-Woverloaded-virtual>")
# Only with GCC, the compiler the tree is kept clean under: another
# compiler's own warnings must not stop its builds (sanitizers, fuzzing).
if(LEX_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Werror>")
endif()
