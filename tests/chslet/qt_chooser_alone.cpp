// A Qt program with names of its own that the classic names would hide (Application, TForm,
// TStringList) includes only the Qt-facing header: its own names are the only ones in sight,
// unqualified. The chooser is then asked with them (driven by test_qt_chooser.cpp).
#include "Chslet/qt/QtChooser.h"

#include <QStringList>
#include <QWidget>

struct Application {
    QString title = "The host's own";
};
struct TStringList {
    QStringList texts{"one", "two", "three"};
};
struct TForm {
    Application app;
    TStringList items;
};

QString AskWithTheHostsOwnNames(QWidget* parent, bool* ok) {
    const TForm form;
    return chsl::qt::getItem(parent, form.app.title, "Pick one:", form.items.texts, 1, ok,
                             chsl::qt::ChooserOption::Sorted);
}
