// The Qt-facing header first, the classic ones after it, without CHSL_NO_CLASSIC_NAMES: the
// classic headers still make the classic names visible, since the first one hid none. The
// component way with those names (driven by test_qt_chooser.cpp).
#include "Chslet/qt/QtChooser.h"

#include "Chslet/Chslet.h"
#include "qt/QtHost.h"

#include <QWidget>

#include <type_traits>

static_assert(std::is_same_v<TChooselet, chsl::TChooselet>);

QString AskByTheComponentAfterTheQtHeader(QWidget* parent) {
    auto* chooser = new TChooselet(HostWindow(parent));
    for (const char* item : {"one", "two", "three"})
        chooser->PickItems()->Add(item);
    chooser->SetCaption("Component after the Qt header");
    const QString chosen = chooser->Execute() == mrOk
                               ? QString::fromStdString(chooser->SelectedItem())
                               : QString("cancelled");
    delete chooser;
    return chosen;
}
