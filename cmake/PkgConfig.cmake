# chslet.pc: `pkg-config --cflags --libs chslet` compiles and links a host without CMake. Qt comes
# along through Requires. The static libraries list the layers; such a host calls
# InstallChslet() before it reads a description (the start-up object is CMake's alone).
if(BUILD_SHARED_LIBS)
    set(chsl_pc_libs "-lchslet")
else()
    set(chsl_pc_libs "-lchslet_chooser -lchslet_qt -lchslet_core")
endif()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/chslet.pc.in [=[
prefix=@CMAKE_INSTALL_PREFIX@
libdir=${prefix}/@CMAKE_INSTALL_LIBDIR@
includedir=${prefix}/@CMAKE_INSTALL_INCLUDEDIR@

Name: chslet
Description: A list chooser for Qt 6 Widgets programs: modal dialog or modeless list window
Version: @PROJECT_VERSION@
Requires: Qt6Widgets
Cflags: -I${includedir} -I${includedir}/chslet
Libs: -L${libdir} @chsl_pc_libs@
]=])
configure_file(${CMAKE_CURRENT_BINARY_DIR}/chslet.pc.in ${CMAKE_CURRENT_BINARY_DIR}/chslet.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/chslet.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT Development)
