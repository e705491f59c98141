#include "windows/preferences/PreferencesWindow.h"

#include "foundation/Locales.h"
#include "foundation/TarvexGlobals.h"
#include "gui/BundlePicture.h"
#include "gui/DesignFonts.h"
#include "gui/MenuBar.h"
#include "gui/PagePanel.h"
#include "gui/ToolButton.h"
#include "macsys/ZRK_LibWindow.h"
#include "platform/DeletionHold.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/UnhandledExceptionHandler.h"
#include "storage/AppPreferences.h"
#include "ui_PreferencesWindow.h"
#include "windows/host/SettingsWindowHost.h"
#include "windows/preferences/PaneSupport.h"
#include "windows/preferences/ToolbarSettings.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {
// The open window; cleared when it closes, so that the next use builds a fresh one.
QPointer<PreferencesWindow> gOpenWindow;

// Toolbar items by name: each item's index is its page and the value stored as the pane shown last.
std::int32_t itemIndex(const ToolButton& item) {
    const QString name = item.Name();
    if (name == QLatin1String("ToolItemUpdates"))
        return 1;
    if (name == QLatin1String("ToolItemProtection"))
        return 2;
    return 0;
}
} // namespace

PreferencesWindow::PreferencesWindow(QWidget* parent)
    : Window(parent), ui(std::make_unique<Ui::PreferencesWindow>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("PreferencesWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    if (SettingsWindowHost* app = SettingsWindowHost::current()) {
        if (const std::shared_ptr<MenuBar> bar = app->menuBar())
            setWindowMenuBar(bar->createMenuBar(this));
    }
    ui->setupUi(content());
    DesignFonts::apply(this);
    setTitle(QStringLiteral("Preferences"));
    setDesignSizeLimits();
    setWidth(594);
    setHeight(408);
    setResizable(false);

    connect(ui->ToolbarSettings1, &Toolbar::Open, this, [this] { ToolbarSettings1_Open(); });
    connect(ui->ToolbarSettings1, &Toolbar::Action, this,
            [this](ToolButton* item) { RunGuarded([&] { ToolbarSettings1_Action(item); }); });
    AddMenuHandlers();
    gOpenWindow = this;
    openWindow();
}

PreferencesWindow::~PreferencesWindow() = default;

PreferencesWindow* PreferencesWindow::instance() {
    if (!gOpenWindow)
        new PreferencesWindow();
    return gOpenWindow.data();
}

void PreferencesWindow::installIn(SettingsWindowHost* app) {
    if (!app)
        return;
    app->setPreferencesWindow([](std::int32_t pane) {
        if (PreferencesWindow* window = instance())
            window->Show(pane);
    });
}

void PreferencesWindow::ToolbarSettings1_Open() {
    ToolbarSettings& toolbar = *ui->ToolbarSettings1;
    const char* const keys[] = {"General", "Updates", "Protection"};
    for (int i = 0; i < 3; ++i)
        toolbar.Item(i)->setCaption(Locales::localizedString(QString::fromLatin1(keys[i])));
    struct Icon {
        const char* name;
        const char* type;
    };
    const Icon icons[] = {{"PrefsGeneral", "pct"}, {"sw_update", "pct"}, {"protection", "pict"}};
    const QSize size(32, 32);
    const qreal ratio = devicePixelRatioF();
    for (int i = 0; i < 3; ++i) {
        const QString name = QString::fromLatin1(icons[i].name);
        const QString type = QString::fromLatin1(icons[i].type);
        const PicturePtr picture = BundlePicture::load(name, type, size, ratio);
        const PicturePtr mask = BundlePicture::load(name + QStringLiteral("Mask"), type, size, ratio);
        // Masked at the screen's pixels, so that the icon stays crisp at every pixel ratio.
        const PicturePtr icon = TarvexGlobals::Tarvex_GraphicsCreateMaskedPict(
            picture, mask, static_cast<std::int32_t>(std::lround(size.width() * ratio)));
        QImage image = icon ? icon->composed() : QImage();
        image.setDevicePixelRatio(ratio);
        toolbar.Item(i)->setIconImage(image);
    }
}

void PreferencesWindow::ToolbarSettings1_Action(ToolButton* item) {
    if (!item)
        return;
    // The toolbar has toggled the item already: released means the user clicked the pane on show.
    if (!item->Pushed()) {
        item->setPushed(true);
        return;
    }
    ToolbarItemSelected(item);
}

void PreferencesWindow::ToolbarItemSelected(ToolButton* item) {
    const std::int32_t index = itemIndex(*item);
    PaneSupport::prefs().lastPrefPanelSelected(index);
    setTitle(item->Caption());
    RollOver(index);
}

void PreferencesWindow::RollOver(std::int32_t page) {
    const int target = ManageWindowHeight(page);
    if (ui->PrefPanel->Value() == page && Height() == target)
        return;
    ui->PrefPanel->setVisible(false);
    ui->PrefPanel->setValue(page);
    // The menu bar standing in the window is not part of the content area that the heights measure.
    // The user cannot resize the window, but the slide can: the size is fixed again afterwards.
    setResizable(true);
    // Another window's action may wait inside the slide, and the user close this window meanwhile.
    const DeletionHold hold(this);
    ZRK_LibWindow::slideResize(*this, Width(), target + menuBarHeight());
    if (hold.deletionAsked())
        return;
    setResizable(false);
    ui->PrefPanel->setVisible(true);
}

std::int32_t PreferencesWindow::ManageWindowHeight(std::int32_t page) const {
    int largest = 0;
    if (QWidget* const pageWidget = ui->PrefPanel->page(page)) {
        const auto children = pageWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* control : children) {
            if (control->isHidden())
                continue;
            const QRect inWindow(control->mapTo(ui->PrefPanel->parentWidget(), QPoint(0, 0)),
                                 control->size());
            largest = std::max(largest, inWindow.bottom() + 1);
        }
    }
    return largest > 0 ? largest + 20 : Height();
}

void PreferencesWindow::Show(std::int32_t index) {
    ToolbarSettings& toolbar = *ui->ToolbarSettings1;
    // A stored index from a hand-edited preference file falls back to General.
    ToolButton* item = toolbar.Item(index);
    if (!item)
        item = toolbar.Item(0);
    item->setPushed(true);
    ToolbarItemSelected(item);
    if (!isVisible()) {
        // Centred on the main screen the first time it shows.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    Window::Show();
}

bool PreferencesWindow::Event_KeyDown(QKeyEvent* event) {
    if (event && event->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return false;
}

void PreferencesWindow::AddMenuHandlers() {
    SettingsWindowHost* const app = SettingsWindowHost::current();
    if (!app || !app->menuBar())
        return;
    app->menuBar()->addMenuHandler(this, QStringLiteral("FileClose"), MenuBar::Handler([this] {
                                       bool handled = true;
                                       RunGuarded([&] { handled = _FileClose_Action(); });
                                       return handled;
                                   }));
}

bool PreferencesWindow::_FileClose_Action() {
    Close();
    return true;
}

void PreferencesWindow::Event_Close() {
    if (gOpenWindow == this)
        gOpenWindow = nullptr;
    PaneSupport::app().LogMailsendStatusChangedNotification();
}
