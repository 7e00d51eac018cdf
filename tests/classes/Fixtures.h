/*
 * Gives the tests a gadget that owns a pen and a string list, and a root whose handlers leave a
 * trace. A gadget's events can be bound to the root's handlers, which count the changes and record
 * the picks, so a test can check what was called and with which arguments.
 */
#pragma once
// Small classes with one published member of each kind, for the component and filer tests.

#include "classes/Component.h"
#include "classes/Filer.h"

enum class TShade : uint8_t { shLight, shMedium, shDark };
CHSL_ENUM(TShade, "shLight", "shMedium", "shDark");
using enum TShade;
enum class TEdge : unsigned { edLeft, edTop, edRight, edBottom };
CHSL_ENUM(TEdge, "edLeft", "edTop", "edRight", "edBottom");
using TEdges = TSet<TEdge>;

CHSL_EVENT(TPickEvent, TObject*, int, AnsiString);
// Same parameters as TPickEvent but a type of its own, so that tests can tell a matching shape
// from a matching type.
CHSL_EVENT(TOtherPickEvent, TObject*, int, AnsiString);

class TPen : public TPersistent {
    CHSL_CLASS(TPen)
public:
    int Width = 1;
    int Color = 0;
};

class TGadget : public TComponent {
    CHSL_CLASS(TGadget)
public:
    explicit TGadget(TComponent* owner) : TComponent(owner) {}
    ~TGadget() override;
    TStringList* Items() const { return FItems.get(); }
    // SetSize(11) stores 11, while SetSize(10) leaves the size as it was, 50 on a new gadget.
    void SetSize(int v) {
        if (v > 10) FSize = v; // refuses small sizes silently
    }
    int Size() const { return FSize; }
    TPen* Pen() const { return FPen.get(); }

    AnsiString Caption;
    bool Checked = false;
    TShade Shade = shLight;
    TEdges Edges;
    int Count = 0;
    TNotifyEvent OnChange;
    TPickEvent OnPick;
    int LoadedCalls = 0;
    void Loaded() override { ++LoadedCalls; }

private:
    // The gadget owns both objects; the pointers from Items() and Pen() are good only while it
    // lives.
    std::unique_ptr<TStringList> FItems = std::make_unique<TStringList>();
    std::unique_ptr<TPen> FPen = std::make_unique<TPen>();
    int FSize = 50;
};

class TTestRoot : public TComponent {
    CHSL_CLASS(TTestRoot)
public:
    explicit TTestRoot(TComponent* owner) : TComponent(owner) {}
    TGadget* Gadget1 = nullptr;
    TGadget* Gadget2 = nullptr;
    void GadgetChange(TObject*) { ++changes; }
    void GadgetPick(TObject* sender, int index, AnsiString text) {
        picks.push_back({sender, index, text});
    }
    int changes = 0;
    struct Pick {
        TObject* sender;
        int index;
        AnsiString text;
    };
    std::vector<Pick> picks;
};
