/*
 * Sends log lines to syslog unless a writer has been installed, in which case each line goes to
 * that writer.
 */
#include "platform/SystemLog.h"

#include <syslog.h>

namespace {
std::function<void(const QString&)>& installedWriter() {
    static std::function<void(const QString&)> writer;
    return writer;
}
} // namespace

void SystemLog::write(const QString& line, Level level) {
    // An installed writer receives only the text; the level matters only for syslog's priority.
    if (const auto& writer = installedWriter()) {
        writer(line);
        return;
    }
    const QByteArray text = line.toUtf8();
    // The text is passed as an argument, never as the format.
    syslog(LOG_USER | (level == Level::Error ? LOG_ERR : LOG_NOTICE), "%s", text.constData());
}

void SystemLog::setWriter(std::function<void(const QString&)> writer) {
    installedWriter() = std::move(writer);
}
