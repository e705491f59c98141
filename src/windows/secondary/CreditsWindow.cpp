/*
 * Builds the credits dialog, one per application through SingleWindow. The constructor fixes a 332
 * by 305 white, non-resizable frame, sets the text field up, wires the OK button and opens the
 * window. The styled text is loaded later, in Event_Open, so a missing or unreadable bundle file
 * leaves the field empty.
 */
#include "windows/secondary/CreditsWindow.h"

#include "foundation/Locales.h"
#include "foundation/ZRKAppBundle.h"
#include "gui/DesignFonts.h"
#include "gui/EditField.h"
#include "gui/PushButton.h"
#include "platform/FolderItem.h"
#include "platform/UnhandledExceptionHandler.h"
#include "ui_CreditsWindow.h"

CreditsWindow::CreditsWindow(QWidget* parent) : Window(parent), ui(std::make_unique<Ui::CreditsWindow>()) {
    // Closing destroys the window, not just hides it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CreditsWindow"));
    setFrame(MovableModal);
    // A title bar with no system buttons: the window is left through OK.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->setupUi(content());
    DesignFonts::apply(this);
    setTitle(QStringLiteral("Credits"));
    // Without auto-fill the white Window colour of the palette would not be painted.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setWidth(332);
    setHeight(305);
    setResizable(false);

    EditField* field = ui->EditField1;
    field->setMultiline(true);
    field->setStyled(true);
    field->setBorder(true);
    field->setScrollbarVertical(false);
    field->setScrollbarHorizontal(false);
    field->setFieldTextColor(Qt::black);
    field->setBackColor(Qt::white);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The caption is localized when the button opens.
    connect(ui->BtnOk, &PushButton::Open, this,
            [this] { ui->BtnOk->setCaption(Locales::localizedAction(QStringLiteral("OK"))); });
    connect(ui->BtnOk, &PushButton::Action, this, [this] { close(); });
    openWindow();
}

CreditsWindow::~CreditsWindow() = default;

CreditsWindow* CreditsWindow::instance() {
    return SingleWindow<CreditsWindow>::instance();
}

void CreditsWindow::Event_Open() {
    // Only the loading runs under RunGuarded; the base Event_Open still follows.
    RunGuarded([this] {
        const FolderItemPtr file = ZRKAppBundle::require().getCFBundleResource(
            QStringLiteral("Credits"), QStringLiteral("rtf"), QString());
        QByteArray bytes;
        // RTF is 7-bit text: anything beyond is escaped inside it.
        if (file && file->readAll(bytes))
            ui->EditField1->setStyledTextRtf(QString::fromLatin1(bytes));
    });
    Window::Event_Open();
}
