#pragma once

#include <memory>

#include "stage/sdf/signed_distance_field_generator.h"

namespace game {

/// The export pipeline: a picture's alpha sampled at twice its resolution inside a margin, solved with the
/// eikonal sweep, halved, softened, and written as a grey float texture whose brightness is the distance mapped
/// to 0..1.
class SignedDistanceFieldGeneratorEx : public SignedDistanceFieldGenerator {
public:
    /// The run's shared generator, made on first use.
    static SignedDistanceFieldGeneratorEx& Instance();

    /// The field of `input` (w x h texels) as a (w + border) x (h + border) texture: the border is counted in the
    /// doubled grid, so it adds border / 2 source pixels on each side.
    static std::shared_ptr<engine::Texture> GenerateSdf(const engine::Texture& input, int border);

    /// A grid of twice the texture's size, each texel covering 2 x 2 pixels with doubled distances (+1.5 to -1.5),
    /// inside a margin of `border` pixels of 0.75.
    void LoadScale2AddBorder(const engine::Texture& texture, int border);

    /// R = G = B = the distance mapped to 0..1 (0 when all are equal), A written; drops the grid.
    std::shared_ptr<engine::Texture> End() override;
};

}  // namespace game
