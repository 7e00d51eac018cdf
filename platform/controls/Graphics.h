#pragma once
/// @file
/// Fonts, colours, brushes and the canvas that paints with them.
/// A canvas draws only while the widgetset has bound a paint to it (during a paint of its
/// control); outside a paint drawing has no effect. Text is measured through the widgetset,
/// or without one by the platform's nominal metrics (see TextExtentOf).

#include "classes/Component.h"
#include "controls/Messages.h"
#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <functional>
#include <memory>

namespace chsl::controls {

/// Colours: 0x00BBGGRR, or a system colour (0x80000000 | index) that the window system
/// resolves when it paints.
using TColor = int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
constexpr TColor SystemColor(int index) {
    return static_cast<TColor>(0x80000000u | unsigned(index));
}
inline constexpr TColor clScrollBar = SystemColor(0x00);
inline constexpr TColor clBackground = SystemColor(0x01);
inline constexpr TColor clActiveCaption = SystemColor(0x02);
inline constexpr TColor clInactiveCaption = SystemColor(0x03);
inline constexpr TColor clMenu = SystemColor(0x04);
inline constexpr TColor clWindow = SystemColor(0x05);
inline constexpr TColor clWindowFrame = SystemColor(0x06);
inline constexpr TColor clMenuText = SystemColor(0x07);
inline constexpr TColor clWindowText = SystemColor(0x08);
inline constexpr TColor clCaptionText = SystemColor(0x09);
inline constexpr TColor clActiveBorder = SystemColor(0x0A);
inline constexpr TColor clInactiveBorder = SystemColor(0x0B);
inline constexpr TColor clAppWorkSpace = SystemColor(0x0C);
inline constexpr TColor clHighlight = SystemColor(0x0D);
inline constexpr TColor clHighlightText = SystemColor(0x0E);
inline constexpr TColor clBtnFace = SystemColor(0x0F);
inline constexpr TColor clBtnShadow = SystemColor(0x10);
inline constexpr TColor clGrayText = SystemColor(0x11);
inline constexpr TColor clBtnText = SystemColor(0x12);
inline constexpr TColor clInactiveCaptionText = SystemColor(0x13);
inline constexpr TColor clBtnHighlight = SystemColor(0x14);
inline constexpr TColor cl3DDkShadow = SystemColor(0x15);
inline constexpr TColor cl3DLight = SystemColor(0x16);
inline constexpr TColor clInfoText = SystemColor(0x17);
inline constexpr TColor clInfoBk = SystemColor(0x18);

inline constexpr bool IsSystemColor(TColor c) {
    return (static_cast<uint32_t>(c) & 0xFF000000u) == 0x80000000u;
}
/// The classic value of a colour as 0x00BBGGRR (system colours as the desktop's defaults).
CHSL_API TColor ColorToRGB(TColor c);
/// Names of colours and character sets, for descriptions (Font.Color = clWindowText).
CHSL_API const TIdentMap& ColorIdents();
CHSL_API const TIdentMap& CharsetIdents();

using TFontCharset = uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SYMBOL_CHARSET = 2;
inline constexpr TFontCharset OEM_CHARSET = 255;

enum class TFontStyle : unsigned { fsBold, fsItalic, fsUnderline, fsStrikeOut };
CHSL_ENUM(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut");
using enum TFontStyle;
using TFontStyles = TSet<TFontStyle>;

/// A font as the platform describes it. Height < 0 is the character height in pixels
/// (-11: an 11-pixel font, 8 points at 96 pixels per inch); Height > 0 is the cell height.
/// The window system resolves Name (the default "MS Sans Serif" becomes the system sans).
/// Height (and Size, which writes it) is clamped to -MaxCoord..MaxCoord (see Coord.h).
class CHSL_API TFont : public TPersistent {
    CHSL_CLASS(TFont)
public:
    TFont() = default;
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset v);
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    int Height() const { return FHeight; }
    void SetHeight(int v);
    const AnsiString& Name() const { return FName; }
    void SetName(const AnsiString& v);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles v);
    /// In points at 96 pixels per inch; writes Height.
    int Size() const;
    void SetSize(int points);

    /// Copies every attribute; announces one change if anything differs.
    void Assign(const TFont& source);
    bool SameAs(const TFont& other) const;
    /// Called after each change; one owner at a time.
    void SetOnChange(std::function<void()> hook) { FOnChange = std::move(hook); }

private:
    void Changed();
    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    int FHeight = -11;
    AnsiString FName = "MS Sans Serif";
    TFontStyles FStyle;
    std::function<void()> FOnChange;
};

class CHSL_API TBrush : public TObject {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }

private:
    TColor FColor = clWhite;
};

class TPaintContext; ///< a paint in progress, owned by the widgetset (see Widgetset.h)

class CHSL_API TCanvas : public TObject {
public:
    TCanvas();
    ~TCanvas() override;
    /// The canvas's device context; TCanvas::FromHandle turns it back.
    HDC Handle() const { return reinterpret_cast<HDC>(const_cast<TCanvas*>(this)); }
    static TCanvas* FromHandle(HDC dc); ///< null for a value that is no live canvas
    TFont* Font() const { return FFont.get(); }
    TBrush* Brush() const { return FBrush.get(); }

    void FillRect(const TRect& r); ///< with the brush
    void FillRect(const TRect& r, TColor color);
    void TextOut(int x, int y, const AnsiString& text); ///< top-left of the text at (x, y)
    TSize TextExtent(const AnsiString& text) const;
    int TextWidth(const AnsiString& text) const { return TextExtent(text).cx; }
    int TextHeight(const AnsiString& text) const { return TextExtent(text).cy; }

    /// The widgetset binds a paint for its duration; a nested paint restores the outer one.
    TPaintContext* BeginPaint(TPaintContext* pc);
    void EndPaint(TPaintContext* outer);
    TPaintContext* PaintContext() const { return FPaint; }

private:
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
    std::unique_ptr<TBrush> FBrush = std::make_unique<TBrush>();
    TPaintContext* FPaint = nullptr;
};

/// The size of one line of text in the font. Through the widgetset when there is one;
/// otherwise by the platform's nominal metrics: the default font's widths (a space is 3, a
/// line 13 high), scaled by the font's height. Both ways the extent is clamped to 0..MaxCoord.
CHSL_API TSize TextExtentOf(const TFont& font, std::string_view text);
/// Nominal metrics only (what TextExtentOf gives without a widgetset).
CHSL_API TSize NominalTextExtent(const TFont& font, std::string_view text);

} // namespace chsl::controls
