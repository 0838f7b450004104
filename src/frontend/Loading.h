// The loading screen: fills its bar by one percent a frame at most (so it stands at least 100 frames) and
// then opens the scene named by LevelToGO, which every sender sets just before it loads "Loading". It shows
// a tip, or the tutorial note while the tutorial has not been played.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>
#include <vector>

namespace ns {

class Loading : public Component {
    NS_COMPONENT(Loading)
    NS_REFS(Loading, NS_REF(Bar), NS_REF(infotext))
public:
    // The scene to open when the bar is full; keeps its last value for the rest of the run.
    static std::string LevelToGO;
    static constexpr float kStepSeconds = 0.003f;

    // The progress bar (an object with a horizontally filled Image).
    Ref<GameObject> Bar;
    // 0 to 100.
    int value = 0;
    // The tip line (an object with a Text).
    Ref<GameObject> infotext;
    std::vector<std::string> infoMsgs;

    Loading() = default;
    Loading(const Loading&) = default;

    void start() override;

    static const char* tip(int index);
    static constexpr const char* kTutorialNote = "Note : Tutorial Level";

private:
    Routine Progress();
    void setText(GameObject* o, const std::string& text);
};

} // namespace ns
