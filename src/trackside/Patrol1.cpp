#include "trackside/Patrol1.h"

// Patrol1 adds nothing to Patrol; this file keeps the one-class-per-pair layout.
