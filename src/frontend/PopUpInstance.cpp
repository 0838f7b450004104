/*
 * Assigning nullptr drops the live popup but keeps the copy of its tables.
 */
#include "frontend/PopUpInstance.h"

#include "frontend/ObjectivePopUp.h"

namespace ns {

PopUpInstance& PopUpInstance::operator=(ObjectivePopUp* popup) {
    live_ = popup;
    if (popup) {
        tables_ = popup->tables;
        kept_ = true;
    }
    return *this;
}

} // namespace ns
