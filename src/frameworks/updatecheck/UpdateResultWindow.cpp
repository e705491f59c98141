#include "frameworks/updatecheck/UpdateResultWindow.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace UpdateCheck {

UpdateResultWindow::UpdateResultWindow(const QString& applicationName, const QString& runningVersion)
    : QWidget(nullptr, Qt::Window), mApplicationName(applicationName), mRunningVersion(runningVersion),
      mMessage(new QLabel(this)), mOpenWebPage(new QPushButton(tr("Open Web Page"), this)),
      mClose(new QPushButton(tr("Close"), this)) {
    setObjectName(kObjectName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Check for Updates"));
    mMessage->setObjectName(QStringLiteral("message"));
    mMessage->setWordWrap(true);
    mMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mMessage->setMinimumWidth(320);
    mOpenWebPage->setObjectName(QStringLiteral("openWebPage"));
    mClose->setObjectName(QStringLiteral("close"));

    auto* const buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mOpenWebPage);
    buttons->addWidget(mClose);
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(mMessage);
    layout->addLayout(buttons);

    connect(mOpenWebPage, &QPushButton::clicked, this, &UpdateResultWindow::openWebPage);
    connect(mClose, &QPushButton::clicked, this, &QWidget::close);
}

void UpdateResultWindow::showChecking() {
    mWebPage = QUrl();
    mMessage->setText(tr("Checking for a newer version of %1…").arg(mApplicationName));
    mOpenWebPage->hide();
    mClose->setDefault(true);
    fitToText();
}

void UpdateResultWindow::showOutcome(const CheckOutcome& outcome) {
    mWebPage = outcome.succeeded && outcome.newer ? outcome.webPage : QUrl();
    if (!outcome.succeeded)
        mMessage->setText(tr("The check for updates failed. %1").arg(outcome.failure));
    else if (outcome.newer)
        mMessage->setText(tr("%1 %2 is available; you have %3. Get it from your distribution's software "
                             "sources or from the %1 web site.")
                              .arg(mApplicationName, outcome.newestVersion, mRunningVersion));
    else
        mMessage->setText(tr("%1 %2 is up to date.").arg(mApplicationName, mRunningVersion));
    mOpenWebPage->setVisible(!mWebPage.isEmpty());
    (mWebPage.isEmpty() ? mClose : mOpenWebPage)->setDefault(true);
    fitToText();
}

void UpdateResultWindow::fitToText() {
    // The window was sized for the text it first showed; a longer text wraps into more lines, which
    // a window's layout does not grow it for by itself. The size it has is kept as the least.
    ensurePolished();
    layout()->activate();
    QSize wanted = sizeHint();
    if (testAttribute(Qt::WA_Resized))
        wanted = wanted.expandedTo(size());
    if (layout()->hasHeightForWidth())
        wanted.setHeight(std::max(wanted.height(), layout()->totalHeightForWidth(wanted.width())));
    resize(wanted);
}

void UpdateResultWindow::placeOver(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Until it shows, the window's frame is not known: the asker's, which the same window manager
    // draws, stands in for it.
    QMargins frame;
    if (window)
        frame = QMargins(window->geometry().left() - window->frameGeometry().left(),
                         window->geometry().top() - window->frameGeometry().top(),
                         window->frameGeometry().right() - window->geometry().right(),
                         window->frameGeometry().bottom() - window->geometry().bottom());
    QRect place(QPoint(), size().grownBy(frame));
    place.moveCenter(window ? window->frameGeometry().center() : area.center());
    // Kept on the screen; a window larger than the area keeps its title bar on it.
    place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() - place.width() + 1)));
    place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() - place.height() + 1)));
    move(place.topLeft());
}

namespace {
UpdateResultWindow::PageOpener& pageOpener() {
    static UpdateResultWindow::PageOpener opener;
    return opener;
}
} // namespace

void UpdateResultWindow::setPageOpener(PageOpener opener) {
    pageOpener() = std::move(opener);
}

void UpdateResultWindow::openWebPage() {
    if (mWebPage.isEmpty())
        return;
    const bool opened = pageOpener() ? pageOpener()(mWebPage) : QDesktopServices::openUrl(mWebPage);
    if (opened)
        return;
    // Without a browser nothing else would change on the screen: the window says so and gives the
    // address, which can be selected and copied.
    const QString address = mWebPage.toDisplayString();
    if (!mMessage->text().contains(address))
        mMessage->setText(
            mMessage->text() + QStringLiteral("\n\n") +
            tr("No web browser could open %1. Open the address in a browser yourself.").arg(address));
    fitToText();
}

} // namespace UpdateCheck
