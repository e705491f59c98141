#include "windows/secondary/AlertWindow.h"

#include "foundation/Locales.h"
#include "macsys/ZRK_LibMacProcesses.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kPictureSize = 64;

QPixmap applicationPicture(const QWidget& window) {
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        return icon.pixmap(kPictureSize, kPictureSize);
    // Without an icon of its own the application shows the style's information picture.
    return window.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kPictureSize, kPictureSize);
}
} // namespace

AlertWindow::AlertWindow(const QString& message, QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("AlertWindow"));

    mPicture = new QLabel(this);
    mPicture->setObjectName(QStringLiteral("ImageApplication"));
    mPicture->setPixmap(applicationPicture(*this));
    mPicture->setAlignment(Qt::AlignTop);

    mMessage = new QLabel(this);
    mMessage->setObjectName(QStringLiteral("TextMessage"));
    mMessage->setWordWrap(true);
    mMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mMessage->setTextFormat(Qt::PlainText);
    mMessage->setMinimumWidth(260);

    mOkButton = new QPushButton(Locales::localizedAction(QStringLiteral("OK")), this);
    mOkButton->setObjectName(QStringLiteral("BtnOK"));
    mOkButton->setDefault(true);
    connect(mOkButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { okPressed(); }); });

    auto* top = new QHBoxLayout;
    top->addWidget(mPicture);
    top->addWidget(mMessage, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mOkButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    if (message.isEmpty()) {
        mClosedAtOnce = true;
        close();
        return;
    }
    mMessage->setText(message);
}

void AlertWindow::Show() {
    if (mClosedAtOnce)
        return;
    show();
    raise();
}

QString AlertWindow::message() const {
    return mMessage->text();
}

void AlertWindow::okPressed() {
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        ZRK_LibMacProcesses::NMBounceIconInDock(false);
    close();
}
