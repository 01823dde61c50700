#pragma once

// A score milestone of the challenge: `id` 0, 1 or 2 (-1 below the first), the coins it pays
// (`value`) and the coins of it and those below (`full_value`).
struct scvalve {
  int id = -1;
  int value = 0;
  int full_value = 0;
};
