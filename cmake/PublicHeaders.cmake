# The public headers of the platform (below platform/), the ones a host may include: installed
# under include/chslet (cmake/Install.cmake) and described by the reference (cmake/Reference.cmake).
# With Chslet/Chslet.h and the chooser's headers below they are the whole interface; every other
# header is internal.
set(CHSL_PUBLIC_HEADERS
    rtl/Assert.h rtl/Exceptions.h rtl/Export.h rtl/FilterWords.h rtl/FindFile.h rtl/Format.h
    rtl/MatchMode.h rtl/MatchRanges.h rtl/Namespaces.h
    rtl/RowFilter.h rtl/Strings.h rtl/SystemAllocator.h rtl/Types.h
    classes/Component.h classes/Events.h classes/Filer.h classes/Guard.h classes/NameIndex.h
    classes/Resources.h classes/TypeInfo.h
    controls/Controls.h controls/Coord.h controls/ExtCtrls.h controls/Forms.h controls/Fwd.h controls/Graphics.h
    controls/Messages.h controls/ShortCuts.h controls/StdCtrls.h controls/Widgetset.h controls/WinApi.h
    qt/QtHost.h qt/QtWidgetset.h)
# The chooser's public headers beside Chslet/Chslet.h (below Chslet/), installed by folder under
# include/chslet as the platform's are: <chslet/qt/QtChooser.h>.
set(CHSL_CHOOSER_PUBLIC_HEADERS qt/QtChooser.h)
