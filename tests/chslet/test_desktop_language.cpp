// The captions of standard buttons in the desktop's language (UseDesktopLanguage): what the
// selection window shows follows the locale; the chooser's properties and description do not.
#include "support/Chooser.h"
#include "support/Windows.h"

#include "controls/StandardCaptions.h"
#include "qt/QtWidgetset.h"

#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A locale for the test's length; the translator is left as the test set it, then removed.
struct InLocale {
    explicit InLocale(const QLocale& l) { QLocale::setDefault(l); }
    ~InLocale() {
        QLocale::setDefault(before);
        chsl::controls::SetCaptionTranslator(nullptr);
    }
    QLocale before;
};

QStringList ButtonTexts(TSelectForm& f) {
    QStringList texts;
    for (auto* b : WidgetOf(&f)->findChildren<QPushButton*>())
        texts << b->text();
    texts.sort();
    return texts;
}

struct Case {
    const char* name;
    QLocale locale;
    bool asked; // UseDesktopLanguage called
    const char* ok;
    const char* cancel;
    QStringList shown;
};

TEST(DesktopLanguage, DefaultCaptionsFollowTheLocaleOnlyWhenAsked) {
    StartWindowSystem();
    const QLocale de(QLocale::German, QLocale::Germany), fr(QLocale::French, QLocale::France);
    const Case cases[] = {
        {"German, asked", de, true, "OK", "Cancel", {"Abbrechen", "OK"}},
        {"French, asked (a second language in the same process)",
         fr,
         true,
         "OK",
         "Cancel",
         {"Annuler", "OK"}},
        {"German, not asked", de, false, "OK", "Cancel", {"Cancel", "OK"}},
        {"English, asked",
         QLocale(QLocale::English, QLocale::UnitedStates),
         true,
         "OK",
         "Cancel",
         {"Cancel", "OK"}},
        {"C, asked: no translation", QLocale::c(), true, "OK", "Cancel", {"Cancel", "OK"}},
        {"a host's own captions are not standard ones", de, true, "Yes", "Close", {"Close", "Yes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InLocale in(c.locale);
        if (c.asked) chsl::qt::UseDesktopLanguage();
        ChooserHost h({"a", "b"});
        h.chooser->SetOkCaption(c.ok);
        h.chooser->SetCancelCaption(c.cancel);
        EXPECT_EQ(ButtonTexts(h.Build()), c.shown);
        EXPECT_EQ(h.chooser->CancelCaption(), c.cancel); // the property keeps its text
    }
}

} // namespace
