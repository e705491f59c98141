#include "support/TestEnvironment.h"

#include "platform/GuardedApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    TestEnvironment::prepareProcess();
    // The application class of the program, so that the tests see its event-loop boundary.
    GuardedApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TestEnvironment);
    return RUN_ALL_TESTS();
}
