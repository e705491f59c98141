#include "platform/SystemLog.h"

#include <syslog.h>

void SystemLog::write(const QString& line) {
    const QByteArray text = line.toUtf8();
    // The text is passed as an argument, never as the format.
    syslog(LOG_USER | LOG_NOTICE, "%s", text.constData());
}
