#pragma once

#include "foundation/BaseObjectWithProperties.h"
#include "platform/Dictionary.h"
#include "platform/FolderItem.h"

#include <QString>
#include <cstdint>

class QWidget;

// How one timer window looks: title, bounds, whether its event log shows, the timer on show, the
// selected cell of each setter field, the next log-mail moment and the iconized window's place.
// Each setting is a typed property over one key of the property bag; the bag holds all fourteen
// keys from construction on and is stored as the property list "WDInfo.plist" of a timer document.
// Made with NewObject<TimerWindowStatus>(), (window) or (file).
class TimerWindowStatus : public BaseObjectWithProperties {
public:
    TimerWindowStatus() = default;

    // The bag with every key at its default.
    void Constructor() override;
    // The defaults, then the window's title and bounds (when there is a window).
    virtual void Constructor(const QWidget* window);
    // The defaults, then load(file).
    virtual void Constructor(const FolderItemPtr& file);

    // Every key back to its default.
    void defaultStatus() override;

    // Writes the bag as a property list: to file when its name contains ".plist", else to its
    // sibling name + ".plist". True when saved; otherwise libraryError holds the writer's code and
    // the file that was there is untouched. Nothing (false) when the status is not valid.
    virtual bool store(const FolderItemPtr& file);
    // Replaces the values of the keys the status holds by the file's single values, as read
    // (whatever their type); an array or dictionary in a key's place, and other keys of the file,
    // are ignored. A missing file, or a root that is not a
    // dictionary, changes nothing; a file that is not well-formed XML shows the reader's error.
    // Read through take().
    virtual void load(const FolderItemPtr& file);
    // Replaces the values of the keys the status holds by those of values, as read; structures in
    // a key's place and other keys are ignored. Positions and sizes outside what an X11 window can
    // have (positions kLowestPosition to kHighestPosition, sizes 0 to kLargestSize) are held at
    // the nearest end, and what is no number is the default. A field's selection other than one of
    // its value cells (0, 2 or 4) is the nearest value cell (the one before a separator, 0 for no
    // number); a log-mail moment that is no moment of the years 1 to 9999 (NaN, infinities, 1e300)
    // is none (0). Each refused value gets a line in the system log: the file's value itself is
    // never used.
    virtual void take(const Dictionary& values);
    // True when width and height are both positive.
    virtual bool hasValidWindowBounds() const;

    QString title() const;
    void title(const QString& value);
    std::int32_t left() const;
    void left(std::int32_t value);
    std::int32_t top() const;
    void top(std::int32_t value);
    std::int32_t width() const;
    void width(std::int32_t value);
    std::int32_t height() const;
    void height(std::int32_t value);
    bool eventsLogVisible() const;
    void eventsLogVisible(bool value);
    // 0 stopwatch, 1 count-down, 2 alarm clock, 3 clock.
    std::int32_t timerButtonIndex() const;
    void timerButtonIndex(std::int32_t value);
    std::int32_t alarmTimeFieldSelected() const;
    void alarmTimeFieldSelected(std::int32_t value);
    std::int32_t countDownFieldSelected() const;
    void countDownFieldSelected(std::int32_t value);
    std::int32_t chronometerFieldSelected() const;
    void chronometerFieldSelected(std::int32_t value);
    std::int32_t alarmDateFieldSelected() const;
    void alarmDateFieldSelected(std::int32_t value);
    // Date seconds; 0.0 for none.
    double nextLogSendDate() const;
    void nextLogSendDate(double value);
    std::int32_t iconizedWindowX() const;
    void iconizedWindowX(std::int32_t value);
    std::int32_t iconizedWindowY() const;
    void iconizedWindowY(std::int32_t value);

    // The X11 protocol's coordinates are 16-bit: signed for positions, unsigned but kept below the
    // signed end for sizes, so that a position plus a size stays far from overflowing.
    static constexpr std::int32_t kLowestPosition = -32768;
    static constexpr std::int32_t kHighestPosition = 32767;
    static constexpr std::int32_t kLargestSize = 32767;

private:
    Variant stored(const QString& key) const;
};
