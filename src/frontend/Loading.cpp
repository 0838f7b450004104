#include "frontend/Loading.h"

namespace ns {

std::string Loading::LevelToGO = "Menu";

} // namespace ns
