#pragma once
// The device clock: month, day, hour and minute of local time.
#include <ctime>

#include "runtime/Services.h"

namespace platform {

class LocalClock : public rt::Clock {
 public:
  rt::ClockReading now() const override {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
  }
};

}  // namespace platform
