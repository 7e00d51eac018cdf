// The classic header first, with its classic names, the Qt-facing one after it: both kinds of
// names are there side by side (driven by test_qt_chooser.cpp).
#include "Chslet/Chslet.h"

#include "Chslet/qt/QtChooser.h"

#include <QWidget>

#include <type_traits>

static_assert(std::is_same_v<TChooselet, chsl::TChooselet>);

QStringList AskSeveralAfterTheClassicHeader(QWidget* parent, bool* ok) {
    return chsl::qt::getItems(parent, "Several after the classic header", QString(),
                              {"one", "two", "three"}, 0, ok);
}
