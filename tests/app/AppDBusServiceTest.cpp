#include "app/AppDBusService.h"
#include "platform/Application.h"
#include "support/SystemLogCapture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Lets queued calls run until nothing more happens, as the event loop would.
void runQueuedCalls() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A damaged package brings up a message box as it opens, and the box runs an event loop of its own
// until the user closes it. Opens handed over meanwhile (300 here) wait for it and open one after
// another, in order, each box after the one before: never a box inside a box (300 nested event
// loops, hundreds of megabytes, seconds to end).
TEST(AppDBusServiceOpen, OpensThatComeWhileADocumentsBoxIsUpWaitForItOneAtATime) {
    AppDBusService service;
    QStringList opened;
    int depth = 0;
    int deepest = 0;
    service.openDocument = [&](const QString& path) {
        ++depth;
        deepest = std::max(deepest, depth);
        opened << path;
        if (opened.size() == 1) {
            for (int i = 0; i < 300; ++i)
                service.Open({QStringLiteral("/tmp/damaged-%1.tmr").arg(i)});
        }
        // The box's own event loop.
        runQueuedCalls();
        --depth;
    };
    service.Open({QStringLiteral("/tmp/first.tmr")});
    EXPECT_TRUE(opened.isEmpty()) << "the caller is answered first";
    runQueuedCalls();

    ASSERT_EQ(opened.size(), 301);
    EXPECT_EQ(opened.first(), "/tmp/first.tmr");
    EXPECT_EQ(opened[1], "/tmp/damaged-0.tmr");
    EXPECT_EQ(opened.last(), "/tmp/damaged-299.tmr");
    EXPECT_EQ(deepest, 1);
}

// A message box that was up before (another document's, any other) is waited for as well.
TEST(AppDBusServiceOpen, ABoxAlreadyUpIsWaitedForUntilItCloses) {
    AppDBusService service;
    QStringList opened;
    service.openDocument = [&](const QString& path) { opened << path; };
    QMessageBox box;
    box.setText(QStringLiteral("The document is damaged."));
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);

    service.Open({QStringLiteral("/tmp/a.tmr")});
    service.Open({QStringLiteral("/tmp/b.tmr")});
    runQueuedCalls();
    EXPECT_TRUE(opened.isEmpty());

    box.done(QMessageBox::Ok);
    runQueuedCalls();
    EXPECT_EQ(opened, (QStringList{"/tmp/a.tmr", "/tmp/b.tmr"}));
}

// Once the application ends, what has not opened stays closed, and the system log says so.
TEST(AppDBusServiceOpen, WhatIsLeftWhenTheApplicationEndsIsLoggedNotOpened) {
    SystemLogCapture log;
    Application application;
    {
        AppDBusService service;
        QStringList opened;
        service.openDocument = [&](const QString& path) {
            opened << path;
            // A signal while the first document's box is up.
            application.markEnding();
        };
        service.Open(
            {QStringLiteral("/tmp/a.tmr"), QStringLiteral("/tmp/b.tmr"), QStringLiteral("/tmp/c.tmr")});
        runQueuedCalls();
        EXPECT_EQ(opened, QStringList{"/tmp/a.tmr"});
        EXPECT_TRUE(log.lines.isEmpty());
    }
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains("2 document(s)")) << log.lines[0].toStdString();
    EXPECT_TRUE(log.lines[0].contains("\"/tmp/b.tmr\"")) << log.lines[0].toStdString();
}

} // namespace
