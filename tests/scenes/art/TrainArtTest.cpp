// The dressed trains: each locomotive's model stays inside its collider and stands on the rails, its wheels
// ride on the wheel sets, the six differ in outline and main colour, and dressing adds no collider.
#include "scenes/art/TrainArt.h"
#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/art/WheelSpin.h"
#include "scenes/track/TrackBuilder.h"
#include "scenes/trains/Locomotives.h"
#include "scenes/trains/TrainPrefab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace ns;

namespace {

// One locomotive's train, dressed and standing 120 m along a straight, level 200 m track. The
// geometry is a member, so it lives as long as the train built on it, and the engine, declared
// first, is destroyed last.
struct Dressed {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    TrackGeometry geometry{TrackPose{}, {TrackPiece::straight(200.f)}};
    TrainPrefab::Result train;

    explicit Dressed(int number) {
        TrackBuilder::build(engine, geometry);
        TrainPrefab::Options o;
        // The driver's view test takes its eye from the camera rig, so the rig has to be asked for
        // here.
        o.camRig = true;
        train = TrainPrefab::build(engine, Locomotives::model(number), geometry, geometry.route(), 120.f, o);
    }
};

// Throws when the art is missing, so the test fails with the object's name instead of following a
// null pointer.
MeshRenderer& artOf(GameObject& o) {
    Transform* t = o.transform().find(TrainArt::kArtName);
    if (!t || !t->gameObject().getComponent<MeshRenderer>()) throw std::runtime_error(o.name() + " has no art");
    return *t->gameObject().getComponent<MeshRenderer>();
}

// The outline of a mesh seen along one axis, on a grid stretched over a box: which cells some triangle covers.
// `u` and `v` pick the two axes seen (0 = x, 1 = y, 2 = z).
std::vector<bool> outline(const Mesh& m, int u, int v, const Vec3& lo, const Vec3& hi, int nu, int nv) {
    auto c = [](const Vec3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
    std::vector<bool> cells(std::size_t(nu * nv), false);
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        float pu[3], pv[3];
        for (int k = 0; k < 3; ++k) {
            const Vec3& p = m.positions[m.indices[t + std::size_t(k)]];
            // Turns a position into grid cells. With 48 cells over a box from -10 to 10, a vertex
            // at 0 lands at 24. The box must have some size along both axes seen, or this divides
            // by zero.
            pu[k] = (c(p, u) - c(lo, u)) / (c(hi, u) - c(lo, u)) * float(nu);
            pv[k] = (c(p, v) - c(lo, v)) / (c(hi, v) - c(lo, v)) * float(nv);
        }
        // Twice the triangle's area in cells. A triangle seen edge-on has none and covers nothing.
        const float area = (pu[1] - pu[0]) * (pv[2] - pv[0]) - (pu[2] - pu[0]) * (pv[1] - pv[0]);
        if (std::fabs(area) < 1e-6f) continue;
        // The range is clamped to the grid, so parts outside the box are cropped. A triangle
        // wholly below it, with its highest point at -3, gives j from 0 to -3, and the loop does
        // not run.
        const int i0 = std::max(0, int(std::floor(std::min({pu[0], pu[1], pu[2]}))));
        const int i1 = std::min(nu - 1, int(std::ceil(std::max({pu[0], pu[1], pu[2]}))));
        const int j0 = std::max(0, int(std::floor(std::min({pv[0], pv[1], pv[2]}))));
        const int j1 = std::min(nv - 1, int(std::ceil(std::max({pv[0], pv[1], pv[2]}))));
        for (int i = i0; i <= i1; ++i)
            for (int j = j0; j <= j1; ++j) {
                // A cell is judged by its centre alone, so a sliver passing between centres marks
                // nothing.
                const float x = float(i) + 0.5f, y = float(j) + 0.5f;
                float w0 = (pu[1] - x) * (pv[2] - y) - (pu[2] - x) * (pv[1] - y);
                float w1 = (pu[2] - x) * (pv[0] - y) - (pu[0] - x) * (pv[2] - y);
                float w2 = (pu[0] - x) * (pv[1] - y) - (pu[1] - x) * (pv[0] - y);
                // The centre is inside when all three edge values share a sign. Either sign will
                // do, so triangles facing away count as well and the result is a true silhouette.
                if ((w0 >= 0 && w1 >= 0 && w2 >= 0) || (w0 <= 0 && w1 <= 0 && w2 <= 0))
                    cells[std::size_t(i * nv + j)] = true;
            }
    }
    return cells;
}

// The share of cells that differ, from 0 to 1. Both grids must have the same size and must not be
// empty.
float differing(const std::vector<bool>& a, const std::vector<bool>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return float(n) / float(a.size());
}

// The colour covering most of the sides: vertex colours of side-facing triangles, weighted by area.
Color sideColour(const Mesh& m) {
    // The result is a mean weighted by area: 3 square metres of red (1, 0, 0) and 1 of white give
    // (1, 0.25, 0.25). The mesh needs at least one side-facing triangle, or w stays 0 and the
    // division has no meaning.
    double r = 0, g = 0, b = 0, w = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto i = m.indices[t];
        // The first vertex speaks for the whole triangle, in normal and in colour. 0.9 keeps faces
        // within about 26 degrees of square to the side, so the roof and the ends do not tint the
        // result.
        if (std::fabs(m.normals[i].x) < 0.9f) continue;
        const Vec3 e1 = m.positions[m.indices[t + 1]] - m.positions[i],
                   e2 = m.positions[m.indices[t + 2]] - m.positions[i];
        // The cross product is twice the area, but the factor cancels when the sums are divided by
        // w.
        const double a = Vec3::cross(e1, e2).magnitude();
        r += a * m.colors[i].r, g += a * m.colors[i].g, b += a * m.colors[i].b, w += a;
    }
    return {float(r / w), float(g / w), float(b / w)};
}

} // namespace

class EachLocomotiveArt : public ::testing::TestWithParam<int> {};

TEST_P(EachLocomotiveArt, ModelFitsItsColliderAndStandsOnTheRails) {
    const LocomotiveModel& model = Locomotives::model(GetParam());
    Dressed d(GetParam());
    const Mesh& body = *artOf(*d.train.vehicles.front().body).mesh;
    const Bounds b = body.bounds();
    // The body's origin is in the middle of the box in x and z, hence the halves. In y the box
    // starts at kBodyClearance instead, so the top is checked against clearance plus full height.
    const Vec3 half = model.bodySize * 0.5f;
    const float eps = 1e-3f;
    EXPECT_GE(b.min.x, -half.x - eps);
    EXPECT_LE(b.max.x, half.x + eps);
    EXPECT_GE(b.min.z, -half.z - eps);
    EXPECT_LE(b.max.z, half.z + eps);
    EXPECT_LE(b.max.y, TrainPrefab::kBodyClearance + model.bodySize.y + eps);
    // Nothing below the rail tops (the body's origin is at wheel-centre height).
    EXPECT_GE(b.min.y, -model.wheelRadius);
    // It fills its box: a model much smaller than the collider would hit things it seems to miss.
    EXPECT_GT(b.size().z, model.bodySize.z * 0.97f);
    EXPECT_GT(b.max.y, TrainPrefab::kBodyClearance + model.bodySize.y * 0.95f);

    // Wheels: on every wheel set, touching the rail tops (y = 0 on this level line) over each rail.
    for (const auto& vehicle : d.train.vehicles)
        for (GameObject* ws : vehicle.wheelSets) {
            MeshRenderer& w = artOf(*ws);
            // Only vertices within 7 cm of half the gauge from the wheel set's middle are
            // considered, so the axle between the wheels does not count. The sideways distance is
            // taken in mesh space and the height in world space. If no vertex qualifies, lowest
            // stays at 1e9 and the check fails.
            float lowest = 1e9f, lowestX = 0.f;
            for (const Vec3& p : w.mesh->positions) {
                const Vec3 world = w.gameObject().transform().transformPoint(p);
                if (std::fabs(std::fabs(p.x) - TrackBuilder::kGauge * 0.5f) < 0.07f && world.y < lowest)
                    lowest = world.y, lowestX = std::fabs(p.x);
            }
            EXPECT_NEAR(lowest, 0.f, 0.02f) << ws->name();
            EXPECT_NEAR(lowestX, TrackBuilder::kGauge * 0.5f, 0.07f) << ws->name();
        }
    // The train must have colliders somewhere; otherwise finding none beside the renderers would
    // prove nothing.
    EXPECT_TRUE(d.train.root->getComponentsInChildren<Collider>().size() > 0);
    for (MeshRenderer* r : d.train.root->getComponentsInChildren<MeshRenderer>(true)) {
        EXPECT_EQ(r->gameObject().getComponent<Collider>(), nullptr) << r->gameObject().name();
        EXPECT_NO_THROW(r->mesh->validate());
    }
}

TEST_P(EachLocomotiveArt, DriverViewLooksOutThroughAnOpenWindscreen) {
    Dressed d(GetParam());
    const Mesh& body = *artOf(*d.train.vehicles.front().body).mesh;
    GameObject* cam = d.train.camRig.views[3];
    ASSERT_NE(cam, nullptr);
    // A ray from the driver's eye straight ahead must leave the body without crossing a triangle.
    const Transform& bt = d.train.vehicles.front().body->transform();
    // The ray is brought into the body's space once, which saves transforming every vertex of the
    // mesh.
    const Vec3 eye = bt.inverseTransformPoint(cam->transform().position());
    const Vec3 dir = bt.inverseTransformDirection(cam->transform().forward());
    for (std::size_t t = 0; t + 2 < body.indices.size(); t += 3) {
        const Vec3 a = body.positions[body.indices[t]], b = body.positions[body.indices[t + 1]],
                   c = body.positions[body.indices[t + 2]];
        // The Möller–Trumbore ray and triangle test: u and v place the hit within the triangle and
        // dist gives how far along the ray it is. A det near zero means the ray runs parallel to
        // the triangle.
        const Vec3 e1 = b - a, e2 = c - a, pv = Vec3::cross(dir, e2);
        const float det = Vec3::dot(e1, pv);
        if (std::fabs(det) < 1e-9f) continue;
        const Vec3 tv = eye - a;
        const float u = Vec3::dot(tv, pv) / det;
        const Vec3 qv = Vec3::cross(tv, e1);
        const float v = Vec3::dot(dir, qv) / det, dist = Vec3::dot(e2, qv) / det;
        // A hit from either face counts, and at any distance ahead; triangles behind the eye have
        // a negative dist and are ignored.
        EXPECT_FALSE(u >= 0.f && v >= 0.f && u + v <= 1.f && dist > 0.f)
            << "triangle " << t / 3 << " at " << dist << " m";
    }
}

// Range leaves out its end, so the + 1 is needed to reach the last locomotive.
INSTANTIATE_TEST_SUITE_P(Art, EachLocomotiveArt, ::testing::Range(1, Locomotives::kCount + 1));

TEST(TrainArt, TheSixDifferInOutlineAndMainColour) {
    // The four lists run in step: index i is the same locomotive in each.
    std::vector<std::vector<bool>> side, plan, front;
    std::vector<Color> colour;
    for (const LocomotiveModel& m : Locomotives::all()) {
        Dressed d(m.number);
        // The mesh belongs to this pass's engine and goes with it, so only the outlines and the
        // colour are carried out of the loop.
        const Mesh& body = *artOf(*d.train.vehicles.front().body).mesh;
        // On grids stretched over each collider box, so the shapes are compared, not the sizes.
        const Vec3 lo{-m.bodySize.x * 0.5f, TrainPrefab::kBodyClearance, -m.bodySize.z * 0.5f};
        const Vec3 hi{m.bodySize.x * 0.5f, TrainPrefab::kBodyClearance + m.bodySize.y, m.bodySize.z * 0.5f};
        // Side view: length across and height up. The plan and front views below pick their axes
        // in the same way, and the grid must be the same for all locomotives so that cells can be
        // compared one to one.
        side.push_back(outline(body, 2, 1, lo, hi, 48, 20));
        plan.push_back(outline(body, 0, 2, lo, hi, 16, 48));
        front.push_back(outline(body, 0, 1, lo, hi, 16, 20));
        colour.push_back(sideColour(body));
    }
    for (std::size_t i = 0; i < side.size(); ++i)
        for (std::size_t j = i + 1; j < side.size(); ++j) {
            // The largest of the three differences counts, so a pair needs to differ in only one
            // view. In the side view of 48 by 20, or 960 cells, 0.03 means at least 29 cells.
            const float shape =
                std::max({differing(side[i], side[j]), differing(plan[i], plan[j]), differing(front[i], front[j])});
            EXPECT_GT(shape, 0.03f) << "locomotives " << i + 1 << " and " << j + 1 << " have nearly one outline";
            const Color a = colour[i], b = colour[j];
            const float dc =
                std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
            // A distance in RGB: (0.8, 0.1, 0.1) and (0.6, 0.1, 0.1) are only 0.2 apart and would
            // fail.
            EXPECT_GT(dc, 0.25f) << "locomotives " << i + 1 << " and " << j + 1 << " share a main colour";
        }
}

TEST(TrainArt, DrawnFrontWheelsRollWithTheCoach) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    GameObject& coach = engine.createObject("Coach");
    GameObject& wheels = engine.createObject("FrontWheels", &coach);
    auto& spin = wheels.addComponent<WheelSpin>();
    spin.radius = 0.5f;
    coach.transform().setRotation(Quat::euler(0.f, 90.f, 0.f)); // facing +X
    // This frame gives the wheels a place to measure the next move from, with the coach already
    // turned.
    engine.frame(1.f / 60.f);
    coach.transform().setPosition({3.14159265f * 0.5f, 0.f, 0.f}); // half a turn of a wheel of radius 0.5 m
    engine.frame(1.f / 60.f);
    EXPECT_NEAR(spin.angle(), 180.f, 0.5f);
    // Backing over the same distance must unwind the angle, so it follows the direction of travel
    // and not just the length covered.
    coach.transform().setPosition({0.f, 0.f, 0.f});
    engine.frame(1.f / 60.f);
    EXPECT_NEAR(spin.angle(), 0.f, 0.5f);
}

TEST(TrainArt, InARunNothingDrawsTheDrawnWheelsStayAsTheyAre) {
    Engine engine;
    ns::app::GameSetup::Options options = ns::app::GameSetup::defaults();
    // Set before install, which takes the options as its argument.
    options.drawn = false;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine, options);
    GameObject& coach = engine.createObject("Coach");
    GameObject& wheels = engine.createObject("FrontWheels", &coach);
    auto& spin = wheels.addComponent<WheelSpin>();
    spin.radius = 0.5f;
    engine.frame(1.f / 60.f);
    // The same distance that turns the wheels half a turn in the test above, here along +Z because
    // the coach has not been turned.
    coach.transform().setPosition({0.f, 0.f, 3.14159265f * 0.5f});
    engine.frame(1.f / 60.f);
    // Compared exactly, with no tolerance, because the wheels must not have been touched at all.
    EXPECT_EQ(spin.angle(), 0.f);
    EXPECT_EQ(wheels.transform().localRotation(), Quat::identity());
}
