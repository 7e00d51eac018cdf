# Script mode. Installs the project into a scratch prefix and builds hosts against it as other
# projects would: every folder of examples/ and tests/install/host with CMake, and, for a shared
# library, examples/host and each public header alone with pkg-config. Runs examples/host,
# examples/qt-host and tests/install/host on the offscreen platform.
#   SOURCE  the project's sources          WORK   a scratch folder
#   BUILD   the build folder to install; empty: build the static libraries in WORK first
#   CXX     the compiler                   FLAGS  extra compile and link flags
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect output pattern what)
    if(NOT output MATCHES "${pattern}")
        message(FATAL_ERROR "${what}: expected ${pattern}, got:\n${output}")
    endif()
    message("${what}: ${output}")
endfunction()

if(BUILD)
    run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
else()
    run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/library -G Ninja -DBUILD_SHARED_LIBS=OFF
        -DCHSL_TESTS=OFF -DCHSL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
        -DCMAKE_CXX_COMPILER=${CXX})
    run(${CMAKE_COMMAND} --build ${WORK}/library --target Chslet Chslet_startup)
    run(${CMAKE_COMMAND} --install ${WORK}/library --prefix ${prefix} --component Development)
endif()

file(GLOB examples LIST_DIRECTORIES true ${SOURCE}/examples/*)
foreach(dir ${examples} ${SOURCE}/tests/install/host)
    file(RELATIVE_PATH name ${SOURCE} ${dir})
    string(REPLACE "/" "-" name ${name})
    run(${CMAKE_COMMAND} -S ${dir} -B ${WORK}/${name} -G Ninja -DCMAKE_PREFIX_PATH=${prefix}
        -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
    run(${CMAKE_COMMAND} --build ${WORK}/${name})
endforeach()
run(${WORK}/examples-host/chslet_host --no-wait)
expect("${out}" "^cancelled\n$" "examples/host")
run(${WORK}/examples-qt-host/chslet_qt_host --smoke)
expect("${out}" "^cancelled\n$" "examples/qt-host")
run(${WORK}/tests-install-host/installed_host)
expect("${out}" "^read TChooselet\nread TSelectForm\nread TLabel\n$" "tests/install/host")

if(NOT BUILD)
    return()
endif()
run(${prefix}/bin/chslpick --version) # finds the library beside it, through its search path
expect("${out}" "^chslpick [0-9.]+\n$" "installed chslpick")
file(GLOB_RECURSE libdirs LIST_DIRECTORIES true ${prefix}/*/pkgconfig)
list(FILTER libdirs INCLUDE REGEX "/pkgconfig$")
set(ENV{PKG_CONFIG_PATH} "${libdirs}")
run(pkg-config --define-variable=prefix=${prefix} --cflags --libs chslet)
separate_arguments(pc_flags UNIX_COMMAND "${out}")
file(GLOB_RECURSE headers RELATIVE ${prefix}/include ${prefix}/include/*.h)
foreach(header ${headers})
    file(WRITE ${WORK}/headers/one.cpp "#include <${header}>\n")
    run(${CXX} -std=c++20 -fsyntax-only ${pc_flags} ${WORK}/headers/one.cpp)
endforeach()
message("public headers, each alone: ${headers}")
separate_arguments(extra UNIX_COMMAND "${FLAGS}")
run(${CXX} -std=c++20 ${extra} ${SOURCE}/examples/host/main.cpp ${pc_flags}
    -o ${WORK}/host_pkgconfig)
get_filename_component(libdir "${libdirs}" DIRECTORY)
set(ENV{LD_LIBRARY_PATH} ${libdir})
run(${WORK}/host_pkgconfig --no-wait)
expect("${out}" "^cancelled\n$" "examples/host with pkg-config")
