// Standard captions in the desktop's language, when the program asked for it.
#include "controls/StandardCaptions.h"

#include <atomic>

namespace chsl::controls {

namespace {
std::atomic<TCaptionTranslator> gTranslator{nullptr};
} // namespace

void SetCaptionTranslator(TCaptionTranslator translate) {
    gTranslator.store(translate);
}

AnsiString ShownCaption(const AnsiString& caption) {
    const TCaptionTranslator translate = gTranslator.load();
    if (!translate || (caption != "OK" && caption != "Cancel")) return caption;
    return translate(caption);
}

} // namespace chsl::controls
