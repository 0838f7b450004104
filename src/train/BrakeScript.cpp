#include "train/BrakeScript.h"
