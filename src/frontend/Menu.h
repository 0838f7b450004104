// The main menu (on the main camera of "Menu"): the title comes in after 2 s, the main buttons rise into
// place one after another, the small buttons grow in, and a light flare drifts across the title scenery.
// Play fades to black and opens the garage a second later (the tutorial first, on a first start); the mode
// panel, the settings panel and the quit dialog each take the place of the menu buttons while shown.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ns {

class Menu : public Component {
    NS_MESSAGES(Menu, NS_MSG(Play), NS_MSG(GotoNext), NS_MSG(modeSelect), NS_MSG(ShowSettings), NS_MSG(ShowExit),
                NS_MSG(closeExit), NS_MSG(Quit), NS_MSG(HideMenu), NS_MSG(ShowMenu), NS_MSG(mGames), NS_MSG(Achievment),
                NS_MSG(LeaderBoard), NS_MSG(ShowTitle), NS_MSG(DelayedMove), NS_MSG(moveFlare))
    NS_REFS(Menu, NS_REF(MenuButtons), NS_REF(miniButtons), NS_REF(SettingsPanel), NS_REF(ModeSelectionPanel),
            NS_REF(TitleSetup), NS_REF(Title), NS_REF(FlareObj), NS_REF(FlarePos), NS_REF(TitleCam), NS_REF(ExitPage),
            NS_REF(AllButns))
public:
    static constexpr float kButtonDrop = 8.f;

    Ref<GameObject> SettingsPanel;
    Ref<GameObject> ModeSelectionPanel;
    // The main buttons, risen into place one after another.
    std::vector<Ref<GameObject>> MenuButtons;
    // The small buttons, grown in.
    std::vector<Ref<GameObject>> miniButtons;
    Ref<GameObject> TitleSetup;
    Ref<GameObject> Title;
    Ref<GameObject> FlareObj;
    Ref<GameObject> FlarePos;
    // The camera that shows the title scenery.
    Ref<GameObject> TitleCam;
    // The quit dialog.
    Ref<GameObject> ExitPage;
    // The group of all menu buttons.
    Ref<GameObject> AllButns;
    // Set once the title has been shown.
    bool tweenDone = false;

    Menu() = default;
    Menu(const Menu&) = default;

    void start() override;

    void Play();
    void GotoNext();
    void modeSelect(bool show);
    void ShowSettings(bool show);
    void ShowExit(bool Show);
    void closeExit();
    void Quit();
    void HideMenu();
    void ShowMenu();
    void mGames();
    void Achievment() {}
    void LeaderBoard() {}

    void ShowTitle();
    void DelayedMove();
    void moveFlare();

    // Play was pressed and the menu is on its way out: further presses wait for it.
    bool leaving() const { return leaving_; }

private:
    void setShown(GameObject* o, bool shown);
    void showMenuGroup(bool shown);
    bool leaving_ = false;
};

} // namespace ns
