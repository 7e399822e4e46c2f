/*
 * Registers the input marker settings under their member names, so that scene data can fill them
 * in; no other behaviour is defined here.
 */
#include "_OstrelCommon/Scripts/Util/DevTools.h"

#include "Engine/Assets/FieldCodecs.h"

namespace Ostrel::Common {

void InputMarkers::DescribeFields(engine::FieldTable<InputMarkers>& fields) {
    fields.Add("color", &InputMarkers::color);
    fields.Add("timeToStayOnScreen", &InputMarkers::timeToStayOnScreen);
    fields.Add("size", &InputMarkers::size);
    fields.Add("circleTexture", &InputMarkers::circleTexture);
}

} // namespace Ostrel::Common
