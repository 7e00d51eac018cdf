# Helpers of the install tests' scripts (script mode).

# Runs a command; fails the test with its output unless it succeeds. Leaves its standard
# output in `out`.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

# Fails the test unless output matches the regular expression pattern.
function(expect output pattern what)
    if(NOT output MATCHES "${pattern}")
        message(FATAL_ERROR "${what}: expected ${pattern}, got:\n${output}")
    endif()
    message("${what}: ${output}")
endfunction()
