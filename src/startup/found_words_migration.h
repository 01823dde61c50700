#pragma once

#include <string>

// Older versions kept the found extra words per level under "fhw" + chapter + level, as indexes into
// the level's hidden words. Adds them to GameCenter::wordsList and saves the list under "hWords2";
// levelCounts is the content's comma-separated level count of each chapter. A bad record ends the scan.
void MigrateFoundWords(const std::string& levelCounts);
