#pragma once

#include "macsys/IconServices.h"

#include <cstdint>
#include <limits>
#include <map>
#include <utility>

// The icon references an icon service hands out: each holds a value and a retain count, and goes
// when its count falls to 0. References run from 1 up, wrap after the largest and skip those in use.
template <typename T> class IconRefTable {
public:
    // Holds value under a new reference with a count of 1.
    std::int32_t add(T value) {
        do {
            mLastRef = mLastRef < std::numeric_limits<std::int32_t>::max() ? mLastRef + 1 : 1;
        } while (mHeld.count(mLastRef) != 0);
        mHeld.emplace(mLastRef, Held{std::move(value), 1});
        return mLastRef;
    }

    bool contains(std::int32_t ref) const { return mHeld.count(ref) != 0; }

    // One count more; IconServices::kInvalidIconRef for an unknown reference.
    std::int32_t acquire(std::int32_t ref) {
        const auto it = mHeld.find(ref);
        if (it == mHeld.end())
            return IconServices::kInvalidIconRef;
        ++it->second.count;
        return 0;
    }

    // One count less, the reference going at 0; IconServices::kInvalidIconRef for an unknown one.
    std::int32_t release(std::int32_t ref) {
        const auto it = mHeld.find(ref);
        if (it == mHeld.end())
            return IconServices::kInvalidIconRef;
        if (--it->second.count == 0)
            mHeld.erase(it);
        return 0;
    }

    // The value a reference holds; nullptr for none.
    const T* find(std::int32_t ref) const {
        const auto it = mHeld.find(ref);
        return it == mHeld.end() ? nullptr : &it->second.value;
    }

    // How many counts a reference has; 0 for none.
    int retainCount(std::int32_t ref) const {
        const auto it = mHeld.find(ref);
        return it == mHeld.end() ? 0 : it->second.count;
    }

private:
    struct Held {
        T value;
        int count = 1;
    };

    std::map<std::int32_t, Held> mHeld;
    std::int32_t mLastRef = 0;
};
