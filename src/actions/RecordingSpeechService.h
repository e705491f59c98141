#pragma once

#include "actions/SpeechService.h"

#include <QStringList>
#include <functional>
#include <vector>

// Speech for tests: nothing is spoken; every request is recorded and answers `available`.
class RecordingSpeechService final : public SpeechService {
public:
    bool speak(const QString& text, bool interrupt) override {
        texts << text;
        interrupts.push_back(interrupt);
        if (onSpeak)
            onSpeak();
        return available;
    }

    QStringList texts;
    std::vector<bool> interrupts;
    // Called on every request (after it is recorded), e.g. to note the moment.
    std::function<void()> onSpeak;
    bool available = true;
};
