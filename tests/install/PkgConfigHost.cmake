# Script mode. Uses an installation of the shared library without CMake: runs the installed
# chslpick (it finds the library beside it, through its search path), and compiles
# examples/host with pkg-config's flags and runs it, and tests/install/own-headers (headers of
# its own named like the library's, on its include path).
#   SOURCE  the project's sources     PREFIX  the installation     WORK  a scratch folder
#   CXX     the compiler              FLAGS   extra compile and link flags
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/PkgConfigFlags.cmake)
run(${PREFIX}/bin/chslpick --version)
expect("${out}" "^chslpick [0-9.]+\n$" "installed chslpick")
separate_arguments(extra UNIX_COMMAND "${FLAGS}")
run(${CXX} -std=c++20 ${extra} ${SOURCE}/examples/host/main.cpp ${pc_flags}
    -o ${WORK}/host_pkgconfig)
set(ENV{LD_LIBRARY_PATH} ${pc_libdir})
run(${WORK}/host_pkgconfig --no-wait)
expect("${out}" "^cancelled\n$" "examples/host with pkg-config")

set(own ${SOURCE}/tests/install/own-headers)
run(${CXX} -std=c++20 ${extra} -I${own}/include ${own}/main.cpp ${pc_flags}
    -o ${WORK}/own_headers_pkgconfig)
run(${WORK}/own_headers_pkgconfig)
expect("${out}" "^host: its own controls/Forms.h\nlibrary: TForm\n$" "own headers with pkg-config")
