#pragma once

#include <QObject>
#include <vector>

class DeletionHold;

// The part of DeletionHold that sits on the held object: one per held object, a child of it, that
// takes the deferred deletion while any hold lasts and asks for it again when the last one ends.
class DeletionHoldFilter : public QObject {
    Q_OBJECT
public:
    // The filter of target, made and installed when it has none yet.
    static DeletionHoldFilter* of(QObject* target);
    // The filter of target; nil when nothing holds it.
    static DeletionHoldFilter* existing(QObject* target);

    void add(DeletionHold* hold);
    // Removes the hold; the last one out removes the filter and, when the target's deletion was
    // asked for meanwhile, asks for it again.
    void remove(DeletionHold* hold);
    // Runs the reaction of each hold that has not reacted yet, without taking the deletion as asked.
    void react();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DeletionHoldFilter(QObject* target);
    // The target's deletion was asked for while held: noted, and each hold's reaction runs once.
    void takeDeletion();
    // Deletes target once the event loop running now has the control back.
    static void deleteWhenBackInLoop(QObject* target);

    QObject* mTarget;
    std::vector<DeletionHold*> mHolds;
    bool mAsked = false;
};
