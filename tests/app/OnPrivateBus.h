#pragma once

#include "macsys/PrivateBus.h"

#include <gtest/gtest.h>
#include <memory>

// A fixture on Base whose tests share a bus of their own, standing in for the session bus; the
// tests are skipped where no bus daemon can run.
template <typename Base> class OnPrivateBus : public Base {
protected:
    static void SetUpTestSuite() { bus = std::make_unique<PrivateBus>(); }
    static void TearDownTestSuite() { bus.reset(); }

    void SetUp() override {
        if (bus->address().isEmpty())
            GTEST_SKIP() << "no dbus-daemon to run a private bus";
        Base::SetUp();
    }

    static inline std::unique_ptr<PrivateBus> bus;
};
