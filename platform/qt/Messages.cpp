// Qt's own messages for programs that keep them off standard error (QuietQtMessages).

#include "qt/QtWidgetset.h"

#include <QtGlobal>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace chsl::qt {

namespace {

QtMessageHandler gQtHandler = nullptr; // Qt's own, for the fatal messages

// A fatal message goes to Qt's handler, which prints it before Qt aborts the program.
void KeepFatalOnly(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && gQtHandler) gQtHandler(type, context, text);
}

bool ShowQtMessages() {
    const char* v = std::getenv("CHSL_QT_MESSAGES");
    return v && *v && std::strcmp(v, "0") != 0;
}

} // namespace

void QuietQtMessages() {
    if (ShowQtMessages()) return;
    static std::once_flag once;
    std::call_once(once, [] { gQtHandler = qInstallMessageHandler(KeepFatalOnly); });
}

} // namespace chsl::qt
