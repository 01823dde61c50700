#pragma once

// The progress record: the furthest level unlocked, the level to play and the highest reached.
struct store {
  int lastCh = 1;
  int lastLv = 1;
  int curCh = 1;
  int curLv = 1;
  int allLv = 1;
  int lalv = 1;
};
