/*
 * Takes the timer's readings: kWall as gettimeofday seconds, kProcess as whole std::clock
 * milliseconds, which stop subtracts and divides by 1000.
 */
#include "shared/run_timer.h"

#include <sys/time.h>

#include <ctime>

namespace quad {
namespace {

// The wall clock in seconds, with microseconds.
double get_time() {
  struct timeval now;
  ::gettimeofday(&now, nullptr);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1000000.0;
}

// The process clock in milliseconds.
std::int32_t processClockMilliseconds() {
  // Multiplies in 64 bits before dividing. For example, 2500 ticks at 1000000 per second give 2
  // ms.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(std::clock()) * 1000 / CLOCKS_PER_SEC);
}

}  // namespace

RunTimer::RunTimer(Clock clock) : clock_(clock) {
  if (clock_ == Clock::kWall) {
    wallStart_ = get_time();
  } else {
    start_ = processClockMilliseconds();
  }
}

void RunTimer::stop() {
  if (clock_ == Clock::kWall) {
    duration_ = get_time() - wallStart_;
  } else {
    finish_ = processClockMilliseconds();
    duration_ = static_cast<double>(finish_ - start_) / 1000.0;
  }
}

}  // namespace quad
