# libchslet, the library that programs link as Chslet::Chslet. Shared by default: one library,
# SONAME libchslet.so.<major>, made of the layers' static libraries whole, so every object is
# compiled once and the tree's tests keep linking the static layers, internals included. With
# -DBUILD_SHARED_LIBS=OFF it stands for the static layers and the start-up object instead; a
# shared build has that static form too (libchslet_static), installed only on request
# (cmake/Install.cmake), so the static installation is made of the same archives. Either form
# gives its hosts Qt's Widgets, which they share with the library (qt/QtHost.h takes a QWidget).
set(chsl_layers Chslet_qt Chslet platform_qt platform_core)
list(JOIN chsl_layers "," chsl_layer_items)
set_target_properties(platform_core PROPERTIES OUTPUT_NAME chslet_core)
set_target_properties(platform_qt PROPERTIES OUTPUT_NAME chslet_qt)
set_target_properties(Chslet PROPERTIES OUTPUT_NAME chslet_chooser EXPORT_NAME chooser)
set_target_properties(Chslet_qt PROPERTIES OUTPUT_NAME chslet_chooser_qt EXPORT_NAME chooser_qt)
set_target_properties(Chslet_startup PROPERTIES EXPORT_NAME startup)
# GCC describes a class with virtual functions in full only in the object that holds its vtable;
# abidw (scripts/abi-check.sh) then loses the member functions defined in the layers' other
# files, and with them their return types. The layers describe their classes in every object.
foreach(layer ${chsl_layers})
    target_compile_options(${layer} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-femit-class-debug-always>)
endforeach()

# The static form of Chslet::Chslet: the layers and the start-up object. A linker keeps an
# object file it is given, so the start-up call reaches every program.
function(chsl_static_library target)
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE Chslet_qt Chslet Qt6::Widgets
        $<BUILD_INTERFACE:$<TARGET_OBJECTS:Chslet_startup>>
        $<INSTALL_INTERFACE:$<TARGET_OBJECTS:Chslet::startup>>)
    set_target_properties(${target} PROPERTIES EXPORT_NAME Chslet)
endfunction()

if(BUILD_SHARED_LIBS)
    # The start-up object is part of the library: its initialiser runs when the library loads.
    add_library(libchslet SHARED $<TARGET_OBJECTS:Chslet_startup>)
    target_link_libraries(libchslet PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${chsl_layer_items}>")
    # The layers also come in through each other's interfaces: whole there too.
    set_property(TARGET libchslet PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${chsl_layer_items}")
    target_link_libraries(libchslet PUBLIC Qt6::Widgets)
    target_include_directories(libchslet INTERFACE
        $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
        $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/platform>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    target_compile_features(libchslet INTERFACE cxx_std_20)
    set_target_properties(libchslet PROPERTIES OUTPUT_NAME chslet
        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    # An unresolved symbol is an error when the library is linked, not when a program loads it.
    target_link_options(libchslet PRIVATE LINKER:--no-undefined)
    chsl_static_library(libchslet_static)
else()
    chsl_static_library(libchslet)
endif()
if(TARGET platform_qt_leaks AND BUILD_SHARED_LIBS)
    target_link_libraries(libchslet INTERFACE
        $<BUILD_INTERFACE:$<TARGET_OBJECTS:platform_qt_leaks>>)
endif()
set_target_properties(libchslet PROPERTIES EXPORT_NAME Chslet)
add_library(Chslet::Chslet ALIAS libchslet)

# The tree's own programs on the platform (chsldemo, chslpick) link libchslet without Qt's usage
# requirements: its headers but not Qt's, so that, as in the layers below them, a Qt header
# there fails to compile. Only platform/qt and the Qt-facing helpers include Qt.
add_library(libchslet_without_qt INTERFACE)
target_link_libraries(libchslet_without_qt INTERFACE $<LINK_ONLY:libchslet>)
target_include_directories(libchslet_without_qt INTERFACE
    ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/platform)
target_compile_features(libchslet_without_qt INTERFACE cxx_std_20)
add_library(Chslet::WithoutQt ALIAS libchslet_without_qt)
if(CHSL_TESTS)
    # The rule held for every source outside the Qt layer, by the build's compile commands.
    add_test(NAME qt_include_paths
        COMMAND ${CMAKE_COMMAND} -DCOMMANDS=${CMAKE_BINARY_DIR}/compile_commands.json
            -DSOURCE=${PROJECT_SOURCE_DIR}
            "-DQT_DIRS=$<JOIN:$<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>,|>"
            "-DIMPLICIT=$<JOIN:${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES},|>"
            -P ${CMAKE_CURRENT_LIST_DIR}/CheckQtIncludes.cmake)
endif()

# An installed program finds libchslet relative to itself, wherever the installation is moved;
# a build for /usr (the Debian packages) needs no search path.
function(chsl_install_rpath target destination)
    if(BUILD_SHARED_LIBS AND NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
        file(RELATIVE_PATH to_lib /${destination} /${CMAKE_INSTALL_LIBDIR})
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${to_lib}")
    endif()
endfunction()
