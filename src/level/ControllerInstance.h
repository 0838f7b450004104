// The type of TrainController::instance: a pointer to the live controller that can never dangle, plus the
// kept record of the last level's result.
//
// Track-side triggers, the camera rig and the controls use it like a pointer (`if (auto* c = instance)`,
// `instance->Accel`); it becomes nullptr when the controller is destroyed with its scene. The result
// screens, which run after that, read result(): while a controller lives it is taken from it, afterwards
// it is the copy the controller left behind when it went. The record is a plain value inside this static,
// so there is nothing to free and nothing to outlive.
#pragma once

#include "level/LevelResult.h"

#include <utility>

namespace ns {

class TrainController;

class ControllerInstance {
public:
    ControllerInstance() = default;
    ControllerInstance(const ControllerInstance&) = delete;
    ControllerInstance& operator=(const ControllerInstance&) = delete;

    ControllerInstance& operator=(TrainController* controller) {
        live_ = controller;
        return *this;
    }
    operator TrainController*() const { return live_; }
    TrainController* operator->() const { return live_; }
    TrainController* get() const { return live_; }

    // The current level's result while its controller lives, else the last one kept.
    LevelResult result() const;
    // Stores the record that result() gives once no controller lives.
    void keep(LevelResult record) { kept_ = std::move(record); }
    // Marks the kept result as paid for (a result screen calls it once the level's controller is gone).
    void markRewarded() { kept_.rewarded = true; }
    // No controller and no kept result: how a new game starts.
    void reset() {
        live_ = nullptr;
        kept_ = LevelResult{};
    }

private:
    TrainController* live_ = nullptr;
    LevelResult kept_;
};

} // namespace ns
