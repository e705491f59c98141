#pragma once

#include "platform/SystemLog.h"

#include <QString>
#include <QStringList>

// Collects the lines written to the system log while it lives, instead of the real log.
class SystemLogCapture {
public:
    SystemLogCapture() {
        SystemLog::setWriter([this](const QString& line) { lines << line; });
    }
    ~SystemLogCapture() { SystemLog::setWriter(nullptr); }
    SystemLogCapture(const SystemLogCapture&) = delete;
    SystemLogCapture& operator=(const SystemLogCapture&) = delete;

    QStringList lines;
};
