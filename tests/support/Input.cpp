/*
 * Turns positions in controls, list items and view rows into real mouse and key events on the
 * top-level window. Each point is first mapped to window coordinates, because the events are sent
 * to the window and not to the widget. After the input the helpers pump events, so a test can
 * check the outcome as soon as they return.
 */
#include "support/Input.h"

#include "support/Windows.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

QPoint InWindow(QWidget* widget, QPoint at) {
    return widget->mapTo(widget->window(), at);
}

QAbstractItemView* ViewOf(TListBox& list) {
    auto* view = qobject_cast<QAbstractItemView*>(WidgetOf(&list));
    EXPECT_NE(view, nullptr) << "the list box has no list view";
    return view;
}

void Click(QWidget* widget, QPoint at, Qt::KeyboardModifiers mods) {
    QTest::mouseClick(WindowOf(widget->window()), Qt::LeftButton, mods, at);
    Pump();
}

void DoubleClick(QWidget* widget, QPoint at) {
    QTest::mouseDClick(WindowOf(widget->window()), Qt::LeftButton, {}, at);
    Pump();
}

} // namespace

QPoint PointIn(TControl& c, QPoint at) {
    QWidget* w = WidgetOf(&c);
    // The point (-1, -1) stands for the centre of the control, so that exact position cannot be
    // requested.
    if (at == QPoint(-1, -1)) at = w->rect().center();
    return InWindow(w, at);
}

QPoint ItemPoint(TListBox& list, int i) {
    QAbstractItemView* view = ViewOf(list);
    // Nothing scrolls here, unlike in RowPoint, so the item has to be in view already. The
    // rectangle is relative to the viewport, hence the mapping from there.
    const QRect r = view->visualRect(view->model()->index(i, 0));
    return InWindow(view->viewport(), r.center());
}

QPoint RowPoint(QAbstractItemView* view, int row) {
    const QModelIndex index = view->model()->index(row, 0);
    // Scrolling must come before visualRect, which gives the row's position at the current scroll
    // offset.
    view->scrollTo(index);
    const QRect r = view->visualRect(index);
    EXPECT_TRUE(view->viewport()->rect().contains(r.center()))
        << "row " << row << " is not in view";
    return InWindow(view->viewport(), r.center());
}

void ClickOn(TControl& c, Qt::KeyboardModifiers mods, QPoint at) {
    Click(WidgetOf(&c), PointIn(c, at), mods);
}

void ClickOn(QWidget* widget, Qt::KeyboardModifiers mods) {
    Click(widget, InWindow(widget, widget->rect().center()), mods);
}

void ClickItem(TListBox& list, int i, Qt::KeyboardModifiers mods) {
    Click(WidgetOf(&list), ItemPoint(list, i), mods);
}

void DoubleClickItem(TListBox& list, int i) {
    DoubleClick(WidgetOf(&list), ItemPoint(list, i));
}

void ClickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers mods) {
    Click(view, RowPoint(view, row), mods);
}

void DoubleClickRow(QAbstractItemView* view, int row) {
    DoubleClick(view, RowPoint(view, row));
}

void KeyTo(QWidget* topLevel, Qt::Key key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(WindowOf(topLevel), key, mods);
    Pump();
}

void KeyTo(TForm& form, Qt::Key key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(WindowOf(form), key, mods);
    Pump();
}

void CloseWindow(QWidget* topLevel) {
    WindowOf(topLevel)->close();
    Pump();
}

void CloseWindow(TForm& form) {
    WindowOf(form)->close();
    Pump();
}

void Drag(QWindow* w, QPoint at, const std::vector<QPoint>& offsets,
          const std::function<void()>& each) {
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QPoint last = at;
    for (const QPoint& d : offsets) {
        // Offsets count from the press point, not from the previous stop: (10,0) then (10,5) ends
        // at at+(10,5).
        const QPoint from = last, to = at + d;
        // Rounds the longer axis up to moves of about three pixels: a distance of 10 gives
        // (10+2)/3 = 4 steps. A zero distance still sends one move.
        const int steps = std::max(
            1, (std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())) + 2) / 3);
        for (int i = 1; i <= steps; ++i) {
            last = from + (to - from) * i / steps;
            QTest::mouseMove(w, last);
        }
        Pump();
        // The callback runs with the button still down, once per offset, after that stop's moves
        // are processed.
        if (each) each();
    }
    // With no offsets, last is still the press point and the drag becomes a plain click.
    QTest::mouseRelease(w, Qt::LeftButton, {}, last);
    Pump();
}

void Drag(TForm& form, QPoint at, const std::vector<QPoint>& offsets,
          const std::function<void()>& each) {
    Drag(WindowOf(form), at, offsets, each);
}
