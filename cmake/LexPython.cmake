# lex_python_with(<variable> <imports> <warning>): in <variable>, a Python
# interpreter that can run `<imports>`: the one found first, else the
# system's own (pyenv and the like shadow Debian's modules).  Where none
# can, the first one found, with <warning>: the tests that need it still
# run, and fail on the missing module, so a missing package shows.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(lex_python_with variable imports warning)
  foreach(candidate ${Python3_EXECUTABLE} /usr/bin/python3)
    execute_process(COMMAND ${candidate} -c "${imports}" RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
    if(missing EQUAL 0)
      set(${variable} ${candidate} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(WARNING "${warning}")
  set(${variable} ${Python3_EXECUTABLE} PARENT_SCOPE)
endfunction()
