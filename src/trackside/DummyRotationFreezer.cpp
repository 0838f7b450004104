#include "trackside/DummyRotationFreezer.h"

// DummyRotationFreezer has no behaviour; this file keeps the one-class-per-pair layout.
