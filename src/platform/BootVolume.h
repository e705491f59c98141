#pragma once

#include <QString>
#include <optional>

// The name of the volume the system started from: the label of the root file system ("" when it
// has none). Tests can set a name of their own.
class BootVolume {
public:
    static QString name();
    // std::nullopt goes back to the root file system's label.
    static void setName(std::optional<QString> name);
};
