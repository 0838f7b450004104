/*
 * Checks the geometry that the mesh builder emits and the consistency rules a mesh enforces on its
 * arrays. Solids are built under a moved, turned and unevenly scaled pose, then each triangle's
 * winding is compared with the direction away from the solid's centre. The same helper also checks
 * a mesh appended into another. The validation test fills a mesh by hand and breaks one rule at a
 * time.
 */
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ns;

namespace {

// Every triangle of a closed convex solid centred at `center` must face away from it, and its stored normal
// must agree with its winding; a wrong winding shows as a hole in the drawn model.
void expectOutwardFacing(const Mesh& m, const Vec3& center) {
    // An empty mesh would pass the loop without checking anything.
    ASSERT_GT(m.triangleCount(), 0u);
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        const Vec3 a = m.positions[m.indices[3 * t]], b = m.positions[m.indices[3 * t + 1]],
                   c = m.positions[m.indices[3 * t + 2]];
        // The cross product is perpendicular to the triangle and its sign follows the corner
        // order, so swapping two corners flips it.
        const Vec3 wind = Vec3::cross(b - a, c - a);
        if (wind.sqrMagnitude() < 1e-12f) continue; // pole slivers
        const Vec3 centroid = (a + b + c) / 3.f;
        // The centre of a convex solid lies behind all its faces, so the dot product is positive
        // exactly when the winding faces outward.
        EXPECT_GT(Vec3::dot(wind, centroid - center), 0.f) << m.name << " triangle " << t;
        // A cosine of 0.99 allows about 8 degrees between the stored normal and the face. Only the
        // first corner's normal is read.
        EXPECT_GT(Vec3::dot(wind.normalized(), m.normals[m.indices[3 * t]]), 0.99f) << m.name << " triangle " << t;
    }
}

} // namespace

TEST(MeshBuilder, ClosedPrimitivesFaceOutwardAtAnyPose) {
    // The uneven scale matters: normals under it do not turn the way positions do, so a builder
    // that treats both alike would fail here.
    const MeshPose pose({3.f, -2.f, 7.f}, Quat::euler(20.f, 35.f, -10.f), {2.f, 0.5f, 1.5f});
    const std::vector<std::pair<const char*, std::function<void(MeshBuilder&)>>> cases = {
        {"box", [&](MeshBuilder& b) { b.box(pose, {1.f, 2.f, 3.f}, Color::red()); }},
        {"cylinder", [&](MeshBuilder& b) { b.cylinder(pose, 0.7f, 2.f, Color::red(), 7); }},
        {"cone", [&](MeshBuilder& b) { b.cone(pose, 0.7f, 2.f, Color::red(), 5); }},
        {"sphere", [&](MeshBuilder& b) { b.sphere(pose, 1.f, Color::red(), 5, 8); }},
        {"prism", [&](MeshBuilder& b) { b.prism(pose, {{-1, -1}, {1, -1}, {1, 0.5f}, {0, 1.2f}, {-1, 0.5f}}, 2.f, Color::red()); }},
    };
    for (const auto& [name, make] : cases) {
        MeshBuilder b(name);
        make(b);
        const MeshRef m = b.build();
        EXPECT_EQ(m->name, name);
        expectOutwardFacing(*m, pose.position);
        EXPECT_TRUE(b.empty()) << "builder is reusable after build";
    }
}

TEST(MeshBuilder, AppendPlacesAndTintsAnotherMesh) {
    MeshBuilder part("part");
    part.box({}, {2.f, 2.f, 2.f}, Color(0.5f, 1.f, 1.f, 1.f));
    const MeshRef box = part.build();

    MeshBuilder whole("whole");
    // The quarter turn leaves a 2 m cube 2 m wide, and the shift puts its centre at x = 10. Tint
    // multiplies the stored colour: red 0.5 * 1 and green 1 * 0.5 both give 0.5.
    whole.append(*box, MeshPose({10.f, 0.f, 0.f}, Quat::euler(0.f, 90.f, 0.f)), Color(1.f, 0.5f, 1.f, 1.f));
    const MeshRef m = whole.build();
    const Bounds b = m->bounds();
    EXPECT_NEAR(b.center().x, 10.f, 1e-4f);
    EXPECT_NEAR(b.size().x, 2.f, 1e-4f);
    EXPECT_FLOAT_EQ(m->colors[0].r, 0.5f);
    EXPECT_FLOAT_EQ(m->colors[0].g, 0.5f);
    expectOutwardFacing(*m, {10.f, 0.f, 0.f});
}

TEST(Mesh, ValidateNamesTheMeshAndTheFault) {
    Mesh m("rail");
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three vertices allow values 0 to 2. The bad value 3 sits in slot 2, and the message is
    // expected to contain "index 2", the slot.
    m.indices = {0, 1, 3};
    try {
        m.validate();
        FAIL() << "an index past the last vertex must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'rail'"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("index 2"), std::string::npos);
    }
    // Two indices do not make a whole triangle.
    m.indices = {0, 1};
    EXPECT_THROW(m.validate(), std::invalid_argument);
    m.indices = {0, 1, 2};
    // One colour for three vertices is refused, while an empty colour array is accepted below.
    m.colors = {Color::white()};
    EXPECT_THROW(m.validate(), std::invalid_argument);
    m.colors.clear();
    EXPECT_NO_THROW(m.validate());
}
