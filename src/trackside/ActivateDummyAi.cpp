#include "trackside/ActivateDummyAi.h"
