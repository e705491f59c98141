#pragma once

#include "platform/UnhandledExceptionHandler.h"
#include "timers/Action.h"

#include <QObject>
#include <QString>

class ActionSetupWindow;

// One group of pages of the action setup sheet: the window makes one of each, in the loader's
// order, right after its design is built and before its controls open. A group binds to the
// window's controls by name, connects their events to its handlers in its constructor, and loads an
// action of its family onto its page. Everything a change writes goes straight into the window's
// edited action.
class ActionSetupPage : public QObject {
    Q_OBJECT
public:
    explicit ActionSetupPage(ActionSetupWindow& sheet);
    ~ActionSetupPage() override;

    // The loader's step for this group: when action belongs to the group's family (a class test that
    // accepts subclasses), loads it onto the group's page, shows that page and answers true; a kind
    // of the family without a page of its own is taken without loading anything. Any other action:
    // false, and nothing happens.
    virtual bool SetAction(const ActionPtr& action) = 0;

protected:
    ActionSetupWindow& sheet() const { return mSheet; }

    // The window's control of that name and class; raises NilObjectException when there is none.
    template <typename Control> Control* control(const char* name) const;

    // Binds a control's event to a handler of this group; the handler runs at the event loop's
    // boundary, so that a failure reaches the application's handling of unhandled failures.
    template <typename Sender, typename Signal, typename Handler>
    void on(Sender* sender, Signal signal, Handler handler) {
        QObject::connect(sender, signal, this, [handler](auto&&...) { RunGuarded(handler); });
    }
    template <typename Control, typename Handler> void onOpen(Control* sender, Handler handler) {
        on(sender, &Control::Open, std::move(handler));
    }

    // A caption from the bundle's "localizable" table; a missing entry gives the key.
    static QString localized(const char* key);

private:
    ActionSetupWindow& mSheet;
};

#include "windows/action_setup/ActionSetupWindow.h"

template <typename Control> Control* ActionSetupPage::control(const char* name) const {
    return mSheet.control<Control>(QString::fromLatin1(name));
}
