// A Qt program with an Application of its own asks both ways: the Qt-facing header first, then
// the component's headers with the classic names turned off. Everything reads with qualified
// names beside the host's own (driven by test_qt_chooser.cpp).
#include "Chslet/qt/QtChooser.h"

#define CHSL_NO_CLASSIC_NAMES
#include "Chslet/Chslet.h"
#include "qt/QtHost.h"

#include <QWidget>

struct Application {
    int runs = 0;
};

QString AskBothWaysWithQualifiedNames(QWidget* parent) {
    Application app;
    auto* chooser = new chsl::TChooselet(chsl::qt::HostWindow(parent));
    chooser->PickItems()->Add("component");
    chooser->SetCaption("Qualified component");
    app.runs += chooser->Execute() == chsl::controls::mrOk ? 1 : 0;
    delete chooser;
    bool ok = false;
    const QString item = chsl::qt::getItem(parent, "Qualified call", QString(), {"call"}, 0, &ok);
    app.runs += ok ? 1 : 0;
    return QString::number(app.runs) + " " + item;
}
