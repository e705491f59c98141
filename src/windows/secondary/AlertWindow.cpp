/*
 * Builds a floating alert with the application's picture, a message and one OK button, centred on
 * the primary screen and deleted when closed. An empty message closes the window inside the
 * constructor and sets a flag that turns Show into a no-op; any other message goes into the text.
 * The button closes the window, first calling the dock-bounce routine with false when the
 * application is not the active one.
 */
#include "windows/secondary/AlertWindow.h"

#include "foundation/Locales.h"
#include "gui/Canvas.h"
#include "gui/DesignFonts.h"
#include "gui/PushButton.h"
#include "macsys/ZRK_LibMacProcesses.h"
#include "platform/StaticText.h"
#include "platform/UnhandledExceptionHandler.h"
#include "ui_AlertWindow.h"
#include "windows/secondary/AlertPicture.h"

#include <QGuiApplication>
#include <QScreen>

AlertWindow::AlertWindow(const QString& message, QWidget* parent)
    : Window(parent), ui(std::make_unique<Ui::AlertWindow>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("AlertWindow"));
    setFrame(GlobalFloating);
    // No close box: the button is the one way out.
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The hints above would still allow a close box, so the close button hint is cleared
    // explicitly.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    ui->setupUi(content());
    DesignFonts::apply(this);
    // Where a window manager draws a title bar, it names the window.
    setTitle(Locales::localizedString(QStringLiteral("Tarvex Timer Alert")));
    setWidth(450);
    setHeight(140);
    setResizable(false);

    connect(ui->Canvas1, &Canvas::Open, this, [this] { Canvas1_Open(); });
    connect(ui->PushButton1, &PushButton::Open, this, [this] { PushButton1_Open(); });
    connect(ui->PushButton1, &PushButton::Action, this,
            [this] { RunGuarded([this] { PushButton1_Action(); }); });
    openWindow();
    // Centred only after the fixed 450 by 140 size is set, since the centring uses the current
    // size.
    placeOnMainScreen();

    if (message.isEmpty()) {
        mClosedAtOnce = true;
        Close();
        return;
    }
    ui->StaticText1->setText(message);
}

AlertWindow::~AlertWindow() = default;

void AlertWindow::Show() {
    // The window that closed itself for an empty message is never shown.
    if (mClosedAtOnce)
        return;
    Window::Show();
}

QString AlertWindow::message() const {
    return ui->StaticText1->text();
}

PushButton* AlertWindow::okButton() const {
    return ui->PushButton1;
}

Canvas* AlertWindow::picture() const {
    return ui->Canvas1;
}

void AlertWindow::Canvas1_Open() {
    AlertPicture::show(*ui->Canvas1);
}

void AlertWindow::PushButton1_Open() {
    ui->PushButton1->setText(Locales::localizedAction(QStringLiteral("OK")));
}

void AlertWindow::PushButton1_Action() {
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        ZRK_LibMacProcesses::NMBounceIconInDock(false);
    Close();
}

void AlertWindow::placeOnMainScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window stays where it is.
    if (!screen)
        return;
    // With an available area from (0, 0) to (1919, 1049), the centre is (959, 524), and a 450 by
    // 140 frame moves to left 735, top 455.
    QRect frame(QPoint(), geometry().size());
    frame.moveCenter(screen->availableGeometry().center());
    setGeometry(frame);
}
