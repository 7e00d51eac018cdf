// A plain Qt program that uses the chooser: no Application->Initialize, Qt's own main loop. The
// button's lambda runs the chooser as a dialog of the button's window and shows the choice.
// chslet_qt_host --smoke presses the button and quits while the dialog is up, so the dialog
// closes as cancelled and the program ends: handy for a smoke test.
#include <chslet/Chslet.h>
#include <chslet/qt/QtHost.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QPushButton button("Pick a fruit");
    button.resize(240, 80);
    auto* chooser = new TChooselet(chsl::qt::HostWindow(&button)); // goes with the window
    chooser->SetCaption("Pick a fruit");
    for (const char* fruit : {"Cherry", "Apple", "Banana"})
        chooser->PickItems()->Add(fruit);
    chooser->SetSort(true);
    QObject::connect(&button, &QPushButton::clicked, [&] {
        if (chooser->Execute() == mrOk) {
            button.setText(QString::fromStdString(chooser->SelectedItem()));
            std::printf("chosen: %s\n", chooser->SelectedItem().c_str());
        } else {
            std::printf("cancelled\n");
        }
    });
    button.show();
    if (argc > 1 && std::strcmp(argv[1], "--smoke") == 0) {
        QTimer::singleShot(0, &button, &QPushButton::click);
        QTimer::singleShot(200, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
