/*
 * Starts a separate wait on each entry, whichever collider it is.
 */
#include "run/Dust.h"

void Dust::onTriggerEnter(rw::Collider&) { startRoutine(DustShow()); }

rw::Routine Dust::DustShow() { co_await rw::WaitSeconds{3.f}; }
