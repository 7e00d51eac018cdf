/*
 * Resolves system colours to fixed values, publishes the font's properties, and forwards canvas
 * drawing and text measuring to the widgetset. Each font setter stores a value that differs and
 * then calls Changed, so whoever holds the hook hears once per real change. A canvas paints only
 * between BeginPaint and EndPaint, with its own font and brush; measuring needs no paint. Live
 * canvases are kept in a set of addresses, which lets a handle be checked before it is used as a
 * pointer.
 */
#include "controls/Graphics.h"

#include "controls/Coord.h"
#include "controls/Widgetset.h"

#include <unordered_set>
#include <utility>

namespace chsl::controls {

// ---- colours and character sets

TColor ColorToRGB(TColor c) {
    // clNone and clDefault also leave here unchanged: their top bytes are 0x1F and 0x20, not 0x80.
    if (!IsSystemColor(c)) return c;
    // The desktop's classic scheme.
    static constexpr TColor kSystem[] = {
        0xC8C8C8, 0x000000, 0x800000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
        0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
        0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000, 0xE1FFFF};
    // The low byte is the table index: clBtnFace, 0x8000000F, gives 15 and so 0xC0C0C0. The table
    // ends at 24 (clInfoBk), and a higher index gives black.
    const unsigned index = static_cast<uint32_t>(c) & 0xFFu;
    return index < std::size(kSystem) ? kSystem[index] : clBlack;
}

const TIdentMap& ColorIdents() {
    static const TIdentMap map{{
        {"clBlack", clBlack},
        {"clMaroon", clMaroon},
        {"clGreen", clGreen},
        {"clOlive", clOlive},
        {"clNavy", clNavy},
        {"clPurple", clPurple},
        {"clTeal", clTeal},
        {"clGray", clGray},
        {"clSilver", clSilver},
        {"clRed", clRed},
        {"clLime", clLime},
        {"clYellow", clYellow},
        {"clBlue", clBlue},
        {"clFuchsia", clFuchsia},
        {"clAqua", clAqua},
        {"clWhite", clWhite},
        {"clNone", clNone},
        {"clDefault", clDefault},
        {"clScrollBar", clScrollBar},
        {"clBackground", clBackground},
        {"clActiveCaption", clActiveCaption},
        {"clInactiveCaption", clInactiveCaption},
        {"clMenu", clMenu},
        {"clWindow", clWindow},
        {"clWindowFrame", clWindowFrame},
        {"clMenuText", clMenuText},
        {"clWindowText", clWindowText},
        {"clCaptionText", clCaptionText},
        {"clActiveBorder", clActiveBorder},
        {"clInactiveBorder", clInactiveBorder},
        {"clAppWorkSpace", clAppWorkSpace},
        {"clHighlight", clHighlight},
        {"clHighlightText", clHighlightText},
        {"clBtnFace", clBtnFace},
        {"clBtnShadow", clBtnShadow},
        {"clGrayText", clGrayText},
        {"clBtnText", clBtnText},
        {"clInactiveCaptionText", clInactiveCaptionText},
        {"clBtnHighlight", clBtnHighlight},
        {"cl3DDkShadow", cl3DDkShadow},
        {"cl3DLight", cl3DLight},
        {"clInfoText", clInfoText},
        {"clInfoBk", clInfoBk},
    }};
    return map;
}

const TIdentMap& CharsetIdents() {
    static const TIdentMap map{{
        {"ANSI_CHARSET", 0},      {"DEFAULT_CHARSET", 1},    {"SYMBOL_CHARSET", 2},
        {"MAC_CHARSET", 77},      {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
        {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136},
        {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162},  {"VIETNAMESE_CHARSET", 163},
        {"HEBREW_CHARSET", 177},  {"ARABIC_CHARSET", 178},   {"BALTIC_CHARSET", 186},
        {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},     {"EASTEUROPE_CHARSET", 238},
        {"OEM_CHARSET", 255},
    }};
    return map;
}

// ---- TFont

const TClassInfo& TFont::StaticClass() {
    // Size is not published, since it is computed from Height, which is.
    static const TClassInfo info = TClassBuilder<TFont>("TFont", &TPersistent::StaticClass())
                                       .Prop("Charset", &TFont::Charset, &TFont::SetCharset)
                                       .Idents(&CharsetIdents())
                                       .Prop("Color", &TFont::Color, &TFont::SetColor)
                                       .Idents(&ColorIdents())
                                       .Prop("Height", &TFont::Height, &TFont::SetHeight)
                                       .Prop("Name", &TFont::Name, &TFont::SetName)
                                       .Prop("Style", &TFont::Style, &TFont::SetStyle)
                                       .Build();
    return info;
}

// Runs after the field is stored, so the hook already reads the new value. A font without a hook
// changes silently.
void TFont::Changed() {
    if (FOnChange) FOnChange();
}

void TFont::SetCharset(TFontCharset v) {
    if (v == FCharset) return;
    FCharset = v;
    Changed();
}

void TFont::SetColor(TColor v) {
    if (v == FColor) return;
    FColor = v;
    Changed();
}

void TFont::SetHeight(int v) {
    // Clamped before the comparison, so a value beyond the range announces nothing when the height
    // already stands at that limit.
    v = ClampCoord(v);
    if (v == FHeight) return;
    FHeight = v;
    Changed();
}

void TFont::SetName(const AnsiString& v) {
    if (v == FName) return;
    FName = v;
    Changed();
}

void TFont::SetStyle(TFontStyles v) {
    if (v == FStyle) return;
    FStyle = v;
    Changed();
}

int TFont::Size() const {
    // Rounds to the nearest point by adding half the divisor away from zero: height -11 gives (792
    // + 48) / 96 = 8. A positive cell height comes out as a negative size.
    return (-FHeight * 72 + (FHeight < 0 ? 48 : -48)) / 96; // |FHeight| <= MaxCoord: fits
}

void TFont::SetSize(int points) {
    // The inverse of Size: 8 points give -(768 + 36) / 72 = -11. The product is taken in 64 bits
    // because a large point count times 96 would overflow an int.
    SetHeight(ClampCoord(-(int64_t{points} * 96 + 36) / 72));
}

bool TFont::SameAs(const TFont& o) const {
    return FCharset == o.FCharset && FColor == o.FColor && FHeight == o.FHeight &&
           FName == o.FName && FStyle == o.FStyle;
}

void TFont::Assign(const TFont& source) {
    // Fields are written directly rather than through the setters, so the hook runs once, with the
    // whole font in place. The hook itself is not copied.
    if (SameAs(source)) return;
    FCharset = source.FCharset;
    FColor = source.FColor;
    FHeight = source.FHeight;
    FName = source.FName;
    FStyle = source.FStyle;
    Changed();
}

// ---- TCanvas

namespace {
std::unordered_set<const TCanvas*>& LiveCanvases() {
    // Built on first use, so it exists before the first canvas enters itself, even during static
    // initialization.
    static std::unordered_set<const TCanvas*> live;
    return live;
}
} // namespace

TCanvas::TCanvas() {
    LiveCanvases().insert(this);
}

TCanvas::~TCanvas() {
    LiveCanvases().erase(this);
}

TCanvas* TCanvas::FromHandle(HDC dc) {
    // The pointer is only looked up here, not dereferenced, so a stale or null handle yields null.
    auto* c = reinterpret_cast<TCanvas*>(dc);
    return LiveCanvases().count(c) ? c : nullptr;
}

TPaintContext* TCanvas::BeginPaint(TPaintContext* pc) {
    // The caller keeps the result and hands it to EndPaint; nested paints must end in reverse
    // order for the outer binding to come back.
    return std::exchange(FPaint, pc);
}

void TCanvas::EndPaint(TPaintContext* outer) {
    FPaint = outer;
}

void TCanvas::FillRect(const TRect& r) {
    FillRect(r, FBrush->Color());
}

void TCanvas::FillRect(const TRect& r, TColor color) {
    // The colour goes on as given, system colours included; it is not passed through ColorToRGB
    // here.
    if (FPaint && Widgetset()) Widgetset()->FillRect(*FPaint, r, color);
}

void TCanvas::TextOut(int x, int y, const AnsiString& text) {
    if (FPaint && Widgetset()) Widgetset()->TextOut(*FPaint, x, y, *FFont, text);
}

TSize TCanvas::TextExtent(const AnsiString& text) const {
    return TextExtentOf(*FFont, text);
}

TSize TextExtentOf(const TFont& font, std::string_view text) {
    if (TWidgetset* ws = Widgetset()) {
        const TSize s = ws->TextExtent(font, text);
        return {ClampSize(s.cx), ClampSize(s.cy)};
    }
    return NominalTextExtent(font, text);
}

} // namespace chsl::controls
