#pragma once

#include <memory>

// Whether this computer has a working network connection. The system asks before it opens a web
// page; tests install their own answer, so that no test depends on the machine's network.
class NetworkStatus {
public:
    virtual ~NetworkStatus() = default;

    virtual bool isConnected() const = 0;

    // The status in use; the system's own unless another was installed.
    static const NetworkStatus& current();
    // Installs a status; nullptr goes back to the system's own.
    static void setCurrent(std::shared_ptr<const NetworkStatus> status);
};

// A status that answers what it is told (tests).
class FixedNetworkStatus final : public NetworkStatus {
public:
    explicit FixedNetworkStatus(bool connected) : mConnected(connected) {}
    bool isConnected() const override { return mConnected; }

private:
    bool mConnected;
};
