#include "qt/FormAccessible.h"

#include "qt/FormPeer.h"

#include <QAccessibleWidget>

namespace chsl::qt {

namespace {

// The role follows the form as it is now: Qt keeps one interface per window for the window's
// life, and it may be made before the form asks for the dialog role.
class QtFormAccessible final : public QAccessibleWidget {
public:
    explicit QtFormAccessible(QtFormPeer* peer) : QAccessibleWidget(peer), FPeer(peer) {}
    QAccessible::Role role() const override {
        const TForm* form = FPeer ? FPeer->Form() : nullptr;
        return form && form->DialogRole() ? QAccessible::Dialog : QAccessibleWidget::role();
    }

private:
    QPointer<QtFormPeer> FPeer;
};

// Qt asks with each class name of the object, the most derived first.
QAccessibleInterface* FormAccessibleFactory(const QString& key, QObject* object) {
    if (key != QLatin1String(QtFormPeer::staticMetaObject.className())) return nullptr;
    auto* peer = qobject_cast<QtFormPeer*>(object);
    return peer ? new QtFormAccessible(peer) : nullptr;
}

} // namespace

void InstallFormAccessibility() {
    static const bool installed = (QAccessible::installFactory(&FormAccessibleFactory), true);
    (void)installed;
}

} // namespace chsl::qt
