/*
 * Keeps one timer window's status as typed accessors over a property bag. Each getter reads its
 * key through stored(), and each setter writes through objectProperty. defaultStatus fills in
 * every key, so a later take or load only overwrites keys that already exist. load reads a
 * property-list file and hands its root dictionary to take. take copies the scalar values, then
 * repairs out-of-range ones with the bounds table built in windowBounds. store writes the bag back
 * as a property list.
 */
#include "storage/TimerWindowStatus.h"

#include "foundation/BaseXmlPlistParser.h"
#include "foundation/Locales.h"
#include "platform/NumberRange.h"
#include "platform/StoredValueBounds.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// These keys are the names written to and read from the property list, so renaming one orphans the
// values already stored under it.
const QString kTitle = QStringLiteral("TITLE");
const QString kLeft = QStringLiteral("LEFT");
const QString kTop = QStringLiteral("TOP");
const QString kWidth = QStringLiteral("WIDTH");
const QString kHeight = QStringLiteral("HEIGHT");
const QString kEventsShown = QStringLiteral("EVTSHOW");
const QString kSelectedTimer = QStringLiteral("SELTMR");
const QString kChronometerSelection = QStringLiteral("TMSETCHRONO");
const QString kCountDownSelection = QStringLiteral("TMSETCDOWN");
const QString kAlarmTimeSelection = QStringLiteral("CLOCKTIME");
const QString kAlarmDateSelection = QStringLiteral("CLOCKDATE");
const QString kNextLogSendDate = QStringLiteral("SNDLOGDATE");
const QString kIconizedX = QStringLiteral("wndIconX");
const QString kIconizedY = QStringLiteral("wndIconY");

// The iconized window sits near the main screen's right edge; its width is 64 pixels.
constexpr int kIconizedWidth = 64;
constexpr int kIconizedRightMargin = 5;
constexpr int kIconizedBottomOffset = 190;

// With no primary screen the size is 0×0, which leads to negative iconized defaults: -69 for x and
// -190 for y.
QSize mainScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(0, 0);
}

// Example: a screen 1920 wide gives 1920 − 64 − 5 = 1851.
std::int32_t defaultIconizedX() {
    return mainScreenSize().width() - kIconizedWidth - kIconizedRightMargin;
}

// Example: a screen 1080 high gives 1080 − 190 = 890.
std::int32_t defaultIconizedY() {
    return mainScreenSize().height() - kIconizedBottomOffset;
}

// A position or size held at the nearest end of what a window can have; what is no number at all
// is the key's default.
StoredValueBounds::Bound windowBound(const QString& key, std::int32_t lowest, std::int32_t highest,
                                     std::function<std::int32_t()> byDefault) {
    // The repair lambda turns a refused number into the value to store. Examples: 40000 becomes
    // 32767 for a position, -5 becomes 0 for a size, and NaN becomes byDefault(). byDefault is
    // called at repair time, so the iconized defaults follow the current screen.
    return {key, double(lowest), double(highest), false, {}, [=](double number) {
                if (std::isnan(number))
                    return Variant(byDefault());
                return Variant(
                    static_cast<std::int32_t>(std::clamp(number, double(lowest), double(highest))));
            }};
}

// The selected cell of a setter field: one of its value cells (columns 0, 2 and 4). A separator
// or a column outside the field is the nearest value cell (the one before a separator), what is no
// number the first; a field handed any other column would write over a separator or grow its row.
StoredValueBounds::Bound selectionBound(const QString& key) {
    // Examples through the lambda: 3 clamps to 3 and becomes 3 − 1 = 2; 5.7 clamps to 4 and stays
    // 4; 1.9 casts to 1 and becomes 0; -2 clamps to 0.
    return {key, 0, 4, true, {0, 2, 4}, [](double number) {
                if (std::isnan(number))
                    return Variant(std::int32_t{0});
                const auto column = static_cast<std::int32_t>(std::clamp(number, 0.0, 4.0));
                return Variant(column - column % 2);
            }};
}

// The next log-mail moment: a moment of the calendar's years, else none, so that the window's mail
// follows the preferences again as it opens instead of waiting for a moment that never comes.
StoredValueBounds::Bound mailMomentBound() {
    // Any refused moment becomes 0.0, which nextLogSendDate treats as none, whatever number was
    // stored.
    return {kNextLogSendDate,
            NumberRange::kFirstDateSeconds,
            NumberRange::kLastDateSeconds,
            false,
            {},
            [](double) { return Variant(0.0); }};
}

const StoredValueBounds& windowBounds() {
    const auto zero = [] { return std::int32_t{0}; };
    // Built once, on the first call. The function-local static is initialised thread-safely, as
    // the language requires. Keys left out of the table, such as TITLE, EVTSHOW and SELTMR, are
    // not range-checked.
    static const StoredValueBounds bounds(
        QStringLiteral("Window status"),
        {windowBound(kLeft, TimerWindowStatus::kLowestPosition, TimerWindowStatus::kHighestPosition, zero),
         windowBound(kTop, TimerWindowStatus::kLowestPosition, TimerWindowStatus::kHighestPosition, zero),
         windowBound(kWidth, 0, TimerWindowStatus::kLargestSize, zero),
         windowBound(kHeight, 0, TimerWindowStatus::kLargestSize, zero),
         windowBound(kIconizedX, TimerWindowStatus::kLowestPosition, TimerWindowStatus::kHighestPosition,
                     defaultIconizedX),
         windowBound(kIconizedY, TimerWindowStatus::kLowestPosition, TimerWindowStatus::kHighestPosition,
                     defaultIconizedY),
         selectionBound(kChronometerSelection), selectionBound(kCountDownSelection),
         selectionBound(kAlarmTimeSelection), selectionBound(kAlarmDateSelection), mailMomentBound()});
    return bounds;
}
} // namespace

void TimerWindowStatus::Constructor() {
    // The base constructor runs before defaultStatus, which relies on the bag it sets up to
    // receive every key.
    BaseObjectWithProperties::Constructor();
    defaultStatus();
}

void TimerWindowStatus::Constructor(const QWidget* window) {
    // The defaults run first, so the keys this constructor does not set still exist. With a null
    // window the result is just the defaults.
    Constructor();
    if (!window)
        return;
    title(window->windowTitle());
    // QWidget::geometry() is the client area without the window frame, so the stored left and top
    // are those of the contents.
    const QRect bounds = window->geometry();
    left(bounds.x());
    top(bounds.y());
    width(bounds.width());
    height(bounds.height());
}

void TimerWindowStatus::Constructor(const FolderItemPtr& file) {
    Constructor();
    load(file);
}

// Every setter is called here, so this is where the bag's full set of keys is created. take copies
// only keys present at that point.
void TimerWindowStatus::defaultStatus() {
    title(Locales::localizedString(QStringLiteral("Untitled")));
    left(0);
    top(0);
    width(0);
    height(0);
    eventsLogVisible(false);
    timerButtonIndex(0);
    chronometerFieldSelected(0);
    countDownFieldSelected(0);
    alarmTimeFieldSelected(0);
    alarmDateFieldSelected(0);
    nextLogSendDate(0.0);
    iconizedWindowX(defaultIconizedX());
    iconizedWindowY(defaultIconizedY());
}

bool TimerWindowStatus::store(const FolderItemPtr& file) {
    // An invalid status writes nothing and leaves libraryError as it was.
    if (!isValid())
        return false;
    const auto writer = NewObject<BaseXmlPlistParser>();
    writer->data(objectProperties);
    const bool written = writer->write(file);
    // Overwritten on every store, so after a successful save it holds whatever the writer reports.
    libraryError = writer->error();
    return written;
}

void TimerWindowStatus::load(const FolderItemPtr& file) {
    if (!isValid())
        return;
    const auto reader = NewObject<BaseXmlPlistParser>(file, ReadLimit::kWindowStatus);
    const DictionaryPtr values = reader->data().toDictionary();
    // Both checks are needed: a file that reads fine but has an array or a scalar at its root has
    // no dictionary to take.
    if (!reader->isValid() || !values)
        return;
    take(*values);
}

void TimerWindowStatus::take(const Dictionary& values) {
    if (!isValid())
        return;
    for (std::size_t i = 0; i < values.count(); ++i) {
        const Variant& key = values.keyAt(i);
        const Variant& value = values.valueAt(i);
        // Every setting is a single value: a structure in its place is not one of ours, and kept it
        // would be written back with every save.
        if (value.kind() == VariantKind::Array || value.kind() == VariantKind::Dictionary)
            continue;
        // Keys of the file that the status does not hold are dropped, so unknown entries do not
        // survive a later save.
        if (objectProperties->hasKey(key))
            objectProperties->setValue(key, value);
    }
    // Applied once, after all the copies. Values set through the individual setters are never
    // clamped this way.
    windowBounds().apply(*objectProperties);
}

bool TimerWindowStatus::hasValidWindowBounds() const {
    // The defaults are 0×0, so a status that was never filled from a window or a file reports no
    // usable bounds.
    return width() > 0 && height() > 0;
}

Variant TimerWindowStatus::stored(const QString& key) const {
    // Without a bag every getter sees an empty Variant rather than failing.
    return objectProperties ? objectProperties->lookup(key, Variant()) : Variant();
}

QString TimerWindowStatus::title() const {
    return stored(kTitle).toString();
}
void TimerWindowStatus::title(const QString& value) {
    objectProperty(kTitle, value);
}

std::int32_t TimerWindowStatus::left() const {
    return stored(kLeft).toInt32();
}
void TimerWindowStatus::left(std::int32_t value) {
    objectProperty(kLeft, value);
}

std::int32_t TimerWindowStatus::top() const {
    return stored(kTop).toInt32();
}
void TimerWindowStatus::top(std::int32_t value) {
    objectProperty(kTop, value);
}

std::int32_t TimerWindowStatus::width() const {
    return stored(kWidth).toInt32();
}
void TimerWindowStatus::width(std::int32_t value) {
    objectProperty(kWidth, value);
}

std::int32_t TimerWindowStatus::height() const {
    return stored(kHeight).toInt32();
}
void TimerWindowStatus::height(std::int32_t value) {
    objectProperty(kHeight, value);
}

bool TimerWindowStatus::eventsLogVisible() const {
    return stored(kEventsShown).toBool();
}
void TimerWindowStatus::eventsLogVisible(bool value) {
    objectProperty(kEventsShown, value);
}

std::int32_t TimerWindowStatus::timerButtonIndex() const {
    return stored(kSelectedTimer).toInt32();
}
void TimerWindowStatus::timerButtonIndex(std::int32_t value) {
    objectProperty(kSelectedTimer, value);
}

std::int32_t TimerWindowStatus::alarmTimeFieldSelected() const {
    return stored(kAlarmTimeSelection).toInt32();
}
void TimerWindowStatus::alarmTimeFieldSelected(std::int32_t value) {
    objectProperty(kAlarmTimeSelection, value);
}

std::int32_t TimerWindowStatus::countDownFieldSelected() const {
    return stored(kCountDownSelection).toInt32();
}
void TimerWindowStatus::countDownFieldSelected(std::int32_t value) {
    objectProperty(kCountDownSelection, value);
}

std::int32_t TimerWindowStatus::chronometerFieldSelected() const {
    return stored(kChronometerSelection).toInt32();
}
void TimerWindowStatus::chronometerFieldSelected(std::int32_t value) {
    objectProperty(kChronometerSelection, value);
}

std::int32_t TimerWindowStatus::alarmDateFieldSelected() const {
    return stored(kAlarmDateSelection).toInt32();
}
void TimerWindowStatus::alarmDateFieldSelected(std::int32_t value) {
    objectProperty(kAlarmDateSelection, value);
}

double TimerWindowStatus::nextLogSendDate() const {
    return stored(kNextLogSendDate).toDouble();
}
void TimerWindowStatus::nextLogSendDate(double value) {
    objectProperty(kNextLogSendDate, value);
}

std::int32_t TimerWindowStatus::iconizedWindowX() const {
    return stored(kIconizedX).toInt32();
}
void TimerWindowStatus::iconizedWindowX(std::int32_t value) {
    objectProperty(kIconizedX, value);
}

std::int32_t TimerWindowStatus::iconizedWindowY() const {
    return stored(kIconizedY).toInt32();
}
void TimerWindowStatus::iconizedWindowY(std::int32_t value) {
    objectProperty(kIconizedY, value);
}
