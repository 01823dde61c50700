// A fresh folder per test with a small Persian dictionary and batch list in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

// Each folder is named after its suite and test, so different tests do not share files. A derived
// fixture with its own SetUp must call this one first, or the paths stay empty.
class ToolsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(::testing::TempDir()) / "niso_tools" / info->test_suite_name() / info->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    dictionary = folder / "words.dic";
    std::ofstream(dictionary) << "6\nزر/A\nفرا\nکتاب\nتاب\nهرز\nزرد\n";
    batchList = folder / "AutoBuildWords.txt";
    std::ofstream(batchList) << "زرافه\r\nاب\nکتاب\n";
    // Only the path is set; nothing is created there.
    results = folder / "results";
  }

  static std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps carriage returns as written. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path folder, dictionary, batchList, results;
};
