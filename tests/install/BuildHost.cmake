# Script mode. Builds a host with CMake against an installed package, as another project would,
# and runs it on the offscreen platform when it is one whose output is known.
#   HOST    the host's source folder  NAME    its name (folders joined by "-")
#   PREFIX  the installation          WORK    a scratch build folder
#   CXX     the compiler              FLAGS   extra compile and link flags
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

# What a host prints when run; the other hosts are only built.
set(run_examples-host chslet_host --no-wait)
set(expect_examples-host "^cancelled\n$")
set(run_examples-qt-host chslet_qt_host --smoke)
set(expect_examples-qt-host "^cancelled\n$")
set(run_tests-install-host installed_host)
set(expect_tests-install-host "^read TChooselet\nread TSelectForm\nread TLabel\n$")
set(run_tests-install-own-headers own_headers_host)
set(expect_tests-install-own-headers "^host: its own controls/Forms.h\nlibrary: TForm\n$")

file(REMOVE_RECURSE ${WORK})
run(${CMAKE_COMMAND} -S ${HOST} -B ${WORK} -G Ninja -DCMAKE_PREFIX_PATH=${PREFIX}
    -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK})
if(DEFINED run_${NAME})
    list(POP_FRONT run_${NAME} program)
    run(${WORK}/${program} ${run_${NAME}})
    expect("${out}" "${expect_${NAME}}" "${NAME}")
endif()
