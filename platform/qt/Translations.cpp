// Qt's own translations of its standard texts (Debian: qt6-translations-l10n), for programs that
// show them in the desktop's language: the captions of standard buttons, Qt's own dialogs.
#include "controls/StandardCaptions.h"
#include "controls/Widgetset.h"
#include "qt/Convert.h"
#include "qt/QtWidgetset.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace chsl::qt {

namespace {

// The translator for the application object that exists (one needs an application) and the
// desktop's language: loaded on the first caption shown, not at the call, so that a program may
// still create its application with its own arguments afterwards; loaded again for a later
// application object or another language.
void EnsureTranslator() {
    static QPointer<QCoreApplication> loadedFor;
    static QPointer<QTranslator> translator;
    static QString language;
    if (!QCoreApplication::instance() && Widgetset()) Widgetset()->Initialize(nullptr, nullptr);
    QCoreApplication* app = QCoreApplication::instance();
    const QLocale locale; // the languages in the order the desktop prefers them (LANGUAGE, LANG)
    if (!app || (loadedFor == app && language == locale.name())) return;
    loadedFor = app;
    language = locale.name();
    delete translator; // leaves the application's list of translators
    translator = new QTranslator(app);
    if (translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // no translation for this language: the captions stay as they are
}

AnsiString TranslateCaption(const AnsiString& caption) {
    EnsureTranslator();
    return QCoreApplication::translate("QPlatformTheme", caption.c_str()).toStdString();
}

} // namespace

void UseDesktopLanguage() {
    controls::SetCaptionTranslator(&TranslateCaption);
}

} // namespace chsl::qt
