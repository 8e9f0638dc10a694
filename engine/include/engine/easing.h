// Easing curves over normalised time t in [0, 1].
#pragma once

namespace engine {

enum class EaseCurve { Linear, BackIn, BackOut, BackInOut, ElasticIn, ElasticOut, ElasticInOut,
                       ExpoIn, ExpoOut };

// Eased progress; `period` is used by the elastic curves only. ease(c, 0) == 0, ease(c, 1) == 1.
[[nodiscard]] float ease(EaseCurve curve, float t, float period = 0.3f);

}  // namespace engine
