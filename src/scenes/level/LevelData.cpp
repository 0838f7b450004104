/*
 * Answers which places a run passes under a given set of junction choices: from a place's sequence
 * it climbs through the parent junctions to the main line, comparing each fork's side, and the
 * journey's stops apply that test with the choices from correctChoices().
 */
#include "scenes/level/LevelData.h"

#include <algorithm>

namespace ns {

std::vector<bool> LevelData::correctChoices() const {
    std::vector<bool> c(junctions.size());
    for (const Junction& j : junctions)
        c[std::size_t(j.index)] = j.correctLeft;
    return c;
}

bool LevelData::onRoute(const Place& place, const std::vector<bool>& choices) const {
    // A place is on the route when every junction that leads onto its branch is taken that way.
    const auto& seqs = geometry->sequences();
    int seq = place.sequence;
    while (seqs[std::size_t(seq)].parentJunction >= 0) {
        const auto& s = seqs[std::size_t(seq)];
        if (choices[std::size_t(s.parentJunction)] != s.leftBranch) return false;
        seq = geometry->junctions()[std::size_t(s.parentJunction)].sequence;
    }
    return true;
}

std::vector<const LevelData::Station*> LevelData::stopsOnRoute() const {
    std::vector<const Station*> out;
    for (const Station& s : stations)
        if (!s.wrong && onRoute(s.at)) out.push_back(&s);
    // Stations at equal distances keep the file's order; the pointers lead into `stations` and go
    // stale if that vector changes.
    std::stable_sort(out.begin(), out.end(),
                     [](const Station* a, const Station* b) { return a->at.distance < b->at.distance; });
    return out;
}

} // namespace ns
