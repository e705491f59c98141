#pragma once

#include "foundation/ZRKAppBundle.h"
#include "support/TestEnvironment.h"

#include <memory>

// An application object opened on the build's bundle, as the program has it once it runs; the
// dialogs it shows are recorded.
class FoundationFixture : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        app = std::make_unique<ZRKAppBundle>();
        app->open();
    }
    void TearDown() override { app.reset(); }

    std::unique_ptr<ZRKAppBundle> app;
};
