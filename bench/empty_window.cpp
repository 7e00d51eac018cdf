// The floor of a window's start-up: a Qt Widgets window holding one line of text, shown at
// once, and nothing else. bench/speed_round.py times its first picture beside chslpick's, at
// the size of chslpick's window, so that both put as many pixels on the screen.
//
//     build/bench/empty_window [WINDOW-NAME [WIDTHxHEIGHT]]

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("empty"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("/usr/share/pkg-1/file-0000001.txt")));
    if (argc > 2) {
        const QStringList size = QString::fromLatin1(argv[2]).split(QLatin1Char('x'));
        if (size.size() == 2) window.resize(size[0].toInt(), size[1].toInt());
    }
    window.show();
    return QApplication::exec();
}
