#pragma once

#include <QString>
#include <functional>

// Writes one line to the system log (syslog, facility user).
class SystemLog {
public:
    enum class Level { Notice, Error };

    static void write(const QString& line, Level level = Level::Notice);

    // Tests send the lines elsewhere; an empty writer goes back to syslog.
    static void setWriter(std::function<void(const QString&)> writer);
};
