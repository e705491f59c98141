#include "GalleryScene.h"

#include "controls/DateTimeField.h"
#include "controls/ListBoxiTunesLike.h"
#include "controls/PopUpMenuActions.h"
#include "controls/PopupLogRates.h"
#include "controls/TimeField.h"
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

#include <QFont>
#include <QTest>

namespace {

// A plain window of the gallery, its controls placed by rectangle as the windows place them.
std::unique_ptr<QWidget> canvasWindow(int width, int height, const QString& title) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    window->setFixedSize(width, height);
    return window;
}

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
    auto* calendar = place<DateTimeField>(window.get(), 131, 80, 160, 0, 11);
    calendar->hide();
    OpenControls(window.get());
    chrono->Data(3725);
    time->Data(Date(2026, 12, 24, 18, 5, 9).totalSeconds());
    date->Data(Date(2026, 12, 24, 18, 5, 9).totalSeconds());
    date->Selection(2);
    // As a running or locked timer shows them: the values stay, the fields refuse input.
    for (QWidget* field :
         {static_cast<QWidget*>(chrono), static_cast<QWidget*>(time), static_cast<QWidget*>(date)})
        field->setEnabled(enabled);
    return window;
}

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
    auto* beep = place<CheckBox>(group, 10, 25, 200, 20);
    beep->setCaption(QStringLiteral("Play Alert Beep"));
    auto* label = place<StaticText>(window.get(), 285, 160, 125, 40, 12);
    label->setText(QStringLiteral("Status:\nRunning"));
    for (QObject* child : window->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child))
            widget->setEnabled(enabled);
    }
    OpenControls(window.get());
    return window;
}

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
    list->DefaultRowHeight(20);
    OpenControls(window.get());
    for (const char* name : {"bell", "complete", "dialog-information", "message", "alarm-clock-elapsed"})
        list->AddRow(QString::fromLatin1(name));
    list->ListIndex(2);
    return window;
}

std::unique_ptr<QWidget> headedList() {
    auto window = canvasWindow(320, 140, QStringLiteral("List"));
    auto* list = place<ListBox>(window.get(), 10, 10, 300, 120);
    list->ColumnCount(3);
    list->ColumnWidths(QStringLiteral("27,60%,*"));
    list->ColumnType(0, ListBox::kTypeCheckBox);
    list->HasHeading(true);
    list->Headings(QStringLiteral("\tAction\tDelay"));
    OpenControls(window.get());
    list->AddRow();
    list->Cell(0, 1, QStringLiteral("Speak Message"));
    list->Cell(0, 2, QStringLiteral("5 s"));
    list->CellCheck(0, 0, true);
    list->AddRow();
    list->Cell(1, 1, QStringLiteral("Show Web Page"));
    list->Cell(1, 2, QStringLiteral("0 s"));
    list->ListIndex(1);
    return window;
}

} // namespace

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
    for (GalleryScene& scene : timerWindowScenes())
        scenes.push_back(std::move(scene));
    return scenes;
}
