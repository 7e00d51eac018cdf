#pragma once
// Shared pieces of the demonstration's windowed tests: fixture directories, the main form
// built from its description, the Qt windows and widgets a user sees, and real input through
// the window system's path (QWindow), so that modality and hit testing apply as for a user.

#include "chsldemo/Uchsl.h"

#include <QAbstractItemView>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable values in failure messages.
inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(", ").toStdString() << '}';
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << " x " << s.height();
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.width() << " x " << r.height() << " at (" << r.x() << ", " << r.y() << ')';
}

// A fresh directory under the temporary directory; removed with its content at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return FPath; }
    std::string operator/(const std::string& name) const { return FPath + "/" + name; }
    // A regular file with a line of content.
    void File(const std::string& name) const;

private:
    std::string FPath;
};

// Records what reaches the application's exception report instead of showing a box.
class ExceptionLog : public TObject {
public:
    void Record(TObject* sender, const std::exception& e);
    std::vector<std::string> messages;
};

// Each test gets the Qt widgetset, an exception log in place of the report's box, and a main
// form of its own (CreateForm), destroyed with every window it built at the end.
class DemoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds TForm1 listing dir, as the program does; the form stays hidden.
    TForm1& CreateForm(const std::string& dir);
    // CreateForm, then shows the form and waits until it is exposed and active.
    TForm1& ShowForm(const std::string& dir);

    std::unique_ptr<TForm1> form;
    ExceptionLog errors;
};

QWidget* WidgetOf(const TControl* control);
QWindow* WindowOf(QWidget* topLevel);
// The top-level windows with this title, shown or not.
std::vector<QWidget*> TopLevels(const QString& title);
// The one shown top-level window with this title, or null.
QWidget* ShownTopLevel(const QString& title);
// The list view of a selection window.
QAbstractItemView* ChooserList(QWidget* window);
// The texts a list view shows, in rows.
QStringList RowsShown(QAbstractItemView* view);
// The current row a list view shows (-1: none).
int CurrentRow(QAbstractItemView* view);

// Real input: through the QWindow of the widget's top-level window.
void Click(QWidget* widget);
void Click(TControl& control);
void ClickRow(QAbstractItemView* view, int row);
void DoubleClickRow(QAbstractItemView* view, int row);
void Key(QWidget* topLevel, Qt::Key key);
// Asks the window to close, as its title bar's close box does.
void CloseBox(QWidget* topLevel);

// Waits until the window is exposed and active.
bool WaitUntilUp(QWidget* topLevel);
void Pump();

// A modal run opened by user input: `start` gives the input that opens it (and returns once
// the run has ended); `whileUp` runs inside the run once the window titled `title` is up and
// active. If the run is still going after reapMs, the test fails and every modal run is ended.
void WithModalWindow(const QString& title, const std::function<void()>& start,
                     const std::function<void(QWidget* window)>& whileUp, int reapMs = 10000);
