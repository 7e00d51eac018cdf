# Warnings for the project's own targets: chsl_warnings(target). With CHSL_WERROR they are errors.
function(chsl_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor)
    if(CHSL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
