#pragma once
// A monotonic clock the test moves by hand.

#include "core/roll/rollengine.h"

#include <memory>

struct FakeClock {
    std::shared_ptr<qint64> ns = std::make_shared<qint64>(1'000'000'000);
    rollvane::MonotonicClock clock() const {
        auto p = ns;
        return [p] { return *p; };
    }
    void advanceMs(double ms) { *ns += qint64(ms * 1e6); }
    void advanceNs(qint64 n) { *ns += n; }
};
