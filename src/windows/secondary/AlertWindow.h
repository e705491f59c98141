#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The alert window shown before an action runs: the message, the application's picture and an
// "OK" button. A new window per alert; it deletes itself when closed. Show() does not block: the
// caller goes on at once and the user closes the window with its button, which also withdraws the
// request for the user's attention that a timer made while the application was in the background.
class AlertWindow : public QWidget {
    Q_OBJECT
public:
    // Shows message in the window's text field; an empty message closes the window at once, and
    // Show() then shows nothing.
    explicit AlertWindow(const QString& message, QWidget* parent = nullptr);

    // Shows the window without blocking (nothing when it was closed at once).
    void Show();

    QString message() const;
    QPushButton* okButton() const { return mOkButton; }

private:
    void okPressed();

    QLabel* mMessage = nullptr;
    QLabel* mPicture = nullptr;
    QPushButton* mOkButton = nullptr;
    bool mClosedAtOnce = false;
};
