#pragma once

#include "platform/RecordingDialogService.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

// Keeps every test away from the real desktop: HOME and the XDG folders point into a temporary
// folder of this test process, texts are compared in a fixed locale, and dialogs are recorded.
class TestEnvironment : public ::testing::Environment {
public:
    // Called first in main(), before the QApplication exists.
    static void prepareProcess();
    // The temporary home folder of this process.
    static QString homePath();
    // The dialog service installed for the tests; cleared before every test by DialogFixture.
    static RecordingDialogService& dialogs();

    void SetUp() override;
    void TearDown() override;
};

// Base fixture for tests that look at dialogs: the recording starts empty.
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override { TestEnvironment::dialogs().clear(); }
    RecordingDialogService& dialogs() { return TestEnvironment::dialogs(); }
};
