# chslet.pc: `pkg-config --cflags --libs chslet` compiles and links a host without CMake. Qt comes
# along through Requires. The headers are included as <chslet/...>: -I names the folder above
# chslet/ (which pkg-config leaves out when it is /usr/include). The static libraries list the layers; such a host calls
# InstallChslet() before it reads a description (the start-up object is CMake's alone).
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/chslet.pc.in [=[
prefix=@CMAKE_INSTALL_PREFIX@
libdir=${prefix}/@CMAKE_INSTALL_LIBDIR@
includedir=${prefix}/@CMAKE_INSTALL_INCLUDEDIR@

Name: chslet
Description: A list chooser for Qt 6 Widgets programs: modal dialog or modeless list window
Version: @PROJECT_VERSION@
Requires: Qt6Widgets
Cflags: -I${includedir}
Libs: -L${libdir} @chsl_pc_libs@
]=])

# chslet.pc linking LIBS, as the component COMPONENT (further arguments go to install()).
function(chsl_install_pkgconfig libs component)
    set(chsl_pc_libs ${libs})
    set(pc ${CMAKE_CURRENT_BINARY_DIR}/${component}/chslet.pc)
    configure_file(${CMAKE_CURRENT_BINARY_DIR}/chslet.pc.in ${pc} @ONLY)
    install(FILES ${pc} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT ${component}
        ${ARGN})
endfunction()

set(chsl_pc_static_libs "-lchslet_chooser_qt -lchslet_chooser -lchslet_qt -lchslet_core -licuuc -lpcre2-8")
if(BUILD_SHARED_LIBS)
    chsl_install_pkgconfig("-lchslet" Development)
    chsl_install_pkgconfig("${chsl_pc_static_libs}" StaticDevelopment EXCLUDE_FROM_ALL)
else()
    chsl_install_pkgconfig("${chsl_pc_static_libs}" Development)
endif()
