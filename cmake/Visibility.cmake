# Symbols are hidden unless CHSL_API (platform/rtl/Export.h) exports them, so the shared library's
# interface is what its public headers mark. Set before any target is made.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
