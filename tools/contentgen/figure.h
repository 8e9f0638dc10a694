// The girl's pose in the body image's units (origin lower-left, y up, body 1084 x 2700).
// Garments and accessories are drawn against these points, so every item of a category fits
// the same figure. The face centre (523, 2350) and the held item in the right hand (637, 1552)
// are the layer positions of data/layout.json; the bag, the bracelet and the shoes are drawn
// where the hand, wrist and feet are, inside item images large enough to reach them from their
// layer positions.
#pragma once

namespace contentgen::figure {

struct Pt {
  double x, y;
};

// Head: the face image (344 x 420) centred here; its lower-left corner in body units.
inline constexpr Pt kFaceCentre{523, 2350};
inline constexpr Pt kFaceOrigin{523 - 172, 2350 - 210};
inline constexpr double kHeadTop = 2560;
// The hair's volume over the head: an ellipse every hair style starts from. Head wear sits on
// it; hair pieces on top of the head stay inside the crown zone, which every hat's crown
// covers, so that a hat worn over a hair piece hides it instead of clashing with it.
inline constexpr Pt kHairCap{523, 2392};
inline constexpr double kHairCapRx = 178, kHairCapRy = 212;
inline constexpr double kCrownZoneL = 438, kCrownZoneR = 608, kCrownZoneTop = 2640;

// Neck and shoulders. She stands relaxed with her weight on her right leg (the viewer's right):
// that hip rides higher and juts out, the shoulders tilt the other way a little.
inline constexpr double kNeckX = 528, kNeckHalf = 38, kNeckBase = 2040;
inline constexpr Pt kShoulderL{432, 1998}, kShoulderR{698, 1984};
inline constexpr double kChestY = 1800, kChestL = 446, kChestR = 700;
inline constexpr double kWaistY = 1480, kWaistL = 502, kWaistR = 652;
inline constexpr double kHipY = 1265, kHipL = 452, kHipR = 704;
inline constexpr Pt kCrotch{566, 1135};

// Legs: the right one straight under her weight, the left one relaxed with its knee bent in and
// its heel a little off the ground. Everything on her left side stays right of kLeftLimit, so
// that the results screen's rival, mirrored near the screen's right edge, shows whole.
inline constexpr Pt kHipJointL{508, 1192}, kKneeL{512, 748}, kAnkleL{452, 430};
inline constexpr Pt kHipJointR{628, 1216}, kKneeR{606, 745}, kAnkleR{582, 404};
inline constexpr Pt kToeL{410, 322}, kToeR{598, 290};
inline constexpr double kThigh = 120, kKnee = 80, kAnkle = 44;
inline constexpr double kLeftLimit = 330;

// Arms: the left hangs loosely with the elbow bent out, the hand beside the hip holding the
// bag's handle (the bag hangs in front of her left thigh); the right is bent with the hand
// before the chest.
inline constexpr Pt kElbowL{362, 1614}, kWristL{392, 1322}, kHandL{398, 1256};
inline constexpr Pt kElbowR{792, 1650}, kWristR{692, 1566}, kHandR{650, 1560};
inline constexpr double kUpperArm = 74, kForearm = 56, kWrist = 42;

}  // namespace contentgen::figure
