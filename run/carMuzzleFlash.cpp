/*
 * Offers four operations, callable by name through calls(), that all start the same timed wait.
 * Static points to the instance whose start ran last.
 */
#include "run/carMuzzleFlash.h"

void carMuzzleFlash::start() { Static = this; }

const rw::CallTable& carMuzzleFlash::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("flashPositionfrontLeft", &carMuzzleFlash::flashPositionfrontLeft)
                                           .on("flashPositionFrontRight", &carMuzzleFlash::flashPositionFrontRight)
                                           .on("flashPositionbackLeft", &carMuzzleFlash::flashPositionbackLeft)
                                           .on("flashPositionbackRight", &carMuzzleFlash::flashPositionbackRight);
    return table;
}

// Each call starts its own routine and does not stop an earlier one, so quick repeated calls leave
// several waits running side by side.
void carMuzzleFlash::flashPositionfrontLeft() { startRoutine(stopFlash()); }
void carMuzzleFlash::flashPositionFrontRight() { startRoutine(stopFlash()); }
void carMuzzleFlash::flashPositionbackLeft() { startRoutine(stopFlash()); }
void carMuzzleFlash::flashPositionbackRight() { startRoutine(stopFlash()); }

rw::Routine carMuzzleFlash::stopFlash() { co_await rw::WaitSeconds{timeToWait}; }
