/*
 * Gives an empty or fixed answer for every TimerServiceInterface member, so a test subclass
 * overrides only what it checks; the id passed at construction is the only state and answers both
 * ServiceID() and displayName().
 */
#pragma once

#include "timers/TimerServiceInterface.h"

// A timer that does nothing: every operation is empty and every question has the idle answer (not
// running, valid, no action). Tests derive from it and override what they look at.
class IdleTimer : public TimerServiceInterface {
public:
    explicit IdleTimer(QString id) : mId(std::move(id)) {}

    void Start() override {}
    void Update() override {}
    void Reset() override {}
    void Pause() override {}
    void Resume() override {}
    void Stop() override {}
    void ActionToFire(const ActionPtr&) override {}
    ActionPtr ActionToFire() const override { return nullptr; }
    std::unique_ptr<QTextDocument> StatusDescription() override { return nullptr; }
    bool IsRunning() const override { return false; }
    QString StatusShortDescription() override { return {}; }
    void Repeat(bool) override {}
    bool Repeat() const override { return false; }
    void ActionStore() override {}
    void ActionsList(QStringList&) override {}
    // Choosing an action by index always fails, matching ActionsListCount() reporting zero
    // entries.
    bool ActionToFire(std::int32_t) override { return false; }
    std::int32_t ActionsListCount() const override { return 0; }
    // Saving always reports failure, so callers see that nothing was written.
    bool ActionsListToFile(const FolderItemPtr&, const QString&, const QString&) override { return false; }
    void ActionsListFromFile(const FolderItemPtr&) override {}
    bool Ticker() const override { return false; }
    void Ticker(const FolderItemPtr&, double, bool) override {}
    void Constructor() override {}
    bool Store(const FolderItemPtr&, const QString&, const QString&) override { return false; }
    void Load(const FolderItemPtr&) override {}
    QString ServiceID() const override { return mId; }
    // Unlike the other yes/no questions, this answers true, so code that skips invalid timers
    // still handles this one.
    bool IsValid() const override { return true; }
    void lock(bool) override {}
    bool lock() const override { return false; }
    bool launchAtStartup() const override { return false; }
    void launchAtStartup(bool) override {}
    bool isResettable() const override { return false; }
    QString displayName() const override { return mId; }

protected:
    // Protected so that derived test timers can read or change the id they report.
    QString mId;
};
