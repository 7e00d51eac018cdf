# Script mode. Compiles every public header of an installation in one source, with pkg-config's
# flags: a public header that needs a header which is not installed fails here.
#   PREFIX  the installation    WORK  a scratch folder    CXX  the compiler
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/PkgConfigFlags.cmake)
file(GLOB_RECURSE headers RELATIVE ${PREFIX}/include ${PREFIX}/include/*.h)
list(SORT headers)
set(text "")
foreach(header ${headers})
    string(APPEND text "#include <${header}>\n")
endforeach()
file(WRITE ${WORK}/all.cpp "${text}")
run(${CXX} -std=c++20 -fsyntax-only ${pc_flags} ${WORK}/all.cpp)
list(LENGTH headers count)
message("${count} public headers, together: ${headers}")
