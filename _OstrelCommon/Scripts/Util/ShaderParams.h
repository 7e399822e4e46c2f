#pragma once

#include "Engine/Render/RenderTexture.h"

namespace Ostrel::Common::ShaderParams {

// The ids of the shader properties the game's materials share; nothing reads them.
inline const int desaturate = engine::ShaderPropertyToId("_Desaturate");
inline const int alpha = engine::ShaderPropertyToId("_Alpha");
inline const int mainTexture = engine::ShaderPropertyToId("_MainTex");
inline const int color = engine::ShaderPropertyToId("_Color");
inline const int rampTexture = engine::ShaderPropertyToId("_Ramp");
inline const int rimTexture = engine::ShaderPropertyToId("_RimRamp");

} // namespace Ostrel::Common::ShaderParams
