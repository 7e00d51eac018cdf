#include "DemoTest.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

// ---- fixture directories

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "chsldemo-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}

void TempDir::File(const std::string& name) const {
    std::ofstream(*this / name) << name << '\n';
}

void ExceptionLog::Record(TObject*, const std::exception& e) {
    messages.emplace_back(e.what());
}

// ---- the test fixture

void DemoTest::SetUp() {
    // Started by hand the tests run offscreen too, unless the caller asks for a platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    Application->OnException = TExceptionEvent(&errors, &ExceptionLog::Record);
}

// Nothing a test built stays for the next one.
void DemoTest::TearDown() {
    form.reset();
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    Pump();
    Application->OnException = TExceptionEvent();
    EXPECT_EQ(Screen->FormCount(), 0) << "a window outlived its form";
}

TForm1& DemoTest::CreateForm(const std::string& dir) {
    TForm1::SetListingDirectory(dir);
    form = std::make_unique<TForm1>(nullptr);
    return *form;
}

TForm1& DemoTest::ShowForm(const std::string& dir) {
    TForm1& f = CreateForm(dir);
    f.Show();
    EXPECT_TRUE(WaitUntilUp(WidgetOf(&f)));
    return f;
}

// ---- windows and widgets

QWidget* WidgetOf(const TControl* control) {
    return control ? dynamic_cast<QWidget*>(control->Peer()) : nullptr;
}

QWindow* WindowOf(QWidget* topLevel) {
    topLevel->winId(); // the native window exists before the first show
    return topLevel->windowHandle();
}

std::vector<QWidget*> TopLevels(const QString& title) {
    std::vector<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->windowTitle() == title) found.push_back(w);
    return found;
}

QWidget* ShownTopLevel(const QString& title) {
    QWidget* shown = nullptr;
    for (QWidget* w : TopLevels(title)) {
        if (!w->isVisible()) continue;
        EXPECT_EQ(shown, nullptr) << "two windows titled " << title.toStdString() << " are shown";
        shown = w;
    }
    return shown;
}

QAbstractItemView* ChooserList(QWidget* window) {
    return window ? window->findChild<QAbstractItemView*>("SelectList") : nullptr;
}

QStringList RowsShown(QAbstractItemView* view) {
    QStringList rows;
    const QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        rows << m->data(m->index(r, 0), Qt::DisplayRole).toString();
    return rows;
}

int CurrentRow(QAbstractItemView* view) {
    const QModelIndex i = view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// ---- real input

namespace {
QPoint InWindow(QWidget* widget, QPoint at) {
    return widget->mapTo(widget->window(), at);
}

// The row is scrolled into view first, as the user would scroll to it.
QPoint RowPoint(QAbstractItemView* view, int row) {
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const QRect r = view->visualRect(index);
    EXPECT_TRUE(view->viewport()->rect().contains(r.center()))
        << "row " << row << " is not in view";
    return InWindow(view->viewport(), r.center());
}
} // namespace

void Click(QWidget* widget) {
    QTest::mouseClick(WindowOf(widget->window()), Qt::LeftButton, {},
                      InWindow(widget, widget->rect().center()));
}

void Click(TControl& control) {
    Click(WidgetOf(&control));
}

void ClickRow(QAbstractItemView* view, int row) {
    QTest::mouseClick(WindowOf(view->window()), Qt::LeftButton, {}, RowPoint(view, row));
}

void DoubleClickRow(QAbstractItemView* view, int row) {
    QTest::mouseDClick(WindowOf(view->window()), Qt::LeftButton, {}, RowPoint(view, row));
}

void Key(QWidget* topLevel, Qt::Key key) {
    QTest::keyClick(WindowOf(topLevel), key);
}

void CloseBox(QWidget* topLevel) {
    WindowOf(topLevel)->close();
    Pump();
}

bool WaitUntilUp(QWidget* topLevel) {
    if (!topLevel) return false;
    QWindow* window = WindowOf(topLevel);
    return QTest::qWaitForWindowExposed(window) && QTest::qWaitForWindowActive(window);
}

// Also carries out the deletions that windows destroyed inside an event left for later.
void Pump() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WithModalWindow(const QString& title, const std::function<void()>& start,
                     const std::function<void(QWidget* window)>& whileUp, int reapMs) {
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = ShownTopLevel(title);
        if (!w || !WindowOf(w)->isExposed() || !w->isActiveWindow()) return;
        poll.stop();
        ran = true;
        whileUp(w);
    });
    QTimer reaper;
    reaper.setSingleShot(true);
    QObject::connect(&reaper, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the modal run of \"" << title.toStdString() << "\" did not end in time";
        poll.stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->done(QMessageBox::Ok);
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (Screen->Forms(i)->InModalRun()) Screen->Forms(i)->SetModalResult(mrAbort);
    });
    poll.start();
    reaper.start(reapMs);
    start();
    EXPECT_TRUE(ran) << "no window titled \"" << title.toStdString() << "\" came up";
}
