# Sanitizer builds, each in a build folder of its own (scripts/build.sh):
#   CHSL_SANITIZE  AddressSanitizer + UndefinedBehaviorSanitizer, the whole suite (build-asan/);
#   CHSL_TSAN      ThreadSanitizer, the tests that run threads only (build-tsan/): the target
#                  threaded_tests builds them, and `ctest -L threads` runs them.
# Both assert the invariants (CHSL_CHECKED). The two runtimes cannot share a program.
if(CHSL_SANITIZE AND CHSL_TSAN)
    message(FATAL_ERROR "CHSL_SANITIZE and CHSL_TSAN exclude each other: configure two build folders")
endif()
if(CHSL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(CHSL_CHECKED)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(CHSL_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_compile_definitions(CHSL_CHECKED)
    add_link_options(-fsanitize=thread)
endif()
