/*
 * Builds the About window: a fixed 527 by 315 white dialog, deleted when closed and placed on the
 * active window's screen. Each widget fills itself when it emits Open: the canvas loads the splash
 * picture, the version line gets the detailed version, the notice reads a bundle text, and both
 * buttons get localized captions. Canvas mouse moves pass through the window's event filter and
 * switch the cursor over the hot spot, and a press there opens the online site. instance() hands
 * out the window through SingleWindow.
 */
#include "windows/secondary/AboutBox.h"

#include "foundation/Locales.h"
#include "foundation/TarvexGlobals.h"
#include "foundation/ZRKAppBundle.h"
#include "gui/Canvas.h"
#include "gui/DesignFonts.h"
#include "gui/Placement.h"
#include "gui/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TextFunctions.h"
#include "platform/UnhandledExceptionHandler.h"
#include "ui_AboutBox.h"
#include "windows/secondary/CreditsWindow.h"

#include <QMouseEvent>

AboutBox::AboutBox(QWidget* parent) : Window(parent), ui(std::make_unique<Ui::AboutBox>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("AboutBox"));
    setFrame(MovableModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->setupUi(content());
    DesignFonts::apply(this);
    setTitle(QStringLiteral("Tarvex Timer"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setWidth(527);
    setHeight(315);
    setResizable(false);
    Placement::activeWindowScreen(*this);

    Canvas* canvas = ui->Canvas1;
    // Tracking makes moves arrive with no button held, and the filter installed next routes them
    // to eventFilter, so the cursor changes as the pointer merely passes over the hot spot.
    canvas->setMouseTracking(true);
    canvas->installEventFilter(this);
    // The flag starts false and Canvas1_MouseDown always answers false, so the canvas never
    // reports a captured press.
    canvas->onMouseDown = [this](int x, int y) {
        bool captured = false;
        RunGuarded([&] { captured = Canvas1_MouseDown(x, y); });
        return captured;
    };
    connect(canvas, &Canvas::Open, this, [canvas] {
        canvas->setBackdrop(canvas->bundlePicture(QStringLiteral("SplashScreen"), QStringLiteral("pct")));
    });
    connect(ui->StaticVersion, &StaticText::Open, this,
            [this] { RunGuarded([this] { StaticVersion_Open(); }); });
    connect(ui->StaticText3, &StaticText::Open, this, [this] { RunGuarded([this] { StaticText3_Open(); }); });
    connect(ui->CreditsBTN, &PushButton::Open, this, [this] {
        ui->CreditsBTN->setCaption(Locales::localizedString(QStringLiteral("Credits")) +
                                   QStringLiteral("..."));
    });
    connect(ui->CreditsBTN, &PushButton::Action, this,
            [] { RunGuarded([] { CreditsWindow::instance()->Show(); }); });
    connect(ui->OKButton, &PushButton::Open, this,
            [this] { ui->OKButton->setCaption(Locales::localizedAction(QStringLiteral("OK"))); });
    // The window was built with WA_DeleteOnClose, so closing it also deletes it.
    connect(ui->OKButton, &PushButton::Action, this, [this] { close(); });
    openWindow();
}

AboutBox::~AboutBox() = default;

AboutBox* AboutBox::instance() {
    return SingleWindow<AboutBox>::instance();
}

// Right and bottom are exclusive: with the default rectangle, (338, 5) and (479, 33) are inside,
// while (480, 20) and (400, 34) are outside.
bool AboutBox::overHotSpot(std::int32_t x, std::int32_t y) const {
    return hotSpotLeft <= x && x < hotSpotRight && hotSpotTop <= y && y < hotSpotBottom;
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Canvas1 && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        RunGuarded([&] { Canvas1_MouseMove(at.x(), at.y()); });
    }
    // Every event, the handled moves included, still goes on to the base filter, so nothing is
    // swallowed here.
    return Window::eventFilter(watched, event);
}

void AboutBox::Canvas1_MouseMove(int x, int y) {
    ui->Canvas1->setCursor(overHotSpot(x, y) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool AboutBox::Canvas1_MouseDown(int x, int y) {
    if (overHotSpot(x, y))
        TarvexGlobals::Tarvex_WebActionVisitOnlineSite();
    return false;
}

void AboutBox::StaticVersion_Open() {
    // The localized template's "^0" is replaced by the detailed version string.
    ui->StaticVersion->setText(Replace(Locales::localizedTarvexString(QStringLiteral("Version ^0")),
                                       QStringLiteral("^0"), TarvexGlobals::Tarvex_VersionDetailsString()));
}

void AboutBox::StaticText3_Open() {
    // The notice text is the bundle resource AboutNotice.txt, read through
    // ZRKAppBundle::require().
    ui->StaticText3->setText(ZRKAppBundle::require().getCFBundleResourceAsString(
        QStringLiteral("AboutNotice"), QStringLiteral("txt"), QString()));
}
