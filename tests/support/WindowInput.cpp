/*
 * Turns a control into its Qt widget, maps a point of it to window coordinates and sends the click
 * or key to the QWindow, not straight to the widget. Qt then picks the receiver itself.
 */
#include "support/WindowInput.h"

#include "qt/ChildPeer.h"

#include <QAbstractItemView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

QWidget* WidgetOf(const TControl* c) {
    return PeerWidget(c);
}

QWindow* WindowOf(TForm& form) {
    form.HandleNeeded();
    QWidget* w = WidgetOf(&form);
    w->winId(); // makes the native window exist before the first show
    return w->windowHandle();
}

QPoint PointIn(TControl& c, QPoint at) {
    QWidget* w = WidgetOf(&c);
    // (-1, -1) stands for the centre, so that exact point cannot be asked for.
    if (at == QPoint(-1, -1)) at = w->rect().center();
    return w->mapTo(w->window(), at);
}

void ClickOn(TControl& c, Qt::KeyboardModifiers mods, QPoint at) {
    QTest::mouseClick(WindowOf(*c.ParentForm()), Qt::LeftButton, mods, PointIn(c, at));
}

void KeyTo(TForm& form, Qt::Key key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(WindowOf(form), key, mods);
}

QPoint ItemPoint(TListBox& list, int i) {
    auto* view = dynamic_cast<QAbstractItemView*>(WidgetOf(&list));
    // visualRect is in viewport coordinates, so the mapping starts from the viewport; starting
    // from the view would miss its frame offset.
    const QRect r = view->visualRect(view->model()->index(i, 0));
    return view->viewport()->mapTo(view->window(), r.center());
}

void WaitUntilUp(TForm& form) {
    QWindow* window = WindowOf(form);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

void ShowAndWait(TForm& form) {
    form.Show();
    WaitUntilUp(form);
}
