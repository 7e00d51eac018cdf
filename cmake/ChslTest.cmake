# chsl_add_test(name SOURCES a.cpp ... LIBS lib ... [WINDOWED] [LABEL label] [THREADED filter])
# One GoogleTest executable; its cases are discovered by CTest when the tests run.
# WINDOWED tests run on Qt's offscreen platform. LABEL goes on every discovered case
# (`ctest -L stress` runs the long stress cases only, `ctest -LE stress` everything else).
# THREADED names, as a GoogleTest filter ("*" for all), the cases that run threads of their
# own: they carry the label `threads` (run under ThreadSanitizer, cmake/Sanitizers.cmake), and
# the executable joins the target threaded_tests.
if(NOT TARGET threaded_tests)
    add_custom_target(threaded_tests)
endif()
function(chsl_add_test name)
    cmake_parse_arguments(T "WINDOWED" "LABEL;THREADED" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    chsl_warnings(${name})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE CHSL_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    if(CHSL_SANITIZE)
        target_compile_definitions(${name} PRIVATE CHSL_FULL_STRESS) # see tests/support/Stress.h
    endif()
    # One variable and one label only: gtest_discover_tests cannot pass a list-valued property through.
    if(T_WINDOWED)
        set(env "QT_QPA_PLATFORM=offscreen")
    else()
        set(env "CHSL_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
    endif()
    if(T_LABEL AND T_THREADED)
        message(FATAL_ERROR "chsl_add_test(${name}): LABEL and THREADED cannot both label a case")
    endif()
    set(label)
    if(T_LABEL)
        set(label LABELS ${T_LABEL})
    endif()
    # Each case is discovered once: the threaded ones with their label, then all the others.
    set(rest)
    if(T_THREADED)
        add_dependencies(threaded_tests ${name})
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
            TEST_FILTER "${T_THREADED}"
            PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 LABELS threads)
        if(T_THREADED STREQUAL "*")
            return()
        endif()
        set(rest TEST_FILTER "-${T_THREADED}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${rest}
        PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 ${label})
endfunction()
