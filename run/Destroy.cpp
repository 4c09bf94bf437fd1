/*
 * Queues its own object's removal in awake, reading lifetime there.
 */
#include "run/Destroy.h"

#include "platform/core/GameObject.h"

void Destroy::awake() { rw::destroy(&gameObject(), lifetime); }
