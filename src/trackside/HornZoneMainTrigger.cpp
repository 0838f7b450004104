#include "trackside/HornZoneMainTrigger.h"
