#pragma once

#include <QString>

// Writes one line to the system log (syslog, facility user).
class SystemLog {
public:
    static void write(const QString& line);
};
