#pragma once

#include "RecordingTimerWindows.h"
#include "app/App.h"
#include "app/FileTypes.h"
#include "macsys/AuthorizationService.h"
#include "macsys/RecordingAttentionService.h"
#include "macsys/RecordingAuthorizationService.h"
#include "platform/ApplicationId.h"
#include "platform/ApplicationQuitter.h"
#include "platform/RecordingApplicationQuitter.h"
#include "platform/SystemLog.h"
#include "platform/UnhandledExceptionHandler.h"
#include "platform/UserFolder.h"
#include "storage/AppDocument.h"
#include "storage/TimerWindowStatus.h"
#include "support/TestEnvironment.h"
#include "timers/ActionFactory.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// A fresh user for every test (no preference file, no support folder), the system services
// replaced by recording ones, and timer windows made by RecordingTimerWindows.
class AppShellFixture : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The program builds the file types before the application object.
        FileTypes::_Initialize();
        QDir(supportPath()).removeRecursively();
        preferenceFile()->remove();
        AuthorizationService::setCurrent(authorization);
        ApplicationQuitter::setCurrent(quitter);
        AttentionService::setCurrent(attention);
        SystemLog::setWriter([this](const QString& line) { logLines << line; });
    }

    void TearDown() override {
        app.reset();
        windows.reset();
        for (const QString& name : ActionFactory::kindNames())
            ActionFactory::unregisterKind(name);
        ActionFactory::setQuitSilentlyHandler(nullptr);
        UnhandledExceptionHandler::setCurrent(nullptr);
        AuthorizationService::setCurrent(nullptr);
        ApplicationQuitter::setCurrent(nullptr);
        AttentionService::setCurrent(nullptr);
        SystemLog::setWriter(nullptr);
        QDir(supportPath()).removeRecursively();
        preferenceFile()->remove();
    }

    static QString supportPath() { return UserFolder::applicationData()->absolutePath() + "/Tarvex/Timer"; }
    static FolderItemPtr supportItem(const QString& name) {
        return FolderItem::fromPath(supportPath() + "/" + name);
    }
    static FolderItemPtr preferenceFile() {
        return UserFolder::preferences()->child(ApplicationId() + ".plist");
    }

    // A valid timer document package at path (without ".tmr"), its window titled title.
    static FolderItemPtr makePackage(const QString& path, const QString& title) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Documents report through the application object: one for the while when none runs.
        std::unique_ptr<App> helper = App::current() ? nullptr : std::make_unique<App>();
        const auto document = NewObject<AppDocument>();
        document->data().objectAs<TimerWindowStatus>()->title(title);
        EXPECT_TRUE(document->store(Variant(FolderItem::fromPath(path))));
        return FolderItem::fromPath(path + ".tmr");
    }

    // The application with its test windows, opened.
    App& start() {
        app = std::make_unique<App>();
        app->setTimerWindowFactory(windows);
        if (beforeOpen)
            beforeOpen();
        app->open();
        return *app;
    }

    // Titles and indexes of the open test windows, in the order they were made.
    std::vector<std::pair<QString, int>> openWindows() const {
        std::vector<std::pair<QString, int>> result;
        for (const auto& window : windows->created)
            if (window && window->isVisible())
                result.emplace_back(window->Title(), window->index);
        return result;
    }

    std::vector<QString> documentTitles() const {
        std::vector<QString> titles;
        for (const auto& document : app->listOfDocuments())
            titles.push_back(document->data().objectAs<TimerWindowStatus>()->title());
        return titles;
    }

    std::shared_ptr<RecordingAuthorizationService> authorization =
        std::make_shared<RecordingAuthorizationService>();
    std::shared_ptr<RecordingApplicationQuitter> quitter = std::make_shared<RecordingApplicationQuitter>();
    std::shared_ptr<RecordingAttentionService> attention = std::make_shared<RecordingAttentionService>();
    std::shared_ptr<RecordingTimerWindows> windows = std::make_shared<RecordingTimerWindows>();
    QStringList logLines;
    // Runs between making the application and opening it.
    std::function<void()> beforeOpen;
    std::unique_ptr<App> app;
};
