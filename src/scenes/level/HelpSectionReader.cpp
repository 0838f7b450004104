/*
 * Turns the help sections of a level's JSON into LevelData entries, checking each as it goes. The
 * order matters: the combo pages are stored before the helps that refer to them, and the check on
 * pieces lying off runs once the switches and those pieces are both in. Piece names are compared
 * with the level's geometry, so that must be laid beforehand. Bad input ends the read with an
 * error tied to its place in the file, leaving the entries read so far in the level.
 */
#include "scenes/level/HelpSectionReader.h"

#include "level/JsonCursor.h"
#include "scenes/level/Metres.h"

#include <algorithm>

namespace ns {

namespace {

// A track switch's trigger reaches this far on from its distance.
constexpr float kSwitchReach = 2.f;

std::vector<std::string> names(const JsonCursor& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(list[i].asString());
    return out;
}

// Returns quietly on the first segment with this name; otherwise fails at the cursor, quoting the
// first segment's name as a sample of the naming.
void checkPiece(const JsonCursor& c, const LevelData& level) {
    const std::string name = c.asString();
    for (const auto& seg : level.geometry->segments())
        if (seg.name == name) return;
    c.fail("no track piece is named \"" + name + "\" (pieces are named \"" + level.geometry->segments().front().name +
           "\", ... as the track builder names them)");
}

// Reads one entry of either switch section; `track` comes from the section the entry stands in,
// not from the entry itself.
LevelData::Switch readSwitch(const JsonCursor& c, bool track, const LevelData& level,
                             const HelpSectionReader::PlaceReader& place) {
    c.object({"branch", "distance", "enable", "disable"});
    LevelData::Switch s;
    s.track = track;
    s.at = place(c, 0.f, 0.f);
    if (c.has("disable")) s.disable = names(c["disable"]);
    if (c.has("enable")) s.enable = names(c["enable"]);
    // Catches empty lists as well as absent ones, since both leave the vectors empty.
    if (s.disable.empty() && s.enable.empty()) c.fail("a switch needs something to enable or disable");
    // Only piece names can be checked here, against the geometry. Object names wait for
    // HelpSectionBuilder, which looks them up once the level's objects exist.
    if (track)
        for (const char* key : {"disable", "enable"})
            if (c.has(key))
                for (std::size_t i = 0; i < c[key].size(); ++i)
                    checkPiece(c[key][i], level);
    return s;
}

// A piece off on the journey's route must be switched on, on the route, before the train reaches it: else
// every run leaves the rails there.
void checkTracksOff(const LevelData& d) {
    const TrackGeometry& g = *d.geometry;
    const std::vector<int> route = g.route(d.correctChoices());
    for (const LevelData::TrackOff& off : d.tracksOff) {
        // Sums the lengths of the route's segments ahead of the piece: after segments of 50 and 70
        // metres, `begin` is 120.
        float begin = 0.f;
        bool onRoute = false;
        for (int s : route) {
            if (g.segments()[std::size_t(s)].name == off.name) {
                onRoute = true;
                break;
            }
            begin += g.segments()[std::size_t(s)].length;
        }
        // A piece on a branch the journey doesn't take may stay off for good.
        if (!onRoute) continue;
        bool laid = false;
        // The switch's whole reach must end short of the piece. For a piece beginning at 120, a
        // switch at 117 counts (119 < 120), but one at 118 doesn't (120 is not less than 120).
        // Object switches don't count, even if they list the same name.
        for (const LevelData::Switch& sw : d.switches)
            if (sw.track && d.onRoute(sw.at) && sw.at.distance + kSwitchReach < begin &&
                std::find(sw.enable.begin(), sw.enable.end(), off.name) != sw.enable.end())
                laid = true;
        if (!laid)
            throw DataFileError(d.file, off.pointer,
                                "\"" + off.name + "\" lies off on the journey's route from " + metres(begin) +
                                    " and no track switch on the route switches it on before then: every run would "
                                    "leave the rails there");
    }
}

} // namespace

void HelpSectionReader::read(const JsonCursor& root, LevelData& d, const PlaceReader& place) {
    auto each = [&](std::string_view key, const auto& fn) {
        if (!root.has(key)) return;
        JsonCursor list = root[key];
        for (std::size_t i = 0; i < list.size(); ++i)
            fn(list[i]);
    };

    // Read ahead of the helps, whose check below looks for these pages.
    if (root.has("comboHelps")) {
        JsonCursor combos = root["comboHelps"];
        combos.object({"combo1", "combo2"});
        for (int k = 0; k < 2; ++k) {
            const char* key = k == 0 ? "combo1" : "combo2";
            if (!combos.has(key)) continue;
            JsonCursor pages = combos[key];
            if (pages.size() == 0) pages.fail("a multi-page help needs at least one page");
            d.comboPages[std::size_t(k)] = names(pages);
        }
    }
    each("helps", [&](const JsonCursor& c) {
        c.object({"branch", "distance", "type"});
        LevelData::Help h;
        // The choice's index is cast straight to HelpType, so this list must keep the order of the
        // enumerators.
        h.type =
            HelpType(c["type"].asChoice({"Swipe", "Brake", "Camera", "turn", "combo1", "combo2", "HornXP", "Signal"}));
        if (h.type == HelpType::combo1 || h.type == HelpType::combo2) {
            const int k = h.type == HelpType::combo1 ? 0 : 1;
            if (d.comboPages[std::size_t(k)].empty())
                c["type"].fail(std::string("a ") + (k == 0 ? "combo1" : "combo2") +
                               " help needs its pages in /comboHelps/" + (k == 0 ? "combo1" : "combo2"));
        }
        h.at = place(c, 0.f, 0.f);
        d.helps.push_back(h);
    });
    each("signs", [&](const JsonCursor& c) {
        c.object({"branch", "distance", "sign"});
        LevelData::Sign s;
        s.turn = c["sign"].asChoice({"brake", "turn"}) == 1;
        s.at = place(c, 0.f, 0.f);
        d.signs.push_back(s);
    });
    // Both kinds share one vector, object switches first, and `track` tells them apart.
    each("switches", [&](const JsonCursor& c) { d.switches.push_back(readSwitch(c, false, d, place)); });
    each("trackSwitches", [&](const JsonCursor& c) { d.switches.push_back(readSwitch(c, true, d, place)); });
    each("solidTracks", [&](const JsonCursor& c) {
        c.object({"on", "off"});
        checkPiece(c["on"], d);
        checkPiece(c["off"], d);
        LevelData::SolidTrack t{c["on"].asString(), c["off"].asString(), c.pointer()};
        if (t.on == t.off) c["off"].fail("\"" + t.off + "\" cannot be both solid and off");
        d.solidTracks.push_back(t);
    });
    each("tracksOff", [&](const JsonCursor& c) {
        checkPiece(c, d);
        // The pointer is kept so that checkTracksOff can name this entry in its error.
        d.tracksOff.push_back({c.asString(), c.pointer()});
    });
    // Needs both the switches and the pieces lying off, so it can't move above their sections.
    checkTracksOff(d);
    each("routeCamera", [&](const JsonCursor& c) {
        c.object({"branch", "distance", "side", "offset", "height"});
        LevelData::WayPoint w;
        if (c.has("side"))
            w.side = c["side"].asChoice({"left", "right"}) == 0 ? LevelData::Side::Left : LevelData::Side::Right;
        // An absent offset or height falls back to the value a new WayPoint starts with.
        w.offset = c.floatOr("offset", w.offset, 0.f, 500.f);
        w.height = c.floatOr("height", w.height, 0.f, 500.f);
        w.at = place(c, 0.f, 0.f);
        d.routeCamera.push_back(w);
    });
}

} // namespace ns
