#pragma once

#include "app/App.h"
#include "app/TimerWindowFactory.h"
#include "gui/Window.h"
#include "storage/AppDocument.h"
#include "storage/TimerWindowStatus.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Timer windows for the application's tests: each is a plain framework window titled like its
// document, remembering its document and index; closing it tells the application, as a timer
// window does. The notices are recorded per window.
class RecordingTimerWindows final : public TimerWindowFactory {
public:
    class TimerWindow final : public Window {
    public:
        TimerWindow(std::shared_ptr<AppDocument> document, std::int32_t index)
            : document(std::move(document)), index(index) {
            setAttribute(Qt::WA_DeleteOnClose);
            if (const auto status = this->document->data().objectAs<TimerWindowStatus>())
                setTitle(status->title());
            resize(200, 100);
            // Like a timer window, it shows the application's menu bar.
            if (App* app = App::current())
                app->menuBar()->createMenuBar(this);
        }

        std::shared_ptr<AppDocument> document;
        std::int32_t index;
        int passwordFailures = 0;
        int mailNotices = 0;
        QStringList actionFailures;

    protected:
        void Event_Close() override {
            if (App* app = App::current())
                app->documentClosedNotification(document ? document->uid() : QString());
        }
    };

    void createTimerWindow(const std::shared_ptr<AppDocument>& document, std::int32_t index) override {
        auto* window = new TimerWindow(document, index);
        created.push_back(window);
        window->Show();
        QApplication::setActiveWindow(window);
    }
    void logPasswordFailure(Window* window) override {
        if (auto* timerWindow = dynamic_cast<TimerWindow*>(window))
            ++timerWindow->passwordFailures;
    }
    void logActionFailure(Window* window, const QString& message) override {
        if (auto* timerWindow = dynamic_cast<TimerWindow*>(window))
            timerWindow->actionFailures << message;
    }
    void logMailSendStatusChanged(Window* window) override {
        if (auto* timerWindow = dynamic_cast<TimerWindow*>(window))
            ++timerWindow->mailNotices;
    }

    bool isTimerWindow(const Window* window) const override {
        return dynamic_cast<const TimerWindow*>(window) != nullptr;
    }

    // Every window made, in order (closed ones are deleted: keep to the open ones).
    std::vector<QPointer<TimerWindow>> created;

    ~RecordingTimerWindows() override {
        for (const auto& window : created)
            delete window.data();
    }
};
