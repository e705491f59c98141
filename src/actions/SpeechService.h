#pragma once

#include <QString>
#include <memory>

// The system's speech synthesizer. The real backend is Qt TextToSpeech (speech-dispatcher); tests
// install a recording one, so that nothing is spoken.
class SpeechService {
public:
    virtual ~SpeechService() = default;

    // Asks for the text to be spoken and returns without waiting for the speech. With interrupt
    // false, speech already under way is finished first. false when there is no synthesizer to
    // speak with.
    virtual bool speak(const QString& text, bool interrupt) = 0;

    static SpeechService& current();
    // nullptr goes back to Qt TextToSpeech.
    static void setCurrent(std::shared_ptr<SpeechService> service);
};
