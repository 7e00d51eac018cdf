#pragma once
/// @file
/// The project's namespaces: chsl::rtl, chsl::classes, chsl::controls, chsl::qt (the widgetset),
/// and chsl for the chooser. Code inside chsl sees every layer's names. So that classic code
/// (descriptions' class names, programs written for the classic form library) reads unqualified,
/// the names are also visible at global scope, unless the host defines CHSL_NO_CLASSIC_NAMES before
/// including any header of the project (then it writes chsl::TChooselet,
/// chsl::controls::Application, …).

namespace chsl {
namespace rtl {}
namespace classes {}
namespace controls {}
namespace qt {}
using namespace rtl;
using namespace classes;
using namespace controls;
using namespace qt;
} // namespace chsl

#ifndef CHSL_NO_CLASSIC_NAMES
using namespace chsl;
#endif
