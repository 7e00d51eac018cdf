# Run by CPack (cmake/Packaging.cmake) twice, doing what debhelper does for a Debian package
# and CPack 3.25 does not, or not right:
# - on the staging tree, before the packages are made: checks that packaging/changelog has an
#   entry for the project's version; compresses manual pages and changelogs (gzip -9n, as
#   dh_compress); takes the sections .comment and .note out of the programs and the library
#   (as dh_strip, before CPack strips them and splits their debug information off);
# - on the packages made (CPACK_PACKAGE_FILES set): the library's package gets dpkg's ldconfig
#   trigger in place of CPack's maintainer scripts that run ldconfig themselves, and its size
#   without the link libchslet.so.1 counted as a second library; each debug-symbol package gets
#   an md5sums file naming its files (CPack's names them by their paths in its staging tree),
#   its .debug files not executable, and /usr/share/doc/<package>-dbgsym, a link to the doc
#   folder of the package it is for (as dh_strip makes it).

# Runs a command; stops CPack with its output unless it succeeds.
function(chsl_run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "failed: ${ARGN}\n${out}")
    endif()
endfunction()

if(NOT DEFINED CPACK_PACKAGE_FILES)
    if(NOT CPACK_CHSL_CHANGELOG_VERSION STREQUAL CPACK_CHSL_PROJECT_VERSION)
        message(FATAL_ERROR "packaging/changelog: the latest entry is for "
            "${CPACK_CHSL_CHANGELOG_VERSION}, the project is at ${CPACK_CHSL_PROJECT_VERSION}: "
            "add an entry for ${CPACK_CHSL_PROJECT_VERSION}-1 on top")
    endif()
    find_program(chsl_objcopy objcopy REQUIRED)
    file(GLOB_RECURSE staged ${CPACK_TEMPORARY_DIRECTORY}/*)
    foreach(file ${staged})
        if(file MATCHES "/usr/share/(man/.*\\.[0-9][a-z]*|doc/[^/]+/changelog(\\.Debian)?)$")
            chsl_run(gzip -9nf ${file})
        elseif(NOT IS_SYMLINK ${file})
            file(READ ${file} magic LIMIT 4 HEX)
            if(magic STREQUAL "7f454c46") # ELF
                chsl_run(${chsl_objcopy} --remove-section=.comment --remove-section=.note ${file})
            endif()
        endif()
    endforeach()
    return()
endif()

# The files of the unpacked package TREE, relative to it, without its DEBIAN folder.
function(chsl_package_entries tree result)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${tree} ${tree}/*)
    list(FILTER entries EXCLUDE REGEX "^DEBIAN(/|$)")
    list(SORT entries)
    set(${result} ${entries} PARENT_SCOPE)
endfunction()

# The size field dpkg-gencontrol writes: each regular file's size in KiB rounded up, and one
# KiB for every other entry (folders, links).
function(chsl_installed_size tree result)
    chsl_package_entries(${tree} entries)
    set(size 0)
    foreach(entry ${entries})
        if(IS_SYMLINK ${tree}/${entry} OR IS_DIRECTORY ${tree}/${entry})
            math(EXPR size "${size} + 1")
        else()
            file(SIZE ${tree}/${entry} bytes)
            math(EXPR size "${size} + (${bytes} + 1023) / 1024")
        endif()
    endforeach()
    set(${result} ${size} PARENT_SCOPE)
endfunction()

# The library's package: dpkg's trigger runs ldconfig, once for all packages installed together.
function(chsl_use_ldconfig_trigger tree)
    foreach(script postinst postrm)
        if(EXISTS ${tree}/DEBIAN/${script})
            file(READ ${tree}/DEBIAN/${script} text)
            if(NOT text MATCHES "^#!/bin/sh\n+set -e\n+if [^\n]*; then\n[ \t]*ldconfig\nfi\n$")
                message(FATAL_ERROR "${tree}: ${script} does more than run ldconfig:\n${text}")
            endif()
            file(REMOVE ${tree}/DEBIAN/${script})
        endif()
    endforeach()
    file(WRITE ${tree}/DEBIAN/triggers "activate-noawait ldconfig\n")
endfunction()

# A debug-symbol package, for the package FOR.
function(chsl_mend_dbgsym tree for)
    chsl_package_entries(${tree} entries)
    set(md5sums "")
    foreach(entry ${entries})
        if(NOT IS_SYMLINK ${tree}/${entry} AND NOT IS_DIRECTORY ${tree}/${entry})
            file(CHMOD ${tree}/${entry} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
            file(MD5 ${tree}/${entry} md5)
            string(APPEND md5sums "${md5}  ${entry}\n")
        endif()
    endforeach()
    file(WRITE ${tree}/DEBIAN/md5sums "${md5sums}")
    file(MAKE_DIRECTORY ${tree}/usr/share/doc)
    file(CREATE_LINK ${for} ${tree}/usr/share/doc/${for}-dbgsym SYMBOLIC)
endfunction()

foreach(package ${CPACK_PACKAGE_FILES})
    get_filename_component(file ${package} NAME)
    string(REGEX MATCH "^[^_]+" name ${file})
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    if(file MATCHES "\\.ddeb$")
        chsl_run(dpkg-deb --raw-extract ${package} ${tree})
        string(REGEX REPLACE "-dbgsym$" "" for ${name})
        chsl_mend_dbgsym(${tree} ${for})
    elseif(name STREQUAL CPACK_CHSL_RUNTIME_PACKAGE)
        chsl_run(dpkg-deb --raw-extract ${package} ${tree})
        chsl_use_ldconfig_trigger(${tree})
    else()
        continue()
    endif()
    chsl_installed_size(${tree} size)
    file(READ ${tree}/DEBIAN/control control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${size}\n" control
        "${control}")
    if(NOT control MATCHES "\nInstalled-Size: ${size}\n")
        message(FATAL_ERROR "${package}: no Installed-Size field in its control file")
    endif()
    file(WRITE ${tree}/DEBIAN/control "${control}")
    chsl_run(dpkg-deb --root-owner-group -Zxz --build ${tree} ${package})
    file(REMOVE_RECURSE ${tree})
endforeach()
