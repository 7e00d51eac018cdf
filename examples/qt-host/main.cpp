// A plain Qt program that uses the chooser both ways, with Qt's own main loop and no
// Application->Initialize:
// - "Pick a fruit" asks in one call, chsl::qt::getItem, as QInputDialog::getItem asks;
// - "Pick fruits" runs the component: a chooser that belongs to the window
//   (chsl::qt::HostWindow), set up once and run on every press, several items at a time.
// Both dialogs are the window's: transient for it, modal, centred over it. The program writes
// qualified names only, as a Qt program with names of its own would.
// chslet_qt_host --smoke presses "Pick a fruit" and quits while the dialog is up, so the call
// returns as cancelled and the program ends: handy for a smoke test.
#define CHSL_NO_CLASSIC_NAMES
#include <chslet/Chslet.h>
#include <chslet/qt/QtChooser.h>
#include <chslet/qt/QtHost.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Fruit");
    auto* one = new QPushButton("Pick a fruit");
    auto* several = new QPushButton("Pick fruits");
    auto* shown = new QLabel("Nothing chosen yet");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(one);
    layout->addWidget(several);
    layout->addWidget(shown);
    const QStringList fruit{"Cherry", "Apple", "Banana"};

    // One call: the item, and ok for whether the user chose one.
    QObject::connect(one, &QPushButton::clicked, [&] {
        bool ok = false;
        const QString item =
            chsl::qt::getItem(&window, "Pick a fruit", "Fruit:", fruit, 0, &ok,
                              chsl::qt::ChooserOption::Sorted | chsl::qt::ChooserOption::ShowFilter);
        if (ok) {
            shown->setText(item);
            std::printf("chosen: %s\n", item.toUtf8().constData());
        } else {
            std::printf("cancelled\n");
        }
    });

    // The component: it goes with the window, and keeps its settings between runs.
    auto* chooser = new chsl::TChooselet(chsl::qt::HostWindow(&window));
    chooser->SetCaption("Pick fruits");
    for (const QString& f : fruit)
        chooser->PickItems()->Add(f.toStdString());
    chooser->SetSort(true);
    chooser->SetMultiSel(true);
    QObject::connect(several, &QPushButton::clicked, [&] {
        if (chooser->Execute() != chsl::controls::mrOk) {
            std::printf("cancelled\n");
            return;
        }
        QStringList items;
        for (int i = 0; i < chooser->SelectedItems()->Count(); ++i)
            items << QString::fromStdString(chooser->SelectedItems()->Strings(i));
        shown->setText(items.join(", "));
        std::printf("chosen: %s\n", items.join(", ").toUtf8().constData());
    });

    window.resize(240, 120);
    window.show();
    if (argc > 1 && std::strcmp(argv[1], "--smoke") == 0) {
        QTimer::singleShot(0, one, &QPushButton::click);
        QTimer::singleShot(200, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
