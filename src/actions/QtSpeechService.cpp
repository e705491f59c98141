/*
 * Speaks through a QTextToSpeech engine made on first use. Queued texts wait in mWaiting and leave
 * one at a time as the engine returns to Ready. An interrupting text drops the queue and goes
 * straight to the engine.
 */
#include "actions/QtSpeechService.h"

QtSpeechService::QtSpeechService(QString engine) : mEngineName(std::move(engine)) {}

QtSpeechService::~QtSpeechService() = default;

QTextToSpeech* QtSpeechService::engine() {
    if (!mEngine) {
        mEngine = mEngineName.isEmpty() ? std::make_unique<QTextToSpeech>()
                                        : std::make_unique<QTextToSpeech>(mEngineName);
        // Each return to Ready, whether after start-up or after an utterance, releases the next
        // queued text, so queued texts never overlap.
        connect(mEngine.get(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Ready)
                speakNext();
        });
    }
    if (mEngine->state() == QTextToSpeech::Error)
        return nullptr;
    return mEngine.get();
}

bool QtSpeechService::speak(const QString& text, bool interrupt) {
    QTextToSpeech* speech = engine();
    if (!speech)
        return false;
    if (interrupt) {
        mWaiting.clear();
        speech->say(text);
        return true;
    }
    mWaiting.enqueue(text);
    // Otherwise the text stays queued until the stateChanged handler connected in engine()
    // dequeues it.
    if (speech->state() == QTextToSpeech::Ready)
        speakNext();
    return true;
}

void QtSpeechService::speakNext() {
    if (mWaiting.isEmpty() || !mEngine)
        return;
    mEngine->say(mWaiting.dequeue());
}
