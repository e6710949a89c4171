#pragma once
// The speed setting (-10..+10) and the scroll interval it stands for, one to one.

#include <array>
#include <cstdint>
#include <optional>

namespace rollvane {

constexpr int MinSpeed = -10;
constexpr int MaxSpeed = 10;

// Interval in milliseconds for each speed from -10 to +10: 100 - 10 * speed, and 5
// (never 0) for +10.
constexpr std::array<int16_t, 21> SpeedIntervals = {
    200, 190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5};

constexpr int16_t IntervalForSpeed(int speed) {
    if (speed < MinSpeed)
        speed = MinSpeed;
    if (speed > MaxSpeed)
        speed = MaxSpeed;
    return SpeedIntervals[std::size_t(speed - MinSpeed)];
}

// The speed whose interval this is, or nothing for an interval not in the table.
constexpr std::optional<int> SpeedForInterval(int interval) {
    for (int s = MinSpeed; s <= MaxSpeed; ++s)
        if (IntervalForSpeed(s) == interval)
            return s;
    return std::nullopt;
}

} // namespace rollvane
