#pragma once

#include "platform/Control.h"

#include <QLabel>
#include <QPointer>

// The framework's static text control: a label whose text the program sets. It raises `Open` once,
// when the control opens: when its window opens it (open()) or, at the latest, when it is first
// shown. Text is shown as plain text, never as markup.
class StaticText : public QLabel, public Control {
    Q_OBJECT
public:
    explicit StaticText(QWidget* parent = nullptr);

Q_SIGNALS:
    void Open();

protected:
    // The control's handling of its opening; the default raises Open to the holder. A subclass that
    // replaces it decides itself when (and whether) its holder hears Open.
    void Event_Open() override;

    void showEvent(QShowEvent* event) override;
};

// A static text that another window may point elsewhere and back; it becomes nil by itself when the
// label it names is destroyed.
using StaticTextReceiver = QPointer<StaticText>;
