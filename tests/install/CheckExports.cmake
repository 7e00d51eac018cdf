# Script mode: LIBRARY (the shared libchslet), NM. The library exports the public interface and
# none of the internals: the Qt peers and views, the description tree, the string storage.
execute_process(COMMAND ${NM} -DC --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
set(exported
    "T chsl::InstallChslet\\(\\)" "T chsl::TChooselet::Execute\\(\\)"
    "T chsl::TSelectForm::StaticClass\\(\\)" "T chsl::classes::ReadNewComponent\\("
    "T chsl_assert_failed\\(" "B chsl::controls::Application"
    "typeinfo for chsl::rtl::EReadError" "typeinfo for chsl::controls::TForm"
    "T chsl::qt::HostWindow\\(QWidget" "typeinfo for chsl::controls::THostWindow"
    "T chsl::qt::getItem\\(QWidget" "T chsl::qt::getItems\\(QWidget"
    "T chsl::rtl::TSystemBuffer::Release\\(\\)" "T chsl::rtl::SystemAllocate\\(")
set(hidden QtFormPeer QtListBoxPeer QtButtonPeer QtLabelPeer QtListModel QtUniformListView
    QtPaintContext TDfmObject ParseDfm PrintDfm TFoldTable TStringEntry TTextBlocks
    SortStringEntries RegisterControlClasses TQtHostWindow QtHostLink QtFormAccessible TOneCall LabelText)
foreach(pattern ${exported})
    if(NOT symbols MATCHES "${pattern}")
        message(FATAL_ERROR "not exported: ${pattern}")
    endif()
endforeach()
foreach(name ${hidden})
    string(REGEX MATCH "[^\n]*${name}[^\n]*" line "${symbols}")
    if(line)
        message(FATAL_ERROR "exported, though internal: ${line}")
    endif()
endforeach()
string(REGEX MATCHALL "\n" lines "${symbols}")
list(LENGTH lines count)
message("${count} symbols exported; the public ones present, no internal one")
