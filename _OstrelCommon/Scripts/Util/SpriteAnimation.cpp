/*
 * Plays a sprite sheet by moving the material's main texture window from tile to tile. Start
 * records the time and the size of one tile, and Update turns the elapsed time into a tile index,
 * then into a texture offset. A sheet without a column or a row is logged once and never animated.
 */
#include "_OstrelCommon/Scripts/Util/SpriteAnimation.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Material.h"
#include "Engine/Scene/SceneFields.h"

#include <cmath>

namespace Ostrel::Common {

void SpriteAnimation::DescribeFields(engine::FieldTable<SpriteAnimation>& fields) {
    fields.Add("uvTieX", &SpriteAnimation::uvTieX, "Columns of the sheet");
    fields.Add("uvTieY", &SpriteAnimation::uvTieY, "Rows of the sheet");
    fields.Add("fps", &SpriteAnimation::fps, "Tiles a second");
    fields.Add("material", &SpriteAnimation::material, "The material whose main texture is the sheet");
    fields.Add("startingFrame", &SpriteAnimation::startingFrame, "Added to every tile index");
}

void SpriteAnimation::Start() {
    _startTime = runtime().time().time();
    // Both counts must be at least 1, since they are used as divisors here and in the index
    // arithmetic.
    _invalid = uvTieX < 1 || uvTieY < 1;
    if (_invalid) {
        runtime().log().Error(kLogSource, "'{}' has a sheet of {} x {} tiles; it needs a column and a row",
                              gameObject().name(), uvTieX, uvTieY);
        return;
    }
    _size = {1.0f / static_cast<float>(uvTieX), 1.0f / static_cast<float>(uvTieY)};
}

int SpriteAnimation::FrameIndexAt(double seconds) const {
    const int frames = uvTieX * uvTieY;
    // Truncation holds each tile for its full time: at 10 fps, 0.95 seconds is 9 elapsed frames,
    // which on a 4 x 2 sheet wraps to 1 before `startingFrame` is added.
    const auto elapsedFrames = static_cast<long long>(seconds * static_cast<double>(fps));
    return startingFrame + static_cast<int>(elapsedFrames % frames);
}

void SpriteAnimation::Update() {
    if (_invalid || material == nullptr)
        return;
    const int index = FrameIndexAt(runtime().time().time() - _startTime);
    // The material is touched only when the tile changes.
    if (index == _lastIndex)
        return;
    const int column = index % uvTieX;
    const int row = index / uvTieX; // whole rows above the tile
    // Rows count down from the top while the offset grows upwards: on a 4 x 2 sheet tile 0 sits at
    // (0, 0.5) and tile 5 at (0.25, 0).
    material->SetTextureOffset(kMainTexture, {_size.x * static_cast<float>(column),
                                              1.0f - _size.y - _size.y * static_cast<float>(row)});
    material->SetTextureScale(kMainTexture, _size);
    _lastIndex = index;
}

} // namespace Ostrel::Common
