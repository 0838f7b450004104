#include "scenes/level/HelpSectionBuilder.h"

#include "cameras/FrameTrain.h"
#include "cameras/RouteCamView.h"

#include "level/DataFileError.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/art/ArtKit.h"
#include "scenes/level/LevelLayout.h"
#include "scenes/sound/SceneSound.h"
#include "trackside/BreakHelpTrigger.h"
#include "trackside/ComboHelp.h"
#include "trackside/CustomEnabler.h"
#include "trackside/HelpEnabler.h"
#include "trackside/MakeTrackTrue.h"
#include "trackside/TrackCustomizer.h"
#include "trackside/TrainWayProgress.h"
#include "trackside/TurnHelpTrigger.h"
#include "trackside/WayPoint.h"
#include "trackside/WayPointContainer.h"
#include "train/TrainSelfControll.h"

#include <string>

namespace ns {

namespace {

constexpr float kTriggerLength = 4.f;
// A train's 3D sign from the driver's eye: ahead, up and to the right, clear of the line in the windscreen.
const Vec3 kSignFromDriver{2.2f, 1.3f, 9.f};
// Over the rig's views (0), under the spot camera and the action camera.
constexpr float kRouteDepth = 0.5f;

GameObject& uiRect(Engine& e, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = e.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors(anchor, anchor);
    rt.pivot = anchor;
    rt.sizeDelta = size;
    rt.setAnchoredPosition(pos);
    return o;
}

// A multi-page help on the HUD canvas: a page per text, each with its own next button (the last one's
// closes the help). The whole help starts hidden; its trigger switches it on.
GameObject& comboPanel(Engine& e, GameObject& canvas, int which, const std::vector<std::string>& texts) {
    GameObject& root = uiRect(e, "ComboHelp" + std::to_string(which + 1), canvas, {0.5f, 0.5f}, {}, {640.f, 260.f});
    auto& combo = root.addComponent<ComboHelp>();
    const ObjectId target = root.id();
    Engine* engine = &e;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        GameObject& page = uiRect(e, "Page" + std::to_string(i + 1), root, {0.5f, 0.5f}, {}, {640.f, 260.f});
        auto& panel = page.addComponent<Image>();
        panel.sprite = "help_panel";
        panel.color = {0.f, 0.f, 0.f, 0.6f};
        panel.raycastTarget = true; // the game stands still behind it
        GameObject& body = uiRect(e, "Text", page, {0.5f, 0.5f}, {0.f, 30.f}, {600.f, 170.f});
        auto& text = body.addComponent<Text>();
        text.text = texts[i];
        text.fontSize = 28;
        text.alignment = TextAnchor::MiddleCenter;
        text.raycastTarget = false;
        const bool last = i + 1 == texts.size();
        GameObject& next = uiRect(e, "NextButton", page, {0.5f, 0.f}, {0.f, 16.f}, {200.f, 64.f});
        // A plain button under its word: a picture as well would put the word over an arrow or a cross.
        auto& face = next.addComponent<Image>();
        face.sprite = "panel_button";
        face.type = ImageType::Sliced;
        GameObject& caption = uiRect(e, "Text", next, {0.5f, 0.5f}, {}, {200.f, 64.f});
        auto& ct = caption.addComponent<Text>();
        ct.text = last ? "Got it" : "Next";
        ct.fontSize = 26;
        ct.alignment = TextAnchor::MiddleCenter;
        ct.raycastTarget = false;
        next.addComponent<Button>().onClick.addListener([engine, target] {
            if (GameObject* o = engine->resolve(target)) o->sendMessage(Name("ShowNext"));
        });
        SceneSound::addClick(next);
        page.setActive(false);
        combo.AllHelps.push_back(&page);
    }
    root.setActive(false);
    return root;
}

// The one object of the level with this name, for a switch.
GameObject* named(Engine& e, const LevelData& level, const std::string& pointer, const std::string& name) {
    GameObject* found = nullptr;
    int count = 0;
    for (GameObject* o : e.objects())
        if (o->name() == name) {
            found = o;
            ++count;
        }
    if (count == 0) throw DataFileError(level.file, pointer, "no object of the level is named \"" + name + "\"");
    if (count > 1)
        throw DataFileError(level.file, pointer,
                            std::to_string(count) + " objects of the level are named \"" + name +
                                "\"; a switch needs one");
    return found;
}

GameObject* piece(const LevelData& level, const std::vector<GameObject*>& pieces, const std::string& name) {
    const auto& segs = level.geometry->segments();
    for (std::size_t i = 0; i < segs.size() && i < pieces.size(); ++i)
        if (segs[i].name == name) return pieces[i];
    return nullptr;
}

// A sign board with its picture in white on the face toward the driver (-Z): the throttle's arrow up, the
// brake's bar across, the turn's arrow bending right. On a post below.
enum class SignPicture { Throttle, Brake, Turn };

MeshRef signMesh(Engine& e, const char* key, Color color, SignPicture picture) {
    return ArtKit::of(e).mesh(key, [color, picture](MeshBuilder& m) {
        const Color ink = Color::white();
        const float face = -0.06f;
        m.box(MeshPose({0.f, 0.f, 0.f}), {1.2f, 1.2f, 0.08f}, color);
        m.box(MeshPose({0.f, -1.f, 0.f}), {0.08f, 0.8f, 0.08f}, Color{0.3f, 0.3f, 0.3f, 1.f});
        switch (picture) {
        case SignPicture::Throttle:
            m.box(MeshPose({0.f, -0.15f, face}), {0.16f, 0.6f, 0.04f}, ink);
            for (int k = 0; k < 3; ++k)
                m.box(MeshPose({0.f, 0.15f + 0.08f * float(k), face}), {0.56f - 0.18f * float(k), 0.09f, 0.04f}, ink);
            break;
        case SignPicture::Brake:
            m.box(MeshPose({0.f, 0.f, face}), {0.8f, 0.22f, 0.04f}, ink);
            break;
        case SignPicture::Turn:
            m.box(MeshPose({-0.2f, -0.15f, face}), {0.16f, 0.56f, 0.04f}, ink);
            m.box(MeshPose({0.02f, 0.1f, face}), {0.6f, 0.16f, 0.04f}, ink);
            for (int k = 0; k < 3; ++k)
                m.box(MeshPose({0.3f + 0.08f * float(k), 0.1f, face}), {0.09f, 0.5f - 0.16f * float(k), 0.04f}, ink);
            break;
        }
    });
}

} // namespace

void HelpSectionBuilder::fitTrain(Engine& e, const LevelData& level, TrainSelfControll& train, GameObject& locomotive) {
    struct SignSpec {
        const char* name;
        const char* mesh;
        Color color;
        SignPicture picture;
        Ref<GameObject> TrainSelfControll::*field;
    };
    const SignSpec specs[] = {
        {kAccelSign, "sign3d_accel", {0.2f, 0.65f, 0.3f, 1.f}, SignPicture::Throttle, &TrainSelfControll::AccelHelp},
        {kBrakeSign, "sign3d_brake", {0.8f, 0.15f, 0.15f, 1.f}, SignPicture::Brake, &TrainSelfControll::BreakHelp},
        {kTurnSign, "sign3d_turn", {0.9f, 0.6f, 0.1f, 1.f}, SignPicture::Turn, &TrainSelfControll::TurnHelp},
    };
    // In the driver's view, up and to the right of the line ahead, so the sign never hides the track; above
    // the roof for a train without a cab camera.
    Vec3 at{0.f, 5.f, 0.f};
    for (std::size_t i = 0; i < locomotive.transform().childCount(); ++i) {
        GameObject& child = locomotive.transform().child(i).gameObject();
        if (child.compareTag("DriverCam")) at = child.transform().localPosition() + kSignFromDriver;
    }
    for (const SignSpec& s : specs) {
        GameObject& sign = ArtKit::attach(e, locomotive, s.name, signMesh(e, s.mesh, s.color, s.picture),
                                          ArtKit::of(e).material("Sign3D"), at);
        sign.setActive(false);
        train.*s.field = &sign;
    }
    train.CanShowHelp = showsTrainSigns(level);
}

HelpSectionBuilder::Result HelpSectionBuilder::build(Engine& e, const LevelData& level, LevelLayout& lay,
                                                     const std::vector<GameObject*>& pieces,
                                                     const std::vector<GameObject*>& locomotives) {
    Result r;
    TrainController* controller = nullptr;
    if (GameObject* gm = e.find("GameManager")) controller = gm->getComponent<TrainController>();

    if (GameObject* canvas = e.find("HUDCanvas"))
        for (int k = 0; k < 2; ++k)
            if (!level.comboPages[std::size_t(k)].empty()) {
                GameObject& combo = comboPanel(e, *canvas, k, level.comboPages[std::size_t(k)]);
                r.combos[std::size_t(k)] = &combo;
                if (controller) (k == 0 ? controller->Combo1 : controller->Combo2) = &combo;
            }

    GameObject& helps = e.createObject("HelpTriggers");
    for (const auto& h : level.helps) {
        GameObject& o = lay.across("Help " + std::to_string(int(h.type)), &helps, h.at, 0.f, kTriggerLength);
        auto& help = o.addComponent<HelpEnabler>();
        help.Type = h.type;
        if (r.combos[0]) help.ComboObj1 = r.combos[0];
        if (r.combos[1]) help.ComboObj2 = r.combos[1];
        r.helps.push_back(&o);
    }
    for (const auto& s : level.signs) {
        GameObject& o = lay.across(s.turn ? "TurnSignTrigger" : "BrakeSignTrigger", &helps, s.at, 0.f, kTriggerLength);
        if (s.turn)
            o.addComponent<TurnHelpTrigger>();
        else
            o.addComponent<BreakHelpTrigger>();
        r.signs.push_back(&o);
    }

    // Switches: names are looked up before any switch object exists, so they never name one another.
    struct Resolved {
        std::vector<Ref<GameObject>> off, on;
    };
    std::vector<Resolved> resolved;
    for (const auto& s : level.switches) {
        Resolved res;
        for (int list = 0; list < 2; ++list) {
            const auto& names = list == 0 ? s.disable : s.enable;
            const std::string key = s.at.pointer + (list == 0 ? "/disable" : "/enable");
            for (std::size_t i = 0; i < names.size(); ++i) {
                GameObject* id = nullptr;
                if (s.track) {
                    GameObject* p = piece(level, pieces, names[i]);
                    if (!p) throw DataFileError(level.file, key + "/" + std::to_string(i), "no such track piece");
                    id = p;
                } else {
                    id = named(e, level, key + "/" + std::to_string(i), names[i]);
                }
                (list == 0 ? res.off : res.on).push_back(id);
            }
        }
        resolved.push_back(std::move(res));
    }
    GameObject& switches = e.createObject("Switches");
    for (std::size_t i = 0; i < level.switches.size(); ++i) {
        const auto& s = level.switches[i];
        GameObject& o = lay.across(s.track ? "TrackCustomizer" : "CustomEnabler", &switches, s.at, 0.f, kTriggerLength);
        if (s.track) {
            auto& t = o.addComponent<TrackCustomizer>();
            t.TracksToDisable = resolved[i].off;
            t.TracksToEnable = resolved[i].on;
        } else {
            auto& c = o.addComponent<CustomEnabler>();
            c.objsToDisable = resolved[i].off;
            c.objsToEnable = resolved[i].on;
        }
        r.switches.push_back(&o);
    }

    // Pieces that lie off until a track switch lays them: off before the junctions' first frame, so the
    // points leave their colliders as built and the piece guides once it is switched on.
    for (const auto& t : level.tracksOff) {
        GameObject* p = piece(level, pieces, t.name);
        if (!p) throw DataFileError(level.file, t.pointer, "no such track piece \"" + t.name + "\"");
        p->setActive(false);
    }

    // Solid tracks: the rails' mesh collider of each piece.
    for (const auto& t : level.solidTracks) {
        auto rails = [&](const std::string& name) {
            GameObject* p = piece(level, pieces, name);
            if (!p) throw DataFileError(level.file, t.pointer, "no such track piece \"" + name + "\"");
            for (std::size_t k = 0; k < p->transform().childCount(); ++k)
                if (p->transform().child(k).gameObject().name() == "Rails")
                    return &p->transform().child(k).gameObject();
            return p;
        };
        auto& fix = e.createObject("MakeTrackTrue", &switches).addComponent<MakeTrackTrue>();
        fix.OldTrackLeft = rails(t.on);
        fix.NewTrackLeft = rails(t.off);
    }

    if (!level.routeCamera.empty()) {
        GameObject& container = e.createObject("WayPoints");
        auto& wc = container.addComponent<WayPointContainer>();
        for (std::size_t i = 0; i < level.routeCamera.size(); ++i) {
            const auto& w = level.routeCamera[i];
            GameObject& wp = lay.across("WayPoint" + std::to_string(i + 1), &container, w.at, 0.f, kTriggerLength);
            wp.addComponent<WayPoint>();
            const float side = w.side == LevelData::Side::Left ? -w.offset : w.offset;
            GameObject& ref = e.createObject("CamRef", &wp);
            ref.transform().setPosition(lay.beside(w.at, 0.f, side, w.height));
        }
        // The route camera looks across the line from its first place; only its position follows the train.
        GameObject& cam = e.createObject("RouteCamera");
        const auto& first = level.routeCamera.front();
        const float side = first.side == LevelData::Side::Left ? -first.offset : first.offset;
        const Vec3 from = lay.beside(first.at, 0.f, side, first.height);
        const Vec3 to = lay.beside(first.at, 0.f, 0.f, 0.f);
        Vec3 look = to - from;
        if (look.magnitude() < 0.01f) look = lay.at(first.at, 0.f).pose.forward();
        cam.transform().setPosition(from);
        cam.transform().setRotation(Quat::lookRotation(look, Vec3::up()));
        // A view for the camera views to show; it draws nothing until one switches it on.
        auto& camera = cam.addComponent<Camera>();
        camera.setEnabled(false);
        camera.depth = kRouteDepth;
        // The camera button brings it up after the free orbit view; it keeps the whole train in its picture.
        cam.addComponent<RouteCamView>();
        cam.addComponent<FrameTrain>();
        r.routeCamera = &cam;
        r.wayPoints = &container;
        for (GameObject* loco : locomotives) {
            auto& p = loco->addComponent<TrainWayProgress>();
            p.WC = &wc;
            p.WayCamera = &cam;
            p.TotalPoints = int(level.routeCamera.size());
        }
    }
    return r;
}

} // namespace ns
