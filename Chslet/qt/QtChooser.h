#pragma once
/// @file
/// For Qt programs: the chooser in one call, in the manner of QInputDialog::getItem, with Qt's
/// strings and the caller's widget as the parent.
///
///   bool ok = false;
///   const QString fruit = chsl::qt::getItem(this, tr("Fruit"), tr("Pick a fruit:"),
///                                           {"Cherry", "Apple", "Banana"}, 0, &ok);
///   if (ok) label->setText(fruit);
///
/// This header declares its names in chsl::qt only and includes no header that makes the
/// classic unqualified names visible: a program with names of its own such as Application
/// includes it as it is, before or after any other header. (Chslet/Chslet.h, when a program
/// includes it as well, keeps its own rule for the classic names.) Unlike the other public
/// headers it has Qt types in its interface, being the one meant for Qt programs.

#include "rtl/Export.h"

#include <QFlags>
#include <QString>
#include <QStringList>

class QWidget;

namespace chsl::qt {

/// What a one-call chooser offers beyond the plain list.
enum class ChooserOption : unsigned {
    /// A filter line above the list: typing narrows the list to the items that hold every
    /// space-separated word; the keys that move in the list still move in it.
    ShowFilter = 0x1,
    /// The list shows the items in alphabetical order, ASCII letters without case, equal ones
    /// in their given order. Indices given and results returned still refer to `items`.
    Sorted = 0x2,
    /// The window can be resized, never below its starting size.
    Sizeable = 0x4,
};
/// An OR combination of ChooserOption values.
using ChooserOptions = QFlags<ChooserOption>;
Q_DECLARE_OPERATORS_FOR_FLAGS(ChooserOptions)

/// Lets the user choose one of `items` in a modal chooser and returns it. The chooser is a
/// dialog of `parent`'s window: transient for it, blocking it while it runs and centred over
/// it (on the screen without a parent, or while the window is hidden or minimised). `title` is
/// the window's title, `label` the plain text above the list (none when empty). The list starts on
/// item `current` (the first when `current` is outside `items`). OK, Enter and a double-click
/// on an item choose: the function returns that item, exactly as given, and sets `*ok` to true
/// when `ok` is not null. Cancel, Escape and the close box, and a run that ends otherwise (the
/// parent's window destroyed, the program quitting), set `*ok` to false and return
/// `items.value(current)`, as QInputDialog::getItem does. OK while no item is current (an empty
/// list, or a filter line that hides every item) chooses nothing and returns as Cancel does.
/// Texts go to the chooser as UTF-8.
CHSL_API QString getItem(QWidget* parent, const QString& title, const QString& label,
                         const QStringList& items, int current = 0, bool* ok = nullptr,
                         ChooserOptions options = {});

/// The same chooser with several items selectable (Ctrl+click, Shift+click, Shift with the
/// arrow keys; Ctrl+Space on the filter line) and none selected at first; the list starts on
/// item `current`, and a double-click only selects. OK and Enter return the selected items in
/// the order shown, possibly none, and set `*ok` to true; a selected item that a filter hides is
/// still selected. Every other end of the run returns an empty list and sets `*ok` to false.
CHSL_API QStringList getItems(QWidget* parent, const QString& title, const QString& label,
                              const QStringList& items, int current = 0, bool* ok = nullptr,
                              ChooserOptions options = {});

} // namespace chsl::qt
