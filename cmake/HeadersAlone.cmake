# Each public header compiles alone: one generated source a header, built with the rest of the
# tests (so only a changed header is compiled again). The installed headers are checked
# together from the install prefix by tests/install, which catches a public header that needs
# one that is not installed.
set(alone_dir ${CMAKE_BINARY_DIR}/headers-alone)
set(alone_sources "")
set(chooser_headers ${CHSL_CHOOSER_PUBLIC_HEADERS})
list(TRANSFORM chooser_headers PREPEND Chslet/)
foreach(header ${CHSL_PUBLIC_HEADERS} Chslet/Chslet.h ${chooser_headers})
    string(MAKE_C_IDENTIFIER ${header} id)
    set(source ${alone_dir}/${id}.cpp)
    set(text "#include \"${header}\"\n")
    # Written only when it differs, so a configure does not make everything compile again.
    if(EXISTS ${source})
        file(READ ${source} old)
    else()
        set(old "")
    endif()
    if(NOT old STREQUAL text)
        file(WRITE ${source} ${text})
    endif()
    list(APPEND alone_sources ${source})
endforeach()
add_library(public_headers_alone OBJECT ${alone_sources})
target_link_libraries(public_headers_alone PRIVATE Chslet platform_qt Chslet_qt)
