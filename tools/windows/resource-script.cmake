# cmake -DOUT=<file.rc> -P resource-script.cmake TYPE <type> NAME <name> FILE <file> ...
# Writes the resource script the Windows build would generate for the given
# resources (tools/windows/check.sh uses it).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/LexMovies.cmake)
set(args "")
set(i 0)
while(i LESS CMAKE_ARGC)
  if(CMAKE_ARGV${i} STREQUAL "-P")
    math(EXPR i "${i} + 2")
    break()
  endif()
  math(EXPR i "${i} + 1")
endwhile()
while(i LESS CMAKE_ARGC)
  list(APPEND args "${CMAKE_ARGV${i}}")
  math(EXPR i "${i} + 1")
endwhile()
lex_windows_resource_script(text files ${args})
file(WRITE ${OUT} "${text}")
