#include "scenes/level/HelpSectionReader.h"

#include "level/JsonCursor.h"

namespace ns {

namespace {

std::vector<std::string> names(const JsonCursor& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(list[i].asString());
    return out;
}

void checkPiece(const JsonCursor& c, const LevelData& level) {
    const std::string name = c.asString();
    for (const auto& seg : level.geometry->segments())
        if (seg.name == name) return;
    c.fail("no track piece is named \"" + name + "\" (pieces are named \"" + level.geometry->segments().front().name +
           "\", ... as the track builder names them)");
}

LevelData::Switch readSwitch(const JsonCursor& c, bool track, const LevelData& level,
                             const HelpSectionReader::PlaceReader& place) {
    c.object({"branch", "distance", "enable", "disable"});
    LevelData::Switch s;
    s.track = track;
    s.at = place(c, 0.f, 0.f);
    if (c.has("disable")) s.disable = names(c["disable"]);
    if (c.has("enable")) s.enable = names(c["enable"]);
    if (s.disable.empty() && s.enable.empty()) c.fail("a switch needs something to enable or disable");
    if (track)
        for (const char* key : {"disable", "enable"})
            if (c.has(key))
                for (std::size_t i = 0; i < c[key].size(); ++i)
                    checkPiece(c[key][i], level);
    return s;
}

} // namespace

void HelpSectionReader::read(const JsonCursor& root, LevelData& d, const PlaceReader& place) {
    auto each = [&](std::string_view key, const auto& fn) {
        if (!root.has(key)) return;
        JsonCursor list = root[key];
        for (std::size_t i = 0; i < list.size(); ++i)
            fn(list[i]);
    };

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
    each("routeCamera", [&](const JsonCursor& c) {
        c.object({"branch", "distance", "side", "offset", "height"});
        LevelData::WayPoint w;
        if (c.has("side"))
            w.side = c["side"].asChoice({"left", "right"}) == 0 ? LevelData::Side::Left : LevelData::Side::Right;
        w.offset = c.floatOr("offset", w.offset, 0.f, 500.f);
        w.height = c.floatOr("height", w.height, 0.f, 500.f);
        w.at = place(c, 0.f, 0.f);
        d.routeCamera.push_back(w);
    });
}

} // namespace ns
