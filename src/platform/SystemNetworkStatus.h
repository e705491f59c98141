#pragma once

#include "platform/NetworkStatus.h"

// The machine's own answer: the reachability that Qt's network information backend reports
// (NetworkManager or GLib), and when no backend can tell, whether any network interface other than
// the loopback is up.
class SystemNetworkStatus final : public NetworkStatus {
public:
    bool isConnected() const override;

    // Any interface that is up and running and is not the loopback.
    static bool anyInterfaceUp();
};
