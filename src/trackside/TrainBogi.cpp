#include "trackside/TrainBogi.h"

namespace ns {

void TrainBogi::remap(const CloneMap& map) {
    OustsidePaasengers = map(OustsidePaasengers);
    InsidePassngers = map(InsidePassngers);
}

} // namespace ns
