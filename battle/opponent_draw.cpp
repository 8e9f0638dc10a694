/*
 * Picks a matchmaking opponent's id from a fixed table and its avatar by redrawing until it
 * differs from the player's. Both draws consume the caller's generator, so their order affects
 * what each gets.
 */
#include "battle/opponent_draw.h"

const std::array<std::string, kOpponentIdCount>& opponentIdTable() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::array<std::string, kOpponentIdCount> ids = {
      "2jAyUu8b", "BvB3w90F", "pqi9vcmE", "XfNuAUw3", "c26AvkuL", "ErTZzViL", "T3vttaHn",
      "2lX7BOII", "xLUyypJG", "sGtLEPy8", "v37P826C", "q5aX9X1E", "m3isHukW", "Rwzel1Cs",
      "RMd4owXl", "jSsKQypq", "OP61bWcx", "Q5dQHJr5", "FDOFZaGJ", "Bcf5xG1w", "RHVuCVcD",
      "dVZC76Wo", "pahDfbtb", "IYKOiWeH", "0nK2Va8E", "RmRZBNkj", "U3wOFYZM", "5RA4a2Qo",
      "FqcGpcNj", "zNu6Fa6M", "jVnzKkXj", "LmG3NaTO", "jx3vlJ2p", "9BXUe1Ak", "BjC1oJR9",
      "qtGDmrN1", "K3SmUgDl", "w0n4A1N2", "cvp4aeRr", "sCDED7mJ", "Xw53gdc9", "aTfXsIKT",
      "BTeiQhUM", "oiDXK1px", "0xv6XJAg", "NpHgdPRJ", "30bFfvrR", "MHeRQ4NQ", "wvJbOzMF",
      "tW2QAFvG",
  };
  return ids;
}

std::string drawOpponentId(engine::Random& rng) {
  // The draw counts from 1 and the array from 0: 1 gives index 0, 50 gives index 49.
  return opponentIdTable()[static_cast<std::size_t>(rng.uniform(1, kOpponentIdCount) - 1)];
}

int drawOpponentAvatar(int playerAvatar, engine::Random& rng) {
  // With playerAvatar 4, a drawn 4 is discarded and the other eleven stay equally likely.
  int avatar = rng.uniform(1, kAvatarCount);
  while (avatar == playerAvatar) avatar = rng.uniform(1, kAvatarCount);
  return avatar;
}

