// Keys by name, both ways (TextToShortCut, ShortCutToText).
#include "controls/ShortCuts.h"

#include <gtest/gtest.h>

namespace {

// Checks the reading and writing of shortcut names against a table. Each row gives a text, the
// code it must read as, and the one form in which that code is written, which may differ from the
// text. A second list holds texts that must read as 0.
struct Named {
    const char* text;
    TShortCut key;
    const char* written; // ShortCutToText of key
};

TEST(ShortCuts, NamesReadWithTheirModifiersAndWriteBackInOneForm) {
    const Named cases[] = {
        {"Ctrl+E", scCtrl | 'E', "Ctrl+E"},
        {"ctrl+e", scCtrl | 'E', "Ctrl+E"},                    // case ignored
        {"Alt+Shift+1", scAlt | scShift | '1', "Shift+Alt+1"}, // any order, written in one
        {"Shift+Ctrl+Alt+Z", scShift | scCtrl | scAlt | 'Z', "Ctrl+Shift+Alt+Z"},
        {"F1", 0x70, "F1"},
        {"f24", 0x87, "F24"},
        {"Delete", 0x2E, "Del"},
        {"del", 0x2E, "Del"},
        {"Return", 0x0D, "Enter"},
        {"Ctrl+PageDown", scCtrl | 0x22, "Ctrl+PgDn"},
        {"Shift+Tab", scShift | 0x09, "Shift+Tab"},
        {"Space", 0x20, "Space"},
        {"Backspace", 0x08, "Backspace"},
    };
    for (const Named& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToShortCut(c.text), c.key);
        EXPECT_EQ(ShortCutToText(c.key), c.written);
        // The written form must be readable too: "Return" gives 0x0D, which is written "Enter",
        // which must give 0x0D again.
        EXPECT_EQ(TextToShortCut(ShortCutToText(c.key)), c.key);
    }
}

TEST(ShortCuts, TextsThatNameNoKeyGiveZero) {
    // Near misses: function keys run from F1 to F24 without a leading zero, and a modifier may
    // neither repeat nor stand alone.
    for (const char* text : {"", "Ctrl+", "Ctrl", "+E", "Ctrl+Ctrl+E", "F0", "F25", "F01", "EE",
                             "Hyper+E", "Ctrl E", "Ctrl+E+", "é", "Ctrl+Enterx"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TextToShortCut(text), 0);
    }
    EXPECT_EQ(ShortCutToText(0), "");
    // The modifier is dropped as well, so no bare "Ctrl+" comes out.
    EXPECT_EQ(ShortCutToText(scCtrl | 0xFF), "") << "a code without a name";
}

} // namespace
