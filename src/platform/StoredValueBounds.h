#pragma once

#include "platform/Dictionary.h"
#include "platform/Variant.h"

#include <QString>
#include <functional>
#include <vector>

// The numbers a store takes under its keys, applied once when its file is read, so that its
// getters only read. A value outside its key's bound (NaN, infinities and texts that are no number
// included) is replaced by the key's fallback, with one line in the system log that shows the
// value as it was stored. A missing key stays missing.
class StoredValueBounds {
public:
    struct Bound {
        QString key;
        double lowest;
        double highest;
        // Whether only whole numbers are taken.
        bool whole = false;
        // When not empty, the only numbers taken.
        std::vector<double> offered = {};
        // What replaces a refused value, given the number it held (NaN when it held none).
        std::function<Variant(double number)> fallback = {};
    };

    // store names the store in the system log ("Preferences", "Window status" …).
    StoredValueBounds(QString store, std::vector<Bound> bounds);

    // Replaces each refused value of values by its fallback.
    void apply(Dictionary& values) const;

    // The number a stored value holds: numbers as they are, texts as read in the C locale; NaN for
    // anything else.
    static double numberIn(const Variant& value);

private:
    bool takes(const Bound& bound, double number) const;
    QString rangeText(const Bound& bound) const;

    QString mStore;
    std::vector<Bound> mBounds;
};
