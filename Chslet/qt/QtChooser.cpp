// The one-call choosers for Qt programs: a chooser built for one question, run as a dialog of
// the caller's window, and gone when the call returns.
#include "Chslet/qt/QtChooser.h"

#include "Chslet/Chslet.h"
#include "qt/QtHost.h"
#include "rtl/Assert.h"

#include <QWidget>

#include <memory>

namespace chsl::qt {

namespace {

// One question: its chooser belongs to the parent's host window, so that its window is that
// window's dialog, or without a parent to an owner of its own. The window's destruction during
// the run takes the chooser with it; otherwise the chooser goes when the call ends.
class TOneCall {
public:
    TOneCall(QWidget* parent, const QString& title, const QString& label, const QStringList& items,
             int current, ChooserOptions options, bool multi);
    TOneCall(const TOneCall&) = delete;
    TOneCall& operator=(const TOneCall&) = delete;

    // Runs the chooser; whether the user confirmed it and its results are there to read.
    bool Confirmed();
    // The given item behind an item of the chooser's list (its value is its index in items).
    const QString& ItemOf(TItemData data) const;
    TChooselet& Chooser() const { return *FChooser.Get(); }

private:
    // Deletes the chooser it refers to, unless it is gone already; also when the build fails.
    struct TChooserRef : TGuarded<TChooselet> {
        using TGuarded<TChooselet>::operator=;
        ~TChooserRef() { delete Get(); }
    };
    std::unique_ptr<TComponent> FOwnOwner;
    TChooserRef FChooser;
    // A copy (shared, not copied) of the items, which host code inside the run cannot take away.
    QStringList FItems;
};

// A label's "&" is shown as itself, as a Qt label without a buddy shows it.
AnsiString LabelText(const QString& label) {
    AnsiString text = label.toStdString();
    for (size_t i = text.find('&'); i != AnsiString::npos; i = text.find('&', i + 2))
        text.insert(i, 1, '&');
    return text;
}

TOneCall::TOneCall(QWidget* parent, const QString& title, const QString& label,
                   const QStringList& items, int current, ChooserOptions options, bool multi)
    : FItems(items) {
    TComponent* owner = HostWindow(parent);
    if (!owner) {
        FOwnOwner = std::make_unique<TComponent>(nullptr);
        owner = FOwnOwner.get();
    }
    auto* chooser = new TChooselet(owner);
    FChooser = chooser;
    chooser->SetCaption(title.toStdString());
    chooser->SetTitle(LabelText(label));
    chooser->SetShowTitle(!label.isEmpty());
    chooser->SetMultiSel(multi);
    chooser->SetAcceptDblClick(!multi); // a double-click chooses one item, never a selection
    chooser->SetShowFilter(options.testFlag(ChooserOption::ShowFilter));
    chooser->SetSizeable(options.testFlag(ChooserOption::Sizeable));

    // Each entry keeps its index in items as its value, whatever order the list shows: the
    // results come back as the caller's own strings, and the start as the caller's index.
    TStringList& list = *chooser->PickItems();
    list.Reserve(static_cast<int>(FItems.size()));
    for (qsizetype i = 0; i < FItems.size(); ++i)
        list.AddData(FItems[i].toStdString(), static_cast<TItemData>(i));
    if (options.testFlag(ChooserOption::Sorted)) list.Sort();
    int start = -1; // the first item
    for (int i = 0; i < list.Count(); ++i)
        if (list.Data(i) == current) {
            start = i;
            break;
        }
    chooser->SetItemIndex(start);
}

bool TOneCall::Confirmed() {
    const int result = FChooser->Execute();
    return FChooser && result == mrOk; // a chooser gone with the window captured nothing
}

const QString& TOneCall::ItemOf(TItemData data) const {
    CHSL_ASSERT(data >= 0 && data < FItems.size(), "every entry's value is an index in items");
    return FItems[static_cast<qsizetype>(data)];
}

} // namespace

QString getItem(QWidget* parent, const QString& title, const QString& label,
                const QStringList& items, int current, bool* ok, ChooserOptions options) {
    const QString unchosen = items.value(current);
    TOneCall call(parent, title, label, items, current, options, false);
    const bool chosen = call.Confirmed() && call.Chooser().ItemIndex() >= 0;
    if (ok) *ok = chosen;
    return chosen ? call.ItemOf(call.Chooser().ItemData()) : unchosen;
}

QStringList getItems(QWidget* parent, const QString& title, const QString& label,
                     const QStringList& items, int current, bool* ok, ChooserOptions options) {
    TOneCall call(parent, title, label, items, current, options, true);
    const bool chosen = call.Confirmed();
    if (ok) *ok = chosen;
    QStringList result;
    if (!chosen) return result;
    const TStringList& selected = *call.Chooser().SelectedItems();
    result.reserve(selected.Count());
    for (int i = 0; i < selected.Count(); ++i)
        result.append(call.ItemOf(selected.Data(i)));
    return result;
}

} // namespace chsl::qt
