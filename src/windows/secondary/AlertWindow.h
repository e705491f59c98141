#pragma once

#include "gui/Window.h"

#include <QString>
#include <memory>

class Canvas;
class PushButton;
class StaticText;
namespace Ui {
class AlertWindow;
}

// The alert shown when an action runs: the application's picture, the alert text and an "OK"
// button, in a small window that floats above every application. A new window per alert; it
// deletes itself when closed. Show() does not block: the caller goes on at once and the user closes
// the window with its button, which also withdraws the request for the user's attention that a
// timer made while the application was in the background.
class AlertWindow : public Window {
    Q_OBJECT
public:
    // Shows message in the window's text; an empty message closes the window at once, and Show()
    // then shows nothing.
    explicit AlertWindow(const QString& message, QWidget* parent = nullptr);
    ~AlertWindow() override;

    // Shows the window without blocking (nothing when it was closed at once).
    void Show();

    QString message() const;
    PushButton* okButton() const;
    Canvas* picture() const;

private:
    void Canvas1_Open();
    void PushButton1_Open();
    void PushButton1_Action();
    // Centres the window on the main screen.
    void placeOnMainScreen();

    std::unique_ptr<Ui::AlertWindow> ui;
    bool mClosedAtOnce = false;
};
