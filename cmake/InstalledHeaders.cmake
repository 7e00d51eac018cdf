# Script mode (cmake/Install.cmake runs it when a public header changes). Writes the public
# headers as they are installed: each include of another public header, which the tree spells
# "controls/Forms.h" (found through -I platform), becomes <chslet/controls/Forms.h>, so a host
# needs only the folder above chslet/ on its include path and never finds our rtl/, classes/
# or controls/ in place of folders of its own. Every other line is copied as it is.
#   LIST  a file setting chsl_header_sources (the headers in the tree), chsl_header_spellings
#         (how the tree includes each), chsl_header_names (each one's path below chslet/) and
#         chsl_header_stage (the folder written, its chslet/ inside)
include(${LIST})
foreach(source name IN ZIP_LISTS chsl_header_sources chsl_header_names)
    file(READ ${source} text)
    string(REGEX MATCHALL "#[ \t]*include[ \t]*\"[^\"\n]+\"" directives "${text}")
    foreach(directive IN LISTS directives)
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\"$" "\\1" included "${directive}")
        list(FIND chsl_header_spellings "${included}" at)
        if(at GREATER_EQUAL 0)
            list(GET chsl_header_names ${at} installed)
            string(REPLACE "${directive}" "#include <chslet/${installed}>" text "${text}")
        endif()
    endforeach()
    file(WRITE ${chsl_header_stage}/chslet/${name} "${text}")
endforeach()
