/*
 * Copies a view's styled text into the widget's document when built and again on each Caption
 * sync, while the font and other common properties go through helpers shared by child peers. The
 * fixed-width face is applied after those helpers, at the size the widget's font then has. Once
 * Destroy has cleared FView, Sync does nothing.
 */
#include "qt/TextViewPeer.h"

#include "qt/ChildPeer.h"
#include "qt/Convert.h"
#include "qt/Dispatch.h"

#include <QFontDatabase>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace chsl::qt {

namespace {
QColor PaletteColor(int index) {
    return QColor::fromRgb(AnsiColor(index));
}

// start and length count bytes, and each stretch is decoded alone: a run boundary inside a
// multibyte character would show replacement characters.
QString Utf8(const std::string& text, size_t start, size_t length) {
    return QString::fromUtf8(text.data() + start, static_cast<qsizetype>(length));
}
} // namespace

QtTextViewPeer::QtTextViewPeer(TTextView& view, QWidget* parent)
    : QPlainTextEdit(parent), FView(&view) {
    const QSignalBlocker block(this);
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    setFocusPolicy(view.TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    MirrorChildCommon(*this, view);
    ApplyFixedFont();
    setAccessibleName(ToQString(view.AccessibleName()));
    SyncText();
}

TPeerPtr<TControlPeer> QtTextViewPeer::Make(TTextView& view) {
    return TPeerPtr<TControlPeer>(new QtTextViewPeer(view, PeerWidget(view.Parent())));
}

// The control's font gives the size; the face is the system's fixed-width one.
void QtTextViewPeer::ApplyFixedFont() {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFont own = font();
    // pixelSize() is -1 for a font sized in points; the system font then keeps its own size.
    if (own.pixelSize() > 0) fixed.setPixelSize(own.pixelSize());
    setFont(fixed);
}

// Plain stretches are inserted in the document's own format, styled ones with their colours.
// One edit block: the document lays out once.
void QtTextViewPeer::SyncText() {
    const TStyledText& styled = FView->Styled();
    QTextDocument* doc = document();
    doc->clear();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    const QTextCharFormat plain = cursor.charFormat();
    size_t at = 0;
    // Runs must ascend without overlap, since at only marks where the last one ended. With Text
    // "ab cd" and a run at 3 of length 2, "ab " goes in plain, "cd" styled, and at becomes 5,
    // leaving no tail.
    for (const TTextRun& run : styled.Runs) {
        if (run.Start > at) cursor.insertText(Utf8(styled.Text, at, run.Start - at), plain);
        QTextCharFormat format = plain;
        if (run.Fore >= 0) format.setForeground(PaletteColor(run.Fore));
        if (run.Back >= 0) format.setBackground(PaletteColor(run.Back));
        if (run.Bold) format.setFontWeight(QFont::Bold);
        cursor.insertText(Utf8(styled.Text, run.Start, run.Length), format);
        at = run.Start + run.Length;
    }
    if (styled.Text.size() > at)
        cursor.insertText(Utf8(styled.Text, at, styled.Text.size() - at), plain);
    cursor.endEditBlock();
    moveCursor(QTextCursor::Start);
}

void QtTextViewPeer::Sync(TPeerSync what) {
    if (!FView) return;
    const QSignalBlocker block(this);
    if (what == TPeerSync::Caption) return SyncText();
    if (what == TPeerSync::AccessibleName)
        return setAccessibleName(ToQString(FView->AccessibleName()));
    SyncChildCommon(*this, *FView, what);
    if (what == TPeerSync::Font) ApplyFixedFont();
}

void QtTextViewPeer::Invalidate(const TRect* rect) {
    // The text is painted on the viewport, so an update of the widget itself would not redraw it.
    rect ? viewport()->update(ToQRect(*rect)) : viewport()->update();
}

void QtTextViewPeer::Destroy() {
    FView = nullptr;
    QtDispatch::DisposeWidget(this);
}

} // namespace chsl::qt
