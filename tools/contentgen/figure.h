// The girl's pose in the body image's units (origin lower-left, y up, body 1084 x 2700).
// Garments and accessories are drawn against these points, so every item of a category fits
// the same figure. The points agree with the layer positions in data/layout.json: the face
// centre (523, 2350), the hands holding the bag (category 6) and the held item (category 7),
// the left wrist under the bracelet (category 9), the feet under the shoes (category 8).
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

// Neck and shoulders.
inline constexpr double kNeckX = 528, kNeckHalf = 40, kNeckBase = 2040;
inline constexpr Pt kShoulderL{428, 1990}, kShoulderR{702, 1992};
inline constexpr double kChestY = 1800, kChestL = 442, kChestR = 702;
inline constexpr double kWaistY = 1480, kWaistL = 497, kWaistR = 650;
inline constexpr double kHipY = 1265, kHipL = 442, kHipR = 690;
inline constexpr Pt kCrotch{552, 1135};

// Legs lean to the girl's right (the viewer's left), feet crossed towards x 392.
inline constexpr Pt kHipJointL{500, 1205}, kKneeL{420, 725}, kAnkleL{336, 400};
inline constexpr Pt kHipJointR{612, 1205}, kKneeR{530, 742}, kAnkleR{460, 410};
inline constexpr Pt kToeL{284, 286}, kToeR{490, 292};
inline constexpr double kThigh = 124, kKnee = 82, kAnkle = 46;

// Arms: the left hangs down to the bag's handle, the right is bent with the hand before the chest.
inline constexpr Pt kElbowL{312, 1620}, kWristL{234, 1275}, kHandL{226, 1205};
inline constexpr Pt kElbowR{800, 1642}, kWristR{692, 1566}, kHandR{650, 1560};
inline constexpr double kUpperArm = 78, kForearm = 58, kWrist = 44;

}  // namespace contentgen::figure
