/*
 * Builds tracks with TrackBuilder into a fresh Engine and compares the objects it makes with the
 * TrackGeometry they came from. The geometry is the reference throughout: its segments share their
 * indices with the builder's pieces and rails, and its offset() turns mesh vertices into distances
 * from the centre line. GameSetup::install runs on the engine before each build. The layouts cover
 * a forked track with a speed limit and a line that climbs, then falls through a curve.
 */
#include "scenes/track/TrackBuilder.h"
#include "app/GameSetup.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rail.h"
#include "train/TrainLayers.h"
#include "train/TurnManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ns;

namespace {

// A straight, a right-hand curve limited to 50, and a fork whose left branch is a curve and whose
// right branch is straight, with left as the default. The tests rely on this order: index 1 is the
// limited curve.
std::vector<TrackPiece> forked() {
    return {TrackPiece::straight(100.f), TrackPiece::curve(200.f, 30.f, false).limitedTo(50.f),
            TrackPiece::junction({TrackPiece::curve(300.f, 10.f, true)}, {TrackPiece::straight(50.f)}, true)};
}

// Largest distance of a mesh's vertices (in world space) from the centre line, horizontally.
float widest(const MeshCollider& m, const TrackGeometry& g, const std::vector<int>& route) {
    // The offset is taken against the given route, so the route has to contain the mesh's own
    // piece; otherwise the result measures the distance to some other piece.
    float w = 0.f;
    for (const Vec3& v : m.vertices()) {
        auto o = g.offset(route, m.transform().transformPoint(v));
        w = std::max(w, std::fabs(o.lateral));
    }
    return w;
}

} // namespace

// Pieces, rails and segments are matched by index, so the equal count is asserted before the loop
// reads them side by side. The start pose is off the origin and turned by 30 degrees, which makes
// a mix-up of local and world coordinates show.
TEST(TrackBuilder, OneObjectPerPieceWithItsRailAndMeshesAlongTheLine) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    TrackGeometry g(TrackPose{{5.f, 1.f, -3.f}, 30.f}, forked());
    TrackBuilder::Options opt;
    opt.speedFactor = 5.f;
    auto r = TrackBuilder::build(engine, g, opt);
    ASSERT_EQ(r.pieces.size(), g.segments().size());
    auto route = g.route({true});
    for (std::size_t i = 0; i < r.pieces.size(); ++i) {
        GameObject* piece = r.pieces[i];
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->name(), g.segments()[i].name);
        Rail* rail = piece->getComponent<Rail>();
        ASSERT_NE(rail, nullptr);
        EXPECT_LT(Vec3::distance(rail->startPoint(), g.segments()[i].start.position), 1e-3f);
        EXPECT_LT(Vec3::distance(rail->endPoint(), g.segments()[i].end.position), 1e-3f);
        for (const char* part : {"Rails", "Sleepers", "Bed"}) {
            Transform* t = piece->transform().find(part);
            ASSERT_NE(t, nullptr) << part;
            EXPECT_EQ(t->gameObject().layer(), TrainLayers::kDefault);
            auto* mesh = t->gameObject().getComponent<MeshCollider>();
            ASSERT_NE(mesh, nullptr);
            // The meshes follow the line in world space: nothing strays beyond the bed's half width.
            auto onRoute = [&](const std::vector<int>& rt) { return std::count(rt.begin(), rt.end(), int(i)) > 0; };
            // The left route lacks the right branch, so that piece is measured on the right route.
            // Against the left curve of radius 300, the far end of the 50 m straight would be
            // about 4.1 m off the line.
            const auto& own = onRoute(route) ? route : g.route({false});
            EXPECT_LE(widest(*mesh, g, own), TrackBuilder::kBedHalfWidth + 0.01f) << part << " " << i;
        }
    }
    // Safe speeds in speedometer units become m/s on the rail.
    EXPECT_FLOAT_EQ(r.rails[1]->derailSpeed, 10.f);
    // The limit of 50 divided by the speed factor of 5 gives 10 on the curve, while a piece
    // without a limit carries 0.
    EXPECT_FLOAT_EQ(r.rails[0]->derailSpeed, 0.f);
}

TEST(TrackBuilder, JunctionBranchesHangUnderLeftAndRightTrackWithTheTriggerAtTheFork) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    TrackGeometry g(TrackPose{}, forked());
    auto r = TrackBuilder::build(engine, g);
    ASSERT_EQ(r.junctions.size(), 1u);
    TurnManager* tm = r.junctions[0];
    ASSERT_NE(tm->LeftTrack, nullptr);
    EXPECT_EQ(tm->LeftTrack->gameObject().name(), "LeftTrack");
    EXPECT_EQ(tm->RightTrack->gameObject().name(), "RightTrack");
    EXPECT_TRUE(tm->DefaultLeft);
    const auto& j = g.junctions()[0];
    // A junction names its branches by sequence number, and a sequence lists segment indices,
    // which in turn index pieces and rails. The first segment of each sequence is the one next to
    // the fork.
    EXPECT_TRUE(r.pieces[std::size_t(g.sequences()[std::size_t(j.leftSequence)].segments[0])]->transform().isChildOf(
        *tm->LeftTrack));
    EXPECT_TRUE(r.pieces[std::size_t(g.sequences()[std::size_t(j.rightSequence)].segments[0])]->transform().isChildOf(
        *tm->RightTrack));
    Collider* trigger = tm->getComponent<Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_LT(Vec3::distance(tm->transform().position(), j.fork.position), 1e-3f);
    // The ground is not part of either branch, so switching never turns it off.
    for (GameObject* ground : r.ground) {
        // DriveWatch's GroundContacts counts collisions by this tag, so without it a derailed
        // train touching the ground would go uncounted in the drive tests.
        EXPECT_TRUE(ground->compareTag("Ground"));
        EXPECT_EQ(ground->layer(), TrainLayers::kTrain);
        EXPECT_FALSE(ground->transform().isChildOf(*tm->LeftTrack));
        EXPECT_FALSE(ground->transform().isChildOf(*tm->RightTrack));
    }
    // Switching to the right branch leaves the left rails without a guiding collider.
    engine.frame(1.f / 60.f);
    // Left is the default here, so this call really changes the branch.
    tm->setBranch(false);
    EXPECT_FALSE(r.rails[std::size_t(g.sequences()[std::size_t(j.leftSequence)].segments[0])]->isGuiding());
    EXPECT_TRUE(r.rails[std::size_t(g.sequences()[std::size_t(j.rightSequence)].segments[0])]->isGuiding());
}

TEST(TrackBuilder, GroundLiesBelowTheRailTopsAlongTheWholeLine) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    TrackGeometry g(TrackPose{}, {TrackPiece::straight(100.f, 0.02f), TrackPiece::curve(150.f, 45.f, true, -0.02f)});
    TrackBuilder::Options opt;
    auto r = TrackBuilder::build(engine, g, opt);
    // The layout has no junction, so the default route covers both pieces and each ground vertex
    // can be measured against it.
    auto route = g.defaultRoute();
    for (GameObject* ground : r.ground) {
        float highest = -1e9f;
        for (const Vec3& v : ground->getComponent<MeshCollider>()->vertices()) {
            Vec3 w = ground->transform().transformPoint(v);
            highest = std::max(highest, g.offset(route, w).vertical);
        }
        // Vertical offsets are negative below the line, so the highest vertex has to lie at least
        // the ground depth, less 5 cm, beneath it, on the climb as well as on the descent.
        EXPECT_LT(highest, -opt.groundDepth + 0.05f) << ground->name();
    }
}
