# Installs libchslet, its public headers under include/chslet and the CMake package Chslet
# (target Chslet::Chslet). A host includes them as <chslet/Chslet.h>, <chslet/controls/Forms.h>
# with only the folder above chslet/ on its include path (for /usr, none at all). Components:
# Runtime (the shared library), Development (headers, CMake package, pkg-config file, the
# library's link name, static libraries); the programs
# install themselves as the components chslpick and demo. A shared build also offers the
# static libraries as the component StaticDevelopment, left out of a plain install: what
# Development holds in a static build, from the archives the shared library is made of.
include(CMakePackageConfigHelpers)
set(CHSL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Chslet)
set(CHSL_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/chslet)

# The public headers as installed (cmake/InstalledHeaders.cmake): the tree's includes of each
# other, "controls/Forms.h" through -I platform, become <chslet/controls/Forms.h>. Written in
# the build when a header changes, into installed-headers/chslet.
set(chsl_header_sources ${CHSL_PUBLIC_HEADERS})
list(TRANSFORM chsl_header_sources PREPEND ${PROJECT_SOURCE_DIR}/platform/)
set(chsl_chooser_spellings ${CHSL_CHOOSER_PUBLIC_HEADERS})
list(TRANSFORM chsl_chooser_spellings PREPEND Chslet/)
set(chsl_chooser_sources ${chsl_chooser_spellings})
list(TRANSFORM chsl_chooser_sources PREPEND ${PROJECT_SOURCE_DIR}/)
list(APPEND chsl_header_sources ${PROJECT_SOURCE_DIR}/Chslet/Chslet.h ${chsl_chooser_sources})
set(chsl_header_spellings ${CHSL_PUBLIC_HEADERS} Chslet/Chslet.h ${chsl_chooser_spellings})
set(chsl_header_names ${CHSL_PUBLIC_HEADERS} Chslet.h ${CHSL_CHOOSER_PUBLIC_HEADERS})
set(chsl_header_stage ${CMAKE_CURRENT_BINARY_DIR}/installed-headers)
set(chsl_installed_headers ${chsl_header_names})
list(TRANSFORM chsl_installed_headers PREPEND ${chsl_header_stage}/chslet/)
set(chsl_header_list ${CMAKE_CURRENT_BINARY_DIR}/installed-headers.cmake)
file(CONFIGURE OUTPUT ${chsl_header_list} CONTENT [=[
set(chsl_header_sources "@chsl_header_sources@")
set(chsl_header_spellings "@chsl_header_spellings@")
set(chsl_header_names "@chsl_header_names@")
set(chsl_header_stage "@chsl_header_stage@")
]=] @ONLY)
add_custom_command(OUTPUT ${chsl_installed_headers}
    COMMAND ${CMAKE_COMMAND} -DLIST=${chsl_header_list}
        -P ${CMAKE_CURRENT_LIST_DIR}/InstalledHeaders.cmake
    DEPENDS ${chsl_header_sources} ${chsl_header_list} ${CMAKE_CURRENT_LIST_DIR}/InstalledHeaders.cmake
    COMMENT "The public headers as installed, including each other as <chslet/...>" VERBATIM)
add_custom_target(chslet_installed_headers ALL DEPENDS ${chsl_installed_headers})

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/ChsletConfig.cmake.in [=[
@PACKAGE_INIT@
include(CMakeFindDependencyMacro)
find_dependency(Qt6 COMPONENTS Widgets)
find_dependency(ICU COMPONENTS uc)
include("${CMAKE_CURRENT_LIST_DIR}/@chsl_targets_file@")
]=])
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ChsletConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)

# The headers and the CMake package of the export set EXPORT (its targets installed apart),
# as the component COMPONENT; further arguments (EXCLUDE_FROM_ALL) go to every install().
function(chsl_install_interface export component)
    set(where COMPONENT ${component} ${ARGN})
    # The public headers (cmake/PublicHeaders.cmake, and Chslet.h), by layer folder.
    foreach(header ${chsl_header_names})
        get_filename_component(folder ${header} DIRECTORY)
        install(FILES ${chsl_header_stage}/chslet/${header}
            DESTINATION ${CHSL_INCLUDE_DIR}/${folder} ${where})
    endforeach()
    install(EXPORT ${export} NAMESPACE Chslet:: DESTINATION ${CHSL_CMAKE_DIR} ${where})
    set(chsl_targets_file ${export}.cmake)
    set(config ${CMAKE_CURRENT_BINARY_DIR}/${export}/ChsletConfig.cmake)
    configure_package_config_file(${CMAKE_CURRENT_BINARY_DIR}/ChsletConfig.cmake.in ${config}
        INSTALL_DESTINATION ${CHSL_CMAKE_DIR})
    install(FILES ${config} ${CMAKE_CURRENT_BINARY_DIR}/ChsletConfigVersion.cmake
        DESTINATION ${CHSL_CMAKE_DIR} ${where})
endfunction()

# The static form TARGET (cmake/Library.cmake) with the layers' archives and the start-up
# object in the export set EXPORT, and the interface, as the component COMPONENT.
function(chsl_install_static target export component)
    install(TARGETS ${target} ${chsl_layers} Chslet_startup EXPORT ${export}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${component} ${ARGN}
        OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/chslet COMPONENT ${component} ${ARGN})
    chsl_install_interface(${export} ${component} ${ARGN})
endfunction()

if(BUILD_SHARED_LIBS)
    install(TARGETS libchslet EXPORT ChsletTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
            NAMELINK_COMPONENT Development)
    chsl_install_interface(ChsletTargets Development)
    chsl_install_static(libchslet_static ChsletStaticTargets StaticDevelopment EXCLUDE_FROM_ALL)
else()
    chsl_install_static(libchslet ChsletStaticTargets Development)
endif()
