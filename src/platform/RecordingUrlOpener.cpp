/*
 * Records each URL it is asked to open and answers the preset answer.
 */
#include "platform/RecordingUrlOpener.h"

bool RecordingUrlOpener::openUrl(const QUrl& url) {
    urls.push_back(url);
    return answer;
}
