#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/mesh_renderer.h"
#include "gfx_fixture.h"

namespace {

using gfxtest::NearColor;
using gfxtest::Rgb;

// A cross of two line segments through the origin, drawn as bands a quarter unit wide (4 pixels at 16 a unit).
struct LineMesh : gfxtest::Drawing {};

TEST_F(LineMesh, DrawsEachIndexPairAsABand) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->topology = engine::MeshTopology::Lines;
    mesh->vertices = {{{-1.5f, 0, 0}}, {{1.5f, 0, 0}}, {{0, -1.5f, 0}}, {{0, 1.5f, 0}}};
    mesh->indices = {0, 1, 2, 3};
    auto& lines = run.GetWorld().CreateObject("grid").AddComponent<engine::MeshRenderer>();
    lines.SetMesh(mesh);
    lines.SetColor(engine::Color(0, 1, 0, 1));
    lines.SetLineWidth(0.25f);

    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(ProbeWorld(*image, {1.0f, 0.0f}), NearColor(Rgb(0, 255, 0)));
    EXPECT_THAT(ProbeWorld(*image, {0.0f, -1.0f}), NearColor(Rgb(0, 255, 0)));
    EXPECT_THAT(ProbeWorld(*image, {1.0f, 0.5f}), NearColor(Rgb(0, 0, 0)));  // beside the band
    EXPECT_THAT(ProbeWorld(*image, {1.0f, 1.0f}), NearColor(Rgb(0, 0, 0)));

    mesh->indices = {0, 1, 2, 9};  // a pair naming a vertex that is not there draws nothing
    image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(ProbeWorld(*image, {1.0f, 0.0f}), NearColor(Rgb(0, 255, 0)));
    EXPECT_THAT(ProbeWorld(*image, {0.0f, -1.0f}), NearColor(Rgb(0, 0, 0)));
}

}  // namespace
