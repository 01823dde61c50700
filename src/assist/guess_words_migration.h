#pragma once

// Older versions saved a level's hint history under "gwn" + chapter + level with nothing between, a
// key two levels could share. Moves each such key that names one level reached to that level's key
// (Hints::GuessWordsKey), adding its rows before any saved there already; a key that names no
// single level stays as it is. The Persian mode only: the other mode keeps no hint history.
void MigrateGuessWords();
