/*
 * Builds the gallery's own scenes: small fixed-size test windows, each holding a few controls
 * placed at set rectangles, plus the ordered list that names them. Each builder makes a plain
 * window with canvasWindow, adds controls with place, calls OpenControls on the window, and then
 * fills in values, selections or text. galleryScenes wraps each builder in a GalleryScene,
 * sometimes with an act step that presses a control or types a key. It then appends the scenes of
 * the other scene files after its own. The options pane's actions go into a function-static vector
 * that only grows, so each one outlives its window.
 */
#include "GalleryScene.h"

#include "controls/ActionOptionsPane.h"
#include "controls/CanvasToolbarItem.h"
#include "controls/ClockBar.h"
#include "controls/DateTimeField.h"
#include "controls/EditTimersEvents.h"
#include "controls/ListBoxiTunesLike.h"
#include "controls/MainBar.h"
#include "controls/PopUpMenuActions.h"
#include "controls/PopupLogRates.h"
#include "controls/TimeField.h"
#include "controls/ZRKBarButton.h"
#include "gui/BevelButton.h"
#include "gui/CheckBox.h"
#include "gui/GroupBox.h"
#include "gui/LittleArrows.h"
#include "gui/PagePanel.h"
#include "gui/PopupMenu.h"
#include "gui/ProgressWheel.h"
#include "gui/PushButton.h"
#include "gui/RadioButton.h"
#include "gui/Separator.h"
#include "gui/Slider.h"
#include "platform/Bundle.h"
#include "platform/Control.h"
#include "platform/Date.h"
#include "platform/StaticText.h"
#include "timers/ActionFactory.h"

#include <QFont>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {

// A plain window of the gallery, its controls placed by rectangle as the windows place them.
std::unique_ptr<QWidget> canvasWindow(int width, int height, const QString& title) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    // A fixed size keeps the window at exactly width by height pixels, so no layout can stretch or
    // shrink the rectangles the controls are given.
    window->setFixedSize(width, height);
    return window;
}

// Creates a T whose QObject parent is parent, so deleting the window deletes the control too. It
// sets the rectangle in the parent's coordinates and gives the font a pixel size (13 unless
// stated). A pixel size, unlike a point size, does not scale with the screen's DPI. T must have a
// constructor that takes the parent widget.
template <typename T>
T* place(QWidget* parent, int left, int top, int width, int height, int fontPixels = 13) {
    auto* control = new T(parent);
    control->setGeometry(left, top, width, height);
    QFont font = control->font();
    font.setPixelSize(fontPixels);
    control->setFont(font);
    return control;
}

// The alarm's date and time and the two duration setters of a timer window, as laid out there.
std::unique_ptr<QWidget> setterFields(bool enabled) {
    auto window = canvasWindow(300, 130, QStringLiteral("Setters"));
    auto* chrono = place<TimeField>(window.get(), 10, 10, 91, 22, 12);
    place<LittleArrows>(window.get(), 105, 9, 13, 23);
    auto* time = place<DateTimeField>(window.get(), 10, 50, 101, 22, 12);
    time->fieldType(DateTimeField::kTimeOfDay);
    place<LittleArrows>(window.get(), 114, 50, 13, 23);
    auto* date = place<DateTimeField>(window.get(), 131, 50, 111, 22, 12);
    date->fieldType(DateTimeField::kDate);
    place<LittleArrows>(window.get(), 244, 50, 13, 23);
    // A fourth DateTimeField, zero pixels high and hidden, is placed below the date field and
    // given no value.
    auto* calendar = place<DateTimeField>(window.get(), 131, 80, 160, 0, 11);
    calendar->hide();
    OpenControls(window.get());
    chrono->Data(3725);
    // The time field and the date field get the same instant as a second count. The fieldType each
    // was given above decides which part of that instant it displays.
    time->Data(Date(2026, 12, 24, 18, 5, 9).totalSeconds());
    date->Data(Date(2026, 12, 24, 18, 5, 9).totalSeconds());
    date->Selection(2);
    // As a running or locked timer shows them: the values stay, the fields refuse input.
    for (QWidget* field :
         {static_cast<QWidget*>(chrono), static_cast<QWidget*>(time), static_cast<QWidget*>(date)})
        field->setEnabled(enabled);
    return window;
}

// One of each common control with a typical value set, used to compare enabled and disabled
// drawing. Controls are enabled or disabled before OpenControls runs, unlike setterFields, which
// changes enabling after it.
std::unique_ptr<QWidget> basicControls(bool enabled) {
    auto window = canvasWindow(420, 250, QStringLiteral("Controls"));
    auto* start = place<PushButton>(window.get(), 290, 10, 120, 20);
    start->setCaption(QStringLiteral("Start"));
    start->setDefault(true);
    auto* reset = place<PushButton>(window.get(), 180, 10, 100, 20);
    reset->setCaption(QStringLiteral("Reset"));
    auto* edit = place<BevelButton>(window.get(), 10, 10, 60, 22, 11);
    edit->setCaption(QStringLiteral("Edit..."));
    auto* lock = place<CheckBox>(window.get(), 10, 45, 198, 20);
    lock->setCaption(QStringLiteral("Prevent changes"));
    lock->setValue(true);
    auto* repeat = place<CheckBox>(window.get(), 210, 45, 140, 20, 12);
    repeat->setCaption(QStringLiteral("Repeat"));
    auto* after = place<RadioButton>(window.get(), 10, 75, 60, 20, 11);
    after->setCaption(QStringLiteral("After"));
    after->setValue(true);
    auto* every = place<RadioButton>(window.get(), 75, 75, 60, 20, 11);
    every->setCaption(QStringLiteral("Every"));
    auto* popup = place<PopupMenu>(window.get(), 150, 75, 198, 22);
    popup->AddRow(QStringLiteral("Play System Alert Sound"));
    popup->setListIndex(0);
    auto* slider = place<Slider>(window.get(), 10, 110, 200, 22);
    slider->setMaximum(100);
    slider->setValue(40);
    place<ProgressWheel>(window.get(), 230, 113, 16, 16);
    place<Separator>(window.get(), 10, 145, 400, 1);
    auto* group = place<GroupBox>(window.get(), 10, 155, 260, 85);
    group->setCaption(QStringLiteral("Options"));
    // beep's parent is the group box, not the window, so the loop below does not reach it
    // directly.
    auto* beep = place<CheckBox>(group, 10, 25, 200, 20);
    beep->setCaption(QStringLiteral("Play Alert Beep"));
    auto* label = place<StaticText>(window.get(), 285, 160, 125, 40, 12);
    label->setText(QStringLiteral("Status:\nRunning"));
    // Only direct children of the window are visited. When enabled is false, Qt's propagation also
    // disables the check box inside the group box, because its parent is disabled.
    for (QObject* child : window->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child))
            widget->setEnabled(enabled);
    }
    OpenControls(window.get());
    return window;
}

// Both popups are filled from XML resources of the main bundle after OpenControls has run. Each
// then has one entry selected: the action by its key and the rate by a Variant value.
std::unique_ptr<QWidget> catalogues() {
    auto window = canvasWindow(460, 40, QStringLiteral("Catalogues"));
    auto* actions = place<PopUpMenuActions>(window.get(), 10, 9, 198, 22);
    auto* rates = place<PopupLogRates>(window.get(), 240, 9, 200, 22);
    OpenControls(window.get());
    actions->Load(Bundle::main()->resource(QStringLiteral("actions"), QStringLiteral("xml"), QString()));
    actions->SelectAction(QStringLiteral("ActionPlaySystemSnd"));
    rates->Load(Bundle::main()->resource(QStringLiteral("maillogrates"), QStringLiteral("xml"), QString()));
    rates->SelectItem(Variant(86400));
    return window;
}

std::unique_ptr<QWidget> stripedList() {
    auto window = canvasWindow(300, 200, QStringLiteral("Sounds"));
    auto* list = place<ListBoxiTunesLike>(window.get(), 10, 10, 280, 180);
    // The row height is set before OpenControls, while the five rows and the selection are added
    // after it.
    list->DefaultRowHeight(20);
    OpenControls(window.get());
    for (const char* name : {"bell", "complete", "dialog-information", "message", "alarm-clock-elapsed"})
        list->AddRow(QString::fromLatin1(name));
    list->ListIndex(2);
    return window;
}

// A three-column list whose first column holds check boxes. Row 0 is checked, and row 1 is
// unchecked and selected.
std::unique_ptr<QWidget> headedList() {
    auto window = canvasWindow(320, 140, QStringLiteral("List"));
    auto* list = place<ListBox>(window.get(), 10, 10, 300, 120);
    list->ColumnCount(3);
    list->ColumnWidths(QStringLiteral("27,60%,*"));
    list->ColumnType(0, ListBox::kTypeCheckBox);
    list->HasHeading(true);
    // The headings are tab-separated, one per column, so the leading tab leaves the check-box
    // column's heading empty.
    list->Headings(QStringLiteral("\tAction\tDelay"));
    OpenControls(window.get());
    list->AddRow();
    // Cell and CellCheck take the row first and the column second, so (0, 1) is the first row's
    // Action cell.
    list->Cell(0, 1, QStringLiteral("Speak Message"));
    list->Cell(0, 2, QStringLiteral("5 s"));
    list->CellCheck(0, 0, true);
    list->AddRow();
    list->Cell(1, 1, QStringLiteral("Show Web Page"));
    list->Cell(1, 2, QStringLiteral("0 s"));
    list->ListIndex(1);
    return window;
}

// The selector bars of a timer window with one page selected (-1: none).
std::unique_ptr<QWidget> selectorBars(int page) {
    auto window = canvasWindow(640, 52, QStringLiteral("Selector"));
    auto* bar = place<MainBar>(window.get(), 10, 6, 372, 40);
    auto* clock = place<ClockBar>(window.get(), 510, 6, 120, 40);
    OpenControls(window.get());
    // Pages 0 to 2 select that region of the main bar, and page 3 selects region 0 of the clock
    // bar. -1, or any other value, leaves both bars unselected, which gives the "none" scene.
    if (page >= 0 && page < 3)
        bar->RgnSelect(page);
    else if (page == 3)
        clock->RgnSelect(0);
    return window;
}

// The bottom row of a timer window: the four bar buttons, the lock box and the two buttons.
std::unique_ptr<QWidget> bottomRow(bool logShown) {
    auto window = canvasWindow(640, 34, QStringLiteral("Bottom row"));
    // The picture pair of each bar button. When logShown is true, the third (info) button takes
    // its selected pair instead.
    struct BarButton {
        int left;
        int width;
        const char* normal;
        const char* pressed;
    };
    const BarButton barButtons[] = {
        {10, 37, "newNormal", "newPressed"},
        {61, 37, "fullscreenNormal", "fullscreenPressed"},
        {98, 36, logShown ? "infoSelected" : "infoNormal", logShown ? "infoSelectedPressed" : "infoPressed"},
        {134, 36, "iconizeNormal", "iconizePressed"}};
    for (const BarButton& pictures : barButtons) {
        auto* button = place<ZRKBarButton>(window.get(), pictures.left, 6, pictures.width, 22);
        // The pictures are set when the button emits Open, not here. The lambda captures pictures
        // by value because barButtons is a local array that is gone by the time the signal fires.
        // The third argument to setIcons is left null.
        QObject::connect(button, &ZRKBarButton::Open, button, [button, pictures] {
            button->setIcons(
                button->bundlePicture(QString::fromLatin1(pictures.normal), QStringLiteral("tiff")),
                button->bundlePicture(QString::fromLatin1(pictures.pressed), QStringLiteral("tiff")),
                nullptr);
        });
    }
    auto* lock = place<CheckBox>(window.get(), 183, 6, 198, 20);
    lock->setCaption(QStringLiteral("Prevent changes"));
    auto* reset = place<PushButton>(window.get(), 388, 6, 100, 20);
    reset->setCaption(QStringLiteral("Reset"));
    auto* start = place<PushButton>(window.get(), 500, 5, 130, 20);
    start->setCaption(QStringLiteral("Start"));
    start->setDefault(true);
    OpenControls(window.get());
    return window;
}

// The protection pane's lock button, locked or open, enabled or not.
std::unique_ptr<QWidget> lockButtons() {
    auto window = canvasWindow(170, 50, QStringLiteral("Lock"));
    // Four buttons: the closed and the open lock, each once enabled and once disabled, placed 40
    // pixels apart.
    const struct {
        int left;
        const char* icon;
        bool enabled;
    } locks[] = {{10, "closedLock", true},
                 {50, "openedLock", true},
                 {90, "closedLock", false},
                 {130, "openedLock", false}};
    for (const auto& lock : locks) {
        auto* button = place<CanvasToolbarItem>(window.get(), lock.left, 10, 30, 30);
        button->setEnabled(lock.enabled);
        // The name is copied into a QString so the lambda owns its own copy after the loop moves
        // on. The mask picture's name is the icon's name with "Mask" appended.
        const QString icon = QString::fromLatin1(lock.icon);
        QObject::connect(button, &CanvasToolbarItem::Open, button, [button, icon] {
            button->Constructor(button->bundlePicture(icon, QStringLiteral("pct")),
                                button->bundlePicture(icon + QStringLiteral("Mask"), QStringLiteral("pct")));
            button->Refresh();
        });
    }
    OpenControls(window.get());
    return window;
}

// An event log as a timer window keeps it, newest entry first.
std::unique_ptr<QWidget> eventLog(bool readOnly) {
    // The log fills the whole window. readOnly gives the locked variant, and the text is the same
    // in both variants.
    auto window = canvasWindow(640, 180, QStringLiteral("Log"));
    auto* log = place<EditTimersEvents>(window.get(), 0, 0, 640, 180, 12);
    log->setMultiline(true);
    log->setStyled(true);
    log->setScrollbarVertical(true);
    log->setScrollbarHorizontal(false);
    log->setReadOnly(readOnly);
    OpenControls(window.get());
    // The text goes straight into the document through a cursor after OpenControls. It is not set
    // through the control's own setter.
    QTextCursor cursor(log->document());
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    QTextCharFormat plain;
    QTextCharFormat red;
    red.setForeground(QColor(180, 20, 20));
    const struct {
        const char* title;
        const char* line;
        bool alert;
    } entries[] = {{"Registered Event: Time Over", "Countdown - Monday, December 14, 2026 6:30:00 PM", true},
                   {"Registered Event: Start", "Countdown - Monday, December 14, 2026 6:25:00 PM", false},
                   {"Registered Event: Stop", "Stopwatch - Monday, December 14, 2026 6:20:13 PM", false}};
    // Each entry is three paragraphs: a bold title, a dated line that is red when alert is true
    // and plain otherwise, and the action line. Entries are inserted in array order, so the first
    // in the array ends up on top. The final insertBlock leaves an empty paragraph at the end.
    for (const auto& entry : entries) {
        cursor.insertText(QString::fromLatin1(entry.title), heading);
        cursor.insertBlock();
        cursor.insertText(QString::fromLatin1(entry.line), entry.alert ? red : plain);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Action: Play Alert Sound"), plain);
        cursor.insertBlock();
    }
    return window;
}

// The pane is placed at its own constant size inside a window big enough to hold it.
std::unique_ptr<QWidget> optionsPane(bool alert) {
    auto window = canvasWindow(292, 135, QStringLiteral("Options"));
    auto* pane =
        place<ActionOptionsPane>(window.get(), 10, 10, ActionOptionsPane::kWidth, ActionOptionsPane::kHeight);
    OpenControls(window.get());
    ActionPtr action = ActionFactory::NewAction(QStringLiteral("ActionNone"));
    // If the factory returns no action, the pane is never initialised but the window is still
    // returned. The empty pointer is still pushed into keep below.
    if (action) {
        action->playAlertBeforeExec(true);
        action->displayAlertBeforeExec(alert);
        action->displayAlertMessage(QStringLiteral("Time to stretch your legs."));
        pane->init(action);
    }
    // The pane edits the action in place and shares it: the gallery keeps it to the end.
    static std::vector<ActionPtr> keep;
    keep.push_back(action);
    return window;
}

// Presses, without releasing, the left button at the centre of the which-th descendant whose class
// inherits className, counted in the order findChildren returns them. If fewer exist, value
// returns null and nothing is pressed. The missing release leaves the control drawn as held down.
// Example: pressAt(window, "ZRKBarButton", 1) on the bottom row picks the second bar button, 37 by
// 22 pixels, and presses at (18, 11).
void pressAt(QWidget& window, const char* className, int which) {
    QList<QWidget*> controls;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->inherits(className))
            controls.append(child);
    }
    if (QWidget* control = controls.value(which))
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(control->width() / 2, control->height() / 2));
}

} // namespace

// Scenes are returned in drawing order. Each name is the scene's identity in the gallery, so the
// names are kept distinct.
std::vector<GalleryScene> galleryScenes() {
    std::vector<GalleryScene> scenes;
    scenes.push_back({QStringLiteral("setters-enabled"), [] { return setterFields(true); },
                      [](QWidget& window) {
                          // Focus on the time field, its minutes cell the target.
                          auto* time = window.findChildren<DateTimeField*>().value(0);
                          time->setFocus();
                          QTest::keyClick(time, Qt::Key_Left);
                      }});
    scenes.push_back({QStringLiteral("setters-disabled"), [] { return setterFields(false); }});
    scenes.push_back({QStringLiteral("controls-enabled"), [] { return basicControls(true); }});
    scenes.push_back({QStringLiteral("controls-disabled"), [] { return basicControls(false); }});
    scenes.push_back({QStringLiteral("catalogue-popups"), [] { return catalogues(); }});
    scenes.push_back({QStringLiteral("catalogue-popup-open"), [] { return catalogues(); },
                      [](QWidget& window) { window.findChild<PopUpMenuActions*>()->showPopup(); }, true});
    scenes.push_back({QStringLiteral("list-striped"), [] { return stripedList(); }});
    scenes.push_back({QStringLiteral("list-headed"), [] { return headedList(); }});
    // Runs page from -1 to 3, giving five scenes named selector-page-none and selector-page-0
    // through selector-page-3.
    for (int page = -1; page < 4; ++page) {
        scenes.push_back({QStringLiteral("selector-page-%1")
                              .arg(page < 0 ? QStringLiteral("none") : QString::number(page)),
                          [page] { return selectorBars(page); }});
    }
    scenes.push_back({QStringLiteral("selector-pressed"), [] { return selectorBars(0); },
                      [](QWidget& window) {
                          QWidget* bar = window.findChild<MainBar*>();
                          // (186, 20) is the centre of the 372 by 40 main bar: 372 / 2 and 40 / 2.
                          QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(186, 20));
                      },
                      // A repaint during a press draws the selection again: the screen shows the press.
                      true});
    scenes.push_back({QStringLiteral("bottom-row"), [] { return bottomRow(false); }});
    scenes.push_back({QStringLiteral("bottom-row-log-shown"), [] { return bottomRow(true); }});
    scenes.push_back({QStringLiteral("bottom-row-pressed"), [] { return bottomRow(false); },
                      [](QWidget& window) { pressAt(window, "ZRKBarButton", 1); }});
    scenes.push_back({QStringLiteral("lock-buttons"), [] { return lockButtons(); }});
    scenes.push_back({QStringLiteral("lock-button-pressed"), [] { return lockButtons(); },
                      [](QWidget& window) { pressAt(window, "CanvasToolbarItem", 0); }});
    scenes.push_back({QStringLiteral("event-log"), [] { return eventLog(false); }});
    scenes.push_back({QStringLiteral("event-log-locked"), [] { return eventLog(true); }});
    scenes.push_back({QStringLiteral("options-pane-alert"), [] { return optionsPane(true); }});
    scenes.push_back({QStringLiteral("options-pane-no-alert"), [] { return optionsPane(false); }});
    // The order of these appends is the drawing order. The timer window scenes come before the
    // iconized ones, whose hidden timer windows rely on the setup the timer scenes have done. Each
    // temporary vector lives until its loop ends, so moving its elements out is fine.
    for (GalleryScene& scene : timerWindowScenes())
        scenes.push_back(std::move(scene));
    for (GalleryScene& scene : updateWindowScenes())
        scenes.push_back(std::move(scene));
    for (GalleryScene& scene : preferencesWindowScenes())
        scenes.push_back(std::move(scene));
    for (GalleryScene& scene : secondaryWindowScenes())
        scenes.push_back(std::move(scene));
    for (GalleryScene& scene : iconizedWindowScenes())
        scenes.push_back(std::move(scene));
    for (GalleryScene& scene : fullScreenWindowScenes())
        scenes.push_back(std::move(scene));
    for (GalleryScene& scene : actionSetupWindowScenes())
        scenes.push_back(std::move(scene));
    for (GalleryScene& scene : filePagesScenes())
        scenes.push_back(std::move(scene));
    for (GalleryScene& scene : soundPagesScenes())
        scenes.push_back(std::move(scene));
    return scenes;
}
