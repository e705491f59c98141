#pragma once

#include "actions/SpeechService.h"

#include <QObject>
#include <QQueue>
#include <QString>
#include <QTextToSpeech>
#include <memory>

// Speech through Qt TextToSpeech. The engine is made on first use and kept, since it speaks after
// speak() has returned. Texts asked for while it speaks wait in a queue, unless they interrupt.
class QtSpeechService final : public QObject, public SpeechService {
    Q_OBJECT
public:
    // The engine to use; empty: Qt's default (speech-dispatcher on Linux).
    explicit QtSpeechService(QString engine = {});
    ~QtSpeechService() override;

    bool speak(const QString& text, bool interrupt) override;

private:
    // The engine, made when first needed; nullptr when it reports an error.
    QTextToSpeech* engine();
    void speakNext();

    QString mEngineName;
    std::unique_ptr<QTextToSpeech> mEngine;
    QQueue<QString> mWaiting;
};
