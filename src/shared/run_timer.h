// The run timer: how long a run took, for its last console line.
#ifndef QUAD_SHARED_RUN_TIMER_H_
#define QUAD_SHARED_RUN_TIMER_H_

#include <cstdint>

namespace quad {

// Takes its start reading when made. kProcess reads the process clock in
// milliseconds (a run shorter than one tick reports 0); kWall reads the wall
// clock in seconds, with microseconds.
class RunTimer {
 public:
  enum class Clock { kProcess, kWall };
  explicit RunTimer(Clock clock = Clock::kProcess);

  // Takes the end reading.
  void stop();
  // The seconds between the two readings.
  double duration() const { return duration_; }

 private:
  Clock clock_;
  std::int32_t start_ = 0;
  std::int32_t finish_ = 0;
  double wallStart_ = 0;
  double duration_ = 0;
};

}  // namespace quad

#endif  // QUAD_SHARED_RUN_TIMER_H_
