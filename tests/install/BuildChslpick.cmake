# Script mode. Builds chslpick from its own sources against an installation (chslpick/ here),
# then runs it on the offscreen platform: its version, and a run on items read from standard
# input that its --timeout ends.
#   SOURCE  the tree                  FILES   chslpick's sources, relative to SOURCE/chslpick,
#   PREFIX  the installation                  joined by "|"
#   WORK    a scratch build folder    VERSION the version it reports
#   CXX     the compiler              FLAGS   extra compile and link flags
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

# A copy of chslpick/ alone, so the tree never comes on the include path. Its includes of the
# platform and the chooser, which the tree spells "rtl/Strings.h" and "Chslet/Chslet.h", are
# spelled as a host of the installation spells them, <chslet/rtl/Strings.h> and
# <chslet/Chslet.h>: a header that is not installed is then not found.
file(REMOVE_RECURSE ${WORK})
string(REPLACE "|" ";" files "${FILES}")
list(REMOVE_DUPLICATES files)
file(GLOB headers RELATIVE ${SOURCE}/chslpick ${SOURCE}/chslpick/*.h)
foreach(file ${files} ${headers})
    file(READ ${SOURCE}/chslpick/${file} text)
    string(REGEX MATCHALL "#[ \t]*include[ \t]*\"[^\"\n]+\"" directives "${text}")
    foreach(directive IN LISTS directives)
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\"$" "\\1" included "${directive}")
        if(NOT included MATCHES "^chslpick/")
            string(REGEX REPLACE "^Chslet/" "" installed "${included}")
            string(REPLACE "${directive}" "#include <chslet/${installed}>" text "${text}")
        endif()
    endforeach()
    file(WRITE ${WORK}/src/chslpick/${file} "${text}")
endforeach()
list(JOIN files "|" joined)

run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/chslpick -B ${WORK}/build -G Ninja
    -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}" -DCHSLPICK_SOURCE=${WORK}/src
    "-DCHSLPICK_FILES=${joined}")
run(${CMAKE_COMMAND} --build ${WORK}/build)

set(program ${WORK}/build/chslpick)
run(${program} --version)
expect("${out}" "^chslpick ${VERSION}\n$" "chslpick --version")
# Exit status 5: the items were read and shown, and the time ran out.
file(WRITE ${WORK}/items "first\nsecond\n")
execute_process(COMMAND ${program} --timeout=0.2 INPUT_FILE ${WORK}/items
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 5)
    message(FATAL_ERROR "chslpick --timeout=0.2 ended with ${rc}, not 5:\n${out}\n${err}")
endif()
list(LENGTH files count)
message("chslpick: ${count} files built on ${PREFIX} alone; it runs")
